// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/cards_sheet.h"

#include "worksheet/fact_readings.h"
#include "worksheet/page_drawing.h"
#include "worksheet/products_sheet.h"
#include "worksheet/sheet_text.h"

#include <algorithm>

namespace worksheet {

namespace {

// A digit's ink is about 0.7 of its cell height in the gothic the print
// system puts in for the digits' typeface; 22 mm cells give digits of about
// 15.5 mm.
constexpr double digitCellMm = 22;
// A digit's advance, as a share of its cell height, to place the parts of a
// fact about the middle of its card.
constexpr double digitAdvance = 0.55;
// The sign between the factors, as a share of the digits' cell height.
constexpr double signShare = 0.7;

// The widest a front can be: two digits and the sign, a tenth of the digits'
// height apart, and a margin of 3 mm each side.
int smallestCardWidth(int digitHeight, const PageFrame &frame)
{
    const int sign = digitHeight * 7 / 10;
    return 2 * widestTextWidth(QStringLiteral("8"), digitHeight) + sign + digitHeight / 5 +
           frame.mm(6);
}

QString readingOf(const problems::Problem &fact) { return factReading(fact.first, fact.second); }

// 「おもて 1/4」 or 「うら 1/4」: which side of which sheet.
QString sideNote(bool front, int sheet, int sheets)
{
    return QStringLiteral("%1 %2/%3")
        .arg(front ? QStringLiteral("おもて") : QStringLiteral("うら"))
        .arg(sheet)
        .arg(sheets);
}

struct Placed {
    int left;
    int top;
};

// The card of slot i of a page: its row from the top, its column from the
// left on the front, mirrored on the back.
Placed placeOf(const CardGrid &grid, int pageWidth, int slot, bool front)
{
    const int column = slot % grid.columns;
    const int row = slot / grid.columns;
    return {front ? grid.frontLeft(column) : grid.backLeft(pageWidth, column),
            grid.top + row * grid.cardHeight};
}

void printFront(Printer &printer, const CardGrid &grid, const SheetOptions &options, Placed card,
                const problems::Problem &fact)
{
    const int h = grid.digitHeight;
    const int signHeight = static_cast<int>(h * signShare);
    const int centre = card.left + grid.cardWidth / 2;
    const int top = card.top + (grid.cardHeight - h) / 2;
    const int gap = h / 10;
    const int signLeft = centre - signHeight / 2;
    const int digit = static_cast<int>(h * digitAdvance);
    printText(printer, options.fonts.numbers, h, signLeft - gap - digit, top,
              QString::number(fact.first));
    printText(printer, options.fonts.signs, signHeight, signLeft, top + (h - signHeight) / 2,
              QStringLiteral("×"));
    printText(printer, options.fonts.numbers, h, signLeft + signHeight + gap, top,
              QString::number(fact.second));
}

void printBack(Printer &printer, const CardGrid &grid, const SheetOptions &options, Placed card,
               const problems::Problem &fact, bool readings)
{
    const int h = grid.digitHeight;
    const QString reading = readings ? readingOf(fact) : QString();
    const int readingGap = grid.readingHeight / 2;
    const int block = h + (reading.isEmpty() ? 0 : readingGap + grid.readingHeight);
    const int top = card.top + (grid.cardHeight - block) / 2;
    const int centre = card.left + grid.cardWidth / 2;
    const QString product = QString::number(fact.product);
    const int width = static_cast<int>(product.size() * h * digitAdvance);
    printText(printer, options.fonts.numbers, h, centre - width / 2, top, product);
    if (!reading.isEmpty())
        printCentred(printer, options.fonts.signs, grid.readingHeight, centre, top + h + readingGap,
                     reading);
}

// The lines to cut along: every edge of every card of the block.
void printCutLines(Printer &printer, const CardGrid &grid, int strokes)
{
    const int right = grid.left + grid.columns * grid.cardWidth;
    const int bottom = grid.top + grid.rows * grid.cardHeight;
    for (int r = 0; r <= grid.rows; ++r)
        strokeAcross(printer, grid.left, right, grid.top + r * grid.cardHeight, strokes);
    for (int c = 0; c <= grid.columns; ++c)
        strokeDown(printer, grid.left + c * grid.cardWidth, grid.top, bottom, strokes);
}

} // namespace

int cardDigitHeight(int dpi) { return millimetres(digitCellMm, dpi); }

std::optional<CardGrid> cardGrid(const Printer &printer, bool readings)
{
    const std::optional<PageFrame> frame = pageFrame(printer);
    if (!frame)
        return std::nullopt;
    CardGrid grid;
    grid.digitHeight = cardDigitHeight(frame->dpi);
    grid.readingHeight = readings ? frame->mm(5) : 0;
    // The heading line, and a gap below it.
    grid.top = frame->top + frame->mm(5) + frame->mm(3);
    const int smallestHeight =
        grid.digitHeight + frame->mm(8) + (readings ? grid.readingHeight * 3 / 2 : 0);
    const int smallestWidth = smallestCardWidth(grid.digitHeight, *frame);
    grid.columns = frame->innerWidth() / smallestWidth;
    grid.rows = (frame->bottom - grid.top) / smallestHeight;
    if (grid.columns < 1 || grid.rows < 1)
        return std::nullopt;
    grid.cardWidth = frame->innerWidth() / grid.columns;
    grid.cardHeight = (frame->bottom - grid.top) / grid.rows;
    // Centred across, so that the back's block lies where the front's does.
    grid.left = (frame->width - grid.columns * grid.cardWidth) / 2;
    if (readings) {
        // The longest chant fits a card less 2 mm each side.
        int fitting = grid.readingHeight;
        for (int row = 1; row <= 9; ++row)
            for (int m = 1; m <= 9; ++m)
                fitting = std::min(
                    fitting, fittingFontHeight(factReading(row, m), grid.cardWidth - frame->mm(4)));
        grid.readingHeight = fitting;
    }
    return grid;
}

LayoutSetting printCards(Printer &printer, const std::vector<problems::Problem> &facts,
                         bool readings, const SheetOptions &options, const SheetHeading &heading)
{
    const std::optional<PageFrame> frame = pageFrame(printer);
    const std::optional<CardGrid> grid = cardGrid(printer, readings);
    if (!frame || !grid)
        return LayoutSetting::Page;
    if (!printer.beginDoc(Document::Worksheet))
        return LayoutSetting::None;
    const int perPage = grid->perPage();
    const int count = static_cast<int>(facts.size());
    const int sheets = std::max(1, (count + perPage - 1) / perPage);
    const int headingHeight = frame->mm(5);
    const int cut = strokesOf(*frame, 0.2);
    for (int sheet = 0; sheet < sheets; ++sheet) {
        for (const bool front : {true, false}) {
            if ((sheet > 0 || !front) && !printer.newPage())
                return LayoutSetting::None;
            printHeadingLine(printer, *frame, options.fonts.signs, headingHeight, heading,
                             sideNote(front, sheet + 1, sheets));
            if (front)
                printCutLines(printer, *grid, cut);
            for (int slot = 0; slot < perPage && sheet * perPage + slot < count; ++slot) {
                const problems::Problem &fact =
                    facts[static_cast<std::size_t>(sheet * perPage + slot)];
                const Placed card = placeOf(*grid, frame->width, slot, front);
                if (front)
                    printFront(printer, *grid, options, card, fact);
                else
                    printBack(printer, *grid, options, card, fact, readings);
            }
        }
    }
    printer.endDoc();
    return LayoutSetting::None;
}

Refusal cardsRecipe(const SheetOrder &order)
{
    const SheetRequest &request = order.request;
    ProductsChoice choice;
    std::fill(choice.rows.begin() + 1, choice.rows.end(), true);
    if (request.rows)
        choice.rows = *request.rows;
    choice.rows[0] = false;
    choice.withZero = request.withZero;
    choice.order = request.order;
    // Cards are cut apart: the shuffled facts are dealt as one column.
    const std::vector<problems::Problem> facts = dealProducts(choice, 0, order.random);
    const LayoutSetting fault = printCards(order.printer, facts, request.readings, order.options,
                                           {order.title, request.seed.value_or(0)});
    return Refusal::noRoom(fault);
}

} // namespace worksheet
