// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line is answered before any window exists: help and version
// on standard output, a wrong option or argument as one line with status 2,
// and no option at all opens the window. Qt's own options open it too.
#include "app/application.h"
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {
// Qt's options as Qt 6 takes them out of the command line: the name, and
// whether the next word is its value.
const QList<std::pair<QString, bool>> qtOptions = {
    {QStringLiteral("platform"), true},      {QStringLiteral("platformpluginpath"), true},
    {QStringLiteral("platformtheme"), true}, {QStringLiteral("plugin"), true},
    {QStringLiteral("qmljsdebugger"), true}, {QStringLiteral("qwindowgeometry"), true},
    {QStringLiteral("qwindowicon"), true},   {QStringLiteral("qwindowtitle"), true},
    {QStringLiteral("reverse"), false},      {QStringLiteral("session"), true},
    {QStringLiteral("style"), true},         {QStringLiteral("stylesheet"), true},
    {QStringLiteral("widgetcount"), false},  {QStringLiteral("display"), true},
    {QStringLiteral("geometry"), true},      {QStringLiteral("title"), true},
    {QStringLiteral("icon"), true},          {QStringLiteral("visual"), true},
    {QStringLiteral("nograb"), false},       {QStringLiteral("dograb"), false},
};

// How a command line ends the program: whether it does, with which status,
// and whether it wrote on standard output and on standard error.
using Ending = std::tuple<bool, int, bool, bool>;
Ending ending(const app::CommandLine &commandLine)
{
    return {commandLine.exit, commandLine.exitStatus, !commandLine.output.isEmpty(),
            !commandLine.error.isEmpty()};
}
const Ending answered{true, 0, true, false}; // status 0, on standard output only
const Ending refused{true, 2, false, true};  // status 2, on standard error only
} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::nameApplication(); }

    // Without an option, or with any of Qt's own options in each way Qt's
    // options are written, the window opens.
    void noOptionOpensTheWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{};
        const QString value = QStringLiteral("v1");
        for (const auto &[name, takesValue] : qtOptions) {
            for (const QString &dashes : {QStringLiteral("-"), QStringLiteral("--")}) {
                const QString option = dashes + name;
                if (!takesValue) {
                    QTest::newRow(qPrintable(option)) << QStringList{option};
                    continue;
                }
                QTest::addRow("%s value", qPrintable(option)) << QStringList{option, value};
                QTest::addRow("%s=value", qPrintable(option))
                    << QStringList{option + QLatin1Char('=') + value};
            }
        }
        QTest::newRow("several, some twice")
            << QStringList{QStringLiteral("-style"),   QStringLiteral("fusion"),
                           QStringLiteral("-reverse"), QStringLiteral("-plugin"),
                           QStringLiteral("a"),        QStringLiteral("-plugin"),
                           QStringLiteral("b"),        QStringLiteral("--session=1a2b")};
    }

    void noOptionOpensTheWindow()
    {
        QFETCH(QStringList, arguments);
        const app::CommandLine commandLine =
            app::readCommandLine(QStringList{QStringLiteral("pelorin")} + arguments);
        QVERIFY2(!commandLine.exit, qPrintable(commandLine.error));
        QVERIFY(!commandLine.worksheet);
        QVERIFY(commandLine.output.isEmpty());
        QVERIFY(commandLine.error.isEmpty());
    }

    // --worksheets opens the worksheet window, with the display checked as
    // for the drill window; Qt's options may go with it.
    void worksheetWindow()
    {
        const app::CommandLine commandLine =
            app::readCommandLine({QStringLiteral("pelorin"), QStringLiteral("--worksheets"),
                                  QStringLiteral("-platform"), QStringLiteral("xcb")});
        QVERIFY2(!commandLine.exit, qPrintable(commandLine.error));
        QVERIFY(commandLine.worksheetWindow);
        QVERIFY(!commandLine.worksheet);
        QCOMPARE(commandLine.windowSystem.platform, QStringLiteral("xcb"));
        QVERIFY(!app::readCommandLine({QStringLiteral("pelorin")}).worksheetWindow);
    }

    // --drill KIND opens the drill window ready for that division drill, with
    // Qt's options as with any window; without it the start button starts
    // the multiplication drill.
    void drillWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("expected");
        const int multiplication = int(drill::StartDrill::multiplication);
        QTest::newRow("none") << QStringList{} << multiplication;
        QTest::newRow("Qt's options only")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} << multiplication;
        QTest::newRow("division") << QStringList{QStringLiteral("--drill"),
                                                 QStringLiteral("division")}
                                  << int(drill::StartDrill::divisionWithRemainders);
        QTest::newRow("exact-division, with =")
            << QStringList{QStringLiteral("--drill=exact-division")}
            << int(drill::StartDrill::exactDivision);
        QTest::newRow("hard, one dash, among Qt's options")
            << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"),
                           QStringLiteral("-drill"), QStringLiteral("hard"),
                           QStringLiteral("-reverse")}
            << int(drill::StartDrill::hard);
    }
    void drillWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, expected);
        const app::CommandLine commandLine =
            app::readCommandLine(QStringList{QStringLiteral("pelorin")} + arguments);
        QVERIFY2(!commandLine.exit, qPrintable(commandLine.error));
        QVERIFY(!commandLine.worksheet);
        QVERIFY(!commandLine.worksheetWindow);
        QCOMPARE(int(commandLine.startDrill), expected);
        // A plain start skips the parser; --drill must reach it.
        QCOMPARE(app::qtOptionsOnly(QStringList{QStringLiteral("pelorin")} + arguments).has_value(),
                 expected == int(drill::StartDrill::multiplication));
    }

    // -platform and -display reach the display check, the last one given as
    // in Qt; the other options say nothing about the window system.
    void windowSystemOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::newRow("none") << QStringList{} << QString() << QString();
        QTest::newRow("-platform")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}
            << QStringLiteral("offscreen") << QString();
        QTest::newRow("--display=")
            << QStringList{QStringLiteral("--display=:77")} << QString() << QStringLiteral(":77");
        QTest::newRow("both, the last wins")
            << QStringList{QStringLiteral("-display"),     QStringLiteral(":1"),
                           QStringLiteral("-platform"),    QStringLiteral("wayland;xcb"),
                           QStringLiteral("-display"),     QStringLiteral(":2"),
                           QStringLiteral("-platform=xcb")}
            << QStringLiteral("xcb") << QStringLiteral(":2");
        QTest::newRow("others") << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"),
                                               QStringLiteral("-qwindowtitle"),
                                               QStringLiteral("-platform")}
                                << QString() << QString();
    }
    void windowSystemOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        const app::CommandLine commandLine =
            app::readCommandLine(QStringList{QStringLiteral("pelorin")} + arguments);
        QVERIFY2(!commandLine.exit, qPrintable(commandLine.error));
        QCOMPARE(commandLine.windowSystem.platform, platform);
        QCOMPARE(commandLine.windowSystem.display, display);
    }

    // Qt's options are Qt's business: the help lists only the program's own.
    void helpHidesQtOptions()
    {
        const QString help =
            app::readCommandLine({QStringLiteral("pelorin"), QStringLiteral("--help")}).output;
        QVERIFY(help.contains(QStringLiteral("--worksheet")));
        for (const auto &option : qtOptions) {
            const QRegularExpression listed(QStringLiteral("(^|[\\s,])--?%1\\b").arg(option.first));
            QVERIFY2(!help.contains(listed), qPrintable(option.first));
        }
    }

    void helpInJapanese_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")};
        QTest::newRow("help wins over version")
            << QStringList{QStringLiteral("--version"), QStringLiteral("--help")};
    }
    void helpInJapanese()
    {
        QFETCH(QStringList, arguments);
        arguments.prepend(QStringLiteral("pelorin"));
        const app::CommandLine commandLine = app::readCommandLine(arguments);
        QCOMPARE(ending(commandLine), answered);
        const QString &help = commandLine.output;
        // Qt's own headings in Japanese, the options' names in English.
        QVERIFY2(help.startsWith(QStringLiteral("使い方: ")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("[オプション]")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("かけ算九九")), qPrintable(help));
        for (const char *option : {"-h, --help +この説明を表示して終了します。",
                                   "-v, --version +バージョンを表示して終了します。",
                                   "--worksheet <KIND> +", "--count <N> +"})
            QVERIFY2(help.contains(QRegularExpression(QString::fromUtf8(option))),
                     qPrintable(help));
        QVERIFY(help.endsWith(QLatin1Char('\n')));
    }

    // Lines of at most the width in terminal columns (a wide character
    // takes two), broken only where Japanese text may break: after 、 and 。
    // or at a space, never inside an option or a number.
    void wrapToWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("lines"); // joined by "|"
        QTest::newRow("fits") << "かけ算九九のれんしゅう。" << 24 << "かけ算九九のれんしゅう。";
        QTest::newRow("wide characters take two columns")
            << "かけ算九九のれんしゅう。" << 23 << "かけ算九九のれんしゅ|う。";
        QTest::newRow("after 、") << "ウィンドウをひらかずに、プリントを印刷します。" << 30
                                  << "ウィンドウをひらかずに、|プリントを印刷します。";
        QTest::newRow("after 。") << "表示します。終了します。" << 16
                                  << "表示します。|終了します。";
        QTest::newRow("not inside a word after 、")
            << "どれかです。ほかの指定がなければ、ダイアログでプリンタをえらびます。" << 40
            << "どれかです。ほかの指定がなければ、|ダイアログでプリンタをえらびます。";
        QTest::newRow("between words")
            << "--worksheet KIND --pdf FILE" << 12 << "--worksheet|KIND --pdf|FILE";
        QTest::newRow("an option stays whole")
            << "答えは --no-answers で止めます。" << 14 << "答えは|--no-answers|で止めます。";
        QTest::newRow("an option wider than the line") << "--no-answers" << 5 << "--no-answers";
        QTest::newRow("a number stays whole")
            << "0〜4294967295 の整数" << 10 << "0〜4294967295|の整数";
        QTest::newRow("spaces dropped at the break") << "ab   cd" << 3 << "ab|cd";
        QTest::newRow("no place to break: between wide characters")
            << "あいうえお" << 9 << "あいうえ|お";
        QTest::newRow("never before 。") << "あいうえ。" << 8 << "あいう|え。";
        QTest::newRow("never after （") << "あ（いうえ" << 4 << "あ|（い|うえ";
        QTest::newRow("ASCII and wide mixed")
            << "プリントを FILE に保存" << 12 << "プリントを|FILE に保存";
        // Between phrases only: not inside a word where a wider line would
        // have held it, nor between a Latin word and what belongs to it.
        QTest::newRow("a phrase whole, not 印刷しま|す。")
            << "九九のよみかたをひらがなで印刷します。" << 36
            << "九九のよみかたをひらがなで|印刷します。";
        QTest::newRow("a Latin word keeps its particle: FILE の")
            << "印刷するかわりに、プリントを FILE に、答えを FILE の拡張子の前に" << 30
            << "印刷するかわりに、プリントを|FILE に、答えを FILE の|拡張子の前に";
        QTest::newRow("KIND は, and a word wider than the line before its brackets")
            << "終了します。KIND は multiplication（かけ算）" << 20
            << "終了します。KIND は|multiplication|（かけ算）";
        QTest::newRow("a particle after brackets stays with them")
            << "前に「-答え」をつけたファイルに" << 14 << "前に|「-答え」を|つけた|ファイルに";
        QTest::newRow("words in brackets stay together")
            << "b5（182×257 mm）、b4（257×364 mm）" << 18 << "b5（182×257 mm）、|b4（257×364 mm）";
    }
    void wrapToWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, lines);
        QCOMPARE(app::wrapToWidth(text, width).join(QLatin1Char('|')), lines);
    }

    // --help fits the terminal: 80 columns unless COLUMNS says otherwise,
    // every description whole, its later lines under its first.
    void helpFitsTheTerminal_data()
    {
        QTest::addColumn<QByteArray>("columns"); // COLUMNS, or unset when empty
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("wider"); // the widest line is wider than this
        QTest::newRow("unset") << QByteArray() << 80 << 60;
        QTest::newRow("60") << QByteArray("60") << 60 << 40;
        QTest::newRow("120") << QByteArray("120") << 120 << 80;
        QTest::newRow("40, descriptions under the names") << QByteArray("40") << 40 << 30;
        QTest::newRow("not a number") << QByteArray("wide") << 80 << 60;
    }
    void helpFitsTheTerminal()
    {
        QFETCH(QByteArray, columns);
        QFETCH(int, width);
        QFETCH(int, wider);
        const QByteArray saved = qgetenv("COLUMNS");
        const bool wasSet = qEnvironmentVariableIsSet("COLUMNS");
        if (columns.isEmpty())
            qunsetenv("COLUMNS");
        else
            qputenv("COLUMNS", columns);
        const QString help =
            app::readCommandLine({QStringLiteral("pelorin"), QStringLiteral("--help")}).output;
        if (wasSet)
            qputenv("COLUMNS", saved);
        else
            qunsetenv("COLUMNS");

        const QStringList lines = help.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines) {
            QVERIFY2(app::displayWidth(line) <= width, qPrintable(line));
            widest = std::max(widest, app::displayWidth(line));
        }
        // The width is used, not only kept under.
        QVERIFY2(widest > wider, qPrintable(help));
        // Words, options and numbers whole where the description's column
        // has room for every piece between two places to break.
        for (const char *piece :
             {"えらびます。", "印刷します（指定がなければこちら）。", "--rows <2,3,7>",
              "exact-division（わり算・あまりなし）、", "「-答え」"})
            QVERIFY2(width < 80 || help.contains(QString::fromUtf8(piece)), piece);
        // A description's later lines start in its column: beside the names,
        // or under them on a narrow terminal.
        qsizetype line =
            lines.indexOf(QRegularExpression(QStringLiteral("  --worksheet <KIND>.*")));
        QVERIFY2(line >= 0, qPrintable(help));
        qsizetype column = lines[line].indexOf(QStringLiteral("ウィンドウ"));
        QCOMPARE(column > 0, width >= 52);
        if (column < 0) {
            column = 6;
            ++line;
            QVERIFY2(lines[line].startsWith(QStringLiteral("      ウィンドウ")), qPrintable(help));
        }
        QVERIFY2(lines[line + 1].startsWith(QString(column, QLatin1Char(' '))) &&
                     !lines[line + 1].at(column).isSpace(),
                 qPrintable(lines[line + 1]));
    }

    // Lines end between phrases at any width: a phrase narrower than the
    // description's column is never cut in two (「印刷しま／す。」,
    // 「KIND／は」, 「FILE／の拡張子」 were).
    void helpBreaksBetweenPhrases()
    {
        const QStringList phrases{"印刷します。",
                                  "KIND は",
                                  "FILE の",
                                  "「-答え」を",
                                  "PDF で",
                                  "QUEUE に",
                                  "N まい",
                                  "1 まい）。",
                                  "--seed の",
                                  "10×10 ます",
                                  "9×9 ます。",
                                  "0〜9 のだんを",
                                  "ひらきます。",
                                  "えらびます。",
                                  "同じ N で、",
                                  "ORDER は",
                                  "hard（むずかしいわり算）、",
                                  "cards（九九カード）だけ:",
                                  "（182×257 mm）",
                                  "（指定がなければこちら）。"};
        for (int columns = 40; columns <= 130; ++columns) {
            QStringList lines = app::helpText(QStringLiteral("pelorin"), columns).split('\n');
            // The descriptions' column: where --worksheets' second line starts.
            const QString second = lines.value(
                lines.indexOf(QRegularExpression(QStringLiteral("  --worksheets.*"))) + 1);
            const int indent = int(second.size() - second.trimmed().size());
            QVERIFY2(indent >= 6, qPrintable(second));
            for (QString &line : lines)
                line = line.trimmed();
            for (const QString &phrase : phrases) {
                if (app::displayWidth(phrase) > columns - indent)
                    continue; // no line holds it
                const bool whole = std::any_of(lines.begin(), lines.end(), [&](const QString &l) {
                    return l.contains(phrase);
                });
                QVERIFY2(
                    whole,
                    qPrintable(
                        QStringLiteral("%1 columns: 「%2」 cut in two").arg(columns).arg(phrase)));
            }
        }
    }

    // The help and the parser read one list: every option the help lists is
    // read (alone it answers, opens a window other than the drill's or is
    // refused by name, never taken for an unknown option nor ignored), and
    // every option the parser takes, but Qt's own, is in the help.
    void helpListsWhatTheParserReads()
    {
        const QRegularExpression optionLine(
            QStringLiteral("^  (?:-[a-z], )?--([a-z][a-z-]*)(?: <([^>]+)>)?"));
        auto listed = [&](const QString &help) {
            QMap<QString, bool> options; // the option, and whether it takes a value
            for (const QString &line : help.split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch match = optionLine.match(line);
                if (match.hasMatch())
                    options.insert(match.captured(1), match.hasCaptured(2));
            }
            return options;
        };
        const QMap<QString, bool> inHelp = listed(
            app::readCommandLine({QStringLiteral("pelorin"), QStringLiteral("--help")}).output);
        QCommandLineParser parser;
        app::addOptions(parser);
        // Qt's own help of the same parser lists every option it was given
        // but those hidden from help.
        QCOMPARE(listed(parser.helpText()), inHelp);
        QVERIFY(inHelp.contains(QStringLiteral("worksheets")) &&
                inHelp.contains(QStringLiteral("count")));

        for (auto option = inHelp.begin(); option != inHelp.end(); ++option) {
            QStringList arguments{QStringLiteral("pelorin"), QStringLiteral("--") + option.key()};
            if (option.value())
                arguments << QStringLiteral("1");
            const app::CommandLine commandLine = app::readCommandLine(arguments);
            const QString seen = commandLine.error + commandLine.sheet.error;
            QVERIFY2(commandLine.exit || commandLine.worksheet || commandLine.worksheetWindow,
                     qPrintable(option.key() + QStringLiteral(": opens the drill")));
            // --worksheet 1 is a worksheet of no such kind; the others that
            // are refused are refused by name.
            const QString name = QStringLiteral("--") + option.key();
            QVERIFY2(seen.isEmpty() || option.key() == QLatin1String("worksheet") ||
                         seen.contains(name + QLatin1Char(' ')) ||
                         seen.contains(name + QLatin1Char(':')),
                     qPrintable(seen));
        }
    }

    void version_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--version") << QStringLiteral("--version");
        QTest::newRow("-v") << QStringLiteral("-v");
    }
    void version()
    {
        QFETCH(QString, option);
        const app::CommandLine commandLine =
            app::readCommandLine({QStringLiteral("pelorin"), option});
        QCOMPARE(ending(commandLine), answered);
        QCOMPARE(commandLine.output, QStringLiteral("pelorin 1.04\n"));
    }

    void wrongArgumentsAreOneLineAndStatusTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named"); // what the error must name
        QTest::newRow("long option") << QStringList{QStringLiteral("--bogus")}
                                     << QStringLiteral("'bogus' は未知のオプションです。");
        QTest::newRow("short option")
            << QStringList{QStringLiteral("-x")} << QStringLiteral("'x' は未知のオプションです。");
        QTest::newRow("one dash, one word") << QStringList{QStringLiteral("-bogus")}
                                            << QStringLiteral("'bogus' は未知のオプションです。");
        // X11 options that Qt 6 no longer reads, and Qt's debugging switches.
        for (const char *name : {"sync", "fn", "bg", "cmap", "testability", "qdebug"})
            QTest::addRow("not Qt's: -%s", name)
                << QStringList{QLatin1Char('-') + QLatin1String(name)}
                << QStringLiteral("'%1' は未知のオプションです。").arg(QLatin1String(name));
        QTest::newRow("Qt's option without its value")
            << QStringList{QStringLiteral("-platform")} << QStringLiteral("'-platform' の後の値");
        QTest::newRow("Qt's flag with a value")
            << QStringList{QStringLiteral("--reverse=1")} << QStringLiteral("'--reverse' の後");
        QTest::newRow("word after Qt's flag")
            << QStringList{QStringLiteral("-reverse"), QStringLiteral("offscreen")}
            << QStringLiteral("引数「offscreen」は受け付けません。");
        QTest::newRow("two options") << QStringList{QStringLiteral("--bogus"), QStringLiteral("-q")}
                                     << QStringLiteral("bogus, q");
        QTest::newRow("before help")
            << QStringList{QStringLiteral("--bogus"), QStringLiteral("--help")}
            << QStringLiteral("'bogus'");
        QTest::newRow("value given to a flag")
            << QStringList{QStringLiteral("--version=2")} << QStringLiteral("'--version' の後");
        QTest::newRow("argument") << QStringList{QStringLiteral("drill")}
                                  << QStringLiteral("引数「drill」は受け付けません。");
        // A worksheet's command line is refused as a whole before its options
        // are read.
        QTest::newRow("worksheet without its kind") << QStringList{QStringLiteral("--worksheet")}
                                                    << QStringLiteral("'--worksheet' の後の値");
        QTest::newRow("worksheet with an unknown option")
            << QStringList{QStringLiteral("--worksheet"), QStringLiteral("hard"),
                           QStringLiteral("--colour")}
            << QStringLiteral("'colour' は未知のオプションです。");
        QTest::newRow("worksheet with an argument")
            << QStringList{QStringLiteral("--worksheet"), QStringLiteral("hard"),
                           QStringLiteral("sheet.pdf")}
            << QStringLiteral("引数「sheet.pdf」は受け付けません。");
        // --drill: a known word, given once, for the drill window alone.
        QTest::newRow("drill without its kind")
            << QStringList{QStringLiteral("--drill")} << QStringLiteral("'--drill' の後の値");
        QTest::newRow("drill of an unknown kind")
            << QStringList{QStringLiteral("--drill"), QStringLiteral("multiplication")}
            << QStringLiteral("--drill: れんしゅう「multiplication」はありません。division"
                              "（あまりのあるわり算）、exact-division（わりきれるわり算）、hard"
                              "（むずかしいわり算） のどれかをえらんでください。");
        QTest::newRow("drill of an empty kind")
            << QStringList{QStringLiteral("--drill=")} << QStringLiteral("れんしゅう「」");
        QTest::newRow("drill of a long word with a line break: shown cut, on one line")
            << QStringList{QStringLiteral("--drill=division\n") + QString(100, QLatin1Char('x'))}
            << QStringLiteral("れんしゅう「division?") + QString(23, QLatin1Char('x')) +
                   QStringLiteral("…」");
        QTest::newRow("drill twice")
            << QStringList{QStringLiteral("--drill"), QStringLiteral("hard"),
                           QStringLiteral("--drill=hard")}
            << QStringLiteral("--drill が2回以上あります。");
        QTest::newRow("drill and a worksheet")
            << QStringList{QStringLiteral("--drill"), QStringLiteral("division"),
                           QStringLiteral("--worksheet"), QStringLiteral("division")}
            << QStringLiteral("--drill は --worksheet");
        QTest::newRow("drill and a worksheet option")
            << QStringList{QStringLiteral("--rows"), QStringLiteral("2,3"),
                           QStringLiteral("--drill"), QStringLiteral("hard")}
            << QStringLiteral("--drill は --worksheet");
        QTest::newRow("drill and the worksheet window")
            << QStringList{QStringLiteral("--worksheets"), QStringLiteral("--drill"),
                           QStringLiteral("exact-division")}
            << QStringLiteral("--drill は --worksheet");
        QTest::newRow("the worksheet window and a worksheet")
            << QStringList{QStringLiteral("--worksheets"), QStringLiteral("--worksheet"),
                           QStringLiteral("hard")}
            << QStringLiteral("--worksheets は --worksheet");
    }
    void wrongArgumentsAreOneLineAndStatusTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        arguments.prepend(QStringLiteral("/usr/bin/pelorin"));
        const app::CommandLine commandLine = app::readCommandLine(arguments);
        QCOMPARE(ending(commandLine), refused);
        const QString &error = commandLine.error;
        QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));
        QVERIFY2(error.startsWith(QStringLiteral("pelorin: ")), qPrintable(error));
        QVERIFY2(error.contains(named), qPrintable(error));
        QVERIFY2(
            error.endsWith(QStringLiteral("使い方は「/usr/bin/pelorin --help」で表示できます。")),
            qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
