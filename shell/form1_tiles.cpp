// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tile view: the panel of 81 tiles that pictures the problem on screen.
#include "selection/tiles.h"
#include "shell/form1.h"

void TForm1::BitBtn3Click() { Panel1->setVisible(true); }

void TForm1::UpdateTiles()
{
    const problems::Problem &problem = WorkSet[drillPos];
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            tile(r, c)->setVisible(selection::tileVisible(problem.first, problem.second, r, c));
}
