// Strategy plugins in the lab: the remembered list, loading with the search path, and the
// strategy list of a window made afterwards.
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "labplugins.h"
#include "labwindow.h"
#include "strategypanel.h"
#include "strategyregistry.h"

class LabPluginsTest : public QObject {
    Q_OBJECT

private slots:
    void rememberedList() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QSettings settings(folder.filePath(QStringLiteral("lab.ini")), QSettings::IniFormat);
        QCOMPARE(rememberedPlugins(settings), QStringList());
        rememberPlugin(settings, QStringLiteral("relative.so"));
        rememberPlugin(settings, QStringLiteral("/abs/two.so"));
        rememberPlugin(settings, QDir::current().filePath(QStringLiteral("relative.so")));
        const QStringList expected{QFileInfo(QStringLiteral("relative.so")).absoluteFilePath(),
                                   QStringLiteral("/abs/two.so")};
        QCOMPARE(rememberedPlugins(settings), expected);
        settings.sync();
        QCOMPARE(rememberedPlugins(QSettings(settings.fileName(), QSettings::IniFormat)), expected);
        forgetPlugins(settings);
        QCOMPARE(rememberedPlugins(settings), QStringList());
    }

    // The folder of the test plugins holds good and broken ones: the good
    // one loads, each broken one gives its line, and a window made
    // afterwards lists the new strategies after the built-in ones.
    void loadsFromSearchPathAndFiles() {
        const QString good = QStringLiteral(PLUGIN_GOOD);
        const QString folder = QFileInfo(good).absolutePath();
        const std::size_t before = strategyRegistry().size();
        qputenv("QUADREL_PLUGIN_PATH", QFile::encodeName(folder));
        const LabPluginLoad load =
            loadLabPlugins({good, QStringLiteral("no-such-plugin.so")}, true);
        qunsetenv("QUADREL_PLUGIN_PATH");
        QCOMPARE(load.strategies, (QStringList{"test-blind", "test-giving-up", "test-cheating"}));
        QCOMPARE(strategyRegistry().size(), before + 3);
        QVERIFY(load.messages.size() >= 2);
        for (int k = 0; k + 1 < load.messages.size(); ++k) {
            QVERIFY2(load.messages[k].startsWith(folder + QLatin1Char('/')),
                     qPrintable(load.messages[k]));
        }
        QCOMPARE(load.messages.last(), QStringLiteral("no-such-plugin.so: no such file"));

        LabWindow window;
        const auto* panel = window.findChild<StrategyPanel*>();
        QVERIFY(panel != nullptr);
        QCOMPARE(panel->rowCount(), int(strategyRegistry().size()));
        QCOMPARE(panel->item(panel->rowCount() - 1, 0)->text(), QStringLiteral("Test cheating"));
    }
};

QTEST_MAIN(LabPluginsTest)
#include "tst_labplugins.moc"
