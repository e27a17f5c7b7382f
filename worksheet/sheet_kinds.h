// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of worksheet and the papers, one table each. A kind's row holds
// everything that names or makes it: its word on the command line, its title
// (the PDF's, the print job's, the file's), its choice in the worksheet
// window, its line in --help, whether it takes rows, and its recipe, the
// function that prints it. A paper's row holds its word, its size and its
// caption. The command line, its help and messages, the worksheet window's
// choices and the file names are all read from here: a new kind is one row
// and one recipe, a new paper one row.
//
// The four grid sheets share one recipe, parameterised by a GridRecipe: the
// problem set (generator and shuffle), the number printed, the page grid and
// the print job. The drill window's one-click commands read their counts and
// grids from the same GridRecipes.
#pragma once

#include "problems/problem.h"
#include "problems/random_source.h"
#include "problems/sets.h"
#include "worksheet/print_jobs.h"
#include "worksheet/sheet_request.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace worksheet {

class Printer;

// What a recipe is given: the request, the printer it prints through (its
// page is the paper in device pixels), the random source that deals the
// problems and the options of the documents.
struct SheetOrder {
    const SheetRequest &request;
    Printer &printer;
    problems::RandomSource &random;
    const SheetOptions &options;
};

// Prints the sheet and, when asked, its answer sheet; the refusal says why
// nothing was printed.
using Recipe = Refusal (*)(const SheetOrder &order);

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

// ---- the grid sheets ----------------------------------------------------

// A problem set: the generator, then the shuffle, on tables of the caller's,
// for the ticked rows (which only the multiplication sets read).
using FillProblems = void (*)(problems::ProblemTables &tables, const problems::TickedRows &rows,
                              problems::RandomSource &random);

// A page grid: lines, columns and character advances a column; one
// character height a line.
struct Grid {
    int rows;
    int columns;
    int horizontalChars;
};

enum class GridJob {
    Multiplication, // WorkSet, one factor to find
    Division,       // WorkSet, quotient (and remainder) to find
    HardDivision,   // HardSet, quotient and remainder to find
};

struct GridRecipe {
    int count; // problems printed; 0 for nine a ticked row
    FillProblems fill;
    Grid grid;
    GridJob job;
};

// The grid recipe of a grid kind (one whose row has a grid).
const GridRecipe &gridRecipe(SheetKind kind);

} // namespace worksheet
