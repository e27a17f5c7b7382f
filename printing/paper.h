// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's default paper, where libpaper looks for it (the PAPERSIZE
// variable, then the file PAPERCONF or /etc/papersize names), read with a
// bound and never waiting on a device or a FIFO. Worksheets written to a PDF
// file are laid out on it.
#pragma once

#include <QPageSize>
#include <QSizeF>

namespace printing {

// The paper the system names, or A4 when it names none (no variable, and a
// configuration file that is missing, empty, unreadable or not a regular
// file) or one that libpaper does not know.
QPageSize systemPaperSize();

// The paper of the print queue a print dialog starts on (the default queue,
// else the first), as that queue is set up; the system's paper when there is
// no print queue.
QPageSize printerPaperSize();

} // namespace printing
