// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_options.h"
#include "app/option_rows.h"
#include "printing/page_painting.h"

#include "worksheet/chosen_facts.h"
#include "worksheet/class_list.h"
#include "worksheet/engine.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/two_up.h"
#include "worksheet/typed_numbers.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <functional>
#include <span>

namespace app {

using worksheet::Destination;
using worksheet::Paper;
using worksheet::SheetKind;
using worksheet::SheetRequest;

namespace {

// "up（上がり）、down（下がり）、mixed（ばら）": the orders' words with their names.
QString orderList(std::span<const worksheet::OrderRow> orders)
{
    QStringList words;
    for (const worksheet::OrderRow &order : orders)
        words << QStringLiteral("%1（%2）")
                     .arg(QLatin1String(order.word), QString::fromUtf8(order.name));
    return words.join(QStringLiteral("、"));
}

// How rows are written, for kinds whose rows begin at lowest.
QString rowsHint(int lowest)
{
    return QStringLiteral("%1〜9のだんを --rows 2,3,7 のように書いてください。").arg(lowest);
}

QString kindList() { return worksheet::kindWords().join(QStringLiteral("、")); }

// "a4（210×297 mm）、b5（182×257 mm）…": each named paper's word with its size.
QString paperHelpList()
{
    QStringList papers;
    for (const worksheet::PaperRow &row : worksheet::paperRows())
        if (*row.word)
            papers << QStringLiteral("%1（%2×%3 mm）")
                          .arg(QLatin1String(row.word), QString::number(row.widthMm),
                               QString::number(row.heightMm));
    return papers.join(QStringLiteral("、"));
}

// The kinds an option applies to.
using KindTest = bool (*)(const worksheet::KindRow &kind);

// The words of the kinds that take an option, each with what it is: for
// --rows "multiplication（かけ算）、products（九九・答えを書く）、…", for
// everyKind "multiplication（かけ算）、division（わり算・あまりあり）…".
QString kindList(KindTest takes)
{
    QStringList kinds;
    for (const worksheet::KindRow &row : worksheet::kindRows())
        if (takes(row))
            kinds << QStringLiteral("%1（%2）")
                         .arg(QLatin1String(row.word), QString::fromUtf8(row.help));
    return kinds.join(QStringLiteral("、"));
}

bool everyKind(const worksheet::KindRow &) { return true; }
bool takesRows(const worksheet::KindRow &kind) { return kind.takesRows; }
bool takesFactChoices(const worksheet::KindRow &kind) { return kind.takesFactChoices; }
// A kind that offers several grid forms (百ます計算's 100 and 81 cells).
bool takesCells(const worksheet::KindRow &kind) { return kind.takesCells(); }
bool takesFacts(const worksheet::KindRow &kind) { return kind.takesFacts; }

// "4x9、6x7、…": the facts `common` names, as they are written.
QString commonFactsList()
{
    QStringList facts;
    for (const worksheet::Fact &fact : worksheet::commonlyMissedFacts())
        facts << QStringLiteral("%1x%2").arg(fact.first).arg(fact.second);
    return facts.join(QStringLiteral("、"));
}

// Row 0 by --zero: with the other fact choices, or alone (がんばり表).
bool takesZero(const worksheet::KindRow &kind) { return kind.takesFactChoices || kind.takesZero; }
bool takesTarget(const worksheet::KindRow &kind) { return kind.takesTarget; }
bool hasNameField(const worksheet::KindRow &kind) { return kind.hasNameField; }
// Two sheets a page: not for a kind printed on both sides, whose backs
// would no longer lie behind their fronts.
bool takesTwoUp(const worksheet::KindRow &kind) { return !kind.twoSided; }

// The words of the kinds without an answer sheet: "ganbari（がんばり表）、…".
QString kindsWithoutAnswers()
{
    return kindList([](const worksheet::KindRow &kind) { return !kind.hasAnswerSheet; });
}

// --answers or --no-answers for a kind without an answer sheet: the cards'
// backs are their answers; the other kinds have none to print.
QString answersRefusal(const SheetRequest &request, const QString &option)
{
    const worksheet::KindRow &kind = worksheet::kindRow(request.kind);
    if (kind.hasAnswerSheet)
        return {};
    if (kind.twoSided)
        return QStringLiteral("--%1: 九九カードは、うらが答えです（答えのプリントはありません）。")
            .arg(option);
    return QStringLiteral("--%1: %2には答えのプリントがありません。")
        .arg(option, QString::fromUtf8(kind.title));
}

// The grid forms of the kinds that offer several, for --cells' help:
// "100 は 0〜9 の 10×10 ます（指定がなければこちら）、81 は 1〜9 の 9×9 ます。
// --rows で 0〜9 のだんをえらべます。"
QString cellsHelp()
{
    QStringList forms;
    int lowest = 1;
    for (const worksheet::KindRow &row : worksheet::kindRows()) {
        if (!row.takesCells())
            continue;
        lowest = std::min(lowest, row.lowestRow);
        for (const worksheet::GridForm &form : row.forms) {
            const int side = 10 - form.lowestRow;
            forms << QStringLiteral("%1 は %2〜9 の %3×%3 ます%4")
                         .arg(form.cells)
                         .arg(form.lowestRow)
                         .arg(side)
                         .arg(&form == row.forms.data() ? QStringLiteral("（指定がなければこちら）")
                                                        : QString());
        }
    }
    return QStringLiteral("%1。--rows で %2〜9 のだんをえらべます。")
        .arg(forms.join(QStringLiteral("、")))
        .arg(lowest);
}

// "かけ算は1〜9、百ます計算は0〜9": the rows each kind that takes rows takes.
QString rowRangeList()
{
    QStringList ranges;
    for (const worksheet::KindRow &row : worksheet::kindRows())
        if (row.takesRows)
            ranges
                << QStringLiteral("%1は%2〜9").arg(QString::fromUtf8(row.help)).arg(row.lowestRow);
    return ranges.join(QStringLiteral("、"));
}

} // namespace

RowsReading parseRows(const QString &given, int lowest)
{
    const QString hint = rowsHint(lowest);
    // Full-width digits and Japanese commas, as a Japanese keyboard types them.
    const QString list = worksheet::plainTyping(given);
    RowsReading reading;
    if (list.trimmed().isEmpty()) {
        reading.error = QStringLiteral("--rows: だんのリストが空です。") + hint;
        return reading;
    }
    for (const QString &piece : list.split(QLatin1Char(','))) {
        const QString item = piece.trimmed();
        bool number = false;
        const int row = item.toInt(&number);
        if (item.isEmpty()) {
            reading.error =
                QStringLiteral("--rows: 「%1」のコンマの間にだんがありません。").arg(given) + hint;
        } else if (!number) {
            reading.error = QStringLiteral("--rows: 「%1」はだんではありません。").arg(item) + hint;
        } else if (row == 0 && lowest > 0) {
            reading.error = QStringLiteral("--rows: 0のだんは印刷できません（0 × □ = 0 の □ は"
                                           "1つに決まりません）。") +
                            hint;
        } else if (row < 0 || row > 9) {
            reading.error = QStringLiteral("--rows: %1のだんはありません。").arg(item) + hint;
        } else {
            reading.rows[static_cast<std::size_t>(row)] = true;
            continue;
        }
        reading.rows = {};
        return reading;
    }
    return reading;
}

namespace {

// Why the value of --pdf or --printer cannot name a file or a queue, or
// nothing.
QString destinationProblem(const QString &option, const QString &value)
{
    if (value.startsWith(QLatin1Char('-'))) {
        if (option == QLatin1String("pdf"))
            return QStringLiteral("--pdf: 「%1」はオプションのようです。この名前のファイルに"
                                  "保存するには ./%1 と書いてください。")
                .arg(value);
        return QStringLiteral("--printer: 「%1」はオプションのようです。プリンタの名前を"
                              "書いてください。")
            .arg(value);
    }
    // A byte that is not UTF-8 arrives as U+FFFD: the file would be written
    // under another name than the one given.
    if (value.contains(QChar::ReplacementCharacter))
        return QStringLiteral("--%1: 名前に UTF-8 でない文字（または U+FFFD）があります。"
                              "UTF-8 の名前を書いてください。")
            .arg(option);
    return {};
}

// A worksheet option: how it is written and described, the kinds it applies
// to, the option it cannot go with and how its value is read. read is given
// the option's value (empty for a switch) and the request as the rows above
// it have read it, and returns what is wrong, or nothing.
struct SheetOptionRow {
    OptionHead head;
    KindTest takes = nullptr;  // the kinds it applies to; none: every kind
    const char *excludes = ""; // an option that cannot go with it
    QString (*read)(const QString &value, SheetRequest &request) = nullptr;
    // Instead of read, for an option whose reading depends on whether
    // another was given (--roster sets the count unless --count gives one).
    QString (*readGiven)(const QString &value, SheetRequestReading &reading,
                         const QCommandLineParser &parser) = nullptr;
    // Whether the kinds it applies to cannot go without it.
    bool required = false;
};

// The worksheet's options, in the order --help lists them and the command
// line is read: the first row whose check fails names the fault. --worksheet
// comes first, so that the kind is known when the others are checked
// against it; a row that checks another option's value comes after it
// (--cells after --rows, --count after --seed).
const SheetOptionRow sheetRows[] = {
    {.head =
         {.name = "worksheet",
          .valueName = "KIND",
          .help =
              [] {
                  return QStringLiteral(
                             "ウィンドウをひらかずに、プリントを印刷して終了します。KIND は "
                             "%1のどれかです。ほかの指定がなければ、印刷のダイアログでプリンタを"
                             "えらびます。")
                      .arg(kindList(everyKind));
              }},
     .read = [](const QString &name, SheetRequest &request) -> QString {
         const std::optional<SheetKind> kind = worksheet::kindFromWord(name);
         if (!kind)
             return QStringLiteral("プリント「%1」はありません。%2 のどれかをえらんでください。")
                 .arg(name, kindList());
         request.kind = *kind;
         return {};
     }},
    {.head = {.name = "rows",
              .valueName = "2,3,7",
              .help =
                  [] {
                      return QStringLiteral("問題にするだん（%1。指定がなければすべてのだん）。")
                          .arg(rowRangeList());
                  }},
     .takes = takesRows,
     .read = [](const QString &value, SheetRequest &request) -> QString {
         const worksheet::KindRow &kind = worksheet::kindRow(request.kind);
         // A kind with fact choices takes row 0 too, but by --zero.
         const RowsReading rows = parseRows(value, kind.takesFactChoices ? 0 : kind.lowestRow);
         if (!rows.error.isEmpty())
             return rows.error;
         if (rows.rows[0] && kind.takesFactChoices)
             return QStringLiteral("--rows: 0のだんは --zero でえらびます。") + rowsHint(1);
         request.rows = rows.rows;
         return {};
     }},
    {.head = {.name = "zero", .help = [] { return QStringLiteral("0のだんも入れます。"); }},
     .takes = takesZero,
     .read = [](const QString &, SheetRequest &request) -> QString {
         request.withZero = true;
         return {};
     }},
    {.head = {.name = "order",
              .valueName = "ORDER",
              .help =
                  [] {
                      return QStringLiteral("問題のならべかた。ORDER は %1のどれかです（指定が"
                                            "なければ up）。")
                          .arg(orderList(worksheet::factOrders()));
                  }},
     .takes = takesFactChoices,
     .read = [](const QString &word, SheetRequest &request) -> QString {
         const worksheet::OrderRow *order = worksheet::orderFromWord(request.kind, word);
         if (!order)
             return QStringLiteral("--order: ならべかた「%1」はありません。%2 のどれかを"
                                   "えらんでください。")
                 .arg(word, orderList(worksheet::kindRow(request.kind).orders));
         request.order = order->order;
         return {};
     }},
    {.head = {.name = "readings",
              .help =
                  [] {
                      return QStringLiteral(
                          "1〜9のだんの問題の下に九九のよみかたをひらがなで印刷します。");
                  }},
     .takes = takesFactChoices,
     .read = [](const QString &, SheetRequest &request) -> QString {
         request.readings = true;
         return {};
     }},
    {.head = {.name = "cells", .valueName = "100|81", .help = cellsHelp},
     .takes = takesCells,
     .read = [](const QString &value, SheetRequest &request) -> QString {
         const QString cells = value.trimmed();
         QStringList choices;
         for (const worksheet::GridForm &form : worksheet::kindRow(request.kind).forms) {
             if (cells == QString::number(form.cells))
                 request.cells = form.cells;
             choices << QString::number(form.cells);
         }
         if (request.cells == 0)
             return QStringLiteral("--cells: 「%1」はえらべません。%2 にしてください。")
                 .arg(value, choices.join(QStringLiteral(" か ")));
         // The rows --rows gave, read above, in the grid chosen.
         if (const worksheet::GridForm *form = worksheet::gridForm(request);
             request.rows && (*request.rows)[0] && form && form->lowestRow > 0)
             return QStringLiteral("--rows: %1（--cells %2）に0のだんはありません。")
                        .arg(QString::fromUtf8(form->name))
                        .arg(form->cells) +
                    rowsHint(form->lowestRow);
         return {};
     }},
    {.head = {.name = "facts",
              .valueName = "LIST",
              .help =
                  [] {
                      return QStringLiteral("苦手プリントにする九九: 7x6,8x7 のように、1〜9の2つの"
                                            "数を x でつないでコンマでくぎります（全角や「、」も"
                                            "使えます。%1こまで）。common はまちがえやすい九九"
                                            "（%2）です。ひっくりかえした九九もいっしょに出ます。")
                          .arg(worksheet::mostChosenFacts)
                          .arg(commonFactsList());
                  }},
     .takes = takesFacts,
     .read = [](const QString &list, SheetRequest &request) -> QString {
         const worksheet::FactsReading reading = worksheet::readFacts(list);
         if (!reading.error.isEmpty())
             return QStringLiteral("--facts: ") + reading.error;
         request.facts = reading.facts;
         return {};
     },
     .required = true},
    // The seconds to beat, minTargetSeconds to maxTargetSeconds, as plain or
    // full-width digits.
    {.head = {.name = "target",
              .valueName = "SECONDS",
              .help =
                  [] {
                      return QStringLiteral("めあてのタイム（%1〜%2 びょう）を印刷します。")
                          .arg(worksheet::minTargetSeconds)
                          .arg(worksheet::maxTargetSeconds);
                  }},
     .takes = takesTarget,
     .read = [](const QString &text, SheetRequest &request) -> QString {
         const QString digits = worksheet::plainTyping(text).trimmed();
         bool number =
             !digits.isEmpty() && digits.size() <= 3 &&
             std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
         const int seconds = number ? digits.toInt(&number) : 0;
         if (!number || seconds < worksheet::minTargetSeconds ||
             seconds > worksheet::maxTargetSeconds)
             return QStringLiteral("--target: 「%1」は %2〜%3 のびょう数ではありません。")
                 .arg(text)
                 .arg(worksheet::minTargetSeconds)
                 .arg(worksheet::maxTargetSeconds);
         request.targetSeconds = seconds;
         return {};
     }},
    {.head = {.name = "answers",
              .help =
                  [] {
                      return QStringLiteral("答えのプリントも印刷します（%1にはありません）。")
                          .arg(kindsWithoutAnswers());
                  }},
     .excludes = "no-answers",
     .read = [](const QString &, SheetRequest &request) -> QString {
         request.answerSheet = true;
         return answersRefusal(request, QStringLiteral("answers"));
     }},
    {.head = {.name = "no-answers",
              .help =
                  [] {
                      return QStringLiteral(
                          "答えのプリントは印刷しません（指定がなければこちら）。");
                  }},
     .read = [](const QString &, SheetRequest &request) -> QString {
         request.answerSheet = false;
         return answersRefusal(request, QStringLiteral("no-answers"));
     }},
    {.head = {.name = "name",
              .help =
                  [] { return QStringLiteral("名前欄を印刷します（指定がなければこちら）。"); }},
     .takes = hasNameField,
     .excludes = "no-name",
     .read = [](const QString &, SheetRequest &request) -> QString {
         request.nameField = true;
         return {};
     }},
    {.head = {.name = "no-name", .help = [] { return QStringLiteral("名前欄を印刷しません。"); }},
     .takes = hasNameField,
     .read = [](const QString &, SheetRequest &request) -> QString {
         request.nameField = false;
         return {};
     }},
    {.head = {.name = "pdf",
              .valueName = "FILE",
              .help =
                  [] {
                      return QStringLiteral("印刷するかわりに、プリントを FILE に、答えを FILE の"
                                            "拡張子の前に「-答え」をつけたファイルに PDF で"
                                            "保存します。");
                  }},
     .excludes = "printer",
     .read = [](const QString &file, SheetRequest &request) -> QString {
         request.destination = Destination::PdfFile;
         request.target = file;
         if (file.isEmpty())
             return QStringLiteral("--pdf には保存するファイルの名前が要ります。");
         return destinationProblem(QStringLiteral("pdf"), file);
     }},
    {.head = {.name = "printer",
              .valueName = "QUEUE",
              .help =
                  [] {
                      return QStringLiteral("ダイアログを出さずにプリンタ QUEUE に印刷します。");
                  }},
     .read = [](const QString &queue, SheetRequest &request) -> QString {
         request.destination = Destination::Queue;
         request.target = queue;
         if (queue.isEmpty())
             return QStringLiteral("--printer にはプリンタの名前が要ります。");
         return destinationProblem(QStringLiteral("printer"), queue);
     }},
    {.head = {.name = "paper",
              .valueName = "PAPER",
              .help =
                  [] {
                      return QStringLiteral("用紙: %1 のどれか（指定がなければプリンタの用紙、"
                                            "PDF ではシステムの用紙）。")
                          .arg(paperHelpList());
                  }},
     .read = [](const QString &word, SheetRequest &request) -> QString {
         const std::optional<Paper> paper =
             worksheet::paperFromWord(worksheet::plainTyping(word).trimmed());
         if (!paper)
             return QStringLiteral("--paper: 用紙「%1」はありません。%2 のどれかをえらんで"
                                   "ください。")
                 .arg(word, worksheet::paperWords().join(QStringLiteral("、")));
         request.paper = *paper;
         return {};
     }},
    {.head = {.name = "seed",
              .valueName = "N",
              .help =
                  [] {
                      return QStringLiteral("問題を番号 N からえらびます。同じ N で、同じプリントを"
                                            "もう一度印刷できます。");
                  }},
     .read = [](const QString &text, SheetRequest &request) -> QString {
         const std::optional<std::uint32_t> seed = worksheet::typedProblemNumber(text);
         if (!seed)
             return QStringLiteral("--seed: 「%1」は 0〜4294967295 の整数ではありません。")
                 .arg(text);
         request.seed = *seed;
         return {};
     }},
    // How many sheets of a class set, 1 to maxSetCount, as plain or
    // full-width digits; with --seed (read above), the last number must
    // still be one.
    {.head = {.name = "count",
              .valueName = "N",
              .help =
                  [] {
                      return QStringLiteral("問題のちがうプリントを N まい（1〜%1）、番号順に1つの "
                                            "PDF（答えも1つの PDF）か1つの印刷にします。番号は "
                                            "--seed の番号（指定がなければ新しい番号）から1ずつ"
                                            "ふえます（指定がなければ 1 まい）。")
                          .arg(worksheet::maxSetCount);
                  }},
     .read = [](const QString &text, SheetRequest &request) -> QString {
         const QString digits = worksheet::plainTyping(text).trimmed();
         bool number = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                                        [](QChar c) { return c.isDigit(); });
         const int count = number ? digits.toInt(&number) : 0;
         if (!number || count < 1 || count > worksheet::maxSetCount)
             return QStringLiteral("--count: 「%1」は 1〜%2 のまい数ではありません。")
                 .arg(text)
                 .arg(worksheet::maxSetCount);
         request.count = count;
         if (worksheet::requestRefusal(request).cause == worksheet::Refusal::Cause::PastLastNumber)
             return QStringLiteral("--count: 問題番号 %1 から %2 まいでは、最後の番号が %3 を"
                                   "こえます。--seed を小さくするか、--count をへらして"
                                   "ください。")
                 .arg(*request.seed)
                 .arg(count)
                 .arg(worksheet::maxProblemNumber);
         return {};
     }},
    {.head = {.name = "roster",
              .valueName = "FILE",
              .help =
                  [] {
                      return QStringLiteral(
                                 "名簿 FILE（1行に「番号,名前」か名前だけ、%1人まで、UTF-8 か "
                                 "Shift_JIS）の1人に1まい、名簿の順に、番号と名前を名前欄に入れて"
                                 "印刷します。--count N があれば、そのあとに名前のないプリントを "
                                 "N − 人数まい足します。")
                          .arg(worksheet::maxPupils);
                  }},
     .readGiven = [](const QString &file, SheetRequestReading &reading,
                     const QCommandLineParser &parser) -> QString {
         static_assert(worksheet::maxPupils <= worksheet::maxSetCount);
         SheetRequest &request = reading.request;
         const worksheet::ClassListReading list = worksheet::readClassList(file);
         if (!list.ok())
             return list.error;
         reading.classList = list;
         const int pupils = static_cast<int>(list.pupils.size());
         if (!parser.isSet(QStringLiteral("count")))
             request.count = pupils;
         else if (request.count < pupils)
             return QStringLiteral("--count: 名簿の %1人より少ない %2 まいにはできません（名簿の"
                                   "あとに足すまい数もふくめて %1〜%3 にしてください）。")
                 .arg(pupils)
                 .arg(request.count)
                 .arg(worksheet::maxSetCount);
         request.pupils = list.pupils;
         if (worksheet::requestRefusal(request).cause == worksheet::Refusal::Cause::PastLastNumber)
             return QStringLiteral("--roster: 問題番号 %1 から %2 まいでは、最後の番号が %3 を"
                                   "こえます。--seed を小さくしてください。")
                 .arg(*request.seed)
                 .arg(request.count)
                 .arg(worksheet::maxProblemNumber);
         return {};
     }},
    {.head = {.name = "two-up",
              .help =
                  [] {
                      return QStringLiteral("2まいを1まいに: となりあう2まいを横にならべて、"
                                            "--paper b4 なら B4 に B5 を2まい、--paper a4 なら "
                                            "A4 に A5 を2まい印刷します。");
                  }},
     .takes = takesTwoUp,
     .read = [](const QString &, SheetRequest &request) -> QString {
         // On B4 or A4 only, the papers twice a sheet's (--paper is read above).
         if (!worksheet::twoUpSheetPaper(request.paper))
             return QStringLiteral("--two-up: 2まいを1まいに印刷できるのは --paper b4（B5 を"
                                   "2まい）か --paper a4（A5 を2まい）だけです。");
         request.twoUp = true;
         return {};
     }},
};

const OptionHead &kindOption = sheetRows[0].head;

// A row's line in --help: the kinds it is only for, then what it does.
QString description(const SheetOptionRow &row)
{
    const QString only = row.takes ? kindList(row.takes) + QStringLiteral("だけ: ") : QString();
    return only + row.head.help();
}

} // namespace

QList<QCommandLineOption> sheetOptionList()
{
    QList<QCommandLineOption> options;
    for (const SheetOptionRow &row : sheetRows)
        options << commandLineOption(row.head, description(row));
    return options;
}

void addSheetOptions(QCommandLineParser &parser) { parser.addOptions(sheetOptionList()); }

bool sheetOptionsGiven(const QCommandLineParser &parser)
{
    return std::any_of(std::begin(sheetRows), std::end(sheetRows), [&](const SheetOptionRow &row) {
        return parser.isSet(row.head.longName());
    });
}

// (Qt's own parse errors and arguments that are not options are the command
// line's, refused before any worksheet option is read.)
SheetRequestReading readSheetRequest(const QCommandLineParser &parser)
{
    SheetRequestReading reading;
    auto given = [&](const OptionHead &head) { return parser.isSet(head.longName()); };
    // The checks of the whole command line first: a value given twice, and
    // an option without the kind of sheet it is for.
    for (const SheetOptionRow &row : sheetRows)
        if (row.head.takesValue() && parser.values(row.head.longName()).size() > 1) {
            reading.error = givenTwice(row.head);
            return reading;
        }
    if (!given(kindOption))
        for (const SheetOptionRow &row : sheetRows)
            if (given(row.head)) {
                reading.error =
                    QStringLiteral("--%1 は --worksheet KIND（KIND は %2）といっしょに使います。")
                        .arg(row.head.longName(), kindList());
                return reading;
            }
    // Then each option given, row by row.
    for (const SheetOptionRow &row : sheetRows) {
        if (!given(row.head))
            continue;
        const QString name = row.head.longName();
        if (row.takes && !row.takes(worksheet::kindRow(reading.request.kind)))
            reading.error = QStringLiteral("--%1 は %2のプリントだけに使えます。")
                                .arg(name, kindList(row.takes));
        else if (*row.excludes && parser.isSet(QLatin1String(row.excludes)))
            reading.error = QStringLiteral("--%1 と --%2 はいっしょに使えません。")
                                .arg(name, QLatin1String(row.excludes));
        else if (row.readGiven)
            reading.error = row.readGiven(givenValue(parser, row.head), reading, parser);
        else
            reading.error = row.read(givenValue(parser, row.head), reading.request);
        if (!reading.error.isEmpty())
            return reading;
    }
    // An option the kind cannot go without.
    for (const SheetOptionRow &row : sheetRows)
        if (row.required && (!row.takes || row.takes(worksheet::kindRow(reading.request.kind))) &&
            !given(row.head)) {
            reading.error =
                QStringLiteral("--worksheet %1 には --%2 %3 がいります。%4")
                    .arg(QLatin1String(worksheet::kindRow(reading.request.kind).word),
                         row.head.longName(), QLatin1String(row.head.valueName), row.head.help());
            break;
        }
    return reading;
}

void checkClassListFonts(SheetRequestReading &reading)
{
    if (!reading.error.isEmpty() || !reading.classList)
        return;
    worksheet::refuseUndrawable(*reading.classList, [](char32_t c) {
        return printing::namesFontDraws(worksheet::sheetFonts(), c);
    });
    reading.error = reading.classList->error;
}

} // namespace app
