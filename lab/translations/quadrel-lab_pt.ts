<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>BoardPane</name>
    <message>
        <source>%1 at %2</source>
        <translation>%1 em %2</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>places %1</source>
        <translation>coloca %1</translation>
    </message>
    <message>
        <source>takes away %1</source>
        <translation>retira %1</translation>
    </message>
    <message>
        <source>Apply hint: %1</source>
        <translation>Aplicar sugestão: %1</translation>
    </message>
    <message>
        <source>Givens:</source>
        <translation>Dicas:</translation>
    </message>
    <message>
        <source>Number of givens of a generated puzzle</source>
        <translation>Número de dicas de um quebra-cabeça gerado</translation>
    </message>
    <message>
        <source>Difficulty:</source>
        <translation>Dificuldade:</translation>
    </message>
    <message>
        <source>The rating of a generated puzzle; one of a chosen difficulty has as few givens as its one solution allows</source>
        <translation>A classificação de um quebra-cabeça gerado; um de dificuldade escolhida tem tão poucas dicas quanto sua única solução permite</translation>
    </message>
    <message>
        <source>any</source>
        <translation>qualquer</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Gerar</translation>
    </message>
    <message>
        <source>Generate a puzzle with one solution and this many givens</source>
        <translation>Gerar um quebra-cabeça com uma única solução e este número de dicas</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Sugestão</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Sugestão</translation>
    </message>
    <message>
        <source>The next step of the simplest technique that makes progress</source>
        <translation>O próximo passo da técnica mais simples que avança</translation>
    </message>
    <message>
        <source>&amp;Apply hint</source>
        <translation>&amp;Aplicar sugestão</translation>
    </message>
    <message>
        <source>Make the step of the hint shown</source>
        <translation>Fazer o passo da sugestão mostrada</translation>
    </message>
    <message>
        <source>&amp;Pencil marks</source>
        <translation>&amp;Anotações a lápis</translation>
    </message>
    <message>
        <source>Show the candidates of every empty cell</source>
        <translation>Mostrar os candidatos de cada célula vazia</translation>
    </message>
    <message>
        <source>Givens: %1</source>
        <translation>Dicas: %1</translation>
    </message>
    <message>
        <source>counting solutions…</source>
        <translation>contando soluções…</translation>
    </message>
    <message>
        <source>count stopped</source>
        <translation>contagem interrompida</translation>
    </message>
    <message>
        <source>solutions unknown: the count gave up</source>
        <translation>soluções desconhecidas: a contagem desistiu</translation>
    </message>
    <message>
        <source>no solution</source>
        <translation>nenhuma solução</translation>
    </message>
    <message>
        <source>no solution: %1</source>
        <translation>nenhuma solução: %1</translation>
    </message>
    <message>
        <source>one solution</source>
        <translation>uma solução</translation>
    </message>
    <message>
        <source>several solutions</source>
        <translation>várias soluções</translation>
    </message>
    <message>
        <source>Rating: …</source>
        <translation>Classificação: …</translation>
    </message>
    <message>
        <source>Rating: not rated (solutions unknown)</source>
        <translation>Classificação: não classificado (soluções desconhecidas)</translation>
    </message>
    <message>
        <source>Rating: %1</source>
        <translation>Classificação: %1</translation>
    </message>
    <message>
        <source>The techniques leave the puzzle unfinished after %1 steps: only search completes it</source>
        <translation>As técnicas deixam o quebra-cabeça incompleto após %1 passos: só a busca o completa</translation>
    </message>
    <message>
        <source>%1 steps: %2</source>
        <translation>%1 passos: %2</translation>
    </message>
    <message>
        <source>Rating: not rated (no solution)</source>
        <translation>Classificação: não classificado (nenhuma solução)</translation>
    </message>
    <message>
        <source>Rating: not rated (several solutions)</source>
        <translation>Classificação: não classificado (várias soluções)</translation>
    </message>
    <message>
        <source>Rating: not rated (%1)</source>
        <translation>Classificação: não classificado (%1)</translation>
    </message>
    <message>
        <source>Rating stopped</source>
        <translation>Classificação interrompida</translation>
    </message>
    <message>
        <source>No hint: numbers repeat in the cells marked red; clear one of each</source>
        <translation>Sem sugestão: há números repetidos nas células em vermelho; apague um de cada</translation>
    </message>
    <message>
        <source>No hint: the techniques do not work on a %1 board</source>
        <translation>Sem sugestão: as técnicas não funcionam num tabuleiro %1</translation>
    </message>
    <message>
        <source>Looking for a hint…</source>
        <translation>Procurando uma sugestão…</translation>
    </message>
    <message>
        <source>No hint: no technique makes progress here; only search goes on</source>
        <translation>Sem sugestão: nenhuma técnica avança aqui; só a busca continua</translation>
    </message>
    <message>
        <source>No hint: the board is complete</source>
        <translation>Sem sugestão: o tabuleiro está completo</translation>
    </message>
    <message>
        <source>No hint: the board has no solution</source>
        <translation>Sem sugestão: o tabuleiro não tem solução</translation>
    </message>
    <message>
        <source>Hint stopped</source>
        <translation>Sugestão interrompida</translation>
    </message>
    <message>
        <source>Applied %1: %2</source>
        <translation>Aplicado %1: %2</translation>
    </message>
    <message>
        <source>Generating a %1 puzzle, givens: %2…</source>
        <translation>Gerando um quebra-cabeça %1, dicas: %2…</translation>
    </message>
    <message>
        <source>Generating a %1 puzzle rated %2…</source>
        <translation>Gerando um quebra-cabeça %1 de nível %2…</translation>
    </message>
    <message>
        <source>%1 %2 s so far; Stop ends it</source>
        <translation>%1 %2 s até agora; Parar encerra</translation>
    </message>
    <message>
        <source>Generation stopped</source>
        <translation>Geração interrompida</translation>
    </message>
    <message>
        <source>Generated a puzzle with one solution</source>
        <translation>Gerado um quebra-cabeça com uma única solução</translation>
    </message>
    <message>
        <source>Generated a puzzle with one solution, rated %1</source>
        <translation>Gerado um quebra-cabeça com uma única solução, de nível %1</translation>
    </message>
    <message>
        <source>No puzzle rated %1 was found in %2 attempts; the board is as it was</source>
        <translation>Nenhum quebra-cabeça de nível %1 foi encontrado em %2 tentativas; o tabuleiro ficou como estava</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>Sudoku board</source>
        <translation>Tabuleiro de Sudoku</translation>
    </message>
</context>
<context>
    <name>CactusPlot</name>
    <message>
        <source>Solved</source>
        <translation>Resolvidos</translation>
    </message>
    <message>
        <source>Expansions</source>
        <translation>Expansões</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Solved against expansions</source>
        <translation>Resolvidos por expansões</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>Iterações</translation>
    </message>
    <message>
        <source>Solved against time</source>
        <translation>Resolvidos por tempo</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
</context>
<context>
    <name>ComparePane</name>
    <message>
        <source>Time limit per search:</source>
        <translation>Limite de tempo por busca:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nenhum</translation>
    </message>
    <message>
        <source>A search that runs longer stops with the outcome Time limit</source>
        <translation>Uma busca mais longa para com o resultado Limite de tempo</translation>
    </message>
    <message>
        <source>Reset limits</source>
        <translation>Restaurar limites</translation>
    </message>
    <message>
        <source>Every strategy %1 iterations and no time limit, as quadrel-compare gives them</source>
        <translation>Toda estratégia com %1 iterações e sem limite de tempo, como no quadrel-compare</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Run every checked strategy on a copy of the puzzle</source>
        <translation>Executar cada estratégia marcada numa cópia do quebra-cabeça</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stop every running search, generation and count</source>
        <translation>Parar todas as buscas, gerações e contagens em curso</translation>
    </message>
    <message>
        <source>Copy as CSV</source>
        <translation>Copiar como CSV</translation>
    </message>
    <message>
        <source>Save results…</source>
        <translation>Salvar resultados…</translation>
    </message>
    <message>
        <source>Save the results as CSV or JSON</source>
        <translation>Salvar os resultados como CSV ou JSON</translation>
    </message>
    <message>
        <source>Results for the previous puzzle: &lt;a href=&quot;compare&quot;&gt;Compare again&lt;/a&gt;</source>
        <translation>Resultados do jogo anterior: &lt;a href=&quot;compare&quot;&gt;Comparar de novo&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Check at least one strategy to compare</source>
        <translation>Marque ao menos uma estratégia para comparar</translation>
    </message>
    <message>
        <source>Strategies running: %1</source>
        <translation>Estratégias em execução: %1</translation>
    </message>
    <message>
        <source>Comparison ended; failed: %1</source>
        <translation>Comparação encerrada; falharam: %1</translation>
    </message>
    <message>
        <source>Comparison stopped</source>
        <translation>Comparação interrompida</translation>
    </message>
    <message>
        <source>Comparison done</source>
        <translation>Comparação concluída</translation>
    </message>
    <message>
        <source>Save the results</source>
        <translation>Salvar os resultados</translation>
    </message>
</context>
<context>
    <name>DepthPlot</name>
    <message>
        <source>Stack depth</source>
        <translation>Profundidade da pilha</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Ciclo</translation>
    </message>
</context>
<context>
    <name>FileSave</name>
    <message>
        <source>not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>erro de escrita</translation>
    </message>
    <message>
        <source>CSV (*.csv);;JSON (*.json)</source>
        <translation>CSV (*.csv);;JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>LabCommandLine</name>
    <message>
        <source>Compare Sudoku search strategies on your own puzzle.</source>
        <translation>Compara estratégias de busca de Sudoku no seu próprio quebra-cabeça.</translation>
    </message>
    <message>
        <source>A puzzle file to open.</source>
        <translation>Um arquivo de quebra-cabeça a abrir.</translation>
    </message>
    <message>
        <source>%1: one puzzle file at most, not %2</source>
        <translation>%1: no máximo um arquivo de quebra-cabeça, não %2</translation>
    </message>
    <message>
        <source>Load a strategy plugin for this run (repeatable).</source>
        <translation>Carrega um plugin de estratégia nesta execução (pode repetir).</translation>
    </message>
</context>
<context>
    <name>LabHelp</name>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>Atalhos de &amp;teclado</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>&amp;Guia do usuário</translation>
    </message>
    <message>
        <source>&amp;About Quadrel</source>
        <translation>&amp;Sobre o Quadrel</translation>
    </message>
    <message>
        <source>1–9, A–G</source>
        <translation>1–9, A–G</translation>
    </message>
    <message>
        <source>write a number; the cursor goes on to the next empty cell</source>
        <translation>escreve um número; o cursor vai para a próxima casa vazia</translation>
    </message>
    <message>
        <source>0, Space, Delete, Backspace</source>
        <translation>0, Espaço, Delete, Backspace</translation>
    </message>
    <message>
        <source>clear the cell</source>
        <translation>limpa a casa</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Setas</translation>
    </message>
    <message>
        <source>move; left and right go on into the next or previous line</source>
        <translation>movem; esquerda e direita seguem para a linha seguinte ou anterior</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Shift+Tab</translation>
    </message>
    <message>
        <source>next or previous cell in reading order</source>
        <translation>casa seguinte ou anterior na ordem de leitura</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Atalhos de teclado</translation>
    </message>
    <message>
        <source>No user guide</source>
        <translation>Sem guia do usuário</translation>
    </message>
    <message>
        <source>The user guide lab.md is not installed.</source>
        <translation>O guia do usuário lab.md não está instalado.</translation>
    </message>
    <message>
        <source>No program here opens %1.</source>
        <translation>Nenhum programa aqui abre %1.</translation>
    </message>
    <message>
        <source>About Quadrel</source>
        <translation>Sobre o Quadrel</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Quadrel Lab %1&lt;/h3&gt;&lt;p&gt;Compares Sudoku search strategies with the exact figures of each search.&lt;/p&gt;&lt;p&gt;Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;Qt %2&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Quadrel Lab %1&lt;/h3&gt;&lt;p&gt;Compara estratégias de busca para Sudoku com os números exatos de cada busca.&lt;/p&gt;&lt;p&gt;Licença: GNU General Public License, versão 3 ou posterior (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;Qt %2&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>LabMenus</name>
    <message>
        <source>Reset limits</source>
        <translation>Restaurar limites</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Exibir</translation>
    </message>
    <message>
        <source>Previous puzzle</source>
        <translation>Jogo anterior</translation>
    </message>
    <message>
        <source>Next puzzle</source>
        <translation>Próximo jogo</translation>
    </message>
</context>
<context>
    <name>LabWindow</name>
    <message>
        <source>Unsaved puzzle</source>
        <translation>Quebra-cabeça não salvo</translation>
    </message>
    <message>
        <source>The puzzle on the board has changes that are not saved.</source>
        <translation>O quebra-cabeça no tabuleiro tem alterações que não foram salvas.</translation>
    </message>
    <message>
        <source>Save it before closing?</source>
        <translation>Salvá-lo antes de fechar?</translation>
    </message>
    <message>
        <source>Quadrel Lab</source>
        <translation>Quadrel Lab</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamanho:</translation>
    </message>
    <message>
        <source>Back to the puzzle</source>
        <translation>Voltar ao quebra-cabeça</translation>
    </message>
    <message>
        <source>Show the puzzle again instead of a result or a replayed board</source>
        <translation>Mostrar de novo o quebra-cabeça em vez de um resultado ou de um tabuleiro reproduzido</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Reprodução</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Busca</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Barra de ferramentas</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Novo</translation>
    </message>
    <message>
        <source>New blank puzzle of the chosen size</source>
        <translation>Novo quebra-cabeça vazio do tamanho escolhido</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>A&amp;brir…</translation>
    </message>
    <message>
        <source>Open a puzzle file</source>
        <translation>Abrir um arquivo de quebra-cabeça</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Salvar &amp;como…</translation>
    </message>
    <message>
        <source>Save the board on screen</source>
        <translation>Salvar o tabuleiro na tela</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Copy the board on screen as one line</source>
        <translation>Copiar o tabuleiro na tela como uma linha</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Co&amp;lar</translation>
    </message>
    <message>
        <source>Paste a puzzle in any format</source>
        <translation>Colar um quebra-cabeça em qualquer formato</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Limpar</translation>
    </message>
    <message>
        <source>Empty every cell</source>
        <translation>Esvaziar todas as células</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Gerar</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>&amp;Comparar</translation>
    </message>
    <message>
        <source>&amp;Record replay</source>
        <translation>&amp;Gravar reprodução</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Parar</translation>
    </message>
    <message>
        <source>Stop every long action</source>
        <translation>Parar todas as ações longas</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Gráficos</translation>
    </message>
    <message>
        <source>Puzzles</source>
        <translation>Jogos</translation>
    </message>
</context>
<context>
    <name>Level</name>
    <message>
        <source>Easy</source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Especialista</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Busca</translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>Solved</source>
        <translation>Resolvido</translation>
    </message>
    <message>
        <source>Limit reached</source>
        <translation>Limite atingido</translation>
    </message>
    <message>
        <source>No solution</source>
        <translation>Sem solução</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Limite de tempo</translation>
    </message>
    <message>
        <source>Memory limit</source>
        <translation>Limite de memória</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Interrompido</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Falhou</translation>
    </message>
</context>
<context>
    <name>PluginMenu</name>
    <message>
        <source>
File → Forget strategy plugins stops loading the remembered ones.</source>
        <translation>
Arquivo → Esquecer plugins de estratégia deixa de carregar os lembrados.</translation>
    </message>
    <message>
        <source>Strategy plugin not remembered</source>
        <translation>Plugin de estratégia não lembrado</translation>
    </message>
    <message>
        <source>%1: its strategies are here for this run only, as the settings file %2 cannot be written</source>
        <translation>%1: suas estratégias valem só nesta execução, pois o arquivo de configurações %2 não pode ser gravado</translation>
    </message>
    <message>
        <source>Strategy plugins not forgotten</source>
        <translation>Plugins de estratégia não esquecidos</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be written: the plugins will be loaded again at the next start</source>
        <translation>O arquivo de configurações %1 não pode ser gravado: os plugins serão carregados de novo na próxima execução</translation>
    </message>
    <message>
        <source>Load strategy &amp;plugin…</source>
        <translation>Carregar &amp;plugin de estratégia…</translation>
    </message>
    <message>
        <source>&amp;Forget strategy plugins</source>
        <translation>&amp;Esquecer plugins de estratégia</translation>
    </message>
    <message>
        <source>Load a strategy plugin</source>
        <translation>Carregar um plugin de estratégia</translation>
    </message>
    <message>
        <source>Strategy plugins (*.so);;All files (*)</source>
        <translation>Plugins de estratégia (*.so);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Strategy plugin not loaded</source>
        <translation>Plugin de estratégia não carregado</translation>
    </message>
    <message>
        <source>%1: load strategy plugins while no comparison or recording runs</source>
        <translation>%1: carregue plugins de estratégia quando nenhuma comparação ou gravação estiver em andamento</translation>
    </message>
    <message>
        <source>Strategies of %1: %2</source>
        <translation>Estratégias de %1: %2</translation>
    </message>
    <message>
        <source>No strategy plugin will be loaded at the next start</source>
        <translation>Nenhum plugin de estratégia será carregado na próxima inicialização</translation>
    </message>
</context>
<context>
    <name>PuzzleDocument</name>
    <message>
        <source>%1: no puzzle found</source>
        <translation>%1: nenhum jogo encontrado</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>New puzzle</source>
        <translation>Novo jogo</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Desfazer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Refazer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>Undo: %1</source>
        <translation>Desfazer: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Redo: %1</source>
        <translation>Refazer: %1</translation>
    </message>
</context>
<context>
    <name>PuzzleFiles</name>
    <message>
        <source>Reading %1: %2</source>
        <translation>Lendo %1: %2</translation>
    </message>
    <message>
        <source>Cannot read the puzzle</source>
        <translation>Não foi possível ler o quebra-cabeça</translation>
    </message>
    <message>
        <source>%1 holds more than one puzzle: the first was opened</source>
        <translation>%1 contém mais de um quebra-cabeça: o primeiro foi aberto</translation>
    </message>
    <message>
        <source>Cannot open the file</source>
        <translation>Não foi possível abrir o arquivo</translation>
    </message>
    <message>
        <source>Reading stopped</source>
        <translation>Leitura interrompida</translation>
    </message>
    <message>
        <source>%1 holds %2 puzzles: the first was opened</source>
        <translation>%1 tem %2 jogos: o primeiro foi aberto</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Não salvo: %1</translation>
    </message>
    <message>
        <source>%1: %2
The file on disk is as it was.</source>
        <translation>%1: %2
O arquivo no disco ficou como estava.</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Salvo %1</translation>
    </message>
    <message>
        <source>Cannot save the file</source>
        <translation>Não foi possível salvar o arquivo</translation>
    </message>
    <message>
        <source>Cannot save the results</source>
        <translation>Não foi possível salvar os resultados</translation>
    </message>
    <message>
        <source>clipboard</source>
        <translation>área de transferência</translation>
    </message>
    <message>
        <source>Open a puzzle</source>
        <translation>Abrir um quebra-cabeça</translation>
    </message>
    <message>
        <source>Puzzles (*.txt *.sdk *.sudoku);;All files (*)</source>
        <translation>Quebra-cabeças (*.txt *.sdk *.sudoku);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Save the board</source>
        <translation>Salvar o tabuleiro</translation>
    </message>
    <message>
        <source>Puzzles (*.txt);;All files (*)</source>
        <translation>Quebra-cabeças (*.txt);;Todos os arquivos (*)</translation>
    </message>
</context>
<context>
    <name>PuzzleUndo</name>
    <message>
        <source>Clear a cell</source>
        <translation>Limpar uma casa</translation>
    </message>
    <message>
        <source>Type %1</source>
        <translation>Digitar %1</translation>
    </message>
</context>
<context>
    <name>ReplayPanel</name>
    <message>
        <source>Search failed: %1</source>
        <translation>A busca falhou: %1</translation>
    </message>
    <message>
        <source>Strategy:</source>
        <translation>Estratégia:</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>Record the first 20,000 cycles of the search on the puzzle</source>
        <translation>Gravar os primeiros 20.000 ciclos da busca no quebra-cabeça</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
    <message>
        <source>First cycle</source>
        <translation>Primeiro ciclo</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Passo atrás</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Passo à frente</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>Last cycle</source>
        <translation>Último ciclo</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocidade:</translation>
    </message>
    <message>
        <source>Choose a strategy and record its search on the puzzle.</source>
        <translation>Escolha uma estratégia e grave a sua busca no quebra-cabeça.</translation>
    </message>
    <message>
        <source>Recording %1…</source>
        <translation>Gravando %1…</translation>
    </message>
    <message>
        <source>Nothing recorded: %1</source>
        <translation>Nada gravado: %1</translation>
    </message>
    <message>
        <source>dead end</source>
        <translation>beco sem saída</translation>
    </message>
    <message>
        <source> · recording ends here</source>
        <translation> · a gravação termina aqui</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>children: %1</source>
        <translation>filhos: %1</translation>
    </message>
    <message>
        <source>Recorded on the previous puzzle: Record again</source>
        <translation>Gravado no jogo anterior: grave de novo</translation>
    </message>
    <message>
        <source>Cycles shown per second while playing</source>
        <translation>Ciclos mostrados por segundo ao reproduzir</translation>
    </message>
    <message>
        <source>1 cycle/s</source>
        <translation>1 ciclo/s</translation>
    </message>
    <message>
        <source>%1 cycles/s</source>
        <translation>%1 ciclos/s</translation>
    </message>
    <message>
        <source>As fast as drawing allows</source>
        <translation>O mais rápido que o desenho permitir</translation>
    </message>
    <message>
        <source>Solution after %1 iterations · depth %2</source>
        <translation>Solução após %1 iterações · profundidade %2</translation>
    </message>
    <message>
        <source>Iteration %1 of %2 · depth %3 · %4</source>
        <translation>Iteração %1 de %2 · profundidade %3 · %4</translation>
    </message>
    <message>
        <source>Tree:</source>
        <translation>Árvore:</translation>
    </message>
    <message>
        <source>−</source>
        <translation>−</translation>
    </message>
    <message>
        <source>Zoom the search tree out (-)</source>
        <translation>Afastar a árvore de busca (-)</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Zoom the search tree in (+)</source>
        <translation>Aproximar a árvore de busca (+)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Show the whole search tree (0)</source>
        <translation>Mostrar toda a árvore de busca (0)</translation>
    </message>
    <message>
        <source>Recording %1… %2 cycles</source>
        <translation>Gravando %1… %2 ciclos</translation>
    </message>
</context>
<context>
    <name>ResultsChart</name>
    <message>
        <source>Iterations</source>
        <translation>Iterações</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
</context>
<context>
    <name>ResultsModel</name>
    <message>
        <source>The final board is a valid solution</source>
        <translation>O tabuleiro final é uma solução válida</translation>
    </message>
    <message>
        <source>The final board is not a solution</source>
        <translation>O tabuleiro final não é uma solução</translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation>Estratégia</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>Iterações</translation>
    </message>
    <message>
        <source>Peak open nodes: the most boards open at once</source>
        <translation>Pico de nós abertos: o máximo de tabuleiros abertos ao mesmo tempo</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Pico</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memória</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
</context>
<context>
    <name>SearchTreeView</name>
    <message>
        <source>Wheel or +/- to zoom, drag to pan, 0 to fit; click a node to go to its cycle</source>
        <translation>Roda ou +/- para ampliar, arrastar para mover, 0 para ajustar; clique num nó para ir ao seu ciclo</translation>
    </message>
    <message>
        <source>The search tree of a recording shows here.</source>
        <translation>A árvore de busca de uma gravação aparece aqui.</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Expandido</translation>
    </message>
    <message>
        <source>Dead end</source>
        <translation>Beco sem saída</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>Solução</translation>
    </message>
    <message>
        <source>Path to the cycle shown</source>
        <translation>Caminho até o ciclo mostrado</translation>
    </message>
    <message>
        <source>Later cycles</source>
        <translation>Ciclos posteriores</translation>
    </message>
    <message>
        <source>Solution after %1 iterations · level %2</source>
        <translation>Solução após %1 iterações · nível %2</translation>
    </message>
    <message>
        <source>Iteration %1 · level %2 · dead end</source>
        <translation>Iteração %1 · nível %2 · beco sem saída</translation>
    </message>
    <message>
        <source>Iteration %1 · level %2 · children shown: %3</source>
        <translation>Iteração %1 · nível %2 · filhos mostrados: %3</translation>
    </message>
</context>
<context>
    <name>SetPane</name>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>The puzzle before this one (Page Up)</source>
        <translation>O jogo antes deste (Page Up)</translation>
    </message>
    <message>
        <source>The puzzle after this one (Page Down)</source>
        <translation>O jogo depois deste (Page Down)</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linha</translation>
    </message>
    <message>
        <source>Givens</source>
        <translation>Dicas</translation>
    </message>
    <message>
        <source>Solutions</source>
        <translation>Soluções</translation>
    </message>
    <message>
        <source>%1: the first %2 of %3 puzzles</source>
        <translation>%1: os primeiros %2 de %3 jogos</translation>
    </message>
    <message>
        <source>%1: %2 puzzles</source>
        <translation>%1: %2 jogos</translation>
    </message>
    <message>
        <source>Compare set</source>
        <translation>Comparar conjunto</translation>
    </message>
    <message>
        <source>Save set results…</source>
        <translation>Salvar resultados do conjunto…</translation>
    </message>
    <message>
        <source>Run the checked strategies on every puzzle of the list, with the budget of the Compare tab</source>
        <translation>Executa as estratégias marcadas em todos os jogos da lista, com o orçamento da aba Comparar</translation>
    </message>
    <message>
        <source>Limit reached</source>
        <translation>Limite atingido</translation>
    </message>
    <message>
        <source>Comparing the set: %1 of %2 searches</source>
        <translation>Comparando o conjunto: %1 de %2 buscas</translation>
    </message>
    <message>
        <source>Set comparison stopped: %1 searches</source>
        <translation>Comparação do conjunto interrompida: %1 buscas</translation>
    </message>
    <message>
        <source>Set comparison done: %1 searches</source>
        <translation>Comparação do conjunto concluída: %1 buscas</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumo</translation>
    </message>
    <message>
        <source>Cactus plot</source>
        <translation>Gráfico cacto</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Nível</translation>
    </message>
    <message>
        <source>The hardest technique a person needs, for a puzzle of one solution</source>
        <translation>A técnica mais difícil de que uma pessoa precisa, para um quebra-cabeça de uma só solução</translation>
    </message>
    <message>
        <source>Save the set results</source>
        <translation>Salvar os resultados do conjunto</translation>
    </message>
    <message>
        <source>Puzzle %1</source>
        <translation>Jogo %1</translation>
    </message>
    <message>
        <source>Check at least one strategy to compare</source>
        <translation>Marque ao menos uma estratégia para comparar</translation>
    </message>
    <message>
        <source>Set comparison stopped</source>
        <translation>Comparação do conjunto interrompida</translation>
    </message>
    <message>
        <source>Set comparison done</source>
        <translation>Comparação do conjunto concluída</translation>
    </message>
</context>
<context>
    <name>Strategy</name>
    <message>
        <source>Blind</source>
        <translation>Cega</translation>
    </message>
    <message>
        <source>Constraint checking</source>
        <translation>Restrição</translation>
    </message>
    <message>
        <source>Most-restricted cell</source>
        <translation>Restringida</translation>
    </message>
    <message>
        <source>MRV</source>
        <translation>MRV</translation>
    </message>
    <message>
        <source>Forward checking</source>
        <translation>Verificação adiante</translation>
    </message>
    <message>
        <source>Propagation</source>
        <translation>Propagação</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Lógica</translation>
    </message>
</context>
<context>
    <name>StrategyPanel</name>
    <message>
        <source>Strategy</source>
        <translation>Estratégia</translation>
    </message>
    <message>
        <source>Iteration limit</source>
        <translation>Limite de iterações</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>Iterações</translation>
    </message>
    <message>
        <source>At most %1; this strategy&apos;s own default is %2</source>
        <translation>No máximo %1; o padrão desta estratégia é %2</translation>
    </message>
</context>
</TS>
