// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden buttons that build the division sets.
#include "problems/division_sets.h"
#include "shell/form1.h"

void TForm1::Button13Click() { problems::generateDivisionsWithRemainder(*this); }

void TForm1::Button27Click() { problems::generateExactDivisions(*this); }
