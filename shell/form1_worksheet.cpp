// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet handlers of the main window: the four layout settings, the
// layout computation, the printer set-up, the three print jobs and the four
// one-click commands that chain them.
#include "controls/form.h"
#include "printing/system_printer.h"
#include "shell/form1.h"
#include "shell/inventory.h"
#include "worksheet/layout.h"
#include "worksheet/print_jobs.h"

namespace {

worksheet::SheetOptions sheetOptions(const TForm1 &form1)
{
    return {form1.CheckBox12->checked(),
            form1.CheckBox13->checked(),
            {QString::fromUtf8(shell::digitFont), QString::fromUtf8(shell::signFont)}};
}

// A command's page grid, set through the spin edits so that their change
// handlers store it; one character height per line.
void presetGrid(TForm1 &form1, int rows, int columns, int horizontalChars)
{
    form1.SpinEdit1->setValue(rows);
    form1.SpinEdit2->setValue(columns);
    form1.SpinEdit3->setValue(1);
    form1.SpinEdit4->setValue(horizontalChars);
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

void TForm1::setPrinter(std::unique_ptr<worksheet::Printer> printer) { printer_ = std::move(printer); }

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
    layoutRefused =
        !worksheet::computeLayout(*this, page.pageWidth(), page.pageHeight(), &refusedSetting);
}

void TForm1::Button3Click() { printer().runSetupDialog(form().widget()); }

// ---- print jobs --------------------------------------------------------

void TForm1::Button2Click()
{
    worksheet::printMultiplicationSheet(*this, WorkSet, printer(), random(), sheetOptions(*this));
}

void TForm1::Button11Click()
{
    worksheet::printDivisionSheet(*this, WorkSet, printer(), sheetOptions(*this));
}

void TForm1::Button15Click()
{
    worksheet::printDivisionSheet(*this, HardSet, printer(), sheetOptions(*this));
}

// ---- one-click commands ------------------------------------------------

// The steps of "かけ算九九逆８１題" after its rows are ticked: the facts of
// the ticked rows 1 to 9 times 1 to 9, shuffled, one factor to find.
void TForm1::multiplicationSheet()
{
    Button12Click();
    Button6Click();
    presetGrid(*this, 21, 4, 6);
    Button1Click();
    Button2Click();
}

// "かけ算九九逆８１題": rows 1 to 9 times 1 to 9, one factor to find.
void TForm1::Button4Click()
{
    sheetCount = 81;
    CheckBox11->setChecked(true);
    multiplicationSheet();
}

void TForm1::printMultiplicationOfRows(const problems::TickedRows &rows)
{
    // Row 0 first: with it unticked, ticking a row never makes "ぜんぶ" tick
    // the others.
    CheckBox10->setChecked(false);
    const auto boxes = rowBoxes();
    int ticked = 0;
    for (int row = 1; row <= 9; ++row) {
        boxes[row - 1]->setChecked(rows[row]);
        ticked += rows[row];
    }
    // Nine facts a row: exactly the set the generator builds, so no slot
    // beyond it is printed.
    sheetCount = 9 * ticked;
    multiplicationSheet();
}

// "余りのないわり算９０題": the facts of rows 1 to 9 read as divisions; row 0
// is unticked so that no divisor is 0.
void TForm1::Button9Click()
{
    sheetCount = 90;
    CheckBox11->setChecked(true);
    CheckBox10->setChecked(false);
    Button5Click();
    Button6Click();
    presetGrid(*this, 22, 4, 7);
    Button1Click();
    Button11Click();
}

// "余りのあるわり算１００題": the first 100 of the shuffled divisions with a
// remainder.
void TForm1::Button7Click()
{
    sheetCount = 100;
    Button13Click();
    Button6Click();
    presetGrid(*this, 25, 4, 8);
    Button1Click();
    Button11Click();
}

// "難しいのだけ１００題": the hard set, shuffled.
void TForm1::Button10Click()
{
    sheetCount = 100;
    Button14Click();
    Button16Click();
    presetGrid(*this, 25, 4, 8);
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
