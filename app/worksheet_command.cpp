// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/worksheet_command.h"

#include "app/application.h"
#include "app/command_line.h"
#include "app/print_dialog.h"
#include "app/print_job.h"
#include "app/sheet_job.h"
#include "printing/interruption.h"
#include "printing/reasons.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_request.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace app {

namespace {

using worksheet::Destination;
using worksheet::SheetKind;
using worksheet::SheetRequest;

void complain(const QString &message)
{
    std::fprintf(stderr, "pelorin: %s\n", qUtf8Printable(oneLine(message)));
}

// What to do instead of the print dialog when no one can see it.
const QString withoutDialog =
    QStringLiteral("画面なしで印刷するには --pdf FILE か --printer QUEUE をつけてください。");

// Whether Qt's platform shows nothing to anyone: a dialog there would wait
// for ever.
bool platformShowsNothing()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runRequest(SheetRequest request)
{
    // A sheet asked for without a number gets one, and the user is told it.
    const bool numberChosen = !request.seed;
    if (numberChosen)
        request.seed = app::newProblemNumber();

    PrintJob job(request);
    job.askPrinter = [&request](QPrinter &printer) {
        return runSheetPrintDialog(nullptr, printer, request.paper, request.kind,
                                   worksheet::kindTitle(request.kind));
    };
    // Asked to end: the set is saved or handed to the print system whole or
    // not at all, one line says which, and the command ends as asked.
    job.interrupted = [&request](int signal, bool handedOver) {
        const QString name = printing::InterruptWatch::signalName(signal);
        const bool file = request.destination == Destination::PdfFile;
        complain(
            !handedOver
                ? QStringLiteral("%1 を受けたのでやめました。%2")
                      .arg(name, file ? QStringLiteral("何も保存していません。")
                                      : QStringLiteral("何も印刷システムに渡していません。"))
                : QStringLiteral("%1 を受けたので終わります。%2")
                      .arg(name, file ? QStringLiteral("プリントは保存しました。")
                                      : QStringLiteral("プリントは印刷システムに渡しました。")));
    };
    const PrintOutcome outcome = job.run();

    switch (outcome.end) {
    case PrintOutcome::End::Printed:
        // A class set's last number is news even when its first was given.
        if (request.count > 1)
            std::printf(
                "%s\n",
                qUtf8Printable(
                    QStringLiteral("%1（同じプリントは%4 --seed %2 --count %3 "
                                   "でもう一度印刷できます）")
                        .arg(worksheet::problemRangeText(*request.seed, request.count))
                        .arg(*request.seed)
                        .arg(request.count)
                        .arg(request.pupils.empty() ? QString() : QStringLiteral("同じ名簿と"))));
        else if (numberChosen)
            std::printf("%s\n",
                        qUtf8Printable(QStringLiteral("問題番号 %1（同じプリントは --seed %1 "
                                                      "でもう一度印刷できます）")
                                           .arg(*request.seed)));
        return worksheetPrinted;
    case PrintOutcome::End::NoSuchQueue:
        complain(QStringLiteral("プリンタ「%1」はありません。").arg(request.target));
        return worksheetNotPrinted;
    case PrintOutcome::End::Cancelled:
        complain(QStringLiteral("印刷を取り消しました。"));
        return worksheetNotPrinted;
    case PrintOutcome::End::Stopped:
        complain(printing::refusalText({worksheet::Refusal::Cause::Stopped}));
        return worksheetNotPrinted;
    case PrintOutcome::End::Failed:
        break;
    }
    // A file's error names the file and says why it was not saved.
    const QString prefix = request.destination == Destination::PdfFile
                               ? QString()
                               : QStringLiteral("印刷できませんでした: ");
    for (const QString &error : outcome.errors)
        complain(prefix + error);
    if (request.destination == Destination::PrintDialog)
        QMessageBox::warning(nullptr, worksheet::kindTitle(request.kind),
                             QStringLiteral("印刷できませんでした。\n") +
                                 outcome.errors.join('\n'));
    return worksheetNotPrinted;
}

} // namespace

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool worksheetOpensWindowSystem(const SheetRequestReading &reading,
                                const WindowSystemOptions &options)
{
    if (!reading.error.isEmpty())
        return false;
    const bool platformNamed =
        !options.platform.isEmpty() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (reading.request.destination == Destination::PrintDialog)
        return platformNamed || !options.display.isEmpty() || hasDisplay();
    return platformNamed;
}

int runWorksheetCommand(const SheetRequestReading &sheet, int &argc, char **argv)
{
    SheetRequestReading reading = sheet;
    auto usageError = [&reading, argc, argv] {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(oneLine(usageErrorLine(
                         reading.error, argc > 0 ? QString::fromLocal8Bit(argv[0])
                                                 : QCoreApplication::applicationName()))));
        return worksheetUsageError;
    };
    if (!reading.error.isEmpty())
        return usageError();
    const SheetRequest &request = reading.request;
    const bool dialog = request.destination == Destination::PrintDialog;

    std::optional<QApplication> ownApplication;
    if (!QCoreApplication::instance()) {
        // Qt's own warnings (a missing runtime directory, a painter that
        // could not begin) would bury the command's one line; only its
        // critical and fatal messages are let through (QT_LOGGING_RULES can
        // still ask for more).
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n"
                                                        "*.info=false\n"
                                                        "*.warning=false"));
        if (dialog && !hasDisplay()) {
            complain(QStringLiteral("印刷のダイアログには画面（ディスプレイ）が要ります。") +
                     withoutDialog);
            return worksheetNotPrinted;
        }
        // A sheet for a file or a queue shows nothing, so it needs no display.
        if (!dialog && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ownApplication.emplace(argc, argv);
        // The program's own dialog on a platform that shows nothing could
        // never be answered.
        if (dialog && platformShowsNothing()) {
            complain(QStringLiteral("Qt のプラットフォーム「%1」には画面がないので、印刷の"
                                    "ダイアログを出せません。")
                         .arg(QGuiApplication::platformName()) +
                     withoutDialog);
            return worksheetNotPrinted;
        }
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    } else if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        complain(QStringLiteral("--worksheet にはウィジェットのアプリケーションが要ります。"));
        return worksheetNotPrinted;
    }
    // Whether the class list's names print is a question for the fonts,
    // which the application has now.
    checkClassListFonts(reading);
    if (!reading.error.isEmpty())
        return usageError();
    // Pelorin's name and icon on the print dialog and any message box.
    presentApplication();
    installQtTranslations();
    return runRequest(request);
}

} // namespace app
