// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/sheet_kinds.h"

#include "problems/division_sets.h"
#include "problems/hard_set.h"
#include "worksheet/cards_sheet.h"
#include "worksheet/certificate_sheet.h"
#include "worksheet/ganbari_sheet.h"
#include "worksheet/hyakumasu_sheet.h"
#include "worksheet/nigate_sheet.h"
#include "worksheet/products_sheet.h"
#include "worksheet/record_sheet.h"

#include <algorithm>
#include <array>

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
    // The shuffle comes second because it works on the first workCount entries of WorkSet, which
    // the generation has just laid down from the ticked rows.
    problems::shuffle(tables.WorkSet, tables.workCount, random);
}

// The facts of rows 1 to 9 times 0 to 9, read as divisions: row 0 stays
// unticked, so that no divisor is 0.
void exactDivisions(ProblemTables &tables, const TickedRows &, RandomSource &random)
{
    // The order's rows are left unnamed in the signature because this kind takes none. The set is
    // always built from rows 1 to 9, and nine rows of ten facts give the 90 that
    // exactDivisionSheet prints.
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
    // The whole set is shuffled, not just the part that is printed, so the hundred on the sheet
    // are drawn from every division rather than being the first hundred generated.
    problems::shuffle(tables.WorkSet, tables.workCount, random);
}

// The hard set, shuffled.
void hardDivisions(ProblemTables &tables, const TickedRows &, RandomSource &random)
{
    problems::loadHardSet(tables);
    problems::shuffleHardSet(tables, random);
}

// The size of this set follows the ticked rows, nine facts for each and 81 with all of them, so no
// fixed count stands here as it does in the three division recipes.
constexpr GridRecipe multiplicationSheet{
    0, multiplicationFacts, {21, 4, 6}, GridJob::Multiplication};
constexpr GridRecipe divisionSheet{100, divisionsWithRemainder, {25, 4, 8}, GridJob::Division};
constexpr GridRecipe exactDivisionSheet{90, exactDivisions, {22, 4, 7}, GridJob::Division};
constexpr GridRecipe hardSheet{100, hardDivisions, {25, 4, 8}, GridJob::HardDivision};

// A grid sheet: its recipe (print_jobs.h) with the kind's problems and grid.
template <const GridRecipe &recipe> Refusal gridSheet(const SheetOrder &order)
{
    // The recipe is a template argument because Recipe is a plain function pointer that takes only
    // the order. Each instantiation is a separate function with that signature, which a KindRow
    // can store.
    return printGridSheet(order, recipe);
}

// ---- the tables -----------------------------------------------------------

// The products sheet's orders, its usual one first.
constexpr std::array productsOrders{
    OrderRow{FactOrder::Up, "up", "上がり", "上がり（×１→×９）"},
    OrderRow{FactOrder::Down, "down", "下がり", "下がり（×９→×１）"},
    OrderRow{FactOrder::Mixed, "mixed", "ばら", "ばら"},
};

// 百ます計算's grids, the usual one first.
constexpr std::array hyakumasuForms{
    GridForm{100, 0, "百ます", "百ます（0〜9）"},
    GridForm{81, 1, "81ます", "81ます（1〜9）"},
};

// A kind whose facts come in one order.
constexpr std::span<const OrderRow> noOrders;
// A kind with one grid, or none.
constexpr std::span<const GridForm> noForms;

// The fields are filled by position, so a bool added in the middle of KindRow would shift the
// flags after it without a compile error; add new ones at the end with a default. A grid kind
// names its GridRecipe twice, once in gridSheet<> for printing and once as the pointer
// gridRecipe() hands out, and the two must agree. The first row is also what kindRow() falls back
// on.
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
            "九九・答えを書く", true, 1, productsRecipe, nullptr, true, productsOrders},
    KindRow{SheetKind::Hyakumasu, "hyakumasu", "百ます計算", "百ます計算", "hyakumasu",
            "百ます計算", true, 0, hyakumasuRecipe, nullptr, false, noOrders, hyakumasuForms},
    KindRow{SheetKind::Nigate, "nigate", "苦手プリント", "苦手プリント", "nigate",
            "苦手プリント・えらんだ九九", false, 1, nigateRecipe, nullptr, false, noOrders, noForms,
            true},
    // The classroom's sheets: no answers to find. Their recipes are beside
    // their drawing.
    KindRow{SheetKind::Ganbari, "ganbari", "がんばり表", "がんばり表", "ganbari", "がんばり表",
            false, 1, ganbariRecipe, nullptr, false, noOrders, noForms, /*takesFacts*/ false,
            /*takesZero*/ true,
            /*takesTarget*/ true, /*hasAnswerSheet*/ false},
    KindRow{SheetKind::Cards, "cards", "九九カード", "九九カード", "cards", "九九カード", true, 1,
            cardsRecipe, nullptr, true, productsOrders, noForms, false, false, false,
            /*hasAnswerSheet*/ false, /*hasNameField*/ false, /*twoSided*/ true},
    KindRow{SheetKind::Certificate, "certificate", "合格証", "合格証", "certificate", "合格証",
            false, 1, certificateRecipe, nullptr, false, noOrders, noForms, false, false,
            /*takesTarget*/ true, /*hasAnswerSheet*/ false, /*hasNameField*/ false},
    KindRow{SheetKind::Record, "record", "記録表", "記録表", "record", "記録表", false, 1,
            recordRecipe, nullptr, false, noOrders, noForms, false, false, /*takesTarget*/ true,
            /*hasAnswerSheet*/ false},
};

// The printer's own paper must stay first, as paperRow() falls back on the front row. Its empty
// word is what keeps it out of paperWords() and paperFromWord().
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
    // A kind without a row gets the multiplication row, so the returned reference is valid for any
    // value. A kind added to the enum but not to the table would therefore pass for
    // multiplication.
    return kinds.front();
}

// The match is exact, so "Cards" finds nothing where "cards" does; paper words are more lenient.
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

// Titles are Japanese text in UTF-8, while the command line words are plain ASCII and can be read
// as Latin-1.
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
    // Without the test for an empty word, an empty argument would match the printer's own paper
    // instead of being reported as unknown.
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

// The kind must be one whose row has a grid, which is the first four. For the others the pointer
// is null and must not be dereferenced, so check kindRow(kind).grid first.
const GridRecipe &gridRecipe(SheetKind kind) { return *kindRow(kind).grid; }

std::span<const OrderRow> factOrders()
{
    // The products row is the first that passes both tests. The cards row shares the same
    // productsOrders, so one list serves both kinds.
    for (const KindRow &row : kinds)
        if (row.takesFactChoices && !row.orders.empty())
            return row.orders;
    return {};
}

// The pointer leads into the constant tables, so it stays valid and is not the caller's to free. A
// kind without orders has an empty span and gives null for every word: "mixed" is found for the
// products sheet but not for 百ます計算.
const OrderRow *orderFromWord(SheetKind kind, const QString &word)
{
    for (const OrderRow &order : kindRow(kind).orders)
        if (word == QLatin1String(order.word))
            return &order;
    return nullptr;
}

// A request carries FactOrder::Up by default whatever its kind, so a null result here is how a
// caller learns that the order means nothing for that kind.
const OrderRow *orderRow(SheetKind kind, FactOrder order)
{
    for (const OrderRow &row : kindRow(kind).orders)
        if (row.order == order)
            return &row;
    return nullptr;
}

} // namespace worksheet
