// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How a printer's page operations become paint: the one drawing of text,
// rectangles and lines that both the system printer (into a PDF) and the
// preview (into an image) use, so that the preview shows the page exactly as
// it prints. Coordinates are the printer's device pixels.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

class QPageLayout;
class QPainter;
class QPaintDevice;

namespace worksheet {
class Printer;
struct SheetFonts;
} // namespace worksheet

namespace printing {

using worksheet::Printer;

// The sheets ask for their fonts by name; this maps those names onto the
// Japanese gothic Debian installs (IPA), so that without schoolFont a font
// does not fall back glyph by glyph. Once is enough for the whole program.
void substituteSheetFonts(const worksheet::SheetFonts &fonts);

// The paper of layout in points, width by height as printed, exactly (Qt's
// own page rectangles are rounded to whole points).
QSizeF paperPoints(const QPageLayout &layout);

// The least room left blank at every edge of the paper: school laser and
// inkjet printers leave 4 to 5 mm unprinted.
constexpr double leastEdgeMm = 5.0;

// Where a sheet is drawn on a printer's page: its printable area (the
// layout's margins, none in full-page mode) with every margin at least
// leastEdgeMm, as a standard-mode layout of the same paper. The sheets are
// laid out in this area and its top-left corner is their origin.
QPageLayout sheetArea(const QPageLayout &layout);

// Sets up a painter that has just begun a page: a one-pixel black pen and a
// white brush.
void beginPagePainting(QPainter &painter);

// The family every sheet is printed in: BIZ UDGothic, a Japanese gothic
// made for reading at school, whose zero has no slash.
constexpr const char *schoolFont = "BIZ UDGothic";

// The font the printer's current name and height stand for on device, in
// schoolFont when it is installed: a
// cell height becomes the pixel size whose ascent plus descent comes nearest
// to it in that font; set narrower when the printer's font is condensed
// (Printer::setFontStretch).
QFont pageFont(const Printer &printer, const QPaintDevice *device);

// Whether the sheets print c in a pupil's name: the font they print names in
// (fonts.signs, as pageFont makes it), or one Qt falls back on for it, has a
// glyph for it; a character without one prints blank. It is asked of the
// text as the page lays it out, so it is what the page draws. Needs a
// QGuiApplication.
bool namesFontDraws(const worksheet::SheetFonts &fonts, char32_t c);

// Text with its top-left corner at (x, y), black.
void paintPageText(QPainter &painter, const QFont &font, int x, int y, const QString &text);
// How far below its top a text in font has its baseline on device.
qreal fontAscent(const QFont &font, QPaintDevice *device);

// A black one-pixel outline filled white, right and bottom edges exclusive.
void paintPageRectangle(QPainter &painter, int x1, int y1, int x2, int y2);

// A black one-pixel line through the centres of both end pixels.
void paintPageLine(QPainter &painter, int x1, int y1, int x2, int y2);

} // namespace printing
