// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_options.h"

#include "worksheet/sheet_kinds.h"
#include "worksheet/typed_numbers.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>

namespace app {

using worksheet::Destination;
using worksheet::Paper;
using worksheet::SheetKind;
using worksheet::SheetRequest;

namespace {

const QString worksheetOption = QStringLiteral("worksheet");
const QString rowsOption = QStringLiteral("rows");
const QString answersOption = QStringLiteral("answers");
const QString noAnswersOption = QStringLiteral("no-answers");
const QString nameOption = QStringLiteral("name");
const QString noNameOption = QStringLiteral("no-name");
const QString pdfOption = QStringLiteral("pdf");
const QString printerOption = QStringLiteral("printer");
const QString seedOption = QStringLiteral("seed");
const QString paperOption = QStringLiteral("paper");
const QString zeroOption = QStringLiteral("zero");
const QString orderOption = QStringLiteral("order");
const QString readingsOption = QStringLiteral("readings");
const QString cellsOption = QStringLiteral("cells");
const QString countOption = QStringLiteral("count");
const QString targetOption = QStringLiteral("target");

const QStringList allOptions{worksheetOption, rowsOption,   answersOption, noAnswersOption,
                             nameOption,      noNameOption, pdfOption,     printerOption,
                             seedOption,      paperOption,  zeroOption,    orderOption,
                             readingsOption,  cellsOption,  countOption,   targetOption};
const QStringList valueOptions{worksheetOption, rowsOption,  pdfOption,   printerOption,
                               seedOption,      paperOption, orderOption, cellsOption,
                               countOption,     targetOption};

// The orders of a products sheet, by their word on the command line.
struct OrderWord {
    const char *word;
    const char *name;
    worksheet::FactOrder order;
};
constexpr OrderWord orderWords[] = {
    {"up", "上がり", worksheet::FactOrder::Up},
    {"down", "下がり", worksheet::FactOrder::Down},
    {"mixed", "ばら", worksheet::FactOrder::Mixed},
};

// "up（上がり）、down（下がり）、mixed（ばら）".
QString orderList()
{
    QStringList orders;
    for (const OrderWord &order : orderWords)
        orders << QStringLiteral("%1（%2）")
                      .arg(QLatin1String(order.word), QString::fromUtf8(order.name));
    return orders.join(QStringLiteral("、"));
}

// How rows are written, for kinds whose rows begin at lowest.
QString rowsHint(int lowest)
{
    return QStringLiteral("%1〜9のだんを --rows 2,3,7 のように書いてください。").arg(lowest);
}

QString kindList() { return worksheet::kindWords().join(QStringLiteral("、")); }

// "multiplication（かけ算）、division（わり算・あまりあり）…": each kind's word
// with what it is.
QString kindHelpList()
{
    QStringList kinds;
    for (const worksheet::KindRow &row : worksheet::kindRows())
        kinds
            << QStringLiteral("%1（%2）").arg(QLatin1String(row.word), QString::fromUtf8(row.help));
    return kinds.join(QStringLiteral("、"));
}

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

// The words of the kinds whose row has takes set: for takesRows
// "multiplication（かけ算）、…", for takesFactChoices "products（九九・答えを書く）".
QString kindList(bool worksheet::KindRow::*takes)
{
    QStringList kinds;
    for (const worksheet::KindRow &row : worksheet::kindRows())
        if (row.*takes)
            kinds << QStringLiteral("%1（%2）")
                         .arg(QLatin1String(row.word), QString::fromUtf8(row.help));
    return kinds.join(QStringLiteral("、"));
}

// The words of the kinds whose row has has unset: "cards（九九カード）、…".
QString kindListWithout(bool worksheet::KindRow::*has)
{
    QStringList kinds;
    for (const worksheet::KindRow &row : worksheet::kindRows())
        if (!(row.*has))
            kinds << QStringLiteral("%1（%2）")
                         .arg(QLatin1String(row.word), QString::fromUtf8(row.help));
    return kinds.join(QStringLiteral("、"));
}

// The kinds that take row 0 by --zero: with the other fact choices or alone.
QString zeroKindList()
{
    QStringList kinds;
    for (const worksheet::KindRow &row : worksheet::kindRows())
        if (row.takesFactChoices || row.takesZero)
            kinds << QStringLiteral("%1（%2）")
                         .arg(QLatin1String(row.word), QString::fromUtf8(row.help));
    return kinds.join(QStringLiteral("、"));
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

// One of a pair of switches, or the preset when neither is given.
bool readSwitch(const QCommandLineParser &parser, const QString &on, const QString &off,
                bool preset, QString &error)
{
    if (parser.isSet(on) && parser.isSet(off)) {
        error = QStringLiteral("--%1 と --%2 はいっしょに使えません。").arg(on, off);
        return preset;
    }
    if (parser.isSet(on))
        return true;
    if (parser.isSet(off))
        return false;
    return preset;
}

} // namespace

void addSheetOptions(QCommandLineParser &parser) { parser.addOptions(sheetOptionList()); }

QList<QCommandLineOption> sheetOptionList()
{
    return {
        {worksheetOption,
         QStringLiteral("ウィンドウをひらかずに、プリントを印刷して終了します。KIND は "
                        "%1のどれかです。ほかの指定がなければ、印刷のダイアログでプリンタを"
                        "えらびます。")
             .arg(kindHelpList()),
         QStringLiteral("KIND")},
        {rowsOption,
         QStringLiteral("%1だけ: 問題にするだん（%2。指定がなければすべてのだん）。")
             .arg(kindList(&worksheet::KindRow::takesRows), rowRangeList()),
         QStringLiteral("2,3,7")},
        {zeroOption, QStringLiteral("%1だけ: 0のだんも入れます。").arg(zeroKindList())},
        {orderOption,
         QStringLiteral("%1だけ: 問題のならべかた。ORDER は %2のどれかです（指定がなければ "
                        "up）。")
             .arg(kindList(&worksheet::KindRow::takesFactChoices), orderList()),
         QStringLiteral("ORDER")},
        {readingsOption,
         QStringLiteral("%1だけ: 1〜9のだんの問題の下に九九のよみかたをひらがなで印刷します。")
             .arg(kindList(&worksheet::KindRow::takesFactChoices))},
        {cellsOption,
         QStringLiteral("hyakumasu（百ます計算）だけ: 100 は 0〜9 の 10×10 ます（指定がなければ"
                        "こちら）、81 は 1〜9 の 9×9 ます。--rows で 0〜9 のだんをえらべます。"),
         QStringLiteral("100|81")},
        {targetOption,
         QStringLiteral("%1だけ: めあてのタイム（%2〜%3 びょう）を印刷します。")
             .arg(kindList(&worksheet::KindRow::takesTarget))
             .arg(worksheet::minTargetSeconds)
             .arg(worksheet::maxTargetSeconds),
         QStringLiteral("SECONDS")},
        {answersOption, QStringLiteral("答えのプリントも印刷します（%1にはありません）。")
                            .arg(kindListWithout(&worksheet::KindRow::hasAnswerSheet))},
        {noAnswersOption, QStringLiteral("答えのプリントは印刷しません（指定がなければこちら）。")},
        {nameOption,
         QStringLiteral("名前欄を印刷します（指定がなければこちら）。%1には名前欄がありません。")
             .arg(kindListWithout(&worksheet::KindRow::hasNameField))},
        {noNameOption, QStringLiteral("名前欄を印刷しません。")},
        {pdfOption,
         QStringLiteral("印刷するかわりに、プリントを FILE に、答えを FILE の拡張子の前に"
                        "「-答え」をつけたファイルに PDF で保存します。"),
         QStringLiteral("FILE")},
        {printerOption, QStringLiteral("ダイアログを出さずにプリンタ QUEUE に印刷します。"),
         QStringLiteral("QUEUE")},
        {paperOption,
         QStringLiteral("用紙: %1 のどれか（指定がなければプリンタの用紙、PDF ではシステムの"
                        "用紙）。")
             .arg(paperHelpList()),
         QStringLiteral("PAPER")},
        {seedOption,
         QStringLiteral("問題を番号 N からえらびます。同じ N で、同じプリントをもう一度"
                        "印刷できます。"),
         QStringLiteral("N")},
        {countOption,
         QStringLiteral("問題のちがうプリントを N まい（1〜%1）、番号順に1つの PDF（答えも"
                        "1つの PDF）か1つの印刷にします。番号は --seed の番号（指定がなければ"
                        "新しい番号）から1ずつふえます（指定がなければ 1 まい）。")
             .arg(worksheet::maxSetCount),
         QStringLiteral("N")},
    };
}

bool sheetOptionsGiven(const QCommandLineParser &parser)
{
    for (const QString &option : allOptions)
        if (parser.isSet(option))
            return true;
    return false;
}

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

// The steps of reading a request, in order. Each reads its options into
// request and returns why they cannot be printed, or nothing.

// A value option given twice, and a worksheet option without --worksheet.
// (Qt's own parse errors and arguments that are not options are the command
// line's, refused before any worksheet option is read.)
QString readUsage(const QCommandLineParser &parser, SheetRequest &)
{
    for (const QString &option : valueOptions)
        if (parser.values(option).size() > 1)
            return QStringLiteral("--%1 が2回以上あります。").arg(option);
    if (!parser.isSet(worksheetOption)) {
        for (const QString &option : allOptions)
            if (parser.isSet(option))
                return QStringLiteral(
                           "--%1 は --worksheet KIND（KIND は %2）といっしょに使います。")
                    .arg(option, kindList());
    }
    return {};
}

QString readKind(const QCommandLineParser &parser, SheetRequest &request)
{
    const QString name = parser.value(worksheetOption);
    const std::optional<SheetKind> kind = worksheet::kindFromWord(name);
    if (!kind)
        return QStringLiteral("プリント「%1」はありません。%2 のどれかをえらんでください。")
            .arg(name, kindList());
    request.kind = *kind;
    return {};
}

// 百ます計算's form: --cells 100 or 81.
QString readCells(const QCommandLineParser &parser, SheetRequest &request)
{
    if (!parser.isSet(cellsOption))
        return {};
    if (request.kind != SheetKind::Hyakumasu)
        return QStringLiteral("--cells は hyakumasu（百ます計算）のプリントだけに使えます。");
    const QString cells = parser.value(cellsOption).trimmed();
    if (cells == QLatin1String("81"))
        request.eightyOneCells = true;
    else if (cells != QLatin1String("100"))
        return QStringLiteral("--cells: 「%1」はえらべません。100 か 81 にしてください。")
            .arg(parser.value(cellsOption));
    return {};
}

QString readRows(const QCommandLineParser &parser, SheetRequest &request)
{
    if (!parser.isSet(rowsOption))
        return {};
    if (!worksheet::kindRow(request.kind).takesRows)
        return QStringLiteral("--rows は %1のプリントだけに使えます。")
            .arg(kindList(&worksheet::KindRow::takesRows));
    const worksheet::KindRow &kind = worksheet::kindRow(request.kind);
    // A kind with fact choices takes row 0 too, but by --zero.
    const RowsReading rows =
        parseRows(parser.value(rowsOption), kind.takesFactChoices ? 0 : kind.lowestRow);
    if (!rows.error.isEmpty())
        return rows.error;
    if (rows.rows[0] && kind.takesFactChoices)
        return QStringLiteral("--rows: 0のだんは --zero でえらびます。") + rowsHint(1);
    if (rows.rows[0] && worksheet::lowestRow(request) > 0)
        return QStringLiteral("--rows: 81ます（--cells 81）に0のだんはありません。") + rowsHint(1);
    request.rows = rows.rows;
    return {};
}

// Row 0, the order and the readings, of a kind that takes them.
QString readFactChoices(const QCommandLineParser &parser, SheetRequest &request)
{
    const worksheet::KindRow &kind = worksheet::kindRow(request.kind);
    if (!kind.takesFactChoices && kind.takesZero) {
        request.withZero = parser.isSet(zeroOption);
        for (const QString &option : {orderOption, readingsOption})
            if (parser.isSet(option))
                return QStringLiteral("--%1 は %2のプリントだけに使えます。")
                    .arg(option, kindList(&worksheet::KindRow::takesFactChoices));
        return {};
    }
    if (!kind.takesFactChoices) {
        if (parser.isSet(zeroOption))
            return QStringLiteral("--zero は %1のプリントだけに使えます。").arg(zeroKindList());
        for (const QString &option : {orderOption, readingsOption})
            if (parser.isSet(option))
                return QStringLiteral("--%1 は %2のプリントだけに使えます。")
                    .arg(option, kindList(&worksheet::KindRow::takesFactChoices));
        return {};
    }
    request.withZero = parser.isSet(zeroOption);
    request.readings = parser.isSet(readingsOption);
    if (!parser.isSet(orderOption))
        return {};
    const QString word = parser.value(orderOption);
    for (const OrderWord &order : orderWords)
        if (word == QLatin1String(order.word)) {
            request.order = order.order;
            return {};
        }
    return QStringLiteral("--order: ならべかた「%1」はありません。%2 のどれかをえらんでください。")
        .arg(word, orderList());
}

QString readSwitches(const QCommandLineParser &parser, SheetRequest &request)
{
    const worksheet::KindRow &kind = worksheet::kindRow(request.kind);
    if (!kind.hasAnswerSheet && (parser.isSet(answersOption) || parser.isSet(noAnswersOption))) {
        if (request.kind == SheetKind::Cards)
            return QStringLiteral("--answers: 九九カードは、うらが答えです（答えのプリントは"
                                  "ありません）。");
        return QStringLiteral("--%1 は %2のプリントだけに使えます。")
            .arg(parser.isSet(answersOption) ? answersOption : noAnswersOption,
                 kindList(&worksheet::KindRow::hasAnswerSheet));
    }
    if (!kind.hasNameField && (parser.isSet(nameOption) || parser.isSet(noNameOption)))
        return QStringLiteral("--%1 は %2のプリントだけに使えます。")
            .arg(parser.isSet(nameOption) ? nameOption : noNameOption,
                 kindList(&worksheet::KindRow::hasNameField));
    QString error;
    request.answerSheet =
        readSwitch(parser, answersOption, noAnswersOption, request.answerSheet, error);
    if (error.isEmpty())
        request.nameField = readSwitch(parser, nameOption, noNameOption, request.nameField, error);
    return error;
}

// Why the value of --pdf or --printer cannot name a file or a queue, or
// nothing.
QString destinationProblem(const QString &option, const QString &value)
{
    if (value.startsWith(QLatin1Char('-'))) {
        if (option == pdfOption)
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

QString readDestination(const QCommandLineParser &parser, SheetRequest &request)
{
    if (parser.isSet(pdfOption) && parser.isSet(printerOption))
        return QStringLiteral("--pdf と --printer はいっしょに使えません。");
    if (parser.isSet(pdfOption)) {
        request.destination = Destination::PdfFile;
        request.target = parser.value(pdfOption);
        if (request.target.isEmpty())
            return QStringLiteral("--pdf には保存するファイルの名前が要ります。");
        return destinationProblem(pdfOption, request.target);
    } else if (parser.isSet(printerOption)) {
        request.destination = Destination::Queue;
        request.target = parser.value(printerOption);
        if (request.target.isEmpty())
            return QStringLiteral("--printer にはプリンタの名前が要ります。");
        return destinationProblem(printerOption, request.target);
    }
    return {};
}

QString readPaper(const QCommandLineParser &parser, SheetRequest &request)
{
    if (!parser.isSet(paperOption))
        return {};
    const std::optional<Paper> paper =
        worksheet::paperFromWord(worksheet::plainTyping(parser.value(paperOption)).trimmed());
    if (!paper)
        return QStringLiteral("--paper: 用紙「%1」はありません。%2 のどれかをえらんでください。")
            .arg(parser.value(paperOption), worksheet::paperWords().join(QStringLiteral("、")));
    request.paper = *paper;
    return {};
}

QString readSeed(const QCommandLineParser &parser, SheetRequest &request)
{
    if (!parser.isSet(seedOption))
        return {};
    const QString text = parser.value(seedOption);
    const std::optional<std::uint32_t> seed = worksheet::typedProblemNumber(text);
    if (!seed)
        return QStringLiteral("--seed: 「%1」は 0〜4294967295 の整数ではありません。").arg(text);
    request.seed = *seed;
    return {};
}

// --count: how many sheets of a class set, 1 to maxSetCount, as plain or
// full-width digits; with --seed, the last number must still be one.
QString readCount(const QCommandLineParser &parser, SheetRequest &request)
{
    if (!parser.isSet(countOption))
        return {};
    const QString text = parser.value(countOption);
    const QString digits = worksheet::plainTyping(text).trimmed();
    bool number = !digits.isEmpty() &&
                  std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    const int count = number ? digits.toInt(&number) : 0;
    if (!number || count < 1 || count > worksheet::maxSetCount)
        return QStringLiteral("--count: 「%1」は 1〜%2 のまい数ではありません。")
            .arg(text)
            .arg(worksheet::maxSetCount);
    request.count = count;
    if (worksheet::requestRefusal(request).cause == worksheet::Refusal::Cause::PastLastNumber)
        return QStringLiteral("--count: 問題番号 %1 から %2 まいでは、最後の番号が %3 を"
                              "こえます。--seed を小さくするか、--count をへらしてください。")
            .arg(*request.seed)
            .arg(count)
            .arg(worksheet::maxProblemNumber);
    return {};
}

// --target: the seconds to beat, minTargetSeconds to maxTargetSeconds, as
// plain or full-width digits, for a kind that prints a target time.
QString readTarget(const QCommandLineParser &parser, SheetRequest &request)
{
    if (!parser.isSet(targetOption))
        return {};
    if (!worksheet::kindRow(request.kind).takesTarget)
        return QStringLiteral("--target は %1のプリントだけに使えます。")
            .arg(kindList(&worksheet::KindRow::takesTarget));
    const QString text = parser.value(targetOption);
    const QString digits = worksheet::plainTyping(text).trimmed();
    bool number = !digits.isEmpty() && digits.size() <= 3 &&
                  std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    const int seconds = number ? digits.toInt(&number) : 0;
    if (!number || seconds < worksheet::minTargetSeconds || seconds > worksheet::maxTargetSeconds)
        return QStringLiteral("--target: 「%1」は %2〜%3 のびょう数ではありません。")
            .arg(text)
            .arg(worksheet::minTargetSeconds)
            .arg(worksheet::maxTargetSeconds);
    request.targetSeconds = seconds;
    return {};
}

} // namespace

SheetRequestReading readSheetRequest(const QCommandLineParser &parser)
{
    using Step = QString (*)(const QCommandLineParser &, SheetRequest &);
    SheetRequestReading reading;
    for (Step step : {readUsage, readKind, readCells, readRows, readFactChoices, readSwitches,
                      readDestination, readPaper, readSeed, readCount, readTarget}) {
        reading.error = step(parser, reading.request);
        if (!reading.error.isEmpty())
            break;
    }
    return reading;
}

} // namespace app
