// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer for the rules' tests: a page of any size and resolution that
// keeps what each document draws (texts with their font and height, lines,
// rectangles), with the box each item takes on the page; a text's box is as
// wide as the widest its characters can be (worksheet/sheet_text.h).
#pragma once

#include "worksheet/page_heading.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_text.h"

#include <QList>
#include <QString>

#include <algorithm>

class SheetRecorder : public worksheet::Printer {
public:
    struct Text {
        int x, y;
        QString text;
        QString font;
        int height;
        worksheet::PageBox box() const
        {
            return {x, y, x + worksheet::widestTextWidth(text, height), y + height};
        }
    };
    struct Line {
        int x1, y1, x2, y2;
        // The pixels the one-pixel line covers.
        worksheet::PageBox box() const
        {
            return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
        }
    };
    struct Page {
        worksheet::Document document;
        QList<Text> texts;
        QList<Line> lines;
        QList<worksheet::PageBox> rectangles;

        // Every item's box, texts first.
        QList<worksheet::PageBox> boxes() const
        {
            QList<worksheet::PageBox> result;
            for (const Text &t : texts)
                result << t.box();
            for (const Line &l : lines)
                result << l.box();
            result << rectangles;
            return result;
        }
        QStringList strings() const
        {
            QStringList result;
            for (const Text &t : texts)
                result << t.text;
            return result;
        }
    };

    SheetRecorder(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

    QList<Page> documents;
    bool refuse = false;

    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int logicalDpiY() const override { return dpi_; }
    bool beginDoc(worksheet::Document document) override
    {
        if (refuse) {
            reportError(QStringLiteral("refused"));
            return false;
        }
        documents.push_back({document, {}, {}, {}});
        open_ = true;
        return true;
    }
    void endDoc() override { open_ = false; }
    bool printing() const override { return open_; }
    void textOut(int x, int y, const QString &text) override
    {
        if (open_)
            documents.last().texts.push_back({x, y, text, fontName(), fontHeight()});
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        if (open_)
            documents.last().rectangles.push_back(
                {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    void runSetupDialog(QWidget *) override {}

protected:
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        if (open_)
            documents.last().lines.push_back({x1, y1, x2, y2});
    }

private:
    int width_;
    int height_;
    int dpi_;
    bool open_ = false;
};
