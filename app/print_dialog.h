// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's print dialog for a sheet, from the worksheet window and the
// worksheet command alike.
//
// The dialog starts every printer on that printer's own paper, whatever the
// printer was set to before. A sheet printed on the paper chosen for it
// would then come out on the queue's paper instead; here the sheet's paper
// stays the job's paper. When the user opens the printer's properties, they
// show the sheet's paper; a paper chosen there and accepted is the job's
// paper, and the sheet is laid out for it.
//
// A kind printed on both sides (the cards) starts the dialog on both sides,
// turned over on the long edge, on the printer it opens on and on any
// printer chosen in it that can print so; the user may still choose one
// side.
#pragma once

#include "worksheet/sheet_request.h"

#include <QString>

class QPrinter;
class QWidget;

namespace app {

// Lets the user choose the printer, the copies and the paper (or a file) for
// printer, with paper preselected (and both sides for a kind printed on
// both); false when the dialog is cancelled.
bool runSheetPrintDialog(QWidget *parent, QPrinter &printer, worksheet::Paper paper,
                         worksheet::SheetKind kind, const QString &title);

} // namespace app
