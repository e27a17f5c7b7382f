// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden buttons that build and shuffle problem sets.
#include "problems/sets.h"
#include "shell/form1.h"

// The order is that of the names, not of the row numbers: row 0, "０のだん", is CheckBox10 and comes
// last. "ぜんぶ" (CheckBox11) is left out because loops over this array tick or untick rows only.
std::array<ctl::CheckBox *, 10> TForm1::rowBoxes() const
{
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
            CheckBox6, CheckBox7, CheckBox8, CheckBox9, CheckBox10};
}

// Turns box order into row order, so that the index is the row number: rows[3] comes from
// boxes[2], CheckBox3, while rows[0] comes from CheckBox10.
problems::TickedRows TForm1::tickedRows() const
{
    problems::TickedRows rows{};
    const auto boxes = rowBoxes();
    for (int row = 1; row <= 9; ++row)
        rows[row] = boxes[row - 1]->checked();
    rows[0] = CheckBox10->checked();
    return rows;
}

void TForm1::Button5Click() { problems::generateMultiplication(*this, tickedRows()); }

void TForm1::Button12Click() { problems::generateMultiplicationWithoutZero(*this, tickedRows()); }

void TForm1::Button6Click() { problems::shuffle(WorkSet, workCount, random()); }

void TForm1::wireProblemSets()
{
    Button5->onClick = [this] { Button5Click(); };
    Button12->onClick = [this] { Button12Click(); };
    Button6->onClick = [this] { Button6Click(); };
    Button13->onClick = [this] { Button13Click(); };
    Button27->onClick = [this] { Button27Click(); };
    Button14->onClick = [this] { Button14Click(); };
    Button16->onClick = [this] { Button16Click(); };
}
