#include "shell/command_line.h"
#include "shell/worksheet_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace shell {

namespace {
const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");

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
    // A session manager restarts the program with "-session ID", which the
    // GUI application takes for itself.
    QCommandLineOption session(QStringLiteral("session"), QString(), QStringLiteral("id"));
    session.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(session);
    addWorksheetOptions(parser);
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
    commandLine.worksheet = worksheetRequested(parser);
    return commandLine;
}

CommandLine readCommandLine(QCommandLineParser &parser, const QStringList &arguments)
{
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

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

} // namespace shell
