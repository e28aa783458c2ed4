// Drives the real MainWindow through its widgets.
#include "mainwindowdriver.h"

#include <QAbstractButton>
#include <QTest>

namespace support {

QString sizeButtonFor(int side) {
    return side == 4   ? QStringLiteral("rbFourTable")
           : side == 9 ? QStringLiteral("rbNineTable")
                       : QStringLiteral("rbSixteenTable");
}

QTableWidget* MainWindowDriver::table() const {
    return child<QTableWidget>(QStringLiteral("tableWidget"));
}

void MainWindowDriver::click(const QString& button) const {
    QTest::mouseClick(child<QAbstractButton>(button), Qt::LeftButton);
}

} // namespace support
