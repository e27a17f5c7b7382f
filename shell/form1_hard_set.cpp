// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden buttons that load and shuffle the hard set.
#include "problems/hard_set.h"
#include "shell/form1.h"

void TForm1::Button14Click() { problems::loadHardSet(*this); }

void TForm1::Button16Click() { problems::shuffleHardSet(*this, random()); }
