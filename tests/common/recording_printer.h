// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer for tests that prints nothing and keeps everything a job draws:
// each document (the worksheet, the answer sheet) with its title and every
// page of it, each page with its items in the order they were drawn (texts
// with their font, height and stretch, rectangles, lines) and the box each item takes
// on the page. It takes as many pages a document as the job asks for
// (newPage), so class sets and their answer sheets are recorded whole, and
// it counts how the job ended (endJob, abandonJob).
//
// Its page is of any size and resolution in device pixels. It can be told to
// refuse documents, like a print system that is not there, or pages past a
// number, like a printer of one page a document.
#pragma once

#include "worksheet/page_heading.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_text.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <vector>

class RecordingPrinter : public worksheet::Printer {
public:
    struct Item {
        enum class Kind { Text, Rectangle, Line };
        Kind kind = Kind::Text;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a text's top-left corner is (x1, y1)
        QString text;
        QString font; // a text's font and character height
        int height = 0;
        int stretch = 100; // a text's width in percent of its font's

        // The pixels the item may cover: a text as wide as the widest its
        // characters can be at its stretch (worksheet/sheet_text.h) and as
        // tall as its font; a rectangle's right and bottom edges exclusive; a one-pixel
        // line the pixels from one end to the other.
        worksheet::PageBox box() const
        {
            switch (kind) {
            case Kind::Text:
                return {x1, y1, x1 + worksheet::widestTextWidth(text, height, stretch),
                        y1 + height};
            case Kind::Rectangle:
                return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
            case Kind::Line:
                break;
            }
            return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
        }
        bool operator==(const Item &) const = default;
    };
    struct Page {
        std::vector<Item> items;

        QStringList texts() const
        {
            QStringList result;
            for (const Item &item : items)
                if (item.kind == Item::Kind::Text)
                    result << item.text;
            return result;
        }
        bool operator==(const Page &) const = default;
    };
    struct Doc {
        worksheet::Document document;
        QString title; // documentTitle() when it began
        std::vector<Page> pages;
    };

    RecordingPrinter(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

    std::vector<Doc> documents;
    QStringList errors; // what the user was told
    int jobsEnded = 0;
    int jobsAbandoned = 0;

    // Refuse every document; refuse a page past this many in a document.
    bool refuseDocuments = false;
    int maxPagesPerDocument = std::numeric_limits<int>::max();
    // When not empty, a page refused past maxPagesPerDocument is reported
    // with this message, as a print system that cannot add a page reports it.
    QString pageRefusal;

    // The documents of that kind, in the order they were begun.
    std::vector<const Doc *> documentsOf(worksheet::Document document) const
    {
        std::vector<const Doc *> result;
        for (const Doc &doc : documents)
            if (doc.document == document)
                result.push_back(&doc);
        return result;
    }

    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int logicalDpiY() const override { return dpi_; }

    bool beginDoc(worksheet::Document document) override
    {
        if (open_)
            return true;
        if (refuseDocuments) {
            reportError(QStringLiteral("プリンタがありません。"));
            return false;
        }
        documents.push_back({document, documentTitle(document), {Page{}}});
        open_ = true;
        return true;
    }
    void endDoc() override { open_ = false; }
    bool printing() const override { return open_; }
    bool newPage() override
    {
        if (!open_)
            return false;
        if (std::ssize(documents.back().pages) >= maxPagesPerDocument) {
            if (!pageRefusal.isEmpty())
                reportError(pageRefusal);
            return false;
        }
        documents.back().pages.emplace_back();
        return true;
    }
    void endJob() override
    {
        open_ = false;
        ++jobsEnded;
    }
    void abandonJob() override
    {
        open_ = false;
        ++jobsAbandoned;
    }

    void textOut(int x, int y, const QString &text) override
    {
        record({Item::Kind::Text, x, y, x, y, text, fontName(), fontHeight(), fontStretch()});
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        record({Item::Kind::Rectangle, x1, y1, x2, y2, {}, {}, 0});
    }
    void runSetupDialog(QWidget *) override {}

protected:
    void showError(const QString &message) override { errors << message; }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        record({Item::Kind::Line, x1, y1, x2, y2, {}, {}, 0});
    }

private:
    void record(Item item)
    {
        if (open_)
            documents.back().pages.back().items.push_back(std::move(item));
    }

    int width_;
    int height_;
    int dpi_;
    bool open_ = false;
};
