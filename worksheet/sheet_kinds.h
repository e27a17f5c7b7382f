// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of worksheet and the papers, one table each. A kind's row holds
// everything that names or makes it: its word on the command line, its title
// (the PDF's, the print job's, the file's), its choice in the worksheet
// window, its line in --help, whether it takes rows, the orders its facts
// come in and the grid forms it offers, and its recipe, the function that
// prints it. A paper's row holds its word, its size and its caption. The
// command line, its help and messages, the worksheet window's choices and
// the rules that title and name a request (request_rules.h) are all read
// from here: a new kind is one row and one recipe, a new paper one row.
//
// Each recipe stands beside the drawing of its sheet: the four grid sheets
// share one (print_jobs.h), parameterised by their GridRecipe here (the
// problem set, the number printed, the page grid and the print job); the
// products sheet's is in products_sheet.h, 百ます計算's in hyakumasu_sheet.h,
// the 苦手プリント's in nigate_sheet.h.
// The drill window's one-click commands read their counts and grids from the
// same GridRecipes.
#pragma once

#include "problems/problem.h"
#include "problems/random_source.h"
#include "problems/sets.h"
#include "worksheet/print_jobs.h"
#include "worksheet/sheet_order.h"
#include "worksheet/sheet_request.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace worksheet {

// An order a kind's facts come in: its word on the command line (--order
// WORD), its name in the sheet's title and file name and the worksheet
// window's choice. A kind's first order is its usual one, which its title
// and file name do not name.
struct OrderRow {
    FactOrder order;
    const char *word;    // "mixed"
    const char *name;    // "ばら"
    const char *caption; // "ばら", "上がり（×１→×９）"
};

// A grid form of a kind that offers more than one (百ます計算's 100 cells of
// 0 … 9 both ways, its 81 of 1 … 9): its cells, as --cells names it, the
// lowest of its rows, its name in messages and its choice in the worksheet
// window. A kind's first form is its usual one, whose lowest row is the
// kind's.
struct GridForm {
    int cells;
    int lowestRow;
    const char *name;    // "81ます"
    const char *caption; // "81ます（1〜9）"
};

struct GridRecipe;

struct KindRow {
    SheetKind kind;
    const char *word;       // on the command line: --worksheet WORD
    const char *title;      // the sheet's name: "かけ算プリント"
    const char *caption;    // the worksheet window's choice
    const char *objectName; // that choice's name, for tests and screen readers
    const char *help;       // what it is, in the help's list of kinds
    bool takesRows;         // whether --rows and the window's row boxes apply
    int lowestRow;          // the lowest of its rows: 0 or 1
    Recipe recipe;
    const GridRecipe *grid; // a grid sheet's problems, grid and job; none for others
    // Whether row 0 (--zero), the order (--order) and the readings
    // (--readings) apply.
    bool takesFactChoices = false;
    std::span<const OrderRow> orders = {}; // the orders its facts come in, the usual first
    std::span<const GridForm> forms = {};  // its grid forms, when it offers several
    // Whether it is made of chosen facts (--facts, the window's grid of facts).
    bool takesFacts = false;

    // Whether --cells and the window's other grid form apply.
    bool takesCells() const { return forms.size() > 1; }
    // Whether row 0 alone applies (--zero), for a kind without the other
    // fact choices.
    bool takesZero = false;
    // Whether a target time applies (--target SECONDS).
    bool takesTarget = false;
    // Whether it has an answer sheet to ask for (--answers) and a name field
    // to leave out (--no-name).
    bool hasAnswerSheet = true;
    bool hasNameField = true;
    // Whether it is meant to be printed on both sides of the paper, turned
    // over on the long edge: the print job asks for it where the printer
    // offers it.
    bool twoSided = false;
};

// Every kind, in the order the help and the window list them.
std::span<const KindRow> kindRows();
const KindRow &kindRow(SheetKind kind);
std::optional<SheetKind> kindFromWord(const QString &word);
// The kinds' words, in the table's order.
QStringList kindWords();
QString kindTitle(SheetKind kind);

struct PaperRow {
    Paper paper;
    const char *word; // on the command line; empty for the printer's own
    double widthMm;   // the paper's size; 0 for the printer's own
    double heightMm;
    const char *caption; // the worksheet window's choice
};

// Every paper, the printer's own first.
std::span<const PaperRow> paperRows();
const PaperRow &paperRow(Paper paper);
// Case does not matter: "B5" is b5.
std::optional<Paper> paperFromWord(const QString &word);
// The named papers' words, in the table's order.
QStringList paperWords();

// The grid recipe of a grid kind (one whose row has a grid).
const GridRecipe &gridRecipe(SheetKind kind);

// The orders of the kinds that take fact choices: the first such kind's.
std::span<const OrderRow> factOrders();
// The order of the request's kind by its word; none when the kind has no such
// order.
const OrderRow *orderFromWord(SheetKind kind, const QString &word);
// The row of the order among the kind's orders; none when it has none.
const OrderRow *orderRow(SheetKind kind, FactOrder order);

} // namespace worksheet
