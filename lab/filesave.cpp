// Writing a file whole or not at all: the lab's one save routine.
#include "filesave.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

std::atomic<qint64> failAfter{-1};

// Small enough that a failure is seen close to where it happened.
constexpr qint64 kChunk = 64 * 1024;

QString reasonOf(const QSaveFile& file) {
    const QString text = file.errorString();
    return text.isEmpty() ? QCoreApplication::translate("FileSave", "write error") : text;
}

} // namespace

void setSaveFailureAfterBytes(qint64 bytes) {
    failAfter.store(bytes);
}

QString saveFileAtomically(const QString& path, const QByteArray& bytes) {
    // A FIFO or a device node (through a link too) would be replaced by a
    // regular file at the commit: it is not written over.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        return QCoreApplication::translate("FileSave", "not a regular file");
    }
    QSaveFile file(path);
    // Unbuffered: a full disk fails the write itself, not a later flush
    // whose error a commit would not look at.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return reasonOf(file);
    }
    const qint64 seam = failAfter.load();
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 length = std::min<qint64>(kChunk, bytes.size() - done);
        if (seam >= 0 && done + length > seam) {
            file.cancelWriting();
            return QString::fromLocal8Bit(std::strerror(ENOSPC));
        }
        const qint64 written = file.write(bytes.constData() + done, length);
        if (written <= 0) {
            const QString reason = reasonOf(file);
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = reasonOf(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return reasonOf(file);
    }
    return QString();
}

QString askResultsFile(QWidget* parent, const QString& title, const QString& folder) {
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        parent, title, folder,
        QCoreApplication::translate("FileSave", "CSV (*.csv);;JSON (*.json)"), &filter);
    if (path.isEmpty()) {
        return path;
    }
    if (!path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        path += filter.contains(QLatin1String("json"), Qt::CaseInsensitive)
                    ? QStringLiteral(".json")
                    : QStringLiteral(".csv");
    }
    return path;
}
