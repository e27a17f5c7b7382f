// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a PDF that Qt writes is completed with: its title, subject and
// creator, as PDF readers list them (the document properties, pdfinfo), and
// its exact paper size. Qt's PDF writer sets no subject and rounds the page
// to whole points (JIS B5, 515.9 × 728.5 pt, would come out 516 × 729), so
// both are added as an incremental update, the standard way of changing a
// finished PDF: a new information dictionary, the pages with their exact
// size, and a cross-reference section for them are appended, and everything
// Qt wrote stays as it was.
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

namespace printing {

struct PdfInfo {
    QString title;
    QString subject;
    QString creator;
    // The paper in points, width by height as printed; empty to keep Qt's.
    QSizeF pageSize;
};

// pdf with info as its document information and its pages' size; pdf
// unchanged when it does not end in the trailer and cross-reference table Qt
// writes. A page keeps its top edge where Qt put it, so everything on it
// stays at the same distance from the top; only the bottom and right edges
// move, by less than a point.
QByteArray withPdfInfo(const QByteArray &pdf, const PdfInfo &info);

} // namespace printing
