// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer for the rules' tests: a page of any size and resolution that
// keeps what each document draws (texts with their font and cell height,
// rectangles, lines), and can refuse documents like a print system that is
// not there. Needs nothing beyond the rules layer.
#pragma once

#include "worksheet/printer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

class PageRecorder : public worksheet::Printer {
public:
    struct Item {
        enum class Kind { Text, Rectangle, Line } kind;
        int x1, y1, x2, y2; // a text's corner is (x1, y1)
        QString text;
        QString font;
        int height = 0; // a text's cell height in pixels
    };
    struct Page {
        worksheet::Document document;
        QList<Item> items;
        QList<Item> texts() const
        {
            QList<Item> result;
            std::copy_if(items.begin(), items.end(), std::back_inserter(result),
                         [](const Item &i) { return i.kind == Item::Kind::Text; });
            return result;
        }
    };

    PageRecorder(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

    QList<Page> documents;
    bool refuseDocuments = false;
    QStringList errors;

    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int logicalDpiY() const override { return dpi_; }
    bool beginDoc(worksheet::Document document) override
    {
        if (open_)
            return true;
        if (refuseDocuments) {
            reportError(QStringLiteral("no printer"));
            return false;
        }
        documents.push_back({document, {}});
        open_ = true;
        return true;
    }
    void endDoc() override { open_ = false; }
    bool printing() const override { return open_; }
    void textOut(int x, int y, const QString &text) override
    {
        record({Item::Kind::Text, x, y, x, y, text, fontName(), fontHeight()});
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
            documents.back().items.push_back(std::move(item));
    }

    int width_;
    int height_;
    int dpi_;
    bool open_ = false;
};
