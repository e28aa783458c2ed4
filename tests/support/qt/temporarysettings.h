// A test suite's own settings: INI files in a temporary folder, gone with it.
#ifndef QUADREL_TESTS_SUPPORT_QT_TEMPORARYSETTINGS_H
#define QUADREL_TESTS_SUPPORT_QT_TEMPORARYSETTINGS_H

#include <QString>
#include <QTemporaryDir>

namespace support {

// Made as a member of a QtTest suite (after the application), it points
// every default QSettings of the process at a fresh temporary folder in INI
// format, so that no test reads or changes the user's settings; the folder
// is removed with it. A non-empty `application` names the settings file,
// under the organization "QuadrelTest"; empty keeps the program's names.
class TemporarySettings {
public:
    explicit TemporarySettings(const QString& application = QString());

    // Whether the folder was made; check it in initTestCase.
    bool isValid() const;
    QString path() const;
    // Removes every key, for a test that starts from the defaults.
    void clear() const;

private:
    QTemporaryDir folder;
};

} // namespace support

#endif
