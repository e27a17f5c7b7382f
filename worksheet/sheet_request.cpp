#include "worksheet/sheet_request.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>

namespace worksheet {

namespace {

struct KindEntry {
    SheetKind kind;
    const char *name;
    const char *title;
};

constexpr std::array<KindEntry, 4> kinds{{
    {SheetKind::Multiplication, "multiplication", "かけ算プリント"},
    {SheetKind::Division, "division", "わり算プリント（あまりあり）"},
    {SheetKind::ExactDivision, "exact-division", "わり算プリント（あまりなし）"},
    {SheetKind::Hard, "hard", "むずかしいわり算プリント"},
}};

const QString worksheetOption = QStringLiteral("worksheet");
const QString rowsOption = QStringLiteral("rows");
const QString answersOption = QStringLiteral("answers");
const QString noAnswersOption = QStringLiteral("no-answers");
const QString nameOption = QStringLiteral("name");
const QString noNameOption = QStringLiteral("no-name");
const QString pdfOption = QStringLiteral("pdf");
const QString printerOption = QStringLiteral("printer");
const QString seedOption = QStringLiteral("seed");

const QStringList allOptions{worksheetOption, rowsOption,    answersOption,
                             noAnswersOption, nameOption,    noNameOption,
                             pdfOption,       printerOption, seedOption};
const QStringList valueOptions{worksheetOption, rowsOption, pdfOption, printerOption, seedOption};

const QString rowsHint = QStringLiteral("give rows 1 to 9, such as --rows 2,3,7");

QString kindList() { return QStringLiteral("multiplication, division, exact-division or hard"); }

// One of a pair of switches, or the preset when neither is given.
bool readSwitch(const QCommandLineParser &parser, const QString &on, const QString &off,
                bool preset, QString &error)
{
    if (parser.isSet(on) && parser.isSet(off)) {
        error = QStringLiteral("--%1 and --%2 cannot be given together").arg(on, off);
        return preset;
    }
    if (parser.isSet(on))
        return true;
    if (parser.isSet(off))
        return false;
    return preset;
}

} // namespace

QString kindName(SheetKind kind)
{
    for (const KindEntry &entry : kinds)
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    return {};
}

QString kindTitle(SheetKind kind)
{
    for (const KindEntry &entry : kinds)
        if (entry.kind == kind)
            return QString::fromUtf8(entry.title);
    return {};
}

std::optional<SheetKind> kindFromName(const QString &name)
{
    for (const KindEntry &entry : kinds)
        if (name == QLatin1String(entry.name))
            return entry.kind;
    return std::nullopt;
}

void addSheetOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {worksheetOption,
         QStringLiteral("Print one worksheet and exit, without opening the window: %1.")
             .arg(kindList()),
         QStringLiteral("KIND")},
        {rowsOption,
         QStringLiteral("Multiplication only: the rows 1 to 9 whose facts fill the sheet "
                        "(default: all nine)."),
         QStringLiteral("2,3,7")},
        {answersOption, QStringLiteral("Print the answer sheet too.")},
        {noAnswersOption, QStringLiteral("Print no answer sheet (the default).")},
        {nameOption, QStringLiteral("Print the name field (the default).")},
        {noNameOption, QStringLiteral("Print no name field.")},
        {pdfOption,
         QStringLiteral("Write the worksheet to FILE and the answer sheet to FILE with "
                        "\"-答え\" before the extension, instead of printing."),
         QStringLiteral("FILE")},
        {printerOption, QStringLiteral("Print on QUEUE without asking."), QStringLiteral("QUEUE")},
        {seedOption,
         QStringLiteral("Choose the problems from seed N, so that the same N prints the same "
                        "sheet again."),
         QStringLiteral("N")},
    });
}

bool sheetOptionsGiven(const QCommandLineParser &parser)
{
    for (const QString &option : allOptions)
        if (parser.isSet(option))
            return true;
    return false;
}

RowsReading parseRows(const QString &list)
{
    RowsReading reading;
    if (list.trimmed().isEmpty()) {
        reading.error = QStringLiteral("--rows: the row list is empty; ") + rowsHint;
        return reading;
    }
    for (const QString &piece : list.split(QLatin1Char(','))) {
        const QString item = piece.trimmed();
        bool number = false;
        const int row = item.toInt(&number);
        if (item.isEmpty()) {
            reading.error =
                QStringLiteral("--rows: \"%1\" has a row missing between commas; ").arg(list) +
                rowsHint;
        } else if (!number) {
            reading.error = QStringLiteral("--rows: \"%1\" is not a row; ").arg(item) + rowsHint;
        } else if (row == 0) {
            reading.error = QStringLiteral("--rows: row 0 cannot be printed, as 0 × □ = 0 has no "
                                           "single missing factor; ") +
                            rowsHint;
        } else if (row < 0 || row > 9) {
            reading.error = QStringLiteral("--rows: there is no row %1; ").arg(item) + rowsHint;
        } else {
            reading.rows[static_cast<std::size_t>(row)] = true;
            continue;
        }
        reading.rows = {};
        return reading;
    }
    return reading;
}

SheetRequestReading readSheetRequest(const QCommandLineParser &parser)
{
    SheetRequestReading reading;
    SheetRequest &request = reading.request;
    QString &error = reading.error;
    auto fail = [&reading](const QString &message) {
        reading.error = message;
        return reading;
    };

    if (!parser.errorText().isEmpty())
        return fail(parser.errorText());
    for (const QString &option : valueOptions)
        if (parser.values(option).size() > 1)
            return fail(QStringLiteral("--%1 is given more than once").arg(option));
    if (!parser.isSet(worksheetOption)) {
        for (const QString &option : allOptions)
            if (parser.isSet(option))
                return fail(
                    QStringLiteral("--%1 needs --worksheet KIND (%2)").arg(option, kindList()));
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\"")
                        .arg(parser.positionalArguments().constFirst()));

    const QString name = parser.value(worksheetOption);
    const std::optional<SheetKind> kind = kindFromName(name);
    if (!kind)
        return fail(
            QStringLiteral("there is no worksheet \"%1\"; choose %2").arg(name, kindList()));
    request.kind = *kind;

    if (parser.isSet(rowsOption)) {
        if (request.kind != SheetKind::Multiplication)
            return fail(QStringLiteral("--rows is for the multiplication worksheet only"));
        const RowsReading rows = parseRows(parser.value(rowsOption));
        if (!rows.error.isEmpty())
            return fail(rows.error);
        request.rows = rows.rows;
    }

    request.answerSheet =
        readSwitch(parser, answersOption, noAnswersOption, request.answerSheet, error);
    if (!error.isEmpty())
        return reading;
    request.nameField = readSwitch(parser, nameOption, noNameOption, request.nameField, error);
    if (!error.isEmpty())
        return reading;

    if (parser.isSet(pdfOption) && parser.isSet(printerOption))
        return fail(QStringLiteral("--pdf and --printer cannot be given together"));
    if (parser.isSet(pdfOption)) {
        request.destination = Destination::PdfFile;
        request.target = parser.value(pdfOption);
        if (request.target.isEmpty())
            return fail(QStringLiteral("--pdf needs the name of the file to write"));
    } else if (parser.isSet(printerOption)) {
        request.destination = Destination::Queue;
        request.target = parser.value(printerOption);
        if (request.target.isEmpty())
            return fail(QStringLiteral("--printer needs the name of a print queue"));
    }

    if (parser.isSet(seedOption)) {
        const QString text = parser.value(seedOption);
        bool number = false;
        const uint seed = text.trimmed().toUInt(&number);
        if (!number)
            return fail(QStringLiteral("--seed: \"%1\" is not a whole number from 0 to 4294967295")
                            .arg(text));
        request.seed = static_cast<std::uint32_t>(seed);
    }
    return reading;
}

} // namespace worksheet
