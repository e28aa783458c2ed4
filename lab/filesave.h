// Writing a file whole or not at all: the lab's one save routine.
#ifndef QUADREL_LAB_FILESAVE_H
#define QUADREL_LAB_FILESAVE_H

#include <QByteArray>
#include <QString>

class QWidget;

// Writes `bytes` to `path` through QSaveFile: every write and the flush are
// checked, and the file is committed (renamed over the old one) only when
// all of them succeeded. A FIFO or a device is not written over ("not a
// regular file"). On failure the old file stays exactly as it was
// and the reason comes back ("No space left on device"); on success the
// result is empty.
QString saveFileAtomically(const QString& path, const QByteArray& bytes);

// Asks where to save results: a CSV or JSON file in `folder`. A name without
// a known ending gets the one of the filter chosen; empty when cancelled.
QString askResultsFile(QWidget* parent, const QString& title, const QString& folder);

// Test seam: while set to n >= 0, every save fails as a full disk would once
// n bytes of it are written. -1 (the default) turns it off.
void setSaveFailureAfterBytes(qint64 bytes);

#endif
