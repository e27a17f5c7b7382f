/*
 * Registers the program's identity with Qt in two steps: name and version first, then desktop id
 * and icon once the GUI application runs, since pixmaps need it.
 */
#include "shell/application.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace shell {

QString applicationId() { return QStringLiteral(PELORIN_APP_ID); }

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("pelorin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELORIN_VERSION));
}

void presentApplication()
{
    QGuiApplication::setDesktopFileName(applicationId());
    QIcon icon;
    // One icon holds all three sizes, letting Qt choose per use.
    for (const int size : {48, 64, 128})
        icon.addPixmap(
            QPixmap::fromImage(QImage(QStringLiteral(":/icon/pelorin-%1.png").arg(size), "PNG")));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace shell
