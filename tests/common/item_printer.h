// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer for the rules' tests: it keeps every document a job prints as
// one line per item ("text 120 34 FC数字書体05/18 7", "rect …", "line …"),
// so that two jobs compare as lists of strings and a failure shows where
// they part. Each page of a document is an entry of its own (page 0 begins
// the document), and the ends of jobs, finished or abandoned, are counted.
// Qt Core only.
#pragma once

#include "worksheet/printer.h"

#include <QList>
#include <QString>
#include <QStringList>

class ItemPrinter : public worksheet::Printer {
public:
    struct Document {
        worksheet::Document kind;
        QString title;
        QStringList items;
        int page = 0; // a later page of the document before it
    };

    ItemPrinter(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

    QList<Document> documents;
    QStringList errors;
    int jobsEnded = 0;
    int jobsAbandoned = 0;
    bool refusePages = false; // newPage fails, as a print system that cannot

    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int logicalDpiY() const override { return dpi_; }
    bool beginDoc(worksheet::Document document) override
    {
        if (open_)
            return true;
        documents.push_back({document, documentTitle(document), {}});
        open_ = true;
        return true;
    }
    void endDoc() override { open_ = false; }
    bool newPage() override
    {
        if (!open_)
            return false;
        if (refusePages) {
            reportError(QStringLiteral("no page"));
            return false;
        }
        const Document &last = documents.last();
        documents.push_back({last.kind, last.title, {}, last.page + 1});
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
    bool printing() const override { return open_; }
    void textOut(int x, int y, const QString &text) override
    {
        record(QStringLiteral("text %1 %2 %3/%4 %5")
                   .arg(x)
                   .arg(y)
                   .arg(fontName())
                   .arg(fontHeight())
                   .arg(text));
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        record(QStringLiteral("rect %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2));
    }
    void runSetupDialog(QWidget *) override {}

    // The texts of one document, in the order printed.
    QStringList texts(qsizetype document) const
    {
        QStringList found;
        for (const QString &item : documents.value(document).items)
            if (item.startsWith(QStringLiteral("text ")))
                found << item.section(QLatin1Char(' '), 4);
        return found;
    }

protected:
    void showError(const QString &message) override { errors << message; }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        record(QStringLiteral("line %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2));
    }

private:
    void record(const QString &item)
    {
        if (open_)
            documents.last().items << item;
    }

    int width_;
    int height_;
    int dpi_;
    bool open_ = false;
};
