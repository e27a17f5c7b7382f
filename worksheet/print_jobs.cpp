// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/print_jobs.h"

#include "worksheet/layout.h"
#include "worksheet/page_heading.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_text.h"

#include <QString>

#include <algorithm>
#include <memory>

namespace worksheet {

namespace {

const QString timesSign = QStringLiteral("×");
const QString equalsSign = QStringLiteral("＝");
const QString divideSign = QStringLiteral("÷");
const QString remainderSign = QStringLiteral("…");

// The setting that leaves a job no room to print in: the one the last layout
// computation refused, the column count set to no column since, or the one
// that puts a problem's place out of the device's reach.
LayoutSetting roomlessSetting(const WorksheetState &state, int count)
{
    if (state.layoutRefused)
        return state.refusedSetting;
    if (state.sheetColumns <= 0)
        return LayoutSetting::Columns;
    for (int n = 1; n <= count; ++n)
        if (const LayoutSetting fault = placeFault(state, n); fault != LayoutSetting::None)
            return fault;
    return LayoutSetting::None;
}

// How many slots a job prints: sheetCount, within the table's slots 1 … size − 1.
int printedCount(const WorksheetState &state, std::size_t tableSize)
{
    const auto lastSlot = static_cast<std::int64_t>(tableSize) - 1;
    return static_cast<int>(
        std::clamp<std::int64_t>(state.sheetCount, 0, std::max<std::int64_t>(lastSlot, 0)));
}

// Sets the font name before every item, as the page font is shared by all.
void printItem(Printer &printer, const QString &font, int x, int y, const QString &text)
{
    printer.setFontName(font);
    printer.textOut(x, y, text);
}

// Prints the heading, when the sheet has one, into the document just begun;
// the page's font is left as it was.
void printHeading(const WorksheetState &state, Printer &printer, const SheetOptions &options,
                  Document document)
{
    if (options.heading)
        printSheetHeading(printer, state, *options.heading, document, options.fonts.signs);
}

// The pupil whose sheet it is, if any.
const std::optional<Pupil> &pupilOf(const SheetOptions &options)
{
    static const std::optional<Pupil> none;
    return options.heading ? options.heading->pupil : none;
}

// The name field across the top margin ("名前（" a third of the way in, "）"
// at the right edge), with the pupil's number and name between on a pupil's
// sheet. The "）" stands a numbers' height and 4 pixels in from the edge, or
// further in where its cell, a margin's half tall, would pass the edge.
void printNameField(WorksheetState &state, Printer &printer, const SheetOptions &options)
{
    const QString open = QStringLiteral("名前（");
    const QString closing = QStringLiteral("）");
    const int height = state.topMargin / 2;
    state.penX = state.pageWidth / 3;
    state.penY = state.fontHeight / 2;
    printer.setFontHeight(height);
    printItem(printer, options.fonts.signs, state.penX, state.penY, open);
    // Never left of the page, on a page narrower than the bracket is wide.
    const int close = std::max(0, std::min(state.pageWidth - 4 - state.fontHeight,
                                           state.pageWidth - widestTextWidth(closing, height)));
    if (const std::optional<Pupil> &pupil = pupilOf(options)) {
        // On the label's baseline, or higher and smaller where the first
        // line's boxes, 15 pixels above it, would reach the name (on a coarse
        // page, whose margin is only a few pixels more).
        const int bottom = std::min(state.penY + height, state.topMargin - 15);
        printPupilName(printer, options.fonts.signs, state.penX + widestTextWidth(open, height),
                       close, state.penY, bottom - state.penY, *pupil);
        printer.setFontHeight(height);
    }
    state.penX = close;
    state.penY = state.fontHeight / 2;
    printItem(printer, options.fonts.signs, state.penX, state.penY, closing);
}

// Begins the worksheet document: the heading, the numbers' height and, when
// asked, the name field across the top margin ("名前（" a third of the way
// in, "）" at the right edge).
bool openWorksheet(WorksheetState &state, Printer &printer, const SheetOptions &options)
{
    if (!printer.beginDoc(worksheet::Document::Worksheet))
        return false;
    printHeading(state, printer, options, Document::Worksheet);
    applyNumbersHeight(printer, state.fontHeight);
    if (options.nameField || pupilOf(options))
        printNameField(state, printer, options);
    applyNumbersHeight(printer, state.fontHeight);
    return true;
}

// Begins the answer sheet with its heading and, on a pupil's sheet, the
// name field with the pupil's name; it keeps the font the worksheet ended
// with.
bool openAnswerDocument(const WorksheetState &state, Printer &printer, const SheetOptions &options)
{
    if (!printer.beginDoc(worksheet::Document::Answers))
        return false;
    printHeading(state, printer, options, Document::Answers);
    if (pupilOf(options)) {
        const Printer::FontState font = printer.fontState();
        WorksheetState place = state;
        printNameField(place, printer, options);
        printer.setFontState(font);
    }
    return true;
}

// The problem's multiplication items; the factor positions are where each
// factor is, or would be, printed.
struct FactorPositions {
    int first = 0;
    int second = 0;
};

FactorPositions printMultiplication(WorksheetState &state, Printer &printer,
                                    const SheetFonts &fonts, const problems::Problem &problem,
                                    int n, bool showFirst, bool showSecond)
{
    const int a = state.charAdvance;
    const CellOrigin origin = cellOrigin(state, n);
    state.penX = origin.x + state.fontHeight / 3;
    state.penY = origin.y;
    FactorPositions at;

    printer.setFontName(fonts.numbers);
    if (showFirst)
        printer.textOut(state.penX, state.penY, QString::number(problem.first));
    at.first = state.penX;
    state.penX += a;
    printItem(printer, fonts.signs, state.penX, state.penY, timesSign);
    state.penX += a;
    printer.setFontName(fonts.numbers);
    if (showSecond)
        printer.textOut(state.penX, state.penY, QString::number(problem.second));
    at.second = state.penX;
    state.penX += a;
    printItem(printer, fonts.signs, state.penX, state.penY, equalsSign);
    state.penX += a;
    printItem(printer, fonts.numbers, state.penX, state.penY, QString::number(problem.product));
    return at;
}

// Dividend, "÷", divisor and "＝" of a division problem, the dividend of one
// digit moved right by half an advance so the signs line up; leaves penX on
// "＝".
void printDivisionStart(WorksheetState &state, Printer &printer, const SheetFonts &fonts,
                        const problems::Problem &problem, int n)
{
    const int a = state.charAdvance;
    const int h = a / 2;
    const CellOrigin origin = cellOrigin(state, n);
    state.penX = origin.x;
    state.penY = origin.y;

    printer.setFontName(fonts.numbers);
    if (problem.product < 10)
        state.penX += h;
    printer.textOut(state.penX, state.penY, QString::number(problem.product));
    state.penX += a;
    if (problem.product > 9)
        state.penX += h;
    printItem(printer, fonts.signs, state.penX, state.penY, divideSign);
    state.penX += a;
    printItem(printer, fonts.numbers, state.penX, state.penY, QString::number(problem.first));
    state.penX += a;
    printItem(printer, fonts.signs, state.penX, state.penY, equalsSign);
}

} // namespace

bool showsRemainder(const problems::Problem &problem)
{
    // A divisor of −1 never leaves a remainder; testing it would overflow for
    // the smallest dividend.
    if (problem.first == 0 || problem.first == -1)
        return false;
    return problem.product % problem.first != 0;
}

LayoutSetting printMultiplicationSheet(WorksheetState &state, std::span<problems::Problem> table,
                                       Printer &printer, problems::RandomSource &random,
                                       const SheetOptions &options)
{
    const int count = printedCount(state, table.size());
    if (const LayoutSetting fault = roomlessSetting(state, count); fault != LayoutSetting::None)
        return fault;
    if (!openWorksheet(state, printer, options))
        return LayoutSetting::None;
    for (int n = 1; n <= count; ++n) {
        problems::Problem &problem = table[static_cast<std::size_t>(n)];
        // r = 0.5 leaves the first factor out.
        const int blank = random.unit() > 0.5 ? 1 : 0;
        const FactorPositions at =
            printMultiplication(state, printer, options.fonts, problem, n, blank == 1, blank == 0);
        // The box reaches 20 pixels left of the factor, not past the page's
        // edge (at a coarse resolution the first column's factor is nearer).
        const int bx = blank == 0 ? at.first : at.second;
        printer.rectangle(std::max(0, bx - 20), state.penY - 15, bx + state.fontHeight + 10,
                          state.penY + state.fontHeight + 15);
        problem.extra = blank;
    }
    printer.endDoc();

    if (!options.answerSheet || !openAnswerDocument(state, printer, options))
        return LayoutSetting::None;
    for (int n = 1; n <= count; ++n) {
        const problems::Problem &problem = table[static_cast<std::size_t>(n)];
        const FactorPositions at =
            printMultiplication(state, printer, options.fonts, problem, n, true, true);
        // The frame lies 5 pixels inside the worksheet's box, on its left
        // too where the box stops at the page's edge.
        state.penX = problem.extra == 1 ? at.second : at.first;
        const int left = std::max(0, state.penX - 20) + 5;
        const int right = state.penX + state.fontHeight + 5;
        const int top = state.penY - 10;
        const int bottom = state.penY + state.fontHeight + 10;
        printer.moveTo(left, top);
        printer.lineTo(right, top);
        printer.lineTo(right, bottom);
        printer.lineTo(left, bottom);
        printer.lineTo(left, top);
    }
    printer.endDoc();
    return LayoutSetting::None;
}

namespace {

// While a job prints, the numbers no taller than the room below the last
// problem's line: more problems than the grid's places (わり算（あまりなし）,
// 90 on 22 lines of 4) put a last line in the bottom margin, which on some
// pages (Letter) holds less than a number's height.
class NumbersFitPage {
public:
    NumbersFitPage(WorksheetState &state, int count) : state_(state), height_(state.fontHeight)
    {
        if (count < 1)
            return;
        const int room = state.pageHeight - cellOrigin(state, count).y;
        if (room > 0 && room < state.fontHeight)
            state.fontHeight = room;
    }
    ~NumbersFitPage() { state_.fontHeight = height_; }
    NumbersFitPage(const NumbersFitPage &) = delete;
    NumbersFitPage &operator=(const NumbersFitPage &) = delete;

private:
    WorksheetState &state_;
    int height_;
};

} // namespace

LayoutSetting printDivisionSheet(WorksheetState &state, std::span<const problems::Problem> table,
                                 Printer &printer, const SheetOptions &options)
{
    const int count = printedCount(state, table.size());
    if (const LayoutSetting fault = roomlessSetting(state, count); fault != LayoutSetting::None)
        return fault;
    const NumbersFitPage fitted(state, count);
    const int a = state.charAdvance;
    if (!openWorksheet(state, printer, options))
        return LayoutSetting::None;
    for (int n = 1; n <= count; ++n) {
        const problems::Problem &problem = table[static_cast<std::size_t>(n)];
        printDivisionStart(state, printer, options.fonts, problem, n);
        // Room for the quotient, then "…" and room for the remainder.
        state.penX += 2 * a;
        if (showsRemainder(problem))
            printer.textOut(state.penX, state.penY, remainderSign);
    }
    printer.endDoc();

    if (!options.answerSheet || !openAnswerDocument(state, printer, options))
        return LayoutSetting::None;
    const SheetFonts &fonts = options.fonts;
    for (int n = 1; n <= count; ++n) {
        const problems::Problem &problem = table[static_cast<std::size_t>(n)];
        const bool remainder = showsRemainder(problem);
        printDivisionStart(state, printer, options.fonts, problem, n);
        state.penX += a;
        printItem(printer, fonts.numbers, state.penX, state.penY, QString::number(problem.second));
        state.penX += a;
        printer.setFontName(fonts.signs);
        if (remainder)
            printer.textOut(state.penX, state.penY, remainderSign);
        state.penX += a;
        printer.setFontName(fonts.numbers);
        if (remainder)
            printer.textOut(state.penX, state.penY, QString::number(problem.extra));
    }
    printer.endDoc();
    return LayoutSetting::None;
}

namespace {

int tickedCount(const problems::TickedRows &rows)
{
    return static_cast<int>(std::count(rows.begin() + 1, rows.end(), true));
}

} // namespace

Refusal printGridSheet(const SheetOrder &order, const GridRecipe &recipe)
{
    SheetOptions options = order.options;
    if (order.request.seed) {
        options.heading = SheetHeading{order.title, *order.request.seed};
        options.heading->pupil = sheetPupil(order.request);
    }

    auto tables = std::make_unique<problems::ProblemTables>();
    WorksheetState state;
    // Nine facts a row: exactly the set the generator builds.
    state.sheetCount = recipe.count > 0 ? recipe.count : 9 * tickedCount(order.rows);
    if (options.heading)
        options.heading->problems = state.sheetCount;
    recipe.fill(*tables, order.rows, order.random);
    state.sheetRows = recipe.grid.rows;
    state.sheetColumns = recipe.grid.columns;
    state.verticalChars = 1;
    state.horizontalChars = recipe.grid.horizontalChars;
    if (const LayoutSetting fault =
            computeLayout(state, order.printer.pageWidth(), order.printer.pageHeight());
        fault != LayoutSetting::None)
        return Refusal::noRoom(fault);

    switch (recipe.job) {
    case GridJob::Multiplication:
        return Refusal::noRoom(
            printMultiplicationSheet(state, tables->WorkSet, order.printer, order.random, options));
    case GridJob::Division:
        return Refusal::noRoom(printDivisionSheet(state, tables->WorkSet, order.printer, options));
    case GridJob::HardDivision:
        return Refusal::noRoom(printDivisionSheet(state, tables->HardSet, order.printer, options));
    }
    return {};
}

} // namespace worksheet
