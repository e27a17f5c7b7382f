// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/page_painting.h"

#include "worksheet/print_jobs.h"

#include "worksheet/printer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace printing {

void substituteSheetFonts(const worksheet::SheetFonts &fonts)
{
    const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")};
    for (const QString &family : {fonts.numbers, fonts.signs})
        if (QFont::substitutes(family).isEmpty())
            QFont::insertSubstitutions(family, gothic);
}

QSizeF paperPoints(const QPageLayout &layout)
{
    // Qt's point sizes of the standard papers are rounded too: convert the
    // size the paper is defined in.
    const QPageSize page = layout.pageSize();
    QSizeF size = page.size(QPageSize::Point);
    if (page.definitionUnits() == QPageSize::Millimeter)
        size = page.definitionSize() * 72 / 25.4;
    else if (page.definitionUnits() == QPageSize::Inch)
        size = page.definitionSize() * 72;
    return layout.orientation() == QPageLayout::Landscape ? size.transposed() : size;
}

QPageLayout sheetArea(const QPageLayout &layout)
{
    QPageLayout area = layout;
    area.setUnits(QPageLayout::Point);
    const bool whole = layout.mode() == QPageLayout::FullPageMode;
    const QMarginsF given = whole ? QMarginsF() : area.margins();
    const QMarginsF least = area.minimumMargins();
    // Whole points: Qt's printable rectangles are whole points, rounded.
    const double edge = std::ceil(leastEdgeMm * 72 / 25.4);
    auto widest = [edge](double a, double b) { return std::max({a, b, edge}); };
    area.setMode(QPageLayout::StandardMode);
    area.setMargins({widest(given.left(), least.left()), widest(given.top(), least.top()),
                     widest(given.right(), least.right()), widest(given.bottom(), least.bottom())});
    return area;
}

void beginPagePainting(QPainter &painter)
{
    // Qt's PDF engine keeps a hairline of its own until the painter's pen
    // changes, and a one-pixel black pen is the painter's default: change the
    // pen twice so that the engine takes it up.
    painter.setPen(Qt::NoPen);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
}

namespace {

// Whatever name a sheet asks for, it prints in the gothic made for school
// reading (a plain zero, open shapes), or the name's own substitutes where
// that is missing.
QFont sheetFont(const QString &name)
{
    QFont font(name);
    font.setFamilies({QString::fromLatin1(schoolFont), name});
    return font;
}

} // namespace

QFont pageFont(const Printer &printer, const QPaintDevice *device)
{
    QFont font = sheetFont(printer.fontName());
    int pixels = printer.fontHeight();
    if (printer.fontHeightIsCell()) {
        QFont probe = font;
        probe.setPixelSize(1000);
        const qreal cell = QFontMetricsF(probe, device).height();
        if (cell > 0)
            pixels = qRound(printer.fontHeight() * 1000.0 / cell);
    }
    font.setPixelSize(std::max(1, pixels));
    // A condensed text keeps its height; Qt's PDF output and its raster
    // drawing both narrow the glyphs themselves, not only their spacing.
    if (printer.fontStretch() != 100)
        font.setStretch(std::clamp(printer.fontStretch(), 1, 4000));
    return font;
}

bool namesFontDraws(const worksheet::SheetFonts &fonts, char32_t c)
{
    substituteSheetFonts(fonts);
    QTextLayout layout(QString::fromUcs4(&c, 1), sheetFont(fonts.signs));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // A glyph Qt found in no font is glyph 0, drawn as nothing (or a box).
    bool drawn = false;
    for (const QGlyphRun &run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0)
                return false;
            drawn = true;
        }
    return drawn;
}

void paintPageText(QPainter &painter, const QFont &font, int x, int y, const QString &text)
{
    painter.setFont(font);
    painter.drawText(QPointF(x, y + fontAscent(font, painter.device())), text);
}

qreal fontAscent(const QFont &font, QPaintDevice *device)
{
    return QFontMetricsF(font, device).ascent();
}

void paintPageRectangle(QPainter &painter, int x1, int y1, int x2, int y2)
{
    // The pen runs along the centres of the outermost pixels, so the outline
    // covers x1 … x2 − 1 and y1 … y2 − 1.
    painter.drawRect(QRectF(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 - 0.5, y2 - 0.5)).normalized());
}

void paintPageLine(QPainter &painter, int x1, int y1, int x2, int y2)
{
    painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

} // namespace printing
