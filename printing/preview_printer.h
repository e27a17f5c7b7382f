// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer that prints onto the screen. Every page a job draws is kept
// as the list of its page operations, in the printer's device pixels, and is
// painted on request into a picture of the whole sheet of paper, at any
// size, by the same painting as the system printer's (page_painting.h). Its
// page is the one a page layout gives at a resolution, as the system
// printer's page is for the same layout and resolution, so a job lays out the
// very page it would print.
#pragma once

#include "worksheet/printer.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <vector>

namespace printing {

using worksheet::Document;
using worksheet::Printer;

// The pages a job drew, on their paper.
struct Preview {
    struct Item {
        enum class Kind { Text, Rectangle, Line } kind;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QString text;
        QFont font;
    };
    struct Page {
        Document document;
        std::vector<Item> items;
    };

    QPageLayout layout; // the paper, its margins, and whether it is printed whole
    int resolution = 0; // device pixels per inch
    std::vector<Page> pages;

    // The first page of that document, or none.
    const Page *page(Document document) const;
    // The whole sheet of paper of that document at dpi pixels per inch: white,
    // with the page's items where they print. A null image when the job drew
    // no such document.
    QImage render(Document document, double dpi) const;
};

class PreviewPrinter : public Printer {
public:
    // layout's mode decides whether the printable area is the whole paper
    // (full page) or lies within its margins; the sheet is drawn in that
    // area, at least leastEdgeMm in from the edges (sheetArea).
    PreviewPrinter(const QPageLayout &layout, int resolution);

    const Preview &preview() const { return preview_; }
    // The pages, handed over; the printer is left with none.
    Preview takePreview() { return std::move(preview_); }

    int pageWidth() const override;
    int pageHeight() const override;
    int logicalDpiY() const override { return preview_.resolution; }
    PaperFrame paperFrame() const override;
    bool beginDoc(Document document) override;
    void endDoc() override { printing_ = false; }
    bool printing() const override { return printing_; }
    bool newPage() override;
    void textOut(int x, int y, const QString &text) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    // There is nothing to set up.
    void runSetupDialog(QWidget *) override {}

protected:
    void drawLine(int x1, int y1, int x2, int y2) override;

private:
    void add(Preview::Item item);
    // The font of the printer's current name and height, made once for each
    // (a sheet switches between two fonts item by item).
    const QFont &currentFont();

    struct MadeFont {
        QString name;
        int height;
        bool cell;
        int stretch;
        QFont font;
    };
    std::vector<MadeFont> fonts_;
    Preview preview_;
    QImage metrics_; // a device of the printer's resolution, for font metrics
    bool printing_ = false;
};

} // namespace printing
