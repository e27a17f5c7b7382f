// A printer for tests that prints nothing: it offers a page of any size and
// resolution, keeps every document a job draws as a list of operations, and
// can be told to refuse documents like a print system that is not there.
#pragma once

#include "controls/printer.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace fuzz {

class RecordingPrinter : public ctl::Printer {
public:
    struct Op {
        enum class Kind { Text, Rectangle, Line } kind;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QString text;
        QString font;
    };
    struct Recorded {
        ctl::Document document;
        std::vector<Op> ops;
        bool ended = false;
    };

    RecordingPrinter(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

    std::vector<Recorded> documents;
    int opsOutsideDocuments = 0;
    bool refuseDocuments = false;
    QStringList errors; // what the user was told

    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int logicalDpiY() const override { return dpi_; }

    bool beginDoc(ctl::Document document) override
    {
        if (printing_)
            return true;
        if (refuseDocuments) {
            reportError(QStringLiteral("プリンタがありません。"));
            return false;
        }
        documents.push_back({document, {}, false});
        printing_ = true;
        return true;
    }
    void endDoc() override
    {
        if (!printing_)
            return;
        documents.back().ended = true;
        printing_ = false;
    }
    bool printing() const override { return printing_; }

    void textOut(int x, int y, const QString &text) override
    {
        record({Op::Kind::Text, x, y, x, y, text, fontName()});
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        record({Op::Kind::Rectangle, x1, y1, x2, y2, {}, {}});
    }
    void runSetupDialog(QWidget *) override {}

protected:
    void showError(const QString &message) override { errors << message; }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        record({Op::Kind::Line, x1, y1, x2, y2, {}, {}});
    }

private:
    void record(Op op)
    {
        if (!printing_) {
            ++opsOutsideDocuments;
            return;
        }
        documents.back().ops.push_back(std::move(op));
    }

    int width_;
    int height_;
    int dpi_;
    bool printing_ = false;
};

} // namespace fuzz
