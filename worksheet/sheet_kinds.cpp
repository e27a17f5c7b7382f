// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/sheet_kinds.h"

#include "problems/division_sets.h"
#include "problems/hard_set.h"
#include "worksheet/cards_sheet.h"
#include "worksheet/certificate_sheet.h"
#include "worksheet/ganbari_sheet.h"
#include "worksheet/hyakumasu_sheet.h"
#include "worksheet/layout.h"
#include "worksheet/printer.h"
#include "worksheet/products_sheet.h"
#include "worksheet/record_sheet.h"

#include <algorithm>
#include <array>
#include <memory>

namespace worksheet {

namespace {

using problems::ProblemTables;
using problems::RandomSource;
using problems::TickedRows;

// ---- the grid sheets' problem sets ----------------------------------------

// Rows 1 to 9 times 1 to 9, each with one factor to find.
void multiplicationFacts(ProblemTables &tables, const TickedRows &rows, RandomSource &random)
{
    problems::generateMultiplicationWithoutZero(tables, rows);
    problems::shuffle(tables.WorkSet, tables.workCount, random);
}

// The facts of rows 1 to 9 times 0 to 9, read as divisions: row 0 stays
// unticked, so that no divisor is 0.
void exactDivisions(ProblemTables &tables, const TickedRows &, RandomSource &random)
{
    TickedRows rows{};
    std::fill(rows.begin() + 1, rows.end(), true);
    problems::generateMultiplication(tables, rows);
    problems::shuffle(tables.WorkSet, tables.workCount, random);
}

// Every division with a remainder by 2 to 9, shuffled; the first hundred are
// printed.
void divisionsWithRemainder(ProblemTables &tables, const TickedRows &, RandomSource &random)
{
    problems::generateDivisionsWithRemainder(tables);
    problems::shuffle(tables.WorkSet, tables.workCount, random);
}

// The hard set, shuffled.
void hardDivisions(ProblemTables &tables, const TickedRows &, RandomSource &random)
{
    problems::loadHardSet(tables);
    problems::shuffleHardSet(tables, random);
}

constexpr GridRecipe multiplicationSheet{
    0, multiplicationFacts, {21, 4, 6}, GridJob::Multiplication};
constexpr GridRecipe divisionSheet{100, divisionsWithRemainder, {25, 4, 8}, GridJob::Division};
constexpr GridRecipe exactDivisionSheet{90, exactDivisions, {22, 4, 7}, GridJob::Division};
constexpr GridRecipe hardSheet{100, hardDivisions, {25, 4, 8}, GridJob::HardDivision};

int tickedCount(const TickedRows &rows)
{
    return static_cast<int>(std::count(rows.begin() + 1, rows.end(), true));
}

// A grid sheet: its problem set, the grid preset on the printer's page, the
// layout and the print job, as the drill window's one-click commands chain
// them, with the sheet's title and problem number in the top margin of both
// documents when the request has a number.
template <const GridRecipe &recipe> Refusal gridSheet(const SheetOrder &order)
{
    SheetOptions options = order.options;
    if (order.request.seed)
        options.heading = SheetHeading{sheetTitle(order.request), *order.request.seed};

    TickedRows rows{};
    std::fill(rows.begin() + 1, rows.end(), true);
    if (order.request.rows)
        rows = *order.request.rows;
    rows[0] = false;

    auto tables = std::make_unique<ProblemTables>();
    WorksheetState state;
    // Nine facts a row: exactly the set the generator builds.
    state.sheetCount = recipe.count > 0 ? recipe.count : 9 * tickedCount(rows);
    recipe.fill(*tables, rows, order.random);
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

// ---- the products sheet ---------------------------------------------------

// The facts of the rows asked for (all nine when none are named), in the
// order asked for, headed by the sheet's title and problem number.
Refusal productsSheet(const SheetOrder &order)
{
    const SheetRequest &request = order.request;
    ProductsChoice choice;
    std::fill(choice.rows.begin() + 1, choice.rows.end(), true);
    if (request.rows)
        choice.rows = *request.rows;
    choice.rows[0] = false;
    choice.withZero = request.withZero;
    choice.order = request.order;
    choice.readings = request.readings;
    const ProductsSheet sheet = makeProductsSheet(choice, order.random);
    const LayoutSetting fault = printProductsSheet(order.printer, sheet, order.options,
                                                   {sheetTitle(request), request.seed.value_or(0)});
    if (fault == LayoutSetting::None)
        order.printer.endJob();
    return Refusal::noRoom(fault);
}

// ---- 百ます計算 ------------------------------------------------------------

// The grid of the ticked rows (all when none are given) by the form's
// columns, both in drawn orders, headed with the sheet's title and number.
Refusal hyakumasuSheet(const SheetOrder &order)
{
    const SheetRequest &request = order.request;
    TickedRows rows{};
    rows.fill(true);
    if (request.rows)
        rows = *request.rows;
    const HyakumasuForm form =
        request.eightyOneCells ? HyakumasuForm::OneToNine : HyakumasuForm::ZeroToNine;
    const HyakumasuGrid grid = dealHyakumasuGrid(rows, form, order.random);
    const LayoutSetting fault = printHyakumasuSheet(
        order.printer, grid, order.options, {sheetTitle(request), request.seed.value_or(0)});
    // A job that has begun ends, its files put in place together.
    if (fault == LayoutSetting::None)
        order.printer.endJob();
    return Refusal::noRoom(fault);
}

// ---- the tables -----------------------------------------------------------

constexpr std::array kinds{
    KindRow{SheetKind::Multiplication, "multiplication", "かけ算プリント", "かけ算",
            "multiplication", "かけ算", true, 1, gridSheet<multiplicationSheet>,
            &multiplicationSheet},
    KindRow{SheetKind::Division, "division", "わり算プリント（あまりあり）", "わり算（あまりあり）",
            "division", "わり算・あまりあり", false, 1, gridSheet<divisionSheet>, &divisionSheet},
    KindRow{SheetKind::ExactDivision, "exact-division", "わり算プリント（あまりなし）",
            "わり算（あまりなし）", "exactDivision", "わり算・あまりなし", false, 1,
            gridSheet<exactDivisionSheet>, &exactDivisionSheet},
    KindRow{SheetKind::Hard, "hard", "むずかしいわり算プリント", "むずかしいわり算", "hard",
            "むずかしいわり算", false, 1, gridSheet<hardSheet>, &hardSheet},
    KindRow{SheetKind::Products, "products", "九九プリント", "九九（答えを書く）", "products",
            "九九・答えを書く", true, 1, productsSheet, nullptr, true},
    KindRow{SheetKind::Hyakumasu, "hyakumasu", "百ます計算", "百ます計算", "hyakumasu",
            "百ます計算", true, 0, hyakumasuSheet, nullptr},
    // The classroom's sheets: no answers to find. Their recipes are beside
    // their drawing.
    KindRow{SheetKind::Ganbari, "ganbari", "がんばり表", "がんばり表", "ganbari", "がんばり表",
            false, 1, ganbariRecipe, nullptr, false, /*takesZero*/ true, /*takesTarget*/ true,
            /*hasAnswerSheet*/ false},
    KindRow{SheetKind::Cards, "cards", "九九カード", "九九カード", "cards", "九九カード", true, 1,
            cardsRecipe, nullptr, true, false, false, /*hasAnswerSheet*/ false,
            /*hasNameField*/ false, /*twoSided*/ true},
    KindRow{SheetKind::Certificate, "certificate", "合格証", "合格証", "certificate", "合格証",
            false, 1, certificateRecipe, nullptr, false, false, /*takesTarget*/ true,
            /*hasAnswerSheet*/ false, /*hasNameField*/ false},
    KindRow{SheetKind::Record, "record", "記録表", "記録表", "record", "記録表", false, 1,
            recordRecipe, nullptr, false, false, /*takesTarget*/ true, /*hasAnswerSheet*/ false},
};

constexpr std::array papers{
    PaperRow{Paper::PrinterDefault, "", 0, 0, "プリンタの用紙"},
    PaperRow{Paper::A4, "a4", 210, 297, "A4"},
    PaperRow{Paper::B5, "b5", 182, 257, "B5（JIS）"},
    PaperRow{Paper::B4, "b4", 257, 364, "B4（JIS）"},
    PaperRow{Paper::Letter, "letter", 215.9, 279.4, "レター"},
};

} // namespace

std::span<const KindRow> kindRows() { return kinds; }

const KindRow &kindRow(SheetKind kind)
{
    for (const KindRow &row : kinds)
        if (row.kind == kind)
            return row;
    return kinds.front();
}

std::optional<SheetKind> kindFromWord(const QString &word)
{
    for (const KindRow &row : kinds)
        if (word == QLatin1String(row.word))
            return row.kind;
    return std::nullopt;
}

QStringList kindWords()
{
    QStringList words;
    for (const KindRow &row : kinds)
        words << QString::fromLatin1(row.word);
    return words;
}

QString kindTitle(SheetKind kind) { return QString::fromUtf8(kindRow(kind).title); }

std::span<const PaperRow> paperRows() { return papers; }

const PaperRow &paperRow(Paper paper)
{
    for (const PaperRow &row : papers)
        if (row.paper == paper)
            return row;
    return papers.front();
}

std::optional<Paper> paperFromWord(const QString &word)
{
    for (const PaperRow &row : papers)
        if (*row.word && word.compare(QLatin1String(row.word), Qt::CaseInsensitive) == 0)
            return row.paper;
    return std::nullopt;
}

QStringList paperWords()
{
    QStringList words;
    for (const PaperRow &row : papers)
        if (*row.word)
            words << QString::fromLatin1(row.word);
    return words;
}

const GridRecipe &gridRecipe(SheetKind kind) { return *kindRow(kind).grid; }

} // namespace worksheet
