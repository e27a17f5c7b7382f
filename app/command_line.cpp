// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/application.h"
#include "app/option_rows.h"
#include "app/phrase_breaks.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace app {

namespace {
const QString platformName = QStringLiteral("platform");
const QString displayName = QStringLiteral("display");

// --drill KIND: the words, each with the drill the window's start button then
// starts. "division" and "exact-division" mean what they mean for a worksheet:
// divisions with a remainder and the exact divisions of the times tables.
struct DrillWord {
    const char *word;
    drill::StartDrill drill;
    const char *help;
};
constexpr DrillWord drillWords[] = {
    {"division", drill::StartDrill::divisionWithRemainders, "あまりのあるわり算"},
    {"exact-division", drill::StartDrill::exactDivision, "わりきれるわり算"},
    {"hard", drill::StartDrill::hard, "むずかしいわり算"},
};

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

// The error is written as it is (report), so it is made one line here: an
// argument quoted in it may hold a line break.
CommandLine failure(const QString &what, const QString &program)
{
    return {true, 2, {}, oneLine(usageErrorLine(what, program))};
}

// "division（あまりのあるわり算）、exact-division（…）、hard（…）".
QString drillWordList()
{
    QStringList words;
    for (const DrillWord &d : drillWords)
        words << QStringLiteral("%1（%2）").arg(QLatin1String(d.word), QString::fromUtf8(d.help));
    return words.join(QStringLiteral("、"));
}

// A word from the command line as an error line repeats it: at most 32
// characters, those that are not printed (controls, line breaks, lone
// surrogates …) shown as "?", so that the error stays one short line.
QString shownWord(const QString &word)
{
    constexpr qsizetype longest = 32;
    const QList<uint> chars = word.toUcs4();
    QString shown;
    for (qsizetype i = 0; i < std::min(chars.size(), longest); ++i) {
        const char32_t c = chars[i];
        const QChar::Category category = QChar::category(c);
        const bool printed = QChar::isPrint(c) && category != QChar::Separator_Line &&
                             category != QChar::Separator_Paragraph;
        shown += printed ? QString::fromUcs4(&c, 1) : QStringLiteral("?");
    }
    return chars.size() > longest ? shown + QStringLiteral("…") : shown;
}

QString drillNotAlone()
{
    return QStringLiteral("--drill は --worksheet、--worksheets などプリントのオプションと"
                          "いっしょに使えません。");
}

// --drill KIND: which drill the drill window's start button starts; for the
// drill window alone (the worksheet window's option, read before it, and the
// worksheet's options, checked after, refuse it).
QString readDrill(const QString &word, CommandLine &commandLine)
{
    if (commandLine.worksheetWindow)
        return drillNotAlone();
    for (const DrillWord &d : drillWords) {
        if (word == QLatin1String(d.word)) {
            commandLine.startDrill = d.drill;
            return {};
        }
    }
    return QStringLiteral("--drill: れんしゅう「%1」はありません。%2 のどれかをえらんでください。")
        .arg(shownWord(word), drillWordList());
}

// One of the program's own options: how it is written and described, and
// what it does when given. read is given the option's value (empty for a
// switch) and how the program was started, and fills commandLine (one that
// answers at once sets exit, and the reading ends there) or returns what is
// wrong. An option that opens another window than the drill sets alone: the
// worksheet's options cannot go with it.
struct ProgramOptionRow {
    OptionHead head;
    QString (*read)(const QString &value, const QString &program, CommandLine &commandLine);
    bool alone = false;
};

// The program's options, in the order --help lists them and they are read:
// the first that answers (--help before --version) is the answer.
const ProgramOptionRow programRows[] = {
    {.head = {.name = "help",
              .shortName = "h",
              .help = [] { return QStringLiteral("この説明を表示して終了します。"); }},
     .read = [](const QString &, const QString &program, CommandLine &commandLine) -> QString {
         commandLine = {true, 0, helpText(program, terminalColumns()), {}};
         return {};
     }},
    {.head = {.name = "version",
              .shortName = "v",
              .help = [] { return QStringLiteral("バージョンを表示して終了します。"); }},
     .read = [](const QString &, const QString &, CommandLine &commandLine) -> QString {
         commandLine = {true,
                        0,
                        QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                      QCoreApplication::applicationVersion()),
                        {}};
         return {};
     }},
    {.head = {.name = "worksheets",
              .help =
                  [] {
                      return QStringLiteral("れんしゅうのかわりに、プリントをつくるウィンドウを"
                                            "ひらきます。プリントのしゅるい、だん、用紙をえらび、"
                                            "見ながら印刷したりPDF で保存したりできます。");
                  }},
     .read = [](const QString &, const QString &, CommandLine &commandLine) -> QString {
         commandLine.worksheetWindow = true;
         return {};
     },
     .alone = true},
    {.head = {.name = "drill",
              .valueName = "KIND",
              .help =
                  [] {
                      return QStringLiteral(
                          "九九のかわりに、わり算をれんしゅうするウィンドウをひらきます。"
                          "「わり算れんしゅう」のボタンで始まり、答えは商です。KIND は "
                          "division（あまりのあるわり算）、exact-division（わりきれるわり算）、"
                          "hard（むずかしいわり算）のどれかです。");
                  }},
     .read = [](const QString &value, const QString &, CommandLine &commandLine) -> QString {
         return readDrill(value, commandLine);
     },
     .alone = true},
};

// The options the help lists: the program's own, then the worksheet's.
QList<QCommandLineOption> listedOptions()
{
    QList<QCommandLineOption> options;
    for (const ProgramOptionRow &row : programRows)
        options << commandLineOption(row.head, row.head.help());
    return options + sheetOptionList();
}

const QString programDescription =
    QStringLiteral("かけ算九九（０〜９のだん）のれんしゅう。オプションをつけずに起動すると、"
                   "れんしゅうのウィンドウがひらきます。");

int charWidth(char32_t c)
{
    if (QChar::category(c) == QChar::Mark_NonSpacing || QChar::category(c) == QChar::Mark_Enclosing)
        return 0;
    // The East Asian Wide and Fullwidth ranges.
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                      (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                      (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

int widthOf(const std::u32string &text)
{
    int width = 0;
    for (const char32_t c : text)
        width += charWidth(c);
    return width;
}

bool breaksAfter(char32_t c) { return c == U'、' || c == U'。' || c == U'，' || c == U'．'; }

// Characters a line may not start with, and those it may not end with.
bool closing(char32_t c)
{
    return std::u32string_view(U"、。，．）」』】〕・ーぁぃぅぇぉっゃゅょァィゥェォッャュョ々！？")
               .find(c) != std::u32string_view::npos;
}
bool opening(char32_t c)
{
    return std::u32string_view(U"（「『【〔").find(c) != std::u32string_view::npos;
}

bool hiragana(char32_t c) { return c >= U'ぁ' && c <= U'ゟ'; }

// A piece wider than width, broken between wide characters where it may be:
// rather before a word in brackets or where kana gives way to a kanji or
// katakana word (わり｜算) than anywhere else, unless that leaves the line
// less than a quarter full.
QList<std::u32string> breakPiece(const std::u32string &piece, int width)
{
    QList<std::u32string> lines;
    std::u32string line;
    int lineWidth = 0;
    // In line: where it may end, where brackets and where a word begin; 0
    // for nowhere.
    std::size_t lastBreak = 0;
    std::size_t lastBracket = 0;
    std::size_t lastWord = 0;
    for (const char32_t c : piece) {
        if (!line.empty() && opening(c) && !opening(line.back())) {
            lastBreak = lastBracket = line.size();
        } else if (!line.empty() && charWidth(line.back()) == 2 && charWidth(c) == 2 &&
                   !closing(c) && !opening(line.back())) {
            lastBreak = line.size();
            if (hiragana(line.back()) && !hiragana(c))
                lastWord = line.size();
        }
        line += c;
        lineWidth += charWidth(c);
        if (lineWidth > width && lastBreak > 0) {
            const auto fills = [&](std::size_t at) {
                return at > 0 && widthOf(line.substr(0, at)) * 4 >= width;
            };
            const std::size_t at = fills(lastBracket) ? lastBracket
                                   : fills(lastWord)  ? lastWord
                                                      : lastBreak;
            lines << line.substr(0, at);
            line.erase(0, at);
            lineWidth = widthOf(line);
            lastBreak = lastBracket = lastWord = 0;
        }
    }
    lines << line;
    return lines;
}

// A phrase wider than width: broken at its spaces and after 、 and 。, and a
// piece still wider between wide characters where it may be.
QStringList wrapAtSpaces(const QString &text, int width)
{
    // The pieces between the places where a line may break; a piece
    // followed by spaces is joined to the next by one space.
    struct Piece {
        std::u32string text;
        bool spaceAfter = false;
    };
    QList<Piece> pieces{{}};
    for (const char32_t c : text.toStdU32String()) {
        if (c == U' ') {
            if (!pieces.last().text.empty()) {
                pieces.last().spaceAfter = true;
                pieces.append(Piece{});
            }
            continue;
        }
        pieces.last().text += c;
        if (breaksAfter(c))
            pieces.append(Piece{});
    }
    if (pieces.last().text.empty())
        pieces.removeLast();

    QStringList lines;
    std::u32string line;
    bool spaceBefore = false;
    for (const Piece &piece : pieces) {
        const std::u32string joined =
            line.empty() ? piece.text : line + (spaceBefore ? U" " : U"") + piece.text;
        if (line.empty() || widthOf(joined) <= width) {
            line = joined;
        } else {
            lines << QString::fromStdU32String(line);
            line = piece.text;
        }
        if (widthOf(line) > width) {
            QList<std::u32string> broken = breakPiece(line, width);
            line = broken.takeLast();
            for (const std::u32string &part : broken)
                lines << QString::fromStdU32String(part);
        }
        spaceBefore = piece.spaceAfter;
    }
    if (!line.empty() || lines.isEmpty())
        lines << QString::fromStdU32String(line);
    return lines;
}

// A phrase without the spaces around it, a run of spaces inside it as one.
QString plainPhrase(const QString &phrase)
{
    QString plain;
    for (const QChar c : phrase.trimmed())
        if (c != u' ' || !plain.endsWith(u' '))
            plain += c;
    return plain;
}
} // namespace

int displayWidth(const QString &text)
{
    const std::u32string chars = text.toStdU32String();
    return widthOf(chars);
}

QStringList wrapToWidth(const QString &text, int width)
{
    QStringList lines;
    QString line;
    bool spaceBefore = false;
    for (const QString &phrase : phrases(text)) {
        const QString piece = plainPhrase(phrase);
        if (piece.isEmpty())
            continue;
        const QString joined =
            line.isEmpty() ? piece : line + (spaceBefore ? QStringLiteral(" ") : QString()) + piece;
        if (line.isEmpty() || displayWidth(joined) <= width) {
            line = joined;
        } else {
            lines << line;
            line = piece;
        }
        if (displayWidth(line) > width) {
            QStringList broken = wrapAtSpaces(line, width);
            line = broken.takeLast();
            lines << broken;
        }
        spaceBefore = phrase.endsWith(u' ');
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

int terminalColumns()
{
    bool number = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &number);
    return number && columns > 0 ? columns : 80;
}

QString helpText(const QString &program, int columns)
{
    const QString newline = QStringLiteral("\n");
    QString text = QCoreApplication::translate("QCommandLineParser", "Usage: %1")
                       .arg(program + QLatin1Char(' ') +
                            QCoreApplication::translate("QCommandLineParser", "[options]")) +
                   newline;
    text += wrapToWidth(programDescription, columns).join(newline) + newline + newline;
    text += QCoreApplication::translate("QCommandLineParser", "Options:") + newline;

    const QList<QCommandLineOption> options = listedOptions();
    QStringList names;
    for (const QCommandLineOption &option : options) {
        QStringList spellings;
        for (const QString &name : option.names())
            spellings << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString shown = spellings.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            shown += QStringLiteral(" <%1>").arg(option.valueName());
        names << shown;
    }
    int longest = 0;
    for (const QString &name : names)
        longest = std::max(longest, displayWidth(name));
    // The descriptions' column beside the names; on a terminal too narrow
    // for a column of 30, each description goes under its names instead.
    int indent = 2 + longest + 2;
    const bool beside = columns - indent >= 30;
    if (!beside)
        indent = 6;
    const int descriptionWidth = std::max(columns - indent, 10);
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QStringList lines = wrapToWidth(options[i].description(), descriptionWidth);
        const QString name = QStringLiteral("  ") + names[i];
        qsizetype l = 0;
        if (beside)
            text += name + QString(indent - displayWidth(name), QLatin1Char(' ')) + lines[l++] +
                    newline;
        else
            text += name + newline;
        for (; l < lines.size(); ++l)
            text += QString(indent, QLatin1Char(' ')) + lines[l] + newline;
    }
    return text;
}

QString usageErrorLine(const QString &what, const QString &program)
{
    const QString hint = QStringLiteral("使い方は「%1 --help」で表示できます。").arg(program);
    const QString separator = what.endsWith(QChar(u'。')) ? QString() : QStringLiteral(" ");
    return QStringLiteral("%1: %2%3%4")
        .arg(QCoreApplication::applicationName(), what, separator, hint);
}

void addOptions(QCommandLineParser &parser)
{
    // "-word" is one option, as in Qt's own options, so an error names it whole.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(programDescription);
    // Only the options listed in the help are shown there: the help is the
    // program's own (helpText), wrapped by display width.
    for (const ProgramOptionRow &row : programRows)
        parser.addOption(commandLineOption(row.head, row.head.help()));
    // A desktop, a session manager ("-session ID") or a user may give any
    // Qt program these; the GUI application takes them for itself.
    for (const QtOption &qt : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString(),
                                  qt.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    addSheetOptions(parser);
}

CommandLine interpret(const QCommandLineParser &parser, bool parsed, const QString &program)
{
    if (!parsed)
        return failure(parser.errorText(), program);
    CommandLine commandLine;
    for (const ProgramOptionRow &row : programRows) {
        if (!parser.isSet(row.head.longName()))
            continue;
        if (row.head.takesValue() && parser.values(row.head.longName()).size() > 1)
            return failure(givenTwice(row.head), program);
        const QString error = row.read(givenValue(parser, row.head), program, commandLine);
        if (!error.isEmpty())
            return failure(error, program);
        if (commandLine.exit)
            return commandLine;
    }
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("引数「%1」は受け付けません。")
                           .arg(parser.positionalArguments().first()),
                       program);
    commandLine.worksheet = sheetOptionsGiven(parser);
    if (commandLine.worksheet)
        commandLine.sheet = readSheetRequest(parser);
    for (const ProgramOptionRow &row : programRows)
        if (commandLine.worksheet && row.alone && parser.isSet(row.head.longName()))
            return failure(QStringLiteral("--%1 は --worksheet などプリントのオプションと"
                                          "いっしょに使えません。")
                               .arg(row.head.longName()),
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
        const QString name = argument.mid(dashes, equals < 0 ? -1 : equals - dashes);
        const auto qt =
            std::find_if(std::begin(qtOptions), std::end(qtOptions),
                         [&](const QtOption &o) { return name == QLatin1String(o.name); });
        if (dashes == 0 || qt == std::end(qtOptions) || (!qt->takesValue && equals >= 0))
            return std::nullopt;
        if (!qt->takesValue)
            continue;
        if (equals < 0 && i + 1 == arguments.size())
            return std::nullopt; // the value is missing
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
    if (!commandLine.output.isEmpty())
        std::fputs(commandLine.output.toUtf8().constData(), stdout);
    if (!commandLine.error.isEmpty())
        std::fprintf(stderr, "%s\n", commandLine.error.toUtf8().constData());
}

} // namespace app
