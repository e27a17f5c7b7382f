/*
 * Turns the program's arguments into a CommandLine that says what to print or which window system
 * and worksheet were asked for. readCommandLine registers the options, parses and hands the
 * outcome to interpret, whose texts report then prints. qtOptionsOnly is a shortcut without a
 * parser: it handles arguments made up solely of Qt's own options and returns nothing for the
 * rest, which need the full route. Both routes read the same option table. The messages use the
 * application name and version, so these must be set beforehand.
 */
#include "shell/command_line.h"
#include "shell/application.h"
#include "shell/worksheet_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace shell {

namespace {
const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");
const QString platformName = QStringLiteral("platform");
const QString displayName = QStringLiteral("display");

// The options QGuiApplication and QApplication document, and those Qt's X11
// platform reads, each with a value or not as Qt takes it. Qt's X11 "-name"
// is not among them: --name belongs to the worksheet.
struct QtOption {
    const char *name;
    bool takesValue;
};
// Names are stored without dashes. An entry here changes both what the parser accepts and what
// qtOptionsOnly recognises.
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
    // A message that already ends in a Japanese full stop runs straight into the hint; others,
    // such as parser errors without one, get a space between.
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
        // A non-empty value name is what makes Qt's parser expect a value; with an empty one the
        // option is a plain flag.
        QCommandLineOption option(QString::fromLatin1(qt.name), QString(),
                                  qt.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // The parser refuses a name that is already registered, so worksheet options must not reuse
    // one from the table above or the help and version names.
    addWorksheetOptions(parser);
}

CommandLine interpret(const QCommandLineParser &parser, bool parsed, const QString &program)
{
    // The order of these checks sets which answer wins: an unknown option beside --help gives the
    // error, while a stray argument beside --help still gives the help.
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
    commandLine.worksheet = worksheetRequested(parser);
    // An option that was not given yields an empty string; one given twice yields its last value,
    // as in qtOptionsOnly.
    commandLine.windowSystem = {parser.value(platformName), parser.value(displayName)};
    return commandLine;
}

CommandLine readCommandLine(QCommandLineParser &parser, const QStringList &arguments)
{
    // Done before parsing, as Qt looks up its error and help texts in the installed translations
    // when it composes them.
    installQtTranslations();
    addOptions(parser);
    const bool parsed = parser.parse(arguments);
    // An empty argument list has no program path, so the application name stands in for it in the
    // hint.
    return interpret(parser, parsed, arguments.value(0, QCoreApplication::applicationName()));
}

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    return readCommandLine(parser, arguments);
}

// No value means the full parser must decide, not that the arguments are wrong. With only the
// program path the result is a value with both fields empty.
std::optional<WindowSystemOptions> qtOptionsOnly(const QStringList &arguments)
{
    // Each option as the parser takes it: "-name" or "--name", its value
    // after "=" or as the next argument. Anything else is for the parser.
    WindowSystemOptions windowSystem;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2
                                 : argument.startsWith(QLatin1Char('-'))  ? 1
                                                                          : 0;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // For "--platform=xcb", dashes is 2 and equals is 10, so the 8 characters from index 2
        // give "platform". Without "=", the length −1 takes the rest.
        const QString name = argument.mid(dashes, equals < 0 ? -1 : equals - dashes);
        const auto qt =
            std::find_if(std::begin(qtOptions), std::end(qtOptions),
                         [&](const QtOption &o) { return name == QLatin1String(o.name); });
        // Plain words, unknown names and flags given a value, such as "--reverse=1", all go to the
        // parser, which can word the error.
        if (dashes == 0 || qt == std::end(qtOptions) || (!qt->takesValue && equals >= 0))
            return std::nullopt;
        if (!qt->takesValue)
            continue;
        if (equals < 0 && i + 1 == arguments.size())
            return std::nullopt; // the value is missing
        // Advancing i consumes the value, so that the loop does not read "offscreen" in "-platform
        // offscreen" as an argument of its own. A next argument that starts with a dash is taken
        // as the value too.
        const QString value = equals < 0 ? arguments[++i] : argument.mid(equals + 1);
        if (name == platformName)
            windowSystem.platform = value;
        else if (name == displayName)
            windowSystem.display = value;
    }
    return windowSystem;
}

void report(const CommandLine &commandLine)
{
    // Output carries its own final line break, while error texts come without one and get it
    // below.
    if (!commandLine.output.isEmpty())
        std::fputs(commandLine.output.toUtf8().constData(), stdout);
    if (!commandLine.error.isEmpty())
        std::fprintf(stderr, "%s\n", commandLine.error.toUtf8().constData());
}

} // namespace shell
