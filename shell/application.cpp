#include "shell/application.h"

#include <QGuiApplication>
#include <QIcon>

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
    for (const int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon/pelorin-%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace shell
