// What quadrel-lab does before its window opens: names, translation and the
// command line.
#include "labstartup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

#include <cstdlib>

// Names the application, installs its translators and reads its command line.
// labCommandLineWantsTextOnly and labArgumentsForQt work on the raw argv, because their answers
// are needed before an application object is made; the other functions run once it exists.
// Translators go in before the parsing, so that help and error texts come out translated.
// parseLabCommandLine may end the process instead of returning.
void setLabApplicationNames(QCoreApplication& app) {
    app.setOrganizationName(QStringLiteral("Quadrel"));
    app.setApplicationName(QStringLiteral("quadrel-lab"));
    app.setApplicationVersion(QStringLiteral(QUADREL_VERSION));
}

bool installLabTranslation(QCoreApplication& app, const QLocale& locale) {
    // False here means that nothing was needed: the texts in the source are English already.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) {
        return false;
    }
    auto* qt = new QTranslator(&app);
    // The loader falls back from the full locale to the language, for example from qtbase_de_AT to
    // qtbase_de. Failing to find Qt's own texts does not end the function, as only the lab's
    // translation decides the result.
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    auto* lab = new QTranslator(&app);
    if (lab->load(locale, QStringLiteral("quadrel-lab"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
        // Qt searches the translator installed last first, so the lab's texts win over Qt's where
        // both have one.
        QCoreApplication::installTranslator(lab);
        return true;
    }
    delete lab;
    return false;
}

bool labCommandLineWantsTextOnly(int argc, const char* const* argv) {
    for (int k = 1; k < argc; ++k) {
        const QString arg = QString::fromLocal8Bit(argv[k]);
        // What follows "--" is positional, so "-- --help" names a file and the window is wanted.
        if (arg == QLatin1String("--")) {
            return false;
        }
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (arg == QLatin1String(option)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> labArgumentsForQt(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    bool options = true;
    for (int k = 0; k < argc; ++k) {
        const std::string arg = argv[k];
        // The arguments lab, --plugin, a.so, b.txt become lab, --plugin=a.so, b.txt: ++k consumes
        // the value, even when that value is "--". A --plugin in last place has no value to join
        // and passes unchanged, which leaves the parser to report it.
        if (k > 0 && options && (arg == "--plugin" || arg == "-plugin") && k + 1 < argc) {
            arguments.push_back("--plugin=" + std::string(argv[++k]));
            continue;
        }
        if (arg == "--") {
            options = false;
        }
        arguments.push_back(arg);
    }
    return arguments;
}

LabCommandLine parseLabCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "LabCommandLine", "Compare Sudoku search strategies on your own puzzle."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption plugin(
        QStringLiteral("plugin"),
        QCoreApplication::translate("LabCommandLine",
                                    "Load a strategy plugin for this run (repeatable)."),
        QStringLiteral("file"));
    parser.addOption(plugin);
    parser.addPositionalArgument(
        QStringLiteral("puzzle"),
        QCoreApplication::translate("LabCommandLine", "A puzzle file to open."),
        QStringLiteral("[puzzle]"));
    // process() itself prints and exits for help, version and wrong options, so the code below
    // sees only a command line that parsed.
    parser.process(arguments);
    LabCommandLine result;
    result.plugins = parser.values(plugin);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // As the parser itself does with an unknown option.
        QTextStream(stderr) << QCoreApplication::translate("LabCommandLine",
                                                           "%1: one puzzle file at most, not %2")
                                   .arg(QCoreApplication::applicationName())
                                   .arg(files.size())
                            << Qt::endl;
        std::exit(1);
    }
    if (!files.isEmpty()) {
        result.puzzleFile = files.first();
    }
    return result;
}
