// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet handlers of the main window: the four layout settings, the
// layout computation, the printer set-up, the three print jobs and the four
// one-click commands that chain them.
#include "controls/form.h"
#include "printing/reasons.h"
#include "printing/system_printer.h"
#include "shell/form1.h"
#include "shell/inventory.h"
#include "worksheet/engine.h"
#include "worksheet/layout.h"
#include "worksheet/print_jobs.h"
#include "worksheet/sheet_kinds.h"

namespace {

worksheet::SheetOptions sheetOptions(const TForm1 &form1)
{
    return {form1.CheckBox12->checked(), form1.CheckBox13->checked(), worksheet::sheetFonts()};
}

} // namespace

worksheet::Printer &TForm1::printer()
{
    // Made on first use: asking the print system for its printers is left
    // until a worksheet needs one.
    if (!printer_)
        printer_ = std::make_unique<printing::SystemPrinter>();
    return *printer_;
}

void TForm1::setPrinter(std::unique_ptr<worksheet::Printer> printer)
{
    printer_ = std::move(printer);
}

// ---- layout ------------------------------------------------------------

void TForm1::SpinEdit1Change() { sheetRows = SpinEdit1->value(); }
void TForm1::SpinEdit2Change() { sheetColumns = SpinEdit2->value(); }
void TForm1::SpinEdit3Change() { verticalChars = SpinEdit3->value(); }
void TForm1::SpinEdit4Change() { horizontalChars = SpinEdit4->value(); }

void TForm1::Button1Click()
{
    sheetRows = SpinEdit1->value();
    sheetColumns = SpinEdit2->value();
    verticalChars = SpinEdit3->value();
    horizontalChars = SpinEdit4->value();
    worksheet::Printer &page = printer();
    refusedSetting = worksheet::computeLayout(*this, page.pageWidth(), page.pageHeight());
    layoutRefused = refusedSetting != worksheet::LayoutSetting::None;
}

void TForm1::Button3Click() { printer().runSetupDialog(form().widget()); }

// ---- print jobs --------------------------------------------------------

// A job that found no room printed nothing; the user is told which setting
// leaves none. Any other job has begun and ends here, its worksheet and
// answer sheet put in place together.
void TForm1::finishJob(worksheet::LayoutSetting fault)
{
    if (fault != worksheet::LayoutSetting::None)
        printer().reportError(printing::noRoomText(fault));
    else
        printer().endJob();
}

void TForm1::Button2Click()
{
    finishJob(worksheet::printMultiplicationSheet(*this, WorkSet, printer(), random(),
                                                  sheetOptions(*this)));
}

void TForm1::Button11Click()
{
    finishJob(worksheet::printDivisionSheet(*this, WorkSet, printer(), sheetOptions(*this)));
}

void TForm1::Button15Click()
{
    finishJob(worksheet::printDivisionSheet(*this, HardSet, printer(), sheetOptions(*this)));
}

// ---- one-click commands ------------------------------------------------
//
// Each command is its kind's recipe (worksheet/sheet_kinds.h) run on the
// window's own tables, boxes and spin edits: the count and the grid are the
// recipe's, the problem set is made by the window's generator buttons from
// the row boxes.

// A command's page grid, set through the spin edits so that their change
// handlers store it; one character height per line.
void TForm1::presetGrid(const worksheet::GridRecipe &recipe)
{
    SpinEdit1->setValue(recipe.grid.rows);
    SpinEdit2->setValue(recipe.grid.columns);
    SpinEdit3->setValue(1);
    SpinEdit4->setValue(recipe.grid.horizontalChars);
}

// "かけ算九九逆８１題": rows 1 to 9 times 1 to 9, shuffled, one factor to find.
void TForm1::Button4Click()
{
    const worksheet::GridRecipe &recipe =
        worksheet::gridRecipe(worksheet::SheetKind::Multiplication);
    sheetCount = 9 * 9;
    CheckBox11->setChecked(true);
    Button12Click();
    Button6Click();
    presetGrid(recipe);
    Button1Click();
    Button2Click();
}

// "余りのないわり算９０題": the facts of rows 1 to 9 read as divisions; row 0
// is unticked so that no divisor is 0.
void TForm1::Button9Click()
{
    const worksheet::GridRecipe &recipe =
        worksheet::gridRecipe(worksheet::SheetKind::ExactDivision);
    sheetCount = recipe.count;
    CheckBox11->setChecked(true);
    CheckBox10->setChecked(false);
    Button5Click();
    Button6Click();
    presetGrid(recipe);
    Button1Click();
    Button11Click();
}

// "余りのあるわり算１００題": the first 100 of the shuffled divisions with a
// remainder.
void TForm1::Button7Click()
{
    const worksheet::GridRecipe &recipe = worksheet::gridRecipe(worksheet::SheetKind::Division);
    sheetCount = recipe.count;
    Button13Click();
    Button6Click();
    presetGrid(recipe);
    Button1Click();
    Button11Click();
}

// "難しいのだけ１００題": the hard set, shuffled.
void TForm1::Button10Click()
{
    const worksheet::GridRecipe &recipe = worksheet::gridRecipe(worksheet::SheetKind::Hard);
    sheetCount = recipe.count;
    Button14Click();
    Button16Click();
    presetGrid(recipe);
    Button1Click();
    Button15Click();
}

void TForm1::wireWorksheet()
{
    SpinEdit1->onChange = [this] { SpinEdit1Change(); };
    SpinEdit2->onChange = [this] { SpinEdit2Change(); };
    SpinEdit3->onChange = [this] { SpinEdit3Change(); };
    SpinEdit4->onChange = [this] { SpinEdit4Change(); };
    Button1->onClick = [this] { Button1Click(); };
    Button3->onClick = [this] { Button3Click(); };
    Button2->onClick = [this] { Button2Click(); };
    Button11->onClick = [this] { Button11Click(); };
    Button15->onClick = [this] { Button15Click(); };
    Button4->onClick = [this] { Button4Click(); };
    Button7->onClick = [this] { Button7Click(); };
    Button9->onClick = [this] { Button9Click(); };
    Button10->onClick = [this] { Button10Click(); };
}
