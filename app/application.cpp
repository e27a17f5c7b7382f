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

#include <cstdio>

namespace app {

namespace {

void writeQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QString formatted = qFormatLogMessage(type, context, message);
    // A message ends without its own line break (a few of Qt's carry one).
    while (!formatted.isEmpty() && formatted.back().isSpace())
        formatted.chop(1);
    // A pattern that left nothing, as with Qt's own handler, writes nothing.
    if (formatted.isEmpty())
        return;
    // The whole line in one call, so that messages from other threads or
    // the program's own lines never land inside it.
    const QByteArray line = "pelorin: " + oneLine(formatted).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

} // namespace

QString oneLine(const QString &message)
{
    QString line;
    line.reserve(message.size());
    for (const QChar c : message) {
        const char16_t code = c.unicode();
        if (code == u'\n')
            line += QStringLiteral("\\n");
        else if (code == u'\r')
            line += QStringLiteral("\\r");
        else if (code == u'\t')
            line += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || code == 0x2028 || code == 0x2029)
            line += QStringLiteral("\\u%1").arg(unsigned(code), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

void routeQtMessages() { qInstallMessageHandler(writeQtMessage); }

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
