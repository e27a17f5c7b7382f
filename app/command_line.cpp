#include "app/command_line.h"
#include "app/application.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace app {

namespace {
const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");
const QString platformName = QStringLiteral("platform");
const QString displayName = QStringLiteral("display");
const QString worksheetsName = QStringLiteral("worksheets");

// The options QGuiApplication and QApplication document, and those Qt's X11
// platform reads, each with a value or not as Qt takes it. Qt's X11 "-name"
// is not among them: --name belongs to the worksheet.
struct QtOption {
    const char *name;
    bool takesValue;
};
constexpr QtOption qtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},  {"display", true},
    {"geometry", true},      {"title", true},
    {"icon", true},          {"visual", true},
    {"nograb", false},       {"dograb", false},
};

CommandLine failure(const QString &what, const QString &program)
{
    const QString hint = QStringLiteral("使い方は「%1 --help」で表示できます。").arg(program);
    const QString separator = what.endsWith(QChar(u'。')) ? QString() : QStringLiteral(" ");
    return {true,
            2,
            {},
            QStringLiteral("%1: %2%3%4")
                .arg(QCoreApplication::applicationName(), what, separator, hint)};
}
} // namespace

void addOptions(QCommandLineParser &parser)
{
    // "-word" is one option, as in Qt's own options, so an error names it whole.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("かけ算九九（０〜９のだん）のれんしゅう。オプションをつけずに起動すると、"
                       "れんしゅうのウィンドウがひらきます。"));
    parser.addOption(
        {{QStringLiteral("h"), helpName}, QStringLiteral("この説明を表示して終了します。")});
    parser.addOption(
        {{QStringLiteral("v"), versionName}, QStringLiteral("バージョンを表示して終了します。")});
    // A desktop, a session manager ("-session ID") or a user may give any
    // Qt program these; the GUI application takes them for itself.
    for (const QtOption &qt : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString(),
                                  qt.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addOption(
        {worksheetsName,
         QStringLiteral("れんしゅうのかわりに、プリントをつくるウィンドウをひらきます。"
                        "プリントのしゅるい、だん、用紙をえらび、見ながら印刷したり"
                        "PDF で保存したりできます。")});
    addSheetOptions(parser);
}

CommandLine interpret(const QCommandLineParser &parser, bool parsed, const QString &program)
{
    if (!parsed)
        return failure(parser.errorText(), program);
    if (parser.isSet(helpName))
        return {true, 0, parser.helpText(), {}};
    if (parser.isSet(versionName))
        return {true,
                0,
                QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                              QCoreApplication::applicationVersion()),
                {}};
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("引数「%1」は受け付けません。")
                           .arg(parser.positionalArguments().first()),
                       program);
    CommandLine commandLine;
    commandLine.worksheet = sheetOptionsGiven(parser);
    if (commandLine.worksheet)
        commandLine.sheet = readSheetRequest(parser);
    commandLine.worksheetWindow = parser.isSet(worksheetsName);
    if (commandLine.worksheet && commandLine.worksheetWindow)
        return failure(QStringLiteral("--worksheets は --worksheet などプリントのオプションと"
                                      "いっしょに使えません。"),
                       program);
    commandLine.windowSystem = {parser.value(platformName), parser.value(displayName)};
    return commandLine;
}

CommandLine readCommandLine(QCommandLineParser &parser, const QStringList &arguments)
{
    installQtTranslations();
    addOptions(parser);
    const bool parsed = parser.parse(arguments);
    return interpret(parser, parsed, arguments.value(0, QCoreApplication::applicationName()));
}

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    return readCommandLine(parser, arguments);
}

void report(const CommandLine &commandLine)
{
    if (!commandLine.output.isEmpty())
        std::fputs(commandLine.output.toUtf8().constData(), stdout);
    if (!commandLine.error.isEmpty())
        std::fprintf(stderr, "%s\n", commandLine.error.toUtf8().constData());
}

} // namespace app
