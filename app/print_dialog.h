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
#pragma once

#include "worksheet/sheet_request.h"

#include <QString>

class QPrinter;
class QWidget;

namespace app {

// Lets the user choose the printer, the copies and the paper (or a file) for
// printer, with paper preselected; false when the dialog is cancelled.
bool runSheetPrintDialog(QWidget *parent, QPrinter &printer, worksheet::Paper paper,
                         const QString &title);

} // namespace app
