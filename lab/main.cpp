// quadrel-lab: the desktop workbench that compares search strategies.
#include <QApplication>

#include <string>
#include <vector>

#include "labplugins.h"
#include "labstartup.h"
#include "labwindow.h"
#include "pluginmenu.h"
#include "puzzlefiles.h"
#include "quadrelicon.h"

int main(int argc, char** argv) {
    if (labCommandLineWantsTextOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        setLabApplicationNames(app);
        installLabTranslation(app, QLocale::system());
        parseLabCommandLine(app.arguments()); // prints and exits
        return 0;
    }
    // Outlive the application, which keeps pointers into them.
    std::vector<std::string> arguments = labArgumentsForQt(argc, argv);
    std::vector<char*> pointers;
    for (std::string& arg : arguments) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, pointers.data());
    setLabApplicationNames(app);
    QApplication::setWindowIcon(quadrelIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quadrel.Lab"));
    installLabTranslation(app, QLocale::system());
    const LabCommandLine options = parseLabCommandLine(app.arguments());
    // Before the window: its strategy list is made from the registry.
    const QStringList refused = loadStartupPlugins(options.plugins);
    LabWindow window;
    window.show();
    window.plugins().reportRefused(refused);
    if (!options.puzzleFile.isEmpty()) {
        window.files().openFile(options.puzzleFile);
    }
    return app.exec();
}
