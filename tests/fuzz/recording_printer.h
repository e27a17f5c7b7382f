// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer for tests that prints nothing: it offers a page of any size and
// resolution in device pixels, keeps every document a job draws as the
// preview keeps a page (its document and its items, the text's font by name
// only), and can be told to refuse documents like a print system that is not
// there.
//
// The preview's own printer cannot stand in for it: its page is always a
// paper layout at a resolution, so a page of no pixels or of thousands of
// millions of them cannot be had from it, and it never refuses a document.
#pragma once

#include "printing/preview_printer.h"
#include "worksheet/printer.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

namespace fuzz {

class RecordingPrinter : public worksheet::Printer {
public:
    using Page = printing::Preview::Page;
    using Item = printing::Preview::Item;

    RecordingPrinter(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

    std::vector<Page> documents;
    bool refuseDocuments = false;
    QStringList errors; // what the user was told

    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int logicalDpiY() const override { return dpi_; }

    bool beginDoc(worksheet::Document document) override
    {
        if (printing_)
            return true;
        if (refuseDocuments) {
            reportError(QStringLiteral("プリンタがありません。"));
            return false;
        }
        documents.push_back({document, {}});
        printing_ = true;
        return true;
    }
    void endDoc() override { printing_ = false; }
    bool printing() const override { return printing_; }

    void textOut(int x, int y, const QString &text) override
    {
        record({Item::Kind::Text, x, y, x, y, text, QFont(fontName())});
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        record({Item::Kind::Rectangle, x1, y1, x2, y2, {}, {}});
    }
    void runSetupDialog(QWidget *) override {}

protected:
    void showError(const QString &message) override { errors << message; }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        record({Item::Kind::Line, x1, y1, x2, y2, {}, {}});
    }

private:
    void record(Item item)
    {
        if (printing_)
            documents.back().items.push_back(std::move(item));
    }

    int width_;
    int height_;
    int dpi_;
    bool printing_ = false;
};

} // namespace fuzz
