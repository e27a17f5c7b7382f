// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/products_sheet.h"

#include "worksheet/fact_readings.h"
#include "worksheet/printer.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

// Every fact once, in an order where neighbours are of different rows (when
// there is more than one row) and never the same fact turned round. A
// depth-first search over random choices: each step takes, in random order,
// a fact that may follow the last and leaves the rest placeable, i.e. no row
// with more facts left than every other place (and the taken row not the
// first of them). The rows alone then never lead to a dead end; the
// turned-round facts can, near the end, and are undone by going back a step.
std::vector<Problem> mixedOrder(const std::vector<Problem> &facts, problems::RandomSource &random)
{
    const auto count = facts.size();
    std::array<std::size_t, 10> left{};
    for (const Problem &fact : facts)
        ++left[static_cast<std::size_t>(fact.first)];
    const bool separateRows =
        std::count_if(left.begin(), left.end(), [](std::size_t n) { return n > 0; }) > 1;

    std::vector<std::size_t> placed;
    std::vector<bool> used(count, false);

    // May fact i come next, after the facts placed so far?
    auto mayFollow = [&](std::size_t i) {
        const Problem &fact = facts[i];
        if (!placed.empty()) {
            const Problem &last = facts[placed.back()];
            if ((separateRows && last.first == fact.first) || turnedRound(last, fact))
                return false;
        }
        if (!separateRows)
            return true;
        const std::size_t rest = count - placed.size() - 1;
        for (std::size_t row = 0; row < left.size(); ++row) {
            const bool own = row == static_cast<std::size_t>(fact.first);
            const std::size_t remaining = left[row] - (own ? 1 : 0);
            // Its own row may not come straight after it: one place fewer.
            if (remaining > (own ? rest / 2 : (rest + 1) / 2))
                return false;
        }
        return true;
    };
    auto candidates = [&]() {
        std::vector<std::size_t> next;
        for (std::size_t i = 0; i < count; ++i)
            if (!used[i] && mayFollow(i))
                next.push_back(i);
        // Tried from the back: a random permutation.
        for (std::size_t k = next.size(); k > 1; --k)
            std::swap(next[k - 1],
                      next[static_cast<std::size_t>(random.below(static_cast<int>(k)))]);
        return next;
    };

    std::vector<std::vector<std::size_t>> untried{candidates()};
    while (placed.size() < count && !untried.empty()) {
        std::vector<std::size_t> &options = untried.back();
        if (options.empty()) {
            untried.pop_back();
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

    std::vector<Problem> result;
    result.reserve(count);
    for (std::size_t i : placed)
        result.push_back(facts[i]);
    return result;
}

// ---- layout ------------------------------------------------------------

// A problem's parts, in digit heights from its top-left corner: the first
// factor at 0, "×", the second factor, "＝" and the answer box (wide enough
// for two digits), the reading beneath. A digit is about 0.55 of the height
// wide, "×" 0.72 and "＝" 0.86; set this close, the whole table with its
// readings fits a B5 page in five columns with digits as tall as the
// multiplication sheet's.
constexpr double timesAt = 0.7;
constexpr double secondAt = 1.55;
constexpr double equalsAt = 2.25;
constexpr double boxLeft = 3.2;
constexpr double boxRight = 4.85;
constexpr double boxTop = -0.12;
constexpr double boxBottom = 1.12;
constexpr double columnGap = 0.4;
constexpr double readingAt = 1.22;
constexpr double readingScale = 0.42; // of the digits' height, at most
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
double digitsFitting(const ProblemGrid &grid, double width, double height, bool readings)
{
    const double across = grid.columns * (boxRight + columnGap) - columnGap;
    const double pitch = readings ? readingAt + readingScale + readingLineGap - boxTop
                                  : boxBottom + lineGap - boxTop;
    const double bottom = readings ? readingAt + readingScale : boxBottom;
    const double down = (grid.lines - 1) * pitch + bottom - boxTop;
    return std::min(width / across, height / down);
}

std::optional<Layout> layOut(int width, int height, int dpi, const ProductsSheet &sheet,
                             const SheetHeading &heading)
{
    if (width <= 0 || height <= 0 || dpi <= 0)
        return std::nullopt;
    const double mm = dpi / 25.4;
    Layout layout;

    const double headingHeight = std::min(width / 36.0, largestHeadingMm * mm);
    if (headingHeight < smallestHeadingMm * mm)
        return std::nullopt;
    layout.heading = static_cast<int>(headingHeight);
    // The title keeps to the left 62 % of the width, where the number leaves
    // it room.
    const int titleChars = std::max(1, chars(heading.title));
    layout.title = std::min(layout.heading, static_cast<int>(0.62 * width / titleChars));
    layout.ruleY = static_cast<int>(3.1 * layout.heading);
    const double gridTop = layout.ruleY + 0.5 * layout.heading;
    const double gridHeight = height - gridTop;

    const auto count = static_cast<int>(sheet.facts.size());
    std::vector<ProblemGrid> grids;
    if (const std::vector<int> rows = wholeRows(sheet.facts); !rows.empty())
        grids.push_back(
            {static_cast<int>(rows.size()), *std::max_element(rows.begin(), rows.end())});
    else
        for (int columns = 1; columns <= 6; ++columns)
            grids.push_back({columns, (count + columns - 1) / columns});
    double digits = 0;
    for (const ProblemGrid &grid : grids)
        if (const double fit = digitsFitting(grid, width, gridHeight, sheet.readings);
            fit > digits) {
            digits = fit;
            layout.grid = grid;
        }
    digits = std::min(digits, largestDigitsMm * mm);
    if (count == 0)
        digits = smallestDigitsMm * mm;
    if (digits < smallestDigitsMm * mm)
        return std::nullopt;
    layout.digits = static_cast<int>(digits);
    const double f = layout.digits;

    // The longest reading still fits under its problem.
    int longest = 1;
    for (const Problem &fact : sheet.facts)
        longest = std::max(longest, chars(factReading(fact.first, fact.second)));
    layout.reading = static_cast<int>(std::min(readingScale * f, boxRight * f / longest));

    const ProblemGrid &grid = layout.grid;
    const double problemWidth = boxRight * f;
    layout.columnPitch = grid.columns > 1 ? std::min((width - problemWidth) / (grid.columns - 1),
                                                     widestColumnPitch * f)
                                          : 0;
    const double bottom = sheet.readings ? readingAt * f + layout.reading : boxBottom * f;
    const double problemHeight = bottom - boxTop * f;
    layout.linePitch =
        grid.lines > 1 ? std::min((gridHeight - problemHeight) / (grid.lines - 1),
                                  (sheet.readings ? tallestReadingLinePitch : tallestLinePitch) * f)
                       : 0;
    layout.left = (width - ((grid.columns - 1) * layout.columnPitch + problemWidth)) / 2;
    layout.top = gridTop - boxTop * f;
    return layout;
}

// ---- printing ----------------------------------------------------------

const QString timesSign = QStringLiteral("×");
const QString equalsSign = QStringLiteral("＝");

void printText(Printer &printer, const QString &font, int height, int x, int y, const QString &text)
{
    printer.setFontName(font);
    printer.setFontHeight(height);
    printer.textOut(x, y, text);
}

// The heading: the title and the number on the first line; on the second the
// date and name to fill in, or 「こたえ」 on the answer sheet; a line under it.
void printHeading(Printer &printer, const Layout &layout, const SheetOptions &options,
                  const SheetHeading &heading, Document document)
{
    const QString &font = options.fonts.signs;
    const int width = printer.pageWidth();
    const int h = layout.heading;
    printText(printer, font, layout.title, 0, 0, heading.title);
    const QString number = QStringLiteral("No. %1").arg(heading.number);
    // Right-aligned for characters up to 0.65 of the height wide.
    printText(printer, font, h, width - static_cast<int>(std::ceil(0.65 * h * chars(number))), 0,
              number);

    const int second = h * 3 / 2;
    if (document == Document::Answers) {
        printText(printer, font, h, 0, second, QStringLiteral("こたえ"));
    } else {
        printText(printer, font, h, 0, second, QStringLiteral("＿＿月＿＿日"));
        if (options.nameField) {
            const int x = static_cast<int>(0.4 * width);
            printText(printer, font, h, x, second, QStringLiteral("なまえ"));
            printer.moveTo(x + h * 16 / 5, second + h);
            printer.lineTo(width - 1, second + h);
        }
    }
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
        // Centred in the box for digits about 0.55 of the height wide.
        const QString product = QString::number(fact.product);
        const double inset = ((boxRight - boxLeft) - 0.55 * chars(product)) / 2;
        printText(printer, numbers, f, x + at(boxLeft + inset), y, product);
    }
    if (readings)
        if (const QString reading = factReading(fact.first, fact.second); !reading.isEmpty())
            printText(printer, signs, layout.reading, x, y + at(readingAt), reading);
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

std::vector<Problem> dealProducts(const ProductsChoice &choice, problems::RandomSource &random)
{
    std::vector<Problem> facts;
    for (int row : chosenRows(choice))
        for (int i = 1; i <= 9; ++i) {
            const int multiplier = choice.order == FactOrder::Down ? 10 - i : i;
            facts.push_back({row, multiplier, row * multiplier, 0, 0});
        }
    if (choice.order == FactOrder::Mixed)
        return mixedOrder(facts, random);
    return facts;
}

ProductsSheet makeProductsSheet(const ProductsChoice &choice, problems::RandomSource &random)
{
    return {dealProducts(choice, random), choice.readings};
}

LayoutSetting printProductsSheet(Printer &printer, const ProductsSheet &sheet,
                                 const SheetOptions &options, const SheetHeading &heading)
{
    const std::optional<Layout> layout =
        layOut(printer.pageWidth(), printer.pageHeight(), printer.logicalDpiY(), sheet, heading);
    if (!layout)
        return LayoutSetting::Page;
    if (printDocument(printer, *layout, sheet, options, heading, Document::Worksheet) &&
        options.answerSheet)
        printDocument(printer, *layout, sheet, options, heading, Document::Answers);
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
    const ProductsSheet sheet = makeProductsSheet(choice, order.random);
    return Refusal::noRoom(printProductsSheet(order.printer, sheet, order.options,
                                              {order.title, request.seed.value_or(0)}));
}

} // namespace worksheet
