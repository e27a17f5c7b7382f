// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a worksheet request from the command line: the options, their
// checks and the one line that names what is wrong; the repeatable random
// source behind --seed; the paper a PDF worksheet is laid out on.
#include "app/sheet_options.h"
#include "printing/paper.h"
#include "printing/reasons.h"
#include "problems/random_source.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_request.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTest>

using worksheet::Destination;
using worksheet::SheetKind;
using worksheet::SheetRequest;

namespace {

// Takes the arguments as a user would type them after the program's name. The name is put in front
// because QCommandLineParser::parse() takes the first item for the program and skips it; without
// it "--worksheet" itself would be lost. Each call has a parser of its own, so no option is
// carried over from one case to the next.
app::SheetRequestReading read(const QStringList &arguments)
{
    QCommandLineParser parser;
    app::addSheetOptions(parser);
    // parse() and not process(): process() prints the error of an unknown option and ends the
    // program, which would end the test run too.
    parser.parse(QStringList{QStringLiteral("pelorin")} + arguments);
    return app::readSheetRequest(parser);
}

// Walks the rows by their index, so the list comes out ascending and without repeats whatever the
// order they were given in: " 7, 2 ,2" reads back as "2,7". Row 0 is listed when ticked, and no
// tick at all gives an empty string, which is how the cases below check that a refused list ticked
// nothing.
QString rowList(const problems::TickedRows &rows)
{
    QStringList list;
    for (int row = 0; row <= 9; ++row)
        if (rows[row])
            list << QString::number(row);
    return list.join(',');
}

// The request in one line, for comparing with a table.
QString describe(const SheetRequest &r)
{
    // Indexed by the number of the enumerator, so the words must stand in the order of
    // Destination; an enumerator added or moved there needs the same change here.
    const char *destinations[] = {"dialog", "pdf", "queue"};
    // Row 0, the order and the readings only where they apply.
    QString factChoices;
    if (worksheet::kindRow(r.kind).takesFactChoices) {
        // In the order of the enumerators of the request's order, as with the destinations above.
        const char *orders[] = {"up", "down", "mixed"};
        // Each optional piece begins with its own space, so it can be appended or left out without
        // a separator to mind. The bool values print as 1 and 0.
        factChoices = QStringLiteral(" zero=%1 order=%2 readings=%3")
                          .arg(r.withZero)
                          .arg(QLatin1String(orders[static_cast<int>(r.order)]))
                          .arg(r.readings);
    }
    // The chosen facts only where they apply.
    QStringList facts;
    // Keeps the order of the request, so the table also checks that the facts are not sorted:
    // "7x6,8x7" must come back in that order.
    for (const worksheet::Fact &fact : r.facts)
        facts << QStringLiteral("%1x%2").arg(fact.first).arg(fact.second);
    // Appended, not assigned, so a kind that took both the choices above and chosen facts would
    // show both.
    if (worksheet::kindRow(r.kind).takesFacts)
        factChoices += QStringLiteral(" facts=") + facts.join(QLatin1Char(','));
    // The target, which may be any file name, is filled in by the last arg() call and together
    // with its neighbours, so a "%" and a digit in it are not taken for a place to fill. An unset
    // row list, seed or paper shows as "-", which keeps seed 0 apart from no seed. Cells of 0 and
    // an unset target time leave their words out. The second zero= is for kinds with takesZero:
    // "ganbari" shows "zero=1 target=100", while "products" has its zero= among the fact choices
    // and shows it once.
    return QStringLiteral("%1 rows=%2 name=%3 answers=%4 %5:%6 seed=%7 paper=%8")
               .arg(QLatin1String(worksheet::kindRow(r.kind).word),
                    r.rows ? rowList(*r.rows) : QStringLiteral("-"))
               .arg(r.nameField)
               .arg(r.answerSheet)
               .arg(QLatin1String(destinations[static_cast<int>(r.destination)]), r.target,
                    r.seed ? QString::number(*r.seed) : QStringLiteral("-"),
                    r.paper == worksheet::Paper::PrinterDefault
                        ? QStringLiteral("-")
                        : QLatin1String(worksheet::paperRow(r.paper).word)) +
           factChoices + (r.cells ? QStringLiteral(" cells=%1").arg(r.cells) : QString()) +
           (worksheet::kindRow(r.kind).takesZero ? QStringLiteral(" zero=%1").arg(r.withZero)
                                                 : QString()) +
           (r.targetSeconds ? QStringLiteral(" target=%1").arg(*r.targetSeconds) : QString());
}

} // namespace

// Lets QTest carry a SheetKind in a data table, for addColumn and QFETCH in the tests of names and
// of row 0. The macro has to stand outside every namespace and before those uses.
Q_DECLARE_METATYPE(SheetKind)

class TestSheetRequest : public QObject {
    Q_OBJECT
private slots:
    // A case with an empty error is one that must be accepted; in the others the rows column stays
    // empty, as a refused list must tick nothing.
    void rows_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("rows");  // when accepted
        QTest::addColumn<QString>("error"); // a part of the message when refused
        QTest::newRow("three rows") << "2,3,7"
                                    << "2,3,7"
                                    << "";
        // A row named twice is taken once, not refused, and the spaces around an item are dropped.
        QTest::newRow("any order, spaces, twice") << " 7, 2 ,2"
                                                  << "2,7"
                                                  << "";
        QTest::newRow("all nine") << "9,8,7,6,5,4,3,2,1"
                                  << "1,2,3,4,5,6,7,8,9"
                                  << "";
        // Digits and commas as a Japanese keyboard gives them: both 「、」 and the full-width comma
        // separate, and the full-width digits count as 2, 3 and 7.
        QTest::newRow("full-width, 「、」") << "２、３，７"
                                            << "2,3,7"
                                            << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "だんのリストが空です";
        QTest::newRow("blank") << "  "
                               << ""
                               << "だんのリストが空です";
        QTest::newRow("のコンマの間にだんがありません") << "2,,3"
                                                        << ""
                                                        << "のコンマの間にだんがありません";
        // The comma at the end opens one more item, an empty one, so it gets the same message as
        // the gap in "2,,3".
        QTest::newRow("trailing comma") << "2,3,"
                                        << ""
                                        << "のコンマの間にだんがありません";
        QTest::newRow("not a number") << "2,x"
                                      << ""
                                      << "「x」はだんではありません";
        // Row 3 is good, yet the whole list is refused; the good part is not kept.
        QTest::newRow("row 0") << "3,0"
                               << ""
                               << "0のだんは印刷できません";
        // 10 and -1 are numbers without a row, so they are told apart from "x", which is no number
        // at all.
        QTest::newRow("row 10") << "10"
                                << ""
                                << "10のだんはありません";
        QTest::newRow("negative") << "-1"
                                  << ""
                                  << "-1のだんはありません";
    }
    void rows()
    {
        QFETCH(QString, list);
        QFETCH(QString, rows);
        QFETCH(QString, error);
        // Without a second argument the lowest row is 1: row 0 is refused here, while the test of
        // row 0 further down passes 0 to have it read.
        const app::RowsReading reading = app::parseRows(list);
        if (error.isEmpty()) {
            QCOMPARE(reading.error, QString());
            QCOMPARE(rowList(reading.rows), rows);
        } else {
            QVERIFY2(reading.error.contains(error), qPrintable(reading.error));
            // Whatever is wrong, the message also shows how a list is written, with an example
            // that can be copied.
            QVERIFY2(reading.error.contains(QStringLiteral("1〜9のだんを --rows 2,3,7 のように")),
                     qPrintable(reading.error));
            QCOMPARE(rowList(reading.rows), QString());
        }
    }

    // The accepted cases compare the whole request, so each also checks that the options not given
    // kept their presets. The refused ones name a part of the message, enough to tell which check
    // spoke.
    void request_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("request"); // when accepted
        QTest::addColumn<QString>("error");   // a part of the message when refused
        const QString noError;
        // A function and not newRow() directly, because a braced list or {} can be an argument
        // that turns into a QStringList or an empty QString, but cannot stand after <<.
        auto row = [&](const char *name, const QStringList &arguments, const QString &request,
                       const QString &error) {
            QTest::newRow(name) << arguments << request << error;
        };
        // The presets of the window's commands: name field, no answer sheet,
        // the print dialog, problems from the clock.
        row("presets", {"--worksheet", "multiplication"},
            "multiplication rows=- name=1 answers=0 dialog: seed=- paper=-", noError);
        row("division", {"--worksheet", "division"},
            "division rows=- name=1 answers=0 dialog: seed=- paper=-", noError);
        // The kind joined with "=" must read like the kind in an argument of its own. The two
        // switches turn both presets round: name=0 and answers=1.
        row("exact division", {"--worksheet=exact-division", "--answers", "--no-name"},
            "exact-division rows=- name=0 answers=1 dialog: seed=- paper=-", noError);
        // Seed 0 is a seed like any other: it has to come back as seed=0, not as "-", the mark of
        // a request without one.
        row("hard to a file", {"--worksheet", "hard", "--pdf", "out/sheet.pdf", "--seed", "0"},
            "hard rows=- name=1 answers=0 pdf:out/sheet.pdf seed=0 paper=-", noError);
        // The seed is 2^32 - 1, the largest a 32-bit number holds. --name and --no-answers repeat
        // the presets, which is allowed.
        row("rows to a queue",
            {"--worksheet", "multiplication", "--rows", "2,3,7", "--printer", "PDF", "--name",
             "--no-answers", "--seed", "4294967295"},
            "multiplication rows=2,3,7 name=1 answers=0 queue:PDF seed=4294967295 paper=-",
            noError);

        row("products, presets", {"--worksheet", "products"},
            "products rows=- name=1 answers=0 dialog: seed=- paper=- zero=0 order=up readings=0",
            noError);
        row("products, every choice",
            {"--worksheet", "products", "--rows", "2,3", "--zero", "--order", "mixed", "--readings",
             "--pdf", "k.pdf"},
            "products rows=2,3 name=1 answers=0 pdf:k.pdf seed=- paper=- zero=1 order=mixed "
            "readings=1",
            noError);
        row("products, down", {"--worksheet", "products", "--order", "down"},
            "products rows=- name=1 answers=0 dialog: seed=- paper=- zero=0 order=down readings=0",
            noError);
        row("unknown order", {"--worksheet", "products", "--order", "random"}, {},
            "--order: "
            "ならべかた「random」はありません。up（上がり）、down（下がり）、mixed（ばら）");
        // Given twice, the option is refused rather than the last one winning.
        row("order twice", {"--worksheet", "products", "--order", "up", "--order", "down"}, {},
            "--order が2回以上あります");
        // "up" is the preset order, yet it is refused: what counts is that the option was given
        // with a kind that does not take it, not whether its value would change anything.
        row("order of a hard sheet", {"--worksheet", "hard", "--order", "up"}, {},
            "--order は products（九九・答えを書く）、cards（九九カード）のプリントだけ");
        row("readings of a multiplication sheet", {"--worksheet", "multiplication", "--readings"},
            {}, "--readings は products（九九・答えを書く）、cards（九九カード）のプリントだけ");
        row("row 0 of a division sheet", {"--worksheet", "division", "--zero"}, {},
            "--zero は products（九九・答えを書く）、ganbari（がんばり表）、cards（九九カード）の"
            "プリントだけ");
        // The 苦手プリント: its facts as given, and nothing without them.
        row("nigate", {"--worksheet", "nigate", "--facts", "7x6,8x7", "--answers", "--seed", "5"},
            "nigate rows=- name=1 answers=1 dialog: seed=5 paper=- facts=7x6,8x7", noError);
        // The full-width digits, the sign 「×」, the full-width 「ｘ」, the separator 「、」 and a space
        // at the end must all give the same facts as the plain "7x6,8x7".
        row("nigate, full-width and 「、」", {"--worksheet", "nigate", "--facts", "７×６、８ｘ７ "},
            "nigate rows=- name=1 answers=0 dialog: seed=- paper=- facts=7x6,8x7", noError);
        // The word stands for a list of ten facts; their order is part of what is checked.
        row("nigate, common", {"--worksheet", "nigate", "--facts", "common"},
            "nigate rows=- name=1 answers=0 dialog: seed=- paper=- "
            "facts=4x9,6x7,7x4,8x3,8x7,2x7,7x6,8x6,6x4,4x7",
            noError);
        row("nigate without facts", {"--worksheet", "nigate", "--pdf", "n.pdf"}, {},
            "--worksheet nigate には --facts LIST がいります。苦手プリントにする九九: 7x6,8x7");
        row("facts past 9", {"--worksheet", "nigate", "--facts", "7x6,10x3"}, {},
            "--facts: 「10x3」の10は1〜9の数ではありません。");
        row("facts without a second factor", {"--worksheet", "nigate", "--facts", "7x"}, {},
            "--facts: 「7x」にはかける数がありません。");
        // The number of factors is judged before their range: both zeros lie outside 1 to 9, but
        // the message must speak of a product of two numbers.
        row("facts of three factors", {"--worksheet", "nigate", "--facts", "0x0x1"}, {},
            "--facts: 「0x0x1」は2つの数のかけ算ではありません。");
        row("facts, empty list", {"--worksheet", "nigate", "--facts", ""}, {},
            "--facts: 九九のリストが空です。");
        // The empty item is named by its place, counted from 1: in "7x6,,8x7" it is the second.
        row("facts, empty item", {"--worksheet", "nigate", "--facts", "7x6,,8x7"}, {},
            "--facts: 2こ目の九九がありません");
        // One more than the 20 allowed, all different: nine facts of row 1, eight of row 2 (2x2 to
        // 2x9) and four of row 3 (3x3 to 3x6) make 21. So the case does not depend on what is done
        // with a fact named twice, and the message names the first one too many, 3x6.
        row("facts, 21 of them",
            {"--worksheet", "nigate", "--facts",
             "1x1,1x2,1x3,1x4,1x5,1x6,1x7,1x8,1x9,2x2,2x3,2x4,2x5,2x6,2x7,2x8,2x9,3x3,3x4,3x5,"
             "3x6"},
            {}, "--facts: 九九は20こまでです（21こ目は「3x6」）。");
        row("facts twice", {"--worksheet", "nigate", "--facts", "7x6", "--facts", "8x7"}, {},
            "--facts が2回以上あります");
        row("facts of a products sheet", {"--worksheet", "products", "--facts", "7x6"}, {},
            "--facts は nigate（苦手プリント・えらんだ九九）のプリントだけに使えます。");
        row("rows of the nigate sheet", {"--worksheet", "nigate", "--facts", "7x6", "--rows", "7"},
            {}, "--rows は multiplication（かけ算）、products（九九・答えを書く）、");
        row("B5 paper", {"--worksheet", "hard", "--paper", "B5", "--pdf", "b5.pdf"},
            "hard rows=- name=1 answers=0 pdf:b5.pdf seed=- paper=b5", noError);
        // As a Japanese input method types them.
        row("full-width seed and paper",
            {"--worksheet", "hard", "--seed", "１２３", "--paper", "ｂ５", "--pdf", "b5.pdf"},
            "hard rows=- name=1 answers=0 pdf:b5.pdf seed=123 paper=b5", noError);
        row("full-width largest seed", {"--worksheet", "hard", "--seed", "４２９４９６７２９５"},
            "hard rows=- name=1 answers=0 dialog: seed=4294967295 paper=-", noError);
        // 4294967296 is 2^32, one past the largest seed. It must be refused, not wrapped round to
        // 0, and the message quotes it in the digits that were typed.
        row("full-width seed too large", {"--worksheet", "hard", "--seed", "４２９４９６７２９６"},
            {}, "--seed: 「４２９４９６７２９６」は");
        // The value would be in range; it is the sign that is refused, as a seed is written in
        // digits alone.
        row("seed with a sign", {"--worksheet", "hard", "--seed", "+5"}, {}, "--seed: 「+5」は");
        // A5 is no choice for --paper, although the system's own paper size may well be A5, as the
        // paper test at the end shows. The two go by different lists.
        row("unknown paper", {"--worksheet", "hard", "--paper", "a5"}, {},
            "--paper: 用紙「a5」はありません");
        row("unknown kind", {"--worksheet", "addition"}, {}, "プリント「addition」はありません");
        row("option without --worksheet", {"--pdf", "a.pdf"}, {}, "--pdf は --worksheet KIND");
        row("kind twice", {"--worksheet", "hard", "--worksheet", "division"}, {},
            "--worksheet が2回以上あります");
        row("rows of a division sheet", {"--worksheet", "division", "--rows", "2"}, {},
            "--rows は multiplication（かけ算）、products（九九・答えを書く）、"
            "hyakumasu（百ます計算）、cards（九九カード）のプリントだけ");
        // The classroom's sheets: a target time for three of them, row 0 for
        // the がんばり表 and the cards, no answer sheet for any.
        row("がんばり表 with row 0 and a target",
            {"--worksheet", "ganbari", "--zero", "--target", "100", "--no-name"},
            "ganbari rows=- name=0 answers=0 dialog: seed=- paper=- zero=1 target=100", noError);
        // With the next three cases this fixes the range with both ends in it: 10 and 600 are
        // taken, 9 and 601 refused.
        row("full-width target, lowest", {"--worksheet", "record", "--target", "１０"},
            "record rows=- name=1 answers=0 dialog: seed=- paper=- target=10", noError);
        row("highest target", {"--worksheet", "certificate", "--target", "600"},
            "certificate rows=- name=1 answers=0 dialog: seed=- paper=- target=600", noError);
        row("target too short", {"--worksheet", "ganbari", "--target", "9"}, {},
            "--target: 「9」は 10〜600 のびょう数ではありません。");
        row("target too long", {"--worksheet", "record", "--target", "601"}, {},
            "--target: 「601」は 10〜600");
        // Read as a floating-point number "1e2" would be 100 and in range; a target has to be a
        // whole number in plain digits.
        row("target not a number", {"--worksheet", "record", "--target", "1e2"}, {},
            "--target: 「1e2」は 10〜600");
        row("target of a kind without one", {"--worksheet", "cards", "--target", "100"}, {},
            "--target は "
            "ganbari（がんばり表）、certificate（合格証）、record（記録表）のプリントだけ");
        // The cards have no name field, yet name=1 is expected: the request keeps its preset
        // there, since --no-name is refused for this kind.
        row("cards in mixed order with readings",
            {"--worksheet", "cards", "--rows", "2,3", "--zero", "--order", "mixed", "--readings"},
            "cards rows=2,3 name=1 answers=0 dialog: seed=- paper=- zero=1 order=mixed "
            "readings=1",
            noError);
        // Kinds without an answer sheet have messages of their own for --answers and --no-answers,
        // not the one listing the kinds that take an option. The test of options for some kinds
        // relies on this, as it expects that list for neither.
        row("answers of the cards", {"--worksheet", "cards", "--answers"}, {},
            "--answers: 九九カードは、うらが答えです（答えのプリントはありません）。");
        row("answers of the certificate", {"--worksheet", "certificate", "--answers"}, {},
            "--answers: 合格証には答えのプリントがありません。");
        row("no answers of the record", {"--worksheet", "record", "--no-answers"}, {},
            "--no-answers: 記録表には答えのプリントがありません。");
        row("name field of the cards", {"--worksheet", "cards", "--no-name"}, {},
            "--no-name は multiplication（かけ算）、");
        row("order of the がんばり表", {"--worksheet", "ganbari", "--order", "up"}, {},
            "--order は products（九九・答えを書く）、cards（九九カード）のプリントだけ");
        row("row 0 of the record", {"--worksheet", "record", "--zero"}, {},
            "--zero は products（九九・答えを書く）、ganbari（がんばり表）、cards（九九カード）の"
            "プリントだけ");
        row("rows of the がんばり表", {"--worksheet", "ganbari", "--rows", "2"}, {},
            "--rows は multiplication（かけ算）");
        // 百ます計算 takes row 0, and in its 81-cell form only rows 1 to 9.
        row("百ます計算", {"--worksheet", "hyakumasu", "--rows", "0,3", "--cells", "100"},
            "hyakumasu rows=0,3 name=1 answers=0 dialog: seed=- paper=- cells=100", noError);
        row("百ます計算, 81 cells",
            {"--worksheet", "hyakumasu", "--cells", "81", "--rows", "２、９"},
            "hyakumasu rows=2,9 name=1 answers=0 dialog: seed=- paper=- cells=81", noError);
        // The command line refuses row 0 here although row 1 could be printed. A request filled in
        // directly is treated otherwise: there row 0 is passed over, as the cases of the row 0
        // test show.
        row("row 0 in 81 cells", {"--worksheet", "hyakumasu", "--cells", "81", "--rows", "1,0"}, {},
            "--rows: 81ます（--cells 81）に0のだんはありません。1〜9のだんを");
        // The hint goes with the kind: 0 to 9 for this one, where the other row lists say 1 to 9.
        row("row 10 of 百ます計算", {"--worksheet", "hyakumasu", "--rows", "10"}, {},
            "10のだんはありません。0〜9のだんを");
        row("cells of another kind", {"--worksheet", "multiplication", "--cells", "81"}, {},
            "--cells は hyakumasu（百ます計算）のプリントだけ");
        row("cells neither 100 nor 81", {"--worksheet", "hyakumasu", "--cells", "64"}, {},
            "--cells: 「64」はえらべません");
        // The products sheet has an option for row 0, so the message points to --zero instead of
        // saying that the row cannot be printed.
        row("row 0 of the products sheet", {"--worksheet", "products", "--rows", "0,2"}, {},
            "--rows: 0のだんは --zero でえらびます。");
        row("row 0", {"--worksheet", "multiplication", "--rows", "0"}, {},
            "0のだんは印刷できません");
        row("empty row list", {"--worksheet", "multiplication", "--rows", ""}, {},
            "だんのリストが空です");
        row("answers both ways", {"--worksheet", "hard", "--answers", "--no-answers"}, {},
            "--answers と --no-answers はいっしょに使えません");
        row("name both ways", {"--worksheet", "hard", "--no-name", "--name"}, {},
            "--name と --no-name はいっしょに使えません");
        row("file and queue", {"--worksheet", "hard", "--pdf", "a.pdf", "--printer", "PDF"}, {},
            "--pdf と --printer はいっしょに使えません");
        row("empty file name", {"--worksheet", "hard", "--pdf", ""}, {},
            "--pdf には保存するファイルの名前");
        row("empty queue name", {"--worksheet", "hard", "--printer", ""}, {},
            "--printer にはプリンタの名前");
        // The parser takes the argument after --pdf as its value even when it begins with a dash.
        // Without this refusal the sheet would go to a file called "--answers" and the answer
        // sheet would be left out without a word.
        row("an option taken for the file", {"--worksheet", "hard", "--pdf", "--answers"}, {},
            "--pdf: 「--answers」はオプションのようです。この名前のファイルに保存するには "
            "./--answers と書いてください。");
        row("a file named like an option, written as ./",
            {"--worksheet", "hard", "--pdf", "./--answers"},
            "hard rows=- name=1 answers=0 pdf:./--answers seed=- paper=-", noError);
        row("an option taken for the queue", {"--worksheet", "hard", "--printer", "-x"}, {},
            "--printer: 「-x」はオプションのようです");
        // U+FFFD is the character that decoding puts in place of bytes that are not valid text.
        // The name that was typed can no longer be known, so a file saved under this one would
        // have another name.
        row("file name not UTF-8", {"--worksheet", "hard", "--pdf", "sheet\uFFFD.pdf"}, {},
            "--pdf: 名前に UTF-8 でない文字");
        row("seed not a number", {"--worksheet", "hard", "--seed", "abc"}, {},
            "--seed: 「abc」は 0〜4294967295 の整数ではありません");
        row("negative seed", {"--worksheet", "hard", "--seed", "-1"}, {}, "--seed: 「-1」は");
        row("seed too large", {"--worksheet", "hard", "--seed", "4294967296"}, {},
            "--seed: 「4294967296」は");
    }
    // The error is compared before the request, so a case refused by mistake shows its message
    // rather than a difference in the description. In the refused cases the message must also stay
    // on one line.
    void request()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, request);
        QFETCH(QString, error);
        const app::SheetRequestReading reading = read(arguments);
        if (error.isEmpty()) {
            QCOMPARE(reading.error, QString());
            QCOMPARE(describe(reading.request), request);
        } else {
            QVERIFY2(reading.error.contains(error), qPrintable(reading.error));
            QVERIFY(!reading.error.contains(QLatin1Char('\n')));
        }
    }

    // An option for some kinds only is refused with any other, in one line
    // that names it and the kinds that take it, as its line in --help does;
    // with a kind that takes it, it is read (its value may still be wrong).
    void optionsForSomeKinds()
    {
        const QStringList allKinds = worksheet::kindWords();
        // Written out by hand rather than asked of the kinds, so that the test has something
        // independent to compare with. An option for some kinds only that is added to the program
        // has to be entered here too.
        const QMap<QString, QStringList> only{
            {"rows", {"multiplication", "products", "hyakumasu", "cards"}},
            {"zero", {"products", "ganbari", "cards"}},
            {"order", {"products", "cards"}},
            {"readings", {"products", "cards"}},
            {"cells", {"hyakumasu"}},
            {"facts", {"nigate"}},
            {"target", {"ganbari", "certificate", "record"}},
        };
        // The cards have no name field and are printed on both sides.
        const QStringList noName{"cards", "certificate"};
        // Everything but the kinds in noName, so a new kind is expected to take --name and
        // --no-name unless it is entered there.
        QStringList named = allKinds;
        named.removeIf([&](const QString &kind) { return noName.contains(kind); });
        QMap<QString, QStringList> onlyFor = only;
        onlyFor.insert(QStringLiteral("name"), named);
        onlyFor.insert(QStringLiteral("no-name"), named);
        QStringList oneSided = allKinds;
        oneSided.removeAll(QStringLiteral("cards"));
        onlyFor.insert(QStringLiteral("two-up"), oneSided);
        const QList<QCommandLineOption> options = app::sheetOptionList();
        // The map has ten entries by now, seven from the table and name, no-name and two-up. The
        // list has to be longer, or the loop below could pass by having too little to go through.
        QVERIFY(options.size() > onlyFor.size());
        for (const QCommandLineOption &option : options) {
            // The last name is taken for the long one, as it is put after "--" below; an option
            // with a short name must list that one first.
            const QString name = option.names().constLast();
            if (name == QLatin1String("worksheet"))
                continue;
            // An option missing from the map is expected with every kind, so the test also catches
            // a refusal where none belongs.
            const QStringList takers = onlyFor.value(name, allKinds);
            // "--rows は multiplication（かけ算）、products（…）…のプリントだけ"
            const QString only = QStringLiteral("--%1 は ").arg(name);
            for (const QString &kind : allKinds) {
                // The value "x" is wrong for many options, such as --seed, and that is intended.
                // With a kind that does not take the option, the refusal for the kind must come
                // before any complaint about the value; with one that takes it, another error is
                // allowed.
                QStringList arguments{"--worksheet", kind, "--" + name};
                if (!option.valueName().isEmpty())
                    arguments << QStringLiteral("x");
                const QString error = read(arguments).error;
                // The ending marks this one sort of refusal. A wrong value, or the facts that
                // "nigate" lacks, also gives an error here but does not end this way.
                const bool refused = error.endsWith(QStringLiteral("のプリントだけに使えます。"));
                QVERIFY2(refused == !takers.contains(kind),
                         qPrintable(QStringLiteral("%1 with %2: %3").arg(name, kind, error)));
                if (!refused)
                    continue;
                QVERIFY2(error.startsWith(only), qPrintable(error));
                // Checked both ways: each kind that takes the option is named and no other is. The
                // space or 「、」 before the word and the 「（」 after it make it match whole, so
                // "division" is not found inside "exact-division".
                for (const QString &other : allKinds)
                    QCOMPARE(
                        error.contains(QRegularExpression(QStringLiteral("[ 、]%1（").arg(other))),
                        takers.contains(other));
                // The help says so first thing.
                QVERIFY2(option.description().startsWith(
                             error.mid(only.size())
                                 .chopped(QStringLiteral("のプリントだけに使えます。").size()) +
                             QStringLiteral("だけ: ")),
                         qPrintable(option.description()));
            }
        }
    }

    // The window runs when no worksheet option is given, whatever else is.
    void worksheetOptionsGiven()
    {
        QCommandLineParser parser;
        app::addSheetOptions(parser);
        // "-style" is meant for Qt itself and unknown to this parser. Such an argument must not
        // count as a worksheet option, or the window would not open.
        parser.parse(
            {QStringLiteral("pelorin"), QStringLiteral("-style"), QStringLiteral("fusion")});
        QVERIFY(!app::sheetOptionsGiven(parser));
        // One option is enough, even without --worksheet: the arguments then go to the reading of
        // a request, which says what is missing. The parser can be used again because parse()
        // drops what it found before.
        parser.parse({QStringLiteral("pelorin"), QStringLiteral("--no-name")});
        QVERIFY(app::sheetOptionsGiven(parser));
    }

    // What a sheet is called: its title, its PDF's name, its subject; and
    // whether it can be printed at all.
    void names_data()
    {
        // In the rows column "-" leaves the rows unset and "" sets them with nothing ticked. The
        // first means every row, the second is refused, and such a case needs no title or file.
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("problem");
        // The title and the file name list the rows ascending, not as given: 7,2,3 becomes
        // full-width digits joined by 「・」 in the title and plain digits joined by "-" in the file
        // name.
        QTest::newRow("three rows") << SheetKind::Multiplication << "7,2,3"
                                    << "かけ算プリント（２・３・７のだん）"
                                    << "かけ算プリント-2-3-7.pdf"
                                    << "";
        QTest::newRow("all rows") << SheetKind::Multiplication << "1,2,3,4,5,6,7,8,9"
                                  << "かけ算プリント"
                                  << "かけ算プリント.pdf"
                                  << "";
        QTest::newRow("rows not given") << SheetKind::Multiplication << "-"
                                        << "かけ算プリント"
                                        << "かけ算プリント.pdf"
                                        << "";
        QTest::newRow("no row") << SheetKind::Multiplication << ""
                                << ""
                                << ""
                                << "かけ算のだんを1つ以上えらんでください。";
        QTest::newRow("hard") << SheetKind::Hard << "-"
                              << "むずかしいわり算プリント"
                              << "むずかしいわり算プリント.pdf"
                              << "";
        QTest::newRow("百ます計算, rows 0 and 3") << SheetKind::Hyakumasu << "3,0"
                                                  << "百ます計算（０・３のだん）"
                                                  << "百ます計算-0-3.pdf"
                                                  << "";
        QTest::newRow("百ます計算, all ten rows") << SheetKind::Hyakumasu << "0,1,2,3,4,5,6,7,8,9"
                                                  << "百ます計算"
                                                  << "百ます計算.pdf"
                                                  << "";
        // For this kind every row means ten of them, so rows 1 to 9 are a choice and have to be
        // listed, while the same nine give the multiplication sheet its plain title.
        QTest::newRow("百ます計算 without row 0")
            << SheetKind::Hyakumasu << "1,2,3,4,5,6,7,8,9"
            << "百ます計算（１・２・３・４・５・６・７・８・９のだん）"
            << "百ます計算-1-2-3-4-5-6-7-8-9.pdf"
            << "";
    }
    void names()
    {
        QFETCH(SheetKind, kind);
        QFETCH(QString, rows);
        QFETCH(QString, title);
        QFETCH(QString, file);
        QFETCH(QString, problem);
        SheetRequest request;
        request.kind = kind;
        // The kind has to be set before this, as lowestRow() goes by the request: it lets "3,0" be
        // read for 百ます計算, where a multiplication list begins at row 1.
        if (rows != QStringLiteral("-"))
            request.rows = rows.isEmpty()
                               ? problems::TickedRows{}
                               : app::parseRows(rows, worksheet::lowestRow(request)).rows;
        QCOMPARE(printing::refusalText(worksheet::requestRefusal(request)), problem);
        if (!problem.isEmpty())
            return;
        QCOMPARE(worksheet::sheetTitle(request), title);
        QCOMPARE(worksheet::suggestedFileName(request), file);
        // Set only after the name without a number was compared. chopped(4) takes ".pdf" off, so
        // 「かけ算プリント-2-3-7.pdf」 is expected to become 「かけ算プリント-2-3-7-番号12345.pdf」.
        request.seed = 12345;
        QCOMPARE(worksheet::suggestedFileName(request),
                 file.chopped(4) + QStringLiteral("-番号12345.pdf"));
    }

    // Row 0 is the products sheet's by its own choice (withZero), whatever
    // its rows say, and 百ます計算's among its rows but for the 81-cell form;
    // the title and the file name say which rows are printed.
    void rowZero_data()
    {
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("withZero");
        QTest::addColumn<int>("cells");     // the grid form; 0 for the kind's own
        QTest::addColumn<QString>("title"); // empty: refused for want of a row
        QTest::addColumn<QString>("file");
        QTest::newRow("products with row 0")
            << SheetKind::Products << "-" << true << 0 << "九九プリント（ぜんぶのだん）"
            << "九九プリント-ぜんぶのだん.pdf";
        // Row 0 comes both from the list and from withZero and still counts once: the title is the
        // same as with no list at all.
        QTest::newRow("products, every row named with row 0")
            << SheetKind::Products << "0,1,2,3,4,5,6,7,8,9" << true << 0
            << "九九プリント（ぜんぶのだん）"
            << "九九プリント-ぜんぶのだん.pdf";
        // Nine rows are printed, as many as a full sheet without row 0 has, but row 9 is missing.
        // Going by the number of rows alone would wrongly give the title of a full sheet.
        QTest::newRow("products, every row but 9 with row 0")
            << SheetKind::Products << "1,2,3,4,5,6,7,8" << true << 0
            << "九九プリント（０・１・２・３・４・５・６・７・８のだん）"
            << "九九プリント-0-1-2-3-4-5-6-7-8.pdf";
        QTest::newRow("products, row 0 in its rows only")
            << SheetKind::Products << "0,2" << false << 0 << "九九プリント（２のだん）"
            << "九九プリント-2.pdf";
        // What makes this a sheet with a row to print is withZero; the 0 in the list counts for
        // nothing, as the case before shows.
        QTest::newRow("products, row 0 alone")
            << SheetKind::Products << "0" << true << 0 << "九九プリント（０のだん）"
            << "九九プリント-0.pdf";
        QTest::newRow("百ます計算 takes no --zero")
            << SheetKind::Hyakumasu << "1,2,3,4,5,6,7,8,9" << true << 0
            << "百ます計算（１・２・３・４・５・６・７・８・９のだん）"
            << "百ます計算-1-2-3-4-5-6-7-8-9.pdf";
        // The 81-cell form has nine rows, so with row 0 passed over these are all of them and the
        // title names none.
        QTest::newRow("81 cells, every row")
            << SheetKind::Hyakumasu << "0,1,2,3,4,5,6,7,8,9" << false << 81 << "百ます計算"
            << "百ます計算.pdf";
        QTest::newRow("81 cells, rows 0 and 2")
            << SheetKind::Hyakumasu << "0,2" << false << 81 << "百ます計算（２のだん）"
            << "百ます計算-2.pdf";
        // Once row 0 is passed over no row is left, so the request is refused though a row was
        // ticked.
        QTest::newRow("81 cells, row 0 alone") << SheetKind::Hyakumasu << "0" << false << 81 << ""
                                               << "";
    }
    void rowZero()
    {
        QFETCH(SheetKind, kind);
        QFETCH(QString, rows);
        QFETCH(bool, withZero);
        QFETCH(int, cells);
        QFETCH(QString, title);
        QFETCH(QString, file);
        SheetRequest request;
        request.kind = kind;
        request.withZero = withZero;
        request.cells = cells;
        // The lowest row is 0 for every kind here, so that row 0 gets into the request even where
        // the command line would refuse it.
        if (rows != QStringLiteral("-"))
            request.rows = app::parseRows(rows, 0).rows;
        QCOMPARE(worksheet::requestRefusal(request).refused(), title.isEmpty());
        if (title.isEmpty())
            return;
        QCOMPARE(worksheet::sheetTitle(request), title);
        QCOMPARE(worksheet::suggestedFileName(request), file);
    }

    void kindNames()
    {
        // The word of a kind must lead back to the same kind, or a sheet could be described by a
        // word that the command line does not take.
        for (SheetKind kind :
             {SheetKind::Multiplication, SheetKind::Division, SheetKind::ExactDivision,
              SheetKind::Hard, SheetKind::Products, SheetKind::Hyakumasu})
            QCOMPARE(worksheet::kindFromWord(QLatin1String(worksheet::kindRow(kind).word)), kind);
        QCOMPARE(worksheet::kindTitle(SheetKind::ExactDivision),
                 QStringLiteral("わり算プリント（あまりなし）"));
        QVERIFY(!worksheet::kindFromWord(QStringLiteral("Hard")));
    }

    // The same seed deals the same draws, re-seeds or not; another seed
    // deals others.
    void repeatableRandom()
    {
        // Returns 100 values, 50 whole ones below 324 and 50 from unit(). With reseed, randomize()
        // is called before every pair and must leave the sequence running on: if it started the
        // seed over, the first pair would repeat and the lists would differ.
        auto draws = [](std::uint32_t seed, bool reseed) {
            problems::RepeatableRandom random(seed);
            QList<double> values;
            for (int i = 0; i < 50; ++i) {
                if (reseed)
                    random.randomize();
                values << random.below(324) << random.unit();
            }
            return values;
        };
        QCOMPARE(draws(7, true), draws(7, false));
        QVERIFY(draws(7, false) != draws(8, false));
    }

    void paper_data()
    {
        QTest::addColumn<QByteArray>("papersize"); // empty: not set
        QTest::addColumn<QByteArray>("paperconf");
        QTest::addColumn<int>("size");
        QTest::newRow("letter") << QByteArray("letter") << QByteArray() << int(QPageSize::Letter);
        QTest::newRow("a5") << QByteArray("a5") << QByteArray() << int(QPageSize::A5);
        QTest::newRow("unknown paper")
            << QByteArray("napkin") << QByteArray() << int(QPageSize::A4);
        // PAPERCONF points to a file that does not exist, so the paper set up on the machine
        // running the test does not decide the result.
        QTest::newRow("nothing named")
            << QByteArray() << QByteArray("/nonexistent/papersize") << int(QPageSize::A4);
    }
    void paper()
    {
        QFETCH(QByteArray, papersize);
        QFETCH(QByteArray, paperconf);
        QFETCH(int, size);
        // Kept to be put back below. qgetenv() gives a null array for a variable that is not set
        // and an empty one for a variable set to nothing, which is why isNull() and not isEmpty()
        // decides there.
        const QByteArray oldSize = qgetenv("PAPERSIZE");
        const QByteArray oldConf = qgetenv("PAPERCONF");
        papersize.isEmpty() ? qunsetenv("PAPERSIZE") : qputenv("PAPERSIZE", papersize);
        paperconf.isEmpty() ? qunsetenv("PAPERCONF") : qputenv("PAPERCONF", paperconf);
        // The result is kept and compared only after the environment is restored: a failing
        // QCOMPARE returns from the function at once, and the changed variables would stay for the
        // cases that follow.
        const QPageSize paper = printing::systemPaperSize();
        oldSize.isNull() ? qunsetenv("PAPERSIZE") : qputenv("PAPERSIZE", oldSize);
        oldConf.isNull() ? qunsetenv("PAPERCONF") : qputenv("PAPERCONF", oldConf);
        QCOMPARE(int(paper.id()), size);
    }
};

QTEST_GUILESS_MAIN(TestSheetRequest)
#include "tst_sheet_request.moc"
