// A test suite's own settings in a temporary folder.
#include "temporarysettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace support {

TemporarySettings::TemporarySettings(const QString& application) {
    if (!application.isEmpty()) {
        QCoreApplication::setOrganizationName(QStringLiteral("QuadrelTest"));
        QCoreApplication::setApplicationName(application);
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    if (folder.isValid()) { // else initTestCase fails before any test runs
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
}

bool TemporarySettings::isValid() const {
    return folder.isValid();
}

QString TemporarySettings::path() const {
    return folder.path();
}

void TemporarySettings::clear() const {
    QSettings().clear();
}

} // namespace support
