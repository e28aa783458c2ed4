// The lab's Help menu: keyboard shortcuts, the user guide and About Quadrel.
#include "labhelp.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>

namespace {

// A box that does not hold up the window.
void openInfoBox(QWidget* parent, const QString& title, const QString& text, const char* name) {
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Close, parent);
    box->setObjectName(QLatin1String(name));
    box->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

LabHelp::LabHelp(QMainWindow* parent) : QObject(parent), window(parent) {
    QMenu* help = window->menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction* keys = help->addAction(tr("&Keyboard shortcuts"), this, &LabHelp::showShortcuts);
    keys->setObjectName(QStringLiteral("actionShortcuts"));
    QAction* guide = help->addAction(tr("&User guide"), this, &LabHelp::showUserGuide);
    guide->setObjectName(QStringLiteral("actionUserGuide"));
    guide->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    QAction* about = help->addAction(tr("&About Quadrel"), this, &LabHelp::showAbout);
    about->setObjectName(QStringLiteral("actionAbout"));
}

void LabHelp::showShortcuts() {
    QString rows;
    const auto row = [&rows](const QString& keys, const QString& what) {
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
    };
    row(tr("1–9, A–G"), tr("write a number; the cursor goes on to the next empty cell"));
    row(tr("0, Space, Delete, Backspace"), tr("clear the cell"));
    row(tr("Arrows"), tr("move; left and right go on into the next or previous line"));
    row(tr("Tab, Shift+Tab"), tr("next or previous cell in reading order"));
    for (QAction* action : window->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty() && !action->text().isEmpty()) {
            row(action->shortcut().toString(QKeySequence::NativeText),
                action->text().remove(QLatin1Char('&')));
        }
    }
    openInfoBox(window, tr("Keyboard shortcuts"), QStringLiteral("<table>%1</table>").arg(rows),
                "shortcutsBox");
}

QString LabHelp::userGuidePath() {
    const QStringList places = {
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(QUADREL_DOC_FROM_BIN "/lab.md")),
        QStringLiteral(QUADREL_SOURCE_DOCS "/lab.md"),
    };
    for (const QString& place : places) {
        if (QFileInfo(place).isFile()) {
            return QDir::cleanPath(place);
        }
    }
    return QString();
}

void LabHelp::showUserGuide() {
    const QString guide = userGuidePath();
    if (guide.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(guide))) {
        emit failed(tr("No user guide"), guide.isEmpty()
                                             ? tr("The user guide lab.md is not installed.")
                                             : tr("No program here opens %1.").arg(guide));
    }
}

void LabHelp::showAbout() {
    openInfoBox(window, tr("About Quadrel"),
                tr("<h3>Quadrel Lab %1</h3>"
                   "<p>Compares Sudoku search strategies with the exact figures of each "
                   "search.</p><p>Licence: GNU General Public License, version 3 or later "
                   "(GPL-3.0-or-later).</p><p>Qt %2</p>")
                    .arg(QStringLiteral(QUADREL_VERSION), QString::fromLatin1(qVersion())),
                "aboutBox");
}
