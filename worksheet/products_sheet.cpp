// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/products_sheet.h"

#include "worksheet/page_drawing.h"
#include "worksheet/page_heading.h"

#include "worksheet/fact_readings.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_text.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace worksheet {

using problems::Problem;

namespace {

// ---- dealing -----------------------------------------------------------

// The rows of the choice, 0 to 9.
std::vector<int> chosenRows(const ProductsChoice &choice)
{
    std::vector<int> rows;
    if (choice.withZero)
        rows.push_back(0);
    for (int row = 1; row <= 9; ++row)
        if (choice.rows[static_cast<std::size_t>(row)])
            rows.push_back(row);
    return rows;
}

// 3 × 4 and 4 × 3: the same fact read the other way round.
bool turnedRound(const Problem &a, const Problem &b)
{
    return a.first != a.second && a.first == b.second && a.second == b.first;
}

// Every fact once, placed down columns of `lines` problems, then the next
// column. A place's neighbours are the one above it and the one before it on
// its line (`lines` places back); no fact has its own fact turned round as a
// neighbour, nor, when more than one row is chosen, one of its own row.
//
// A depth-first search over the places in printing order: each place tries,
// in random order, the facts that may stand there, those of the rows with
// most facts left first, so that no row is left over at the end to stand
// beside itself. A search that goes back too often starts again; the last
// attempts give up the rows' rule, never the turned-round one.
std::vector<Problem> mixedOrder(const std::vector<Problem> &facts, int lines,
                                problems::RandomSource &random)
{
    const auto count = facts.size();
    if (count == 0)
        return {};
    const std::size_t column = lines > 0 ? static_cast<std::size_t>(lines) : count;
    std::array<std::size_t, 10> rowsLeft{};
    for (const Problem &fact : facts)
        ++rowsLeft[static_cast<std::size_t>(fact.first)];
    const bool severalRows =
        std::count_if(rowsLeft.begin(), rowsLeft.end(), [](std::size_t n) { return n > 0; }) > 1;

    constexpr int attempts = 40;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const bool separateRows = severalRows && attempt < attempts - 5;
        std::array<std::size_t, 10> left = rowsLeft;
        std::vector<std::size_t> placed;
        std::vector<bool> used(count, false);

        auto mayStand = [&](std::size_t i) {
            const std::size_t place = placed.size();
            const Problem &fact = facts[i];
            auto clashes = [&](std::size_t neighbour) {
                const Problem &other = facts[placed[neighbour]];
                return (separateRows && other.first == fact.first) || turnedRound(other, fact);
            };
            if (place % column != 0 && clashes(place - 1))
                return false;
            return !(place >= column && clashes(place - column));
        };
        auto candidates = [&]() {
            std::vector<std::size_t> next;
            for (std::size_t i = 0; i < count; ++i)
                if (!used[i] && mayStand(i))
                    next.push_back(i);
            for (std::size_t k = next.size(); k > 1; --k)
                std::swap(next[k - 1],
                          next[static_cast<std::size_t>(random.below(static_cast<int>(k)))]);
            // Tried from the back: the rows with most facts left last.
            std::stable_sort(next.begin(), next.end(), [&](std::size_t a, std::size_t b) {
                return left[static_cast<std::size_t>(facts[a].first)] <
                       left[static_cast<std::size_t>(facts[b].first)];
            });
            return next;
        };

        std::size_t stepsBack = 0;
        std::vector<std::vector<std::size_t>> untried{candidates()};
        while (placed.size() < count && !untried.empty() && stepsBack <= 4 * count) {
            std::vector<std::size_t> &options = untried.back();
            if (options.empty()) {
                untried.pop_back();
                ++stepsBack;
                if (!placed.empty()) {
                    const std::size_t last = placed.back();
                    placed.pop_back();
                    used[last] = false;
                    ++left[static_cast<std::size_t>(facts[last].first)];
                }
                continue;
            }
            const std::size_t i = options.back();
            options.pop_back();
            placed.push_back(i);
            used[i] = true;
            --left[static_cast<std::size_t>(facts[i].first)];
            if (placed.size() < count)
                untried.push_back(candidates());
        }
        if (placed.size() == count) {
            std::vector<Problem> result;
            result.reserve(count);
            for (std::size_t i : placed)
                result.push_back(facts[i]);
            return result;
        }
    }
    // Not reached for the rows 0 … 9: every choice of them has such an order.
    return facts;
}

// ---- layout ------------------------------------------------------------

// A problem's parts, in digit heights from its top-left corner: the first
// factor at 0, "×", the second factor, "＝" and the answer box (wide enough
// for two digits), the reading beneath. A digit is about 0.55 of the height
// wide, "×" 0.72 and "＝" 0.86; set this close, the whole table with its
// readings fits a B5 page in five columns with digits as tall as the
// multiplication sheet's, readings a child can read (3.5 mm) and 4 mm free
// after each box.
constexpr double timesAt = 0.7;
constexpr double secondAt = 1.55;
constexpr double equalsAt = 2.25;
constexpr double boxLeft = 3.2;
constexpr double boxRight = 4.6;
constexpr double boxTop = -0.12;
constexpr double boxBottom = 1.12;
constexpr double columnGap = 0.4;
constexpr double readingAt = 1.17;
constexpr double answerScale = 0.9;   // the answer sheet's products, of the digits' height
constexpr double readingScale = 0.55; // of the digits' height, at most
// Room between the bottom of one problem and the box of the next.
constexpr double lineGap = 0.26;
constexpr double readingLineGap = 0.08;
// Where there is room to spare, problems spread out up to these pitches.
constexpr double widestColumnPitch = 8.0;
constexpr double tallestLinePitch = 2.2;
constexpr double tallestReadingLinePitch = 2.6;

// Digits no smaller than a child can write beside, no larger than a
// school's own sheets print them; the heading's text no smaller than print
// is read.
constexpr double smallestDigitsMm = 4.0;
constexpr double largestDigitsMm = 12.0;
constexpr double smallestHeadingMm = 2.5;
// Room after an answer box, before the next column, for the hand writing in
// it.
constexpr double smallestColumnGapMm = 4.0;
// Room between a reading and the next column's problem.
constexpr double readingClearanceMm = 0.5;
constexpr double largestHeadingMm = 6.0;

// Problems in columns of up to `lines`, top to bottom, then the next column.
struct ProblemGrid {
    int columns = 0;
    int lines = 0;
};

struct Layout {
    int digits = 0;  // cell height of the numbers and signs
    int reading = 0; // cell height of the readings
    int heading = 0; // cell height of the heading's texts
    int title = 0;   // cell height of the title, which may have to be smaller
    int ruleY = 0;   // the line under the heading
    ProblemGrid grid;
    double left = 0; // the first problem's corner
    double top = 0;
    double columnPitch = 0;
    double linePitch = 0;
    double readingRoom = 0; // the widest a reading may be
};

int chars(const QString &text) { return static_cast<int>(text.size()); }

// The facts in runs of one row each, as up and down orders print them: their
// lengths when there are up to four runs and no row comes in two, else none.
std::vector<int> wholeRows(const std::vector<Problem> &facts)
{
    std::vector<int> lengths;
    std::vector<int> rows;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        if (i == 0 || facts[i].first != facts[i - 1].first) {
            if (std::find(rows.begin(), rows.end(), facts[i].first) != rows.end())
                return {};
            rows.push_back(facts[i].first);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    return lengths.size() <= 4 ? lengths : std::vector<int>{};
}

// The largest digit height the page holds the grid at, in pixels.
double digitsFitting(const ProblemGrid &grid, double width, double height, bool readings,
                     double smallestGap, double readingClearance)
{
    const double across = grid.columns * (boxRight + columnGap) - columnGap;
    // Columns at least smallestGap apart, where columnGap digits are less.
    double acrossFit = width / across;
    const int gaps = grid.columns - 1;
    if (gaps > 0 && columnGap * acrossFit < smallestGap)
        acrossFit = (width - gaps * smallestGap) / (grid.columns * boxRight);
    // With readings, each column keeps an equal share of the width for them
    // (readingClearance apart) beyond its box and the gap after it.
    if (gaps > 0 && readings) {
        const double room = (width - gaps * readingClearance) / grid.columns;
        acrossFit = std::min(acrossFit, (width - room - gaps * smallestGap) / (gaps * boxRight));
    }
    const double pitch = readings ? readingAt + readingScale + readingLineGap - boxTop
                                  : boxBottom + lineGap - boxTop;
    const double bottom = readings ? readingAt + readingScale : boxBottom;
    const double down = (grid.lines - 1) * pitch + bottom - boxTop;
    return std::min(acrossFit, height / down);
}

// The height of the heading's texts on a page this wide, 0 when it would be
// too small to read.
double headingHeightOn(int width, double mm)
{
    const double height = std::min(width / 36.0, largestHeadingMm * mm);
    return height < smallestHeadingMm * mm ? 0 : height;
}

// Where the problems begin below the heading of that height.
int ruleUnder(int heading) { return static_cast<int>(3.1 * heading); }
double gridTopUnder(int heading) { return ruleUnder(heading) + 0.5 * heading; }

// The grid that holds the facts with the largest digits, and those digits:
// one column a row when they come in up to four whole rows (their lengths in
// `rows`), else the best of one to six columns.
std::pair<ProblemGrid, double> bestGrid(const std::vector<int> &rows, int count, double width,
                                        double height, bool readings, double smallestGap)
{
    std::vector<ProblemGrid> grids;
    if (!rows.empty())
        grids.push_back(
            {static_cast<int>(rows.size()), *std::max_element(rows.begin(), rows.end())});
    else
        for (int columns = 1; columns <= 6; ++columns)
            grids.push_back({columns, (count + columns - 1) / columns});
    ProblemGrid best;
    double digits = 0;
    for (const ProblemGrid &grid : grids)
        if (const double fit =
                digitsFitting(grid, width, height, readings, smallestGap,
                              smallestGap * readingClearanceMm / smallestColumnGapMm);
            fit > digits) {
            digits = fit;
            best = grid;
        }
    return {best, digits};
}

std::optional<Layout> layOut(int width, int height, int dpi, const ProductsSheet &sheet,
                             const SheetHeading &heading)
{
    if (width <= 0 || height <= 0 || dpi <= 0)
        return std::nullopt;
    const double mm = dpi / 25.4;
    Layout layout;

    const double headingHeight = headingHeightOn(width, mm);
    if (headingHeight <= 0)
        return std::nullopt;
    layout.heading = static_cast<int>(headingHeight);
    // The title keeps to the left 62 % of the width, where the number leaves
    // it room.
    const int titleChars = std::max(1, chars(heading.title));
    layout.title = std::min(layout.heading, static_cast<int>(0.62 * width / titleChars));
    layout.ruleY = ruleUnder(layout.heading);
    const double gridTop = gridTopUnder(layout.heading);
    const double gridHeight = height - gridTop;

    const auto count = static_cast<int>(sheet.facts.size());
    double digits = 0;
    std::tie(layout.grid, digits) = bestGrid(wholeRows(sheet.facts), count, width, gridHeight,
                                             sheet.readings, smallestColumnGapMm * mm);
    digits = std::min(digits, largestDigitsMm * mm);
    if (count == 0)
        digits = smallestDigitsMm * mm;
    if (digits < smallestDigitsMm * mm)
        return std::nullopt;
    layout.digits = static_cast<int>(digits);
    const double f = layout.digits;

    const ProblemGrid &grid = layout.grid;
    const double problemWidth = boxRight * f;
    const int gaps = grid.columns - 1;

    // The readings as large as the digits allow, each under its problem and
    // on into the room after it, half a millimetre clear of the next column
    // and within the page: the columns spread out, at least
    // smallestColumnGapMm after each box, so that every column has that room.
    const double room =
        sheet.readings ? (width - gaps * readingClearanceMm * mm) / grid.columns : problemWidth;
    layout.columnPitch = 0;
    if (gaps > 0)
        layout.columnPitch =
            std::max(std::min((width - std::max(problemWidth, room)) / gaps, widestColumnPitch * f),
                     problemWidth + smallestColumnGapMm * mm);
    layout.readingRoom =
        gaps > 0 ? std::min(room, layout.columnPitch - readingClearanceMm * mm) : room;
    layout.reading = static_cast<int>(readingScale * f);
    const double left =
        (width - (gaps * layout.columnPitch + std::max(problemWidth, layout.readingRoom))) / 2;
    const double bottom = sheet.readings ? readingAt * f + layout.reading : boxBottom * f;
    const double problemHeight = bottom - boxTop * f;
    layout.linePitch =
        grid.lines > 1 ? std::min((gridHeight - problemHeight) / (grid.lines - 1),
                                  (sheet.readings ? tallestReadingLinePitch : tallestLinePitch) * f)
                       : 0;
    layout.left = left;
    layout.top = gridTop - boxTop * f;
    return layout;
}

// ---- printing ----------------------------------------------------------

const QString timesSign = QStringLiteral("×");
const QString equalsSign = QStringLiteral("＝");

// The heading: the title and the number on the first line; on the second
// the date, the name to fill in, the time and the score, or 「こたえ」 on the
// answer sheet; a line under it.
void printHeading(Printer &printer, const Layout &layout, const SheetOptions &options,
                  const SheetHeading &heading, Document document)
{
    const QString &font = options.fonts.signs;
    const int width = printer.pageWidth();
    const int h = layout.heading;
    printTitleLine(printer, font, {0, width, 0, layout.title, h}, heading, false);

    const int second = h * 3 / 2;
    const bool answers = document == Document::Answers;
    const QString first = answers ? answerSheetMark() : dateField();
    printText(printer, font, h, 0, second, first);
    int nameEnd = width - 1;
    if (!answers) {
        const QString score = scoreField(heading);
        const int scoreX = width - widestTextWidth(score, h);
        printText(printer, font, h, scoreX, second, score);
        const QString time = QStringLiteral("タイム＿＿分＿＿秒");
        const int timeX = scoreX - h - widestTextWidth(time, h);
        printText(printer, font, h, timeX, second, time);
        nameEnd = timeX - h;
    }
    // The name field on the worksheet when asked, and on both documents of
    // a pupil's sheet, filled in with the pupil's number and name.
    if ((options.nameField && !answers) || heading.pupil)
        printNameField(printer, font, {widestTextWidth(first, h) + h, nameEnd, second, h, h / 5},
                       heading.pupil);
    printer.moveTo(0, layout.ruleY);
    printer.lineTo(width - 1, layout.ruleY);
}

void printProblem(Printer &printer, const Layout &layout, const SheetOptions &options,
                  const Problem &fact, int index, bool readings, bool answer)
{
    const ProblemGrid &grid = layout.grid;
    const int f = layout.digits;
    const int x = static_cast<int>(layout.left + (index / grid.lines) * layout.columnPitch);
    const int y = static_cast<int>(layout.top + (index % grid.lines) * layout.linePitch);
    auto at = [f](double digits) { return static_cast<int>(digits * f); };
    const QString &numbers = options.fonts.numbers;
    const QString &signs = options.fonts.signs;

    printText(printer, numbers, f, x, y, QString::number(fact.first));
    printText(printer, signs, f, x + at(timesAt), y, timesSign);
    printText(printer, numbers, f, x + at(secondAt), y, QString::number(fact.second));
    printText(printer, signs, f, x + at(equalsAt), y, equalsSign);
    printer.rectangle(x + at(boxLeft), y + at(boxTop), x + at(boxRight), y + at(boxBottom));
    if (answer) {
        // A little smaller than the problem's digits, on the same line,
        // centred across the box for digits up to 0.65 of their height wide.
        const QString product = QString::number(fact.product);
        const double inset = ((boxRight - boxLeft) - 0.65 * answerScale * chars(product)) / 2;
        printText(printer, numbers, static_cast<int>(answerScale * f), x + at(boxLeft + inset), y,
                  product);
    }
    // A long reading (ろくろくさんじゅうろく) is set narrower, as tall as the
    // others.
    if (readings)
        if (const QString reading = factReading(fact.first, fact.second); !reading.isEmpty())
            printFitted(printer, signs, layout.reading, layout.reading, x, y + at(readingAt),
                        static_cast<int>(layout.readingRoom), reading);
}

bool printDocument(Printer &printer, const Layout &layout, const ProductsSheet &sheet,
                   const SheetOptions &options, const SheetHeading &heading, Document document)
{
    if (!printer.beginDoc(document))
        return false;
    printHeading(printer, layout, options, heading, document);
    for (std::size_t i = 0; i < sheet.facts.size(); ++i)
        printProblem(printer, layout, options, sheet.facts[i], static_cast<int>(i), sheet.readings,
                     document == Document::Answers);
    printer.endDoc();
    return true;
}

} // namespace

bool hasRows(const ProductsChoice &choice) { return !chosenRows(choice).empty(); }

std::vector<Problem> dealProducts(const ProductsChoice &choice, int lines,
                                  problems::RandomSource &random)
{
    std::vector<Problem> facts;
    for (int row : chosenRows(choice))
        for (int i = 1; i <= 9; ++i) {
            const int multiplier = choice.order == FactOrder::Down ? 10 - i : i;
            facts.push_back({row, multiplier, row * multiplier, 0, 0});
        }
    if (choice.order == FactOrder::Mixed)
        return mixedOrder(facts, lines, random);
    return facts;
}

int mixedColumnLines(const ProductsChoice &choice, int width, int height, int dpi)
{
    const auto count = static_cast<int>(chosenRows(choice).size()) * 9;
    const double heading = dpi > 0 ? headingHeightOn(width, dpi / 25.4) : 0;
    if (count == 0 || heading <= 0 || height <= 0)
        return count;
    // One row alone prints as a whole row, in one column.
    if (count == 9)
        return count;
    const double gridHeight = height - gridTopUnder(static_cast<int>(heading));
    return bestGrid({}, count, width, gridHeight, choice.readings, smallestColumnGapMm * dpi / 25.4)
        .first.lines;
}

ProductsSheet makeProductsSheet(const ProductsChoice &choice, const Printer &printer,
                                problems::RandomSource &random)
{
    const int lines =
        mixedColumnLines(choice, printer.pageWidth(), printer.pageHeight(), printer.logicalDpiY());
    return {dealProducts(choice, lines, random), choice.readings};
}

LayoutSetting printProductsSheet(Printer &printer, const ProductsSheet &sheet,
                                 const SheetOptions &options, const SheetHeading &heading)
{
    const std::optional<Layout> layout =
        layOut(printer.pageWidth(), printer.pageHeight(), printer.logicalDpiY(), sheet, heading);
    if (!layout)
        return LayoutSetting::Page;
    SheetHeading counted = heading;
    counted.problems = static_cast<int>(sheet.facts.size());
    if (printDocument(printer, *layout, sheet, options, counted, Document::Worksheet) &&
        options.answerSheet)
        printDocument(printer, *layout, sheet, options, counted, Document::Answers);
    return LayoutSetting::None;
}

Refusal productsRecipe(const SheetOrder &order)
{
    const SheetRequest &request = order.request;
    ProductsChoice choice;
    choice.rows = order.rows;
    choice.rows[0] = false;
    choice.withZero = request.withZero;
    choice.order = request.order;
    choice.readings = request.readings;
    const ProductsSheet sheet = makeProductsSheet(choice, order.printer, order.random);
    return Refusal::noRoom(
        printProductsSheet(order.printer, sheet, order.options, orderHeading(order)));
}

} // namespace worksheet
