// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

namespace app {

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
    for (const int size : {16, 32, 48, 64, 128})
        icon.addPixmap(
            QPixmap::fromImage(QImage(QStringLiteral(":/icon/pelorin-%1.png").arg(size), "PNG")));
    QGuiApplication::setWindowIcon(icon);
}

void installQtTranslations()
{
    QCoreApplication *application = QCoreApplication::instance();
    const QString name = QStringLiteral("qtbase translations");
    if (!application || application->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *texts = new QTranslator(application);
    texts->setObjectName(name);
    if (texts->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
    else
        delete texts;
}

} // namespace app
