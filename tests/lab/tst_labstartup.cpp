// Start of quadrel-lab: the Portuguese translation by locale, and the
// command line.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <iterator>
#include <string>
#include <vector>

#include "grader.h"
#include "labels.h"
#include "labstartup.h"
#include "labwindow.h"
#include "strategypanel.h"
#include "strategyregistry.h"
#include "temporarysettings.h"

// Checks how quadrel-lab starts: which language its window comes up in, and how its command line
// is read. The translation rows install a translator on the test's own application, build a window
// and read texts from it; cleanup then takes the translator off again, so the order of rows does
// not matter. The command line tests call the parsing functions directly with made-up arguments.
// The last of them also starts the real program as a child process and reads its standard error,
// because only there do Qt's handling of the arguments and the lab's meet.
class LabStartupTest : public QObject {
    Q_OBJECT

private slots:
    // When this check fails, Qt Test runs none of the test functions, so no window is built
    // without the temporary settings in place.
    void initTestCase() { QVERIFY(testSettings.isValid()); }

    // Both Portuguese regions expect the translation, so the language decides and not the country.
    // The C locale and a language without a translation expect the English source texts.
    void translationByLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("portuguese");
        QTest::newRow("pt_BR") << "pt_BR" << true;
        QTest::newRow("pt_PT") << "pt_PT" << true;
        QTest::newRow("en_US") << "en_US" << false;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("de_DE") << "de_DE" << false;
    }

    // The translator goes in before the window is built, so that the window is made with it in
    // place. The inner block destroys the window before cleanup removes the translator.
    void translationByLocale() {
        QFETCH(QString, locale);
        QFETCH(bool, portuguese);
        QCOMPARE(installLabTranslation(*QCoreApplication::instance(), QLocale(locale)), portuguese);
        {
            LabWindow window;
            const auto* compare =
                window.findChild<QAbstractButton*>(QStringLiteral("compareButton"));
            const auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabs"));
            const auto* summary = window.findChild<QLabel*>(QStringLiteral("summaryLabel"));
            QCOMPARE(compare->text(),
                     portuguese ? QStringLiteral("Comparar") : QStringLiteral("Compare"));
            // Accents survive the whole road from the source file to the screen.
            QCOMPARE(tabs->tabText(1),
                     portuguese ? QStringLiteral("Reprodução") : QStringLiteral("Replay"));
            // Strategy names and outcomes in the window's language.
            const auto* panel = window.findChild<StrategyPanel*>(QStringLiteral("strategies"));
            // The distance from the start of the registry is the strategy's index, and the panel
            // keeps its rows in registry order, so the index serves as the row. The name has to be
            // a registered one for the subtraction to mean anything.
            const int forward = int(findStrategy("forward-checking") - strategyRegistry().data());
            QCOMPARE(panel->item(forward, 0)->text(), portuguese
                                                          ? QStringLiteral("Verificação adiante")
                                                          : QStringLiteral("Forward checking"));
            QCOMPARE(outcomeLabel(Outcome::Limit), portuguese ? QStringLiteral("Limite atingido")
                                                              : QStringLiteral("Limit reached"));
            QCOMPARE(tabs->tabText(2),
                     portuguese ? QStringLiteral("Gráficos") : QStringLiteral("Charts"));
            // The texts of every part of the window follow it into Portuguese:
            // the compare pane, the Help menu, the plugin actions.
            const struct {
                const char* name;
                const char* english;
            } texts[] = {
                {"copyCsvButton", "Copy as CSV"},
                {"saveResultsButton", "Save results…"},
                {"resetLimitsButton", "Reset limits"},
                {"stopButton", "Stop"},
                {"actionResetLimits", "Reset limits"},
                {"actionShortcuts", "&Keyboard shortcuts"},
                {"actionAbout", "&About Quadrel"},
                {"actionLoadPlugin", "Load strategy &plugin…"},
                {"actionForgetPlugins", "&Forget strategy plugins"},
            };
            // Buttons and actions share no base class with a text, so each name is tried as a
            // button first and then as an action. A name that fits neither leaves the text empty,
            // and the check below fails with that name.
            for (const auto& t : texts) {
                QString shown;
                if (const auto* button = window.findChild<QAbstractButton*>(t.name)) {
                    shown = button->text();
                } else if (const auto* action = window.findChild<QAction*>(t.name)) {
                    shown = action->text();
                }
                QVERIFY2(!shown.isEmpty(), t.name);
                // In an English row the text must equal the source: true != false passes. In a
                // Portuguese row it must differ: false != true passes, while an untranslated text
                // gives true != true and fails. The exact Portuguese wording is not checked here.
                QVERIFY2((shown == QString::fromUtf8(t.english)) != portuguese,
                         qPrintable(QStringLiteral("%1: %2").arg(t.name, shown)));
            }
            // The grader's levels, as the grader itself names them in each language.
            for (unsigned int level = 1; level <= logic::kLevelSearch; ++level) {
                const QString name = QString::fromUtf8(
                    portuguese ? logic::levelNamePortuguese(level) : logic::levelName(level));
                // Only the label is lowered, so the grader's names have to be in lower case
                // already.
                QCOMPARE(levelLabel(level).toLower(), name);
            }
            QVERIFY(levelLabel(0).isEmpty());
            QVERIFY2(summary->text().startsWith(portuguese ? QStringLiteral("Dicas: 0")
                                                           : QStringLiteral("Givens: 0")),
                     qPrintable(summary->text()));
        }
    }

    // Leaves the next row an untranslated application, whatever the last did.
    void cleanup() {
        // Qt Test calls this after each data row as well as after each plain test. It finds only
        // translators that are children of the application, so the installing code must give them
        // that parent.
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    // The position of an option does not matter, but "--" ends the options and a short option must
    // match whole.
    void textOnlyOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("textOnly");
        QTest::newRow("nothing") << QStringList{"quadrel-lab"} << false;
        QTest::newRow("a file") << QStringList{"quadrel-lab", "p.txt"} << false;
        QTest::newRow("--help") << QStringList{"quadrel-lab", "--help"} << true;
        QTest::newRow("-h after a file") << QStringList{"quadrel-lab", "p.txt", "-h"} << true;
        QTest::newRow("--version") << QStringList{"quadrel-lab", "--version"} << true;
        QTest::newRow("-v") << QStringList{"quadrel-lab", "-v"} << true;
        QTest::newRow("a file named --help after --")
            << QStringList{"quadrel-lab", "--", "--help"} << false;
        QTest::newRow("-hx is no help") << QStringList{"quadrel-lab", "-hx"} << false;
    }

    void textOnlyOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, textOnly);
        std::vector<QByteArray> bytes;
        std::vector<const char*> argv;
        for (const QString& a : arguments) {
            bytes.push_back(a.toLocal8Bit());
        }
        // The pointers lead into the arrays held by bytes, which must therefore outlive the call.
        // Unlike main's argv there is no closing null pointer, so the function has to go by the
        // count.
        for (const QByteArray& b : bytes) {
            argv.push_back(b.constData());
        }
        QCOMPARE(labCommandLineWantsTextOnly(int(argv.size()), argv.data()), textOnly);
    }

    void puzzleFileArgument() {
        QCOMPARE(parseLabCommandLine({"quadrel-lab"}).puzzleFile, QString());
        QCOMPARE(parseLabCommandLine({"quadrel-lab", "a b.txt"}).puzzleFile,
                 QStringLiteral("a b.txt"));
        QCOMPARE(parseLabCommandLine({"quadrel-lab", "--", "-x.txt"}).puzzleFile,
                 QStringLiteral("-x.txt"));
    }

    void pluginOptions() {
        QCOMPARE(parseLabCommandLine({"quadrel-lab"}).plugins, QStringList());
        const LabCommandLine both =
            parseLabCommandLine({"quadrel-lab", "--plugin", "a.so", "p.txt", "--plugin=dir/b.so"});
        QCOMPARE(both.plugins, (QStringList{"a.so", "dir/b.so"}));
        QCOMPARE(both.puzzleFile, QStringLiteral("p.txt"));
    }

    // Qt takes "--plugin NAME" for its own plugins and drops it before the
    // lab reads its arguments: the lab hands its --plugin FILE to Qt as
    // --plugin=FILE. The program itself, started with one that is gone,
    // says so on standard error, which only the lab's own load does.
    void pluginOptionReachesTheLab() {
        // Nine arguments become seven: both the two-dash and the one-dash spelling are joined with
        // their value, a space in the value is kept, and everything after "--" stays as it was.
        const char* const argv[] = {"quadrel-lab", "--plugin", "a.so",     "p.txt", "-plugin",
                                    "b b.so",      "--",       "--plugin", "c.so"};
        const std::vector<std::string> given = labArgumentsForQt(int(std::size(argv)), argv);
        const std::vector<std::string> want = {
            "quadrel-lab", "--plugin=a.so", "p.txt", "--plugin=b b.so", "--", "--plugin", "c.so"};
        QCOMPARE(given, want);
        QStringList asGiven;
        // The first four arguments shrink to three, and the lab's own parser must still find the
        // plugin in the joined form.
        for (const std::string& arg : labArgumentsForQt(4, argv)) {
            asGiven << QString::fromStdString(arg);
        }
        QCOMPARE(parseLabCommandLine(asGiven).plugins, QStringList{"a.so"});

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString gone = folder.filePath(QStringLiteral("gone.so"));
        QProcess lab;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The empty temporary folder also stands in for the configuration folder, which keeps
        // plugins remembered by the user out of the child's start.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
        environment.remove(QStringLiteral("QUADREL_PLUGIN_PATH"));
        lab.setProcessEnvironment(environment);
        lab.start(QStringLiteral(QUADREL_LAB_PROGRAM), {QStringLiteral("--plugin"), gone});
        QVERIFY(lab.waitForStarted(30000));
        QByteArray errors;
        const QByteArray said = QFile::encodeName(gone) + ": no such file";
        QElapsedTimer clock;
        clock.start();
        // The window stays open, so the program does not end by itself. The loop stops at the
        // message, at the program's end or after a minute. waitForReadyRead watches standard
        // output by default, hence the short waits with standard error read after each.
        while (!errors.contains(said) && clock.elapsed() < 60000 &&
               lab.state() == QProcess::Running) {
            lab.waitForReadyRead(200);
            errors += lab.readAllStandardError();
        }
        lab.kill();
        lab.waitForFinished(30000);
        // Picks up what arrived between the last read in the loop and the end of the process.
        errors += lab.readAllStandardError();
        QVERIFY2(errors.contains(said), errors.constData());
        // This is Qt's own complaint about an unknown plugin; finding it would mean that Qt had
        // taken the option for itself.
        QVERIFY2(!errors.contains("No such plugin for spec"), errors.constData());
    }

private:
    // The windows above keep their settings here, not in the user's.
    support::TemporarySettings testSettings{QStringLiteral("quadrel-lab-startup-test")};
};

QTEST_MAIN(LabStartupTest)
#include "tst_labstartup.moc"
