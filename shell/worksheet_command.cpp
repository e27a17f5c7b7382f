#include "shell/worksheet_command.h"

#include "controls/paper.h"
#include "controls/printer.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/form1.h"
#include "worksheet/sheet_request.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace shell {

namespace {

using worksheet::Destination;
using worksheet::SheetKind;
using worksheet::SheetRequest;

void complain(const QString &message)
{
    std::fprintf(stderr, "pelorin: %s\n", qUtf8Printable(message));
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

// Lets the user choose the printer, the paper or a file; false when the
// dialog is cancelled.
bool askForPrinter(QPrinter &printer, SheetKind kind)
{
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(worksheet::kindTitle(kind));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

void printSheet(TForm1 &form1, const SheetRequest &request)
{
    form1.CheckBox12->setChecked(request.nameField);
    form1.CheckBox13->setChecked(request.answerSheet);
    switch (request.kind) {
    case SheetKind::Multiplication:
        if (request.rows)
            form1.printMultiplicationOfRows(*request.rows);
        else
            form1.Button4Click();
        break;
    case SheetKind::Division:
        form1.Button7Click();
        break;
    case SheetKind::ExactDivision:
        form1.Button9Click();
        break;
    case SheetKind::Hard:
        form1.Button10Click();
        break;
    }
}

int printRequest(const SheetRequest &request)
{
    if (request.destination == Destination::Queue &&
        QPrinterInfo::printerInfo(request.target).isNull()) {
        complain(QStringLiteral("プリンタ「%1」はありません。").arg(request.target));
        return worksheetNotPrinted;
    }

    TForm1 form1(request.seed ? std::make_unique<problems::RepeatableRandom>(*request.seed)
                              : nullptr);
    auto system = std::make_unique<ctl::SystemPrinter>();
    ctl::SystemPrinter &printer = *system;
    QStringList errors;
    printer.onError = [&errors](const QString &message) {
        if (!errors.contains(message))
            errors << message;
    };
    form1.setPrinter(std::move(system));

    QPrinter &shared = printer.qprinter();
    switch (request.destination) {
    case Destination::PdfFile:
        shared.setOutputFormat(QPrinter::PdfFormat);
        shared.setPageSize(ctl::systemPaperSize());
        shared.setOutputFileName(request.target);
        break;
    case Destination::Queue:
        shared.setPrinterName(request.target);
        break;
    case Destination::PrintDialog:
        if (!askForPrinter(shared, request.kind)) {
            complain(QStringLiteral("印刷を取り消しました。"));
            return worksheetNotPrinted;
        }
        break;
    }

    printSheet(form1, request);
    // lp takes the documents in the background: the command ends only once
    // the print system has taken them or refused.
    printer.waitForSubmissions();

    if (errors.isEmpty())
        return worksheetPrinted;
    // A file's error names the file and says why it was not saved.
    const QString prefix = request.destination == Destination::PdfFile
                               ? QString()
                               : QStringLiteral("印刷できませんでした: ");
    for (const QString &error : errors)
        complain(prefix + error);
    if (request.destination == Destination::PrintDialog)
        QMessageBox::warning(nullptr, worksheet::kindTitle(request.kind),
                             QStringLiteral("印刷できませんでした。\n") + errors.join('\n'));
    return worksheetNotPrinted;
}

// Qt's own warnings (a missing runtime directory, a painter that could not
// begin) would bury the command's one line; only its critical and fatal
// messages are let through.
void quietQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

} // namespace

void addWorksheetOptions(QCommandLineParser &parser) { worksheet::addSheetOptions(parser); }

bool worksheetRequested(const QCommandLineParser &parser)
{
    return worksheet::sheetOptionsGiven(parser);
}

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool worksheetOpensWindowSystem(const QCommandLineParser &parser,
                                const WindowSystemOptions &options)
{
    const worksheet::SheetRequestReading reading = worksheet::readSheetRequest(parser);
    if (!reading.error.isEmpty())
        return false;
    const bool platformNamed =
        !options.platform.isEmpty() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (reading.request.destination == Destination::PrintDialog)
        return platformNamed || !options.display.isEmpty() || hasDisplay();
    return platformNamed;
}

int runWorksheetCommand(const QCommandLineParser &parser, int &argc, char **argv)
{
    const worksheet::SheetRequestReading reading = worksheet::readSheetRequest(parser);
    if (!reading.error.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(usageErrorLine(
                         reading.error, argc > 0 ? QString::fromLocal8Bit(argv[0])
                                                 : QCoreApplication::applicationName())));
        return worksheetUsageError;
    }
    const SheetRequest &request = reading.request;
    const bool dialog = request.destination == Destination::PrintDialog;

    std::optional<QApplication> ownApplication;
    if (!QCoreApplication::instance()) {
        qInstallMessageHandler(quietQtMessages);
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
    // Pelorin's name and icon on the print dialog and any message box.
    presentApplication();
    installQtTranslations();
    return printRequest(request);
}

} // namespace shell
