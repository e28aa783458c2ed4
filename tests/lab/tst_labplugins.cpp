// Strategy plugins in the lab: the remembered list, loading with the search path, and the
// strategy list of a window made afterwards.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

#include "labplugins.h"
#include "labwindow.h"
#include "pluginmenu.h"
#include "puzzlefiles.h"
#include "strategypanel.h"
#include "strategyregistry.h"
#include "temporarysettings.h"

class LabPluginsTest : public QObject {
    Q_OBJECT

    support::TemporarySettings testSettings;

private slots:
    void initTestCase() { QVERIFY(testSettings.isValid()); }

    // File -> Load strategy plugin…: a refused plugin says why and changes
    // nothing; a good one adds its strategies to both lists and is
    // remembered; Forget clears the list. Runs first, before any plugin is
    // loaded in this process.
    void windowLoadsAndRemembers() {
        LabWindow window;
        auto* panel = window.findChild<StrategyPanel*>();
        QVERIFY(panel != nullptr);
        auto* replayBox = window.findChild<QComboBox*>(QStringLiteral("strategyBox"));
        QVERIFY(replayBox != nullptr);
        const int rows = panel->rowCount();
        QCOMPARE(replayBox->count(), rows);
        QAction* load = window.findChild<QAction*>(QStringLiteral("actionLoadPlugin"));
        QVERIFY(load != nullptr);
        QCOMPARE(load->text(), QStringLiteral("Load strategy &plugin…"));
        QVERIFY(window.findChild<QMenu*>(QStringLiteral("menuFile"))->actions().contains(load));

        QVERIFY(!window.plugins().load(QStringLiteral(PLUGIN_WRONG_VERSION)));
        QVERIFY2(window.files().lastError().contains(QStringLiteral("plugin interface version 99")),
                 qPrintable(window.files().lastError()));
        QCOMPARE(panel->rowCount(), rows);
        QCOMPARE(rememberedPlugins(QSettings()), QStringList());

        QVERIFY(window.plugins().load(QStringLiteral(PLUGIN_GOOD)));
        QCOMPARE(panel->rowCount(), rows + 3);
        QCOMPARE(replayBox->count(), rows + 3);
        QCOMPARE(panel->item(rows, 0)->text(), QStringLiteral("Test blind"));
        QVERIFY(panel->isChecked(rows));
        QCOMPARE(panel->limit(rows), panel->limit(0)); // the lab's own default
        QCOMPARE(replayBox->itemText(rows + 2), QStringLiteral("Test cheating"));
        QCOMPARE(rememberedPlugins(QSettings()), QStringList{QStringLiteral(PLUGIN_GOOD)});
        // The same file again adds no row.
        QVERIFY(window.plugins().load(QStringLiteral(PLUGIN_GOOD)));
        QCOMPARE(panel->rowCount(), rows + 3);

        window.plugins().forget();
        QCOMPARE(rememberedPlugins(QSettings()), QStringList());
        QCOMPARE(panel->rowCount(), rows + 3);
    }

    // Settings that cannot be written: a plugin still loads for this run,
    // and both Load and Forget say that the next start will not follow.
    void unwritableSettingsAreSaid() {
        if (::geteuid() != 0) {
            QSKIP("making the settings file read-only for its owner needs a mount, that is root");
        }
        LabWindow window;
        window.plugins().forget();
        {
            QSettings settings;
            settings.setValue(QStringLiteral("size"), 9); // a file to mount over
        }
        const QString name = QSettings().fileName();
        const QByteArray file = QFile::encodeName(name);
        QVERIFY(QFileInfo::exists(name));
        // What the next start will read.
        const auto onDisk = [&name] {
            QFile f(name);
            return f.open(QIODevice::ReadOnly) &&
                   f.readAll().contains(QFile::encodeName(QFileInfo(PLUGIN_GOOD).fileName()));
        };
        // Mounted read-only over itself while `on`; gone at the end.
        struct ReadOnly {
            QByteArray path;
            bool on = false;
            bool set(bool readOnly) {
                if (on) {
                    ::umount2(path.constData(), MNT_DETACH);
                    on = false;
                }
                if (readOnly) {
                    on =
                        ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
                    if (on && ::mount(nullptr, path.constData(), nullptr,
                                      MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                        set(false);
                    }
                }
                return on == readOnly;
            }
            ~ReadOnly() { set(false); }
        } readOnly{file};
        if (!readOnly.set(true)) {
            QSKIP(qPrintable(QStringLiteral("cannot mount the settings file read-only: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        }
        QVERIFY(window.plugins().load(QStringLiteral(PLUGIN_GOOD)));
        QVERIFY2(window.files().lastError().contains(QStringLiteral("cannot be written")),
                 qPrintable(window.files().lastError()));
        QVERIFY(window.files().lastError().startsWith(QStringLiteral(PLUGIN_GOOD)));
        QVERIFY(!onDisk());

        QVERIFY(readOnly.set(false));
        QVERIFY(window.plugins().load(QStringLiteral(PLUGIN_GOOD)));
        QVERIFY(onDisk());
        const QString before = window.files().lastError();
        QVERIFY(readOnly.set(true));
        window.plugins().forget();
        QVERIFY(window.files().lastError() != before);
        QVERIFY2(window.files().lastError().contains(QStringLiteral("will be loaded again")),
                 qPrintable(window.files().lastError()));
        QVERIFY(onDisk());
        QVERIFY(readOnly.set(false));
        window.plugins().forget();
        QVERIFY(!onDisk());
    }

    // A start with a remembered plugin that is gone and a --plugin that is
    // refused: each is a line of the result (and of standard error), and
    // the window shows them all in one message box, as a desktop start has
    // no terminal to read.
    void refusedAtTheStartAreShown() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString gone = folder.filePath(QStringLiteral("gone.so"));
        {
            QSettings settings;
            rememberPlugin(settings, gone);
        }
        const QStringList refused = loadStartupPlugins({QStringLiteral(PLUGIN_WRONG_VERSION)});
        QCOMPARE(refused.size(), 2);
        QVERIFY2(refused[0].startsWith(gone + QStringLiteral(": ")), qPrintable(refused[0]));
        QVERIFY2(refused[1].contains(QStringLiteral("plugin interface version 99")),
                 qPrintable(refused[1]));
        LabWindow window;
        window.show();
        window.plugins().reportRefused({});
        QCOMPARE(window.findChild<QMessageBox*>(), nullptr);
        window.plugins().reportRefused(refused);
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box != nullptr && box->isVisible());
        QVERIFY(box->text().startsWith(refused.join(QLatin1Char('\n'))));
        QCOMPARE(box->text(), window.files().lastError());
        QSettings settings;
        forgetPlugins(settings);
    }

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
    // one is there (loaded once), each broken one gives its line, and a
    // window made afterwards lists the plugin's strategies after the
    // built-in ones.
    void loadsFromSearchPathAndFiles() {
        const QString good = QStringLiteral(PLUGIN_GOOD);
        const QString folder = QFileInfo(good).absolutePath();
        qputenv("QUADREL_PLUGIN_PATH", QFile::encodeName(folder));
        const LabPluginLoad load =
            loadLabPlugins({good, QStringLiteral("no-such-plugin.so")}, true);
        qunsetenv("QUADREL_PLUGIN_PATH");
        QCOMPARE(load.strategies, (QStringList{"test-blind", "test-giving-up", "test-cheating"}));
        QCOMPARE(strategyRegistry().back().name, std::string("test-cheating"));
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
