// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The row check boxes, "ぜんぶ" and "クリア".
//
// The handlers run from the check boxes' own state changes, so a handler that
// ticks or unticks another box runs that box's handler before it goes on: a
// row box can run "ぜんぶ", which can tick rows and run theirs. rowWeight is
// adjusted by each row's own handler, once per change, and so equals ten per
// ticked row once the outermost handler returns.
#include "selection/row_selection.h"
#include "shell/form1.h"

#include <algorithm>
#include <functional>

void TForm1::rowBoxClick(ctl::CheckBox *box)
{
    if (!box->checked())
        CheckBox11->setChecked(false);
    const problems::TickedRows rows = tickedRows();
    if (std::all_of(rows.begin(), rows.end(), std::identity{}))
        CheckBox11->setChecked(true);

    rowWeight += box->checked() ? 10 : -10;

    const selection::CommandStates commands = selection::commandStates(rowWeight);
    Button4->setEnabled(commands.button4);
    Button7->setEnabled(commands.button7);
    Button9->setEnabled(commands.button9);
}

void TForm1::CheckBox1Click() { rowBoxClick(CheckBox1); }
void TForm1::CheckBox2Click() { rowBoxClick(CheckBox2); }
void TForm1::CheckBox3Click() { rowBoxClick(CheckBox3); }
void TForm1::CheckBox4Click() { rowBoxClick(CheckBox4); }
void TForm1::CheckBox5Click() { rowBoxClick(CheckBox5); }
void TForm1::CheckBox6Click() { rowBoxClick(CheckBox6); }
void TForm1::CheckBox7Click() { rowBoxClick(CheckBox7); }
void TForm1::CheckBox8Click() { rowBoxClick(CheckBox8); }
void TForm1::CheckBox9Click() { rowBoxClick(CheckBox9); }
void TForm1::CheckBox10Click() { rowBoxClick(CheckBox10); }

void TForm1::CheckBox11Click()
{
    if (CheckBox11->checked())
        for (ctl::CheckBox *row : rowBoxes())
            row->setChecked(true);
    // Unticking "ぜんぶ" keeps the rows but still withdraws the all-rows command.
    Button4->setEnabled(CheckBox11->checked());
}

void TForm1::Button8Click()
{
    for (ctl::CheckBox *row : rowBoxes())
        row->setChecked(false);
}

void TForm1::wireSelection()
{
    CheckBox1->onClick = [this] { CheckBox1Click(); };
    CheckBox2->onClick = [this] { CheckBox2Click(); };
    CheckBox3->onClick = [this] { CheckBox3Click(); };
    CheckBox4->onClick = [this] { CheckBox4Click(); };
    CheckBox5->onClick = [this] { CheckBox5Click(); };
    CheckBox6->onClick = [this] { CheckBox6Click(); };
    CheckBox7->onClick = [this] { CheckBox7Click(); };
    CheckBox8->onClick = [this] { CheckBox8Click(); };
    CheckBox9->onClick = [this] { CheckBox9Click(); };
    CheckBox10->onClick = [this] { CheckBox10Click(); };
    CheckBox11->onClick = [this] { CheckBox11Click(); };
    Button8->onClick = [this] { Button8Click(); };
}
