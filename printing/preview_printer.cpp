// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/preview_printer.h"

#include "printing/page_painting.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace printing {

namespace {

// An inch is 0.0254 m, so 96 dpi gives 3779.53, stored as 3780.
int dotsPerMeter(double dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

} // namespace

const Preview::Page *Preview::page(Document document) const
{
    // The pointer returned points into pages, so it holds only until that vector changes.
    for (const Page &page : pages)
        if (page.document == document)
            return &page;
    return nullptr;
}

QImage Preview::render(Document document, double dpi) const
{
    const Page *drawn = page(document);
    // resolution is a divisor below and dpi sets the image's size, so zero or less in either gives
    // a null image, as a missing page does.
    if (!drawn || resolution <= 0 || dpi <= 0)
        return {};
    const QSizeF paper = paperPoints(layout);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    // Paper 595 points wide at 144 dpi becomes 595 × 144 / 72 = 1190 pixels. A tiny dpi could
    // round a side to 0, which QImage makes a null image; hence the minimum of 1.
    QImage image(std::max(1, qRound(paper.width() * dpi / 72)),
                 std::max(1, qRound(paper.height() * dpi / 72)), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter(dpi));
    image.setDotsPerMeterY(dotsPerMeter(dpi));
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moved before scaling, because this offset is already in image pixels; after the scale it
    // would be shrunk again. A left margin of 36 points at 144 dpi moves the origin 72 pixels.
    painter.translate(printable.left() * dpi / 72, printable.top() * dpi / 72);
    // From printer pixels to image pixels: 600 recorded and 150 asked give 0.25, so x 1200 lands
    // 300 pixels from the printable area's left edge.
    const double scale = dpi / resolution;
    painter.scale(scale, scale);
    beginPagePainting(painter);
    // A one-pixel line of the printer is finer than a pixel on the screen;
    // it is drawn one screen pixel wide, as PDF readers draw it.
    if (scale < 1) {
        QPen pen(Qt::black, 1);
        // A cosmetic pen ignores the painter's scale, which would otherwise thin it to a fraction
        // of a pixel.
        pen.setCosmetic(true);
        painter.setPen(pen);
    }
    for (const Item &item : drawn->items) {
        switch (item.kind) {
        case Item::Kind::Text:
            paintPageText(painter, item.font, item.x1, item.y1, item.text);
            break;
        case Item::Kind::Rectangle:
            paintPageRectangle(painter, item.x1, item.y1, item.x2, item.y2);
            break;
        case Item::Kind::Line:
            paintPageLine(painter, item.x1, item.y1, item.x2, item.y2);
            break;
        }
    }
    return image;
}

PreviewPrinter::PreviewPrinter(const QPageLayout &layout, int resolution)
    : preview_{sheetArea(layout), resolution, {}}, metrics_(1, 1, QImage::Format_RGB32)
{
    metrics_.setDotsPerMeterX(dotsPerMeter(resolution));
    metrics_.setDotsPerMeterY(dotsPerMeter(resolution));
}

int PreviewPrinter::pageWidth() const
{
    return preview_.layout.paintRectPixels(preview_.resolution).width();
}

int PreviewPrinter::pageHeight() const
{
    return preview_.layout.paintRectPixels(preview_.resolution).height();
}

Printer::PaperFrame PreviewPrinter::paperFrame() const
{
    const QRect paper = preview_.layout.fullRectPixels(preview_.resolution);
    const QRect printable = preview_.layout.paintRectPixels(preview_.resolution);
    return {paper.width(), paper.height(), printable.left(), printable.top()};
}

// Called again while printing, it adds no page and ignores document. After endDoc it appends to
// the pages already kept, so one preview can hold several documents.
bool PreviewPrinter::beginDoc(Document document)
{
    if (!printing_)
        preview_.pages.push_back({document, {}});
    printing_ = true;
    return true;
}

bool PreviewPrinter::newPage()
{
    if (!printing_)
        return false;
    // The new page is built from the last one's document before push_back can move the vector's
    // storage.
    preview_.pages.push_back({preview_.pages.back().document, {}});
    return true;
}

void PreviewPrinter::textOut(int x, int y, const QString &text)
{
    // The item keeps its own copy of the font, so a later font change leaves text already recorded
    // as it was.
    add({Preview::Item::Kind::Text, x, y, x, y, text, currentFont()});
}

const QFont &PreviewPrinter::currentFont()
{
    // All four values must match, or another font is made. The reference returned lasts only until
    // the next push_back on fonts_.
    for (const MadeFont &made : fonts_)
        if (made.height == fontHeight() && made.cell == fontHeightIsCell() &&
            made.stretch == fontStretch() && made.name == fontName())
            return made.font;
    fonts_.push_back(
        {fontName(), fontHeight(), fontHeightIsCell(), fontStretch(), pageFont(*this, &metrics_)});
    return fonts_.back().font;
}

void PreviewPrinter::rectangle(int x1, int y1, int x2, int y2)
{
    add({Preview::Item::Kind::Rectangle, x1, y1, x2, y2, {}, {}});
}

void PreviewPrinter::drawLine(int x1, int y1, int x2, int y2)
{
    add({Preview::Item::Kind::Line, x1, y1, x2, y2, {}, {}});
}

void PreviewPrinter::add(Preview::Item item)
{
    // Whatever is drawn before beginDoc or after endDoc is dropped.
    if (printing_)
        preview_.pages.back().items.push_back(std::move(item));
}

} // namespace printing
