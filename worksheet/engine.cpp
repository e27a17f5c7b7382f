// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/engine.h"

#include "worksheet/printer.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/two_up.h"

#include <optional>
#include <vector>

namespace worksheet {

namespace {

// One drawing operation of a page, kept to be drawn later, with the font it
// was drawn in.
struct PageItem {
    enum class Kind { Text, Rectangle, Line } kind;
    int x1, y1, x2, y2;
    QString text;
    Printer::FontState font;
};
using PageItems = std::vector<PageItem>;

// The printer each sheet of a set is printed through, one sheet after the
// other. A sheet's worksheet becomes the next page of the set's worksheet
// document on the set's printer (the document begins with the first sheet
// and stays open); its answer sheet is kept as a page of items, to be drawn
// as the answer document once every worksheet is done, since a printer has
// one document open at a time. A sheet's end of job is the set's to give.
class SetPage : public Printer {
public:
    explicit SetPage(Printer &set) : set_(set)
    {
        onError = [this](const QString &message) { set_.reportError(message); };
    }

    // Whether a page of the set's printer could not be begun (reported).
    bool failed() const { return failed_; }
    bool begun() const { return begun_; }
    std::vector<PageItems> &answerPages() { return answers_; }

    int pageWidth() const override { return set_.pageWidth(); }
    int pageHeight() const override { return set_.pageHeight(); }
    int logicalDpiY() const override { return set_.logicalDpiY(); }

    bool beginDoc(Document document) override
    {
        if (open_)
            return true;
        if (failed_)
            return false;
        if (document == Document::Worksheet) {
            const bool ok = begun_ ? set_.newPage() : set_.beginDoc(Document::Worksheet);
            begun_ = begun_ || ok;
            failed_ = !ok;
            if (!ok)
                return false;
        } else {
            answers_.emplace_back();
        }
        document_ = document;
        open_ = true;
        return true;
    }
    void endDoc() override { open_ = false; }
    bool printing() const override { return open_; }
    // A sheet of several pages (九九カード) goes on over as many pages of
    // the set's document.
    bool newPage() override
    {
        if (!open_)
            return false;
        if (document_ == Document::Answers) {
            answers_.emplace_back();
            return true;
        }
        const bool ok = set_.newPage();
        failed_ = failed_ || !ok;
        return ok;
    }
    void endJob() override {}
    void abandonJob() override { open_ = false; }

    void textOut(int x, int y, const QString &text) override
    {
        add({PageItem::Kind::Text, x, y, x, y, text, fontState()});
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        add({PageItem::Kind::Rectangle, x1, y1, x2, y2, {}, {}});
    }
    void runSetupDialog(QWidget *parent) override { set_.runSetupDialog(parent); }

protected:
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        add({PageItem::Kind::Line, x1, y1, x2, y2, {}, {}});
    }

private:
    void add(PageItem item)
    {
        if (!open_)
            return;
        if (document_ == Document::Answers)
            answers_.back().push_back(std::move(item));
        else
            draw(set_, item);
    }

public:
    static void draw(Printer &printer, const PageItem &item)
    {
        switch (item.kind) {
        case PageItem::Kind::Text:
            printer.setFontState(item.font);
            printer.textOut(item.x1, item.y1, item.text);
            break;
        case PageItem::Kind::Rectangle:
            printer.rectangle(item.x1, item.y1, item.x2, item.y2);
            break;
        case PageItem::Kind::Line:
            printer.moveTo(item.x1, item.y1);
            printer.lineTo(item.x2, item.y2);
            break;
        }
    }

private:
    Printer &set_;
    std::vector<PageItems> answers_;
    Document document_ = Document::Worksheet;
    bool open_ = false;
    bool begun_ = false;
    bool failed_ = false;
};

// Draws the kept answer sheets as the set's answer document, one page each;
// false when the printer could not take it (reported).
bool printAnswerPages(Printer &printer, const std::vector<PageItems> &pages)
{
    if (pages.empty())
        return true;
    if (!printer.beginDoc(Document::Answers))
        return false;
    bool first = true;
    for (const PageItems &page : pages) {
        if (!first && !printer.newPage())
            return false;
        first = false;
        for (const PageItem &item : page)
            SetPage::draw(printer, item);
    }
    printer.endDoc();
    return true;
}

} // namespace

SheetFonts sheetFonts()
{
    return {QString::fromUtf8(numbersFontName), QString::fromUtf8(signsFontName)};
}

Refusal printSheet(const SheetRequest &request, Printer &printer, problems::RandomSource &random)
{
    if (const Refusal refusal = requestRefusal(request); refusal.refused())
        return refusal;
    const QString title = sheetTitle(request);
    printer.setDocumentInfo(title, request.seed ? problemNumberText(*request.seed) : QString());
    const SheetOptions options{request.nameField, request.answerSheet, sheetFonts()};
    const Refusal refusal = kindRow(request.kind)
                                .recipe({request, printer, random, options, title,
                                         requestRows(request), lowestRow(request)});
    // A job that has begun ends here, and only here, its files put in place
    // together; one refused before it began has nothing to end.
    if (!refusal.refused())
        printer.endJob();
    return refusal;
}

Refusal printSheetSet(const SheetRequest &request, Printer &printer, const SetProgress &progress)
{
    if (const Refusal refusal = requestRefusal(request); refusal.refused())
        return refusal;
    if (request.pupils.size() > static_cast<std::size_t>(request.count))
        return {Refusal::Cause::SetCount};
    const std::uint32_t first = request.seed.value_or(0);
    // Two sheets a page: the set is drawn through the halves of the pages.
    std::optional<TwoUpPrinter> twoUp;
    if (request.twoUp) {
        const std::optional<SheetPaper> sheetPaper = twoUpSheetPaper(request.paper);
        const std::optional<TwoUpPage> halves =
            sheetPaper ? twoUpPage(printer, *sheetPaper) : std::nullopt;
        if (!halves)
            return Refusal::noRoom(LayoutSetting::Page);
        twoUp.emplace(printer, *halves);
    }
    // One sheet that no one watches is the sheet itself, drawn straight
    // through (as the window's preview does at every change).
    if (request.count == 1 && !progress && !twoUp) {
        problems::RepeatableRandom random(first);
        return printSheet(request, printer, random);
    }
    const QString numbers = problemRangeText(first, request.count);
    printer.setDocumentInfo(sheetTitle(request), request.seed ? numbers : QString(),
                            request.count > 1 ? numbers : QString());

    Printer &pages = twoUp ? static_cast<Printer &>(*twoUp) : printer;
    SetPage page(pages);
    for (int done = 0; done < request.count; ++done) {
        SheetRequest sheet = request;
        sheet.seed = first + std::uint32_t(done);
        sheet.count = 1;
        sheet.pupils.clear();
        if (static_cast<std::size_t>(done) < request.pupils.size())
            sheet.pupils.push_back(request.pupils[static_cast<std::size_t>(done)]);
        problems::RepeatableRandom random(*sheet.seed);
        const Refusal refusal = printSheet(sheet, page, random);
        if (refusal.refused() || page.failed()) {
            pages.abandonJob();
            return refusal;
        }
        if (progress && !progress(done + 1, request.count)) {
            pages.abandonJob();
            return {Refusal::Cause::Stopped};
        }
    }
    pages.endDoc();
    if (!printAnswerPages(pages, page.answerPages())) {
        pages.abandonJob();
        return {};
    }
    pages.endJob();
    return {};
}

} // namespace worksheet
