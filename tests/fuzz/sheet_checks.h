// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets check of a worksheet request printed through the
// engine into a recording printer.
#pragma once

#include "fuzz/checks.h"

#include "common/recording_printer.h"

#include "worksheet/engine.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_request.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace fuzzcheck {

// The page of the request's paper (A4 for the printer's own) less 5 mm on
// every side, at a resolution the problem number picks, so that the fuzzer
// reaches coarse and fine pages alike.
struct TestPage {
    int width;
    int height;
    int dpi;
};
inline TestPage pageFor(const worksheet::SheetRequest &request)
{
    const worksheet::PaperRow &paper = worksheet::paperRow(request.paper);
    const double width = paper.widthMm > 0 ? paper.widthMm : 210;
    const double height = paper.heightMm > 0 ? paper.heightMm : 297;
    constexpr std::array<int, 5> resolutions{300, 600, 150, 1200, 72};
    const int dpi = resolutions[request.seed ? *request.seed % resolutions.size() : 0];
    return {static_cast<int>((width - 10) * dpi / 25.4),
            static_cast<int>((height - 10) * dpi / 25.4), dpi};
}

inline QString describe(const RecordingPrinter::Item &item)
{
    const worksheet::PageBox box = item.box();
    return QStringLiteral("%1 [%2,%3 – %4,%5]")
        .arg(item.text)
        .arg(box.left)
        .arg(box.top)
        .arg(box.right)
        .arg(box.bottom);
}

// Whether a text names a pupil of a class list: "12番　山田 太郎".
inline bool namesPupil(const RecordingPrinter::Item &item)
{
    static const QRegularExpression label(QStringLiteral("^[0-9]+番\u3000"));
    return item.kind == RecordingPrinter::Item::Kind::Text && label.match(item.text).hasMatch();
}

// Where the problems stand on a page: the place of every text that holds one
// of the signs, in the order drawn (a pupil's name may hold one too).
inline std::vector<RecordingPrinter::Item> problemPlaces(const RecordingPrinter::Page &page)
{
    static const QString signs = QStringLiteral("×÷＝");
    std::vector<RecordingPrinter::Item> places;
    for (const RecordingPrinter::Item &item : page.items)
        if (item.kind == RecordingPrinter::Item::Kind::Text && !namesPupil(item) &&
            std::any_of(item.text.begin(), item.text.end(),
                        [](QChar c) { return signs.contains(c); }))
            places.push_back({item.kind, item.x1, item.y1, item.x1, item.y1, {}, {}, 0});
    return places;
}

// The items of kind on page that are not on other (each item of other
// matched once).
inline std::vector<RecordingPrinter::Item> missing(const RecordingPrinter::Page &page,
                                                   const RecordingPrinter::Page &other,
                                                   RecordingPrinter::Item::Kind kind)
{
    std::vector<RecordingPrinter::Item> left;
    for (const RecordingPrinter::Item &item : other.items)
        if (item.kind == kind)
            left.push_back(item);
    std::vector<RecordingPrinter::Item> result;
    for (const RecordingPrinter::Item &item : page.items) {
        if (item.kind != kind)
            continue;
        const auto found = std::find(left.begin(), left.end(), item);
        if (found == left.end())
            result.push_back(item);
        else
            left.erase(found);
    }
    return result;
}

// How many of the lines lie inside the box.
inline std::ptrdiff_t linesInside(const std::vector<RecordingPrinter::Item> &lines,
                                  const worksheet::PageBox &box)
{
    return std::count_if(lines.begin(), lines.end(), [&](const RecordingPrinter::Item &line) {
        return box.contains(line.box());
    });
}

// Whether the line is the name field's line under a pupil's name on the page
// (an answer sheet's may run further than its sheet's, where the sheet has
// the date and the score): level, under the whole name, at its foot.
inline bool underlinesPupil(const RecordingPrinter::Page &page, const RecordingPrinter::Item &line)
{
    if (line.kind != RecordingPrinter::Item::Kind::Line || line.y1 != line.y2)
        return false;
    return std::any_of(page.items.begin(), page.items.end(),
                       [&](const RecordingPrinter::Item &name) {
                           const worksheet::PageBox box = name.box();
                           return namesPupil(name) && std::min(line.x1, line.x2) <= box.left &&
                                  box.right <= std::max(line.x1, line.x2) + 1 &&
                                  line.y1 >= box.bottom && line.y1 <= box.bottom + name.height / 4;
                       });
}

// Prints the request's set into a recording printer and checks what came
// of it: a refusal is the one the request meets and puts nothing in place;
// otherwise one job of one worksheet document of a page a sheet (or as many
// pages for each sheet), every page holding its sheet's problem number, and,
// when asked, an answer document of as many pages, each with its sheet's
// problems in the same places; every item inside its page. A set that was
// printed is then handed to more, for what a target checks besides.
inline void
checkPrintedSet(const worksheet::SheetRequest &request,
                const std::function<void(const RecordingPrinter &, const TestPage &)> &more = {})
{
    const TestPage page = pageFor(request);
    RecordingPrinter printer(page.width, page.height, page.dpi);
    const worksheet::Refusal refusal = worksheet::printSheetSet(request, printer);
    const worksheet::Refusal expected = worksheet::requestRefusal(request);
    if (expected.refused())
        check(refusal.cause == expected.cause, "the set meets the request's refusal");
    if (refusal.refused()) {
        check(refusal.cause != worksheet::Refusal::Cause::Stopped,
              "a set without progress never stops");
        check(printer.jobsEnded == 0, "a refused set is not handed on");
        check(printer.documents.empty() || printer.jobsAbandoned > 0,
              "a refused set's documents are abandoned");
        return;
    }
    check(printer.errors.isEmpty(), "no print error", printer.errors.join(u'|'));
    check(printer.jobsEnded == 1 && printer.jobsAbandoned == 0, "the set is one job, ended once");

    const auto sheets = printer.documentsOf(worksheet::Document::Worksheet);
    const auto answers = printer.documentsOf(worksheet::Document::Answers);
    check(sheets.size() == 1, "one worksheet document");
    check(answers.size() == (request.answerSheet ? 1u : 0u), "an answer document when asked");
    check(printer.documents.front().document == worksheet::Document::Worksheet,
          "the worksheet document comes first");
    // A sheet of several pages (九九カード: fronts and backs) has all of them
    // in the set, the same number for every sheet.
    const std::size_t count = static_cast<std::size_t>(request.count);
    const std::size_t pages = sheets[0]->pages.size();
    check(pages >= count && pages % count == 0, "the same pages for every sheet",
          QStringLiteral("%1 pages, %2 sheets").arg(pages).arg(count));
    const std::size_t perSheet = pages / count;
    check(sheets[0]->title.startsWith(worksheet::sheetTitle(request)),
          "the document is named after the sheet", sheets[0]->title);
    if (request.answerSheet)
        check(answers[0]->pages.size() == pages, "an answer page for each page of a sheet",
              QString::number(answers[0]->pages.size()));

    const std::uint32_t first = request.seed.value_or(0);
    for (const RecordingPrinter::Doc &doc : printer.documents) {
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            const RecordingPrinter::Page &sheetPage = doc.pages[p];
            check(!sheetPage.items.empty(), "no page is blank");
            for (const RecordingPrinter::Item &item : sheetPage.items) {
                const worksheet::PageBox box = item.box();
                check(box.left >= 0 && box.top >= 0 && box.right <= page.width &&
                          box.bottom <= page.height,
                      "every item inside its page",
                      describe(item) +
                          QStringLiteral(" on %1×%2 at %3 dpi, %4 on %5")
                              .arg(page.width)
                              .arg(page.height)
                              .arg(page.dpi)
                              .arg(QLatin1String(worksheet::kindRow(request.kind).word),
                                   QLatin1String(worksheet::paperRow(request.paper).word)));
            }
            const QString number =
                QString::number(first + static_cast<std::uint32_t>(p / perSheet));
            check(std::any_of(sheetPage.items.begin(), sheetPage.items.end(),
                              [&](const RecordingPrinter::Item &item) {
                                  return item.text.contains(number);
                              }),
                  "every page holds its problem number", number);
        }
    }
    // An answer page: its sheet's problems in the same places, its sheet's
    // boxes, each as it is or framed by four lines inside it (the
    // multiplication sheet frames the factor that was left out), and no box
    // or line its sheet lacks but those frames (it may leave out the blanks
    // of the heading).
    if (request.answerSheet) {
        using Kind = RecordingPrinter::Item::Kind;
        for (std::size_t p = 0; p < pages; ++p) {
            const RecordingPrinter::Page &sheet = sheets[0]->pages[p];
            const RecordingPrinter::Page &answer = answers[0]->pages[p];
            const auto onSheet = problemPlaces(sheet);
            const auto onAnswers = problemPlaces(answer);
            const auto [sheetItem, answerItem] =
                std::mismatch(onSheet.begin(), onSheet.end(), onAnswers.begin(), onAnswers.end());
            check(sheetItem == onSheet.end() && answerItem == onAnswers.end(),
                  "an answer page has its sheet's problems in the same places",
                  QStringLiteral("page %1: %2 on the sheet, %3 on the answer sheet")
                      .arg(p)
                      .arg(sheetItem == onSheet.end() ? QStringLiteral("nothing")
                                                      : describe(*sheetItem),
                           answerItem == onAnswers.end() ? QStringLiteral("nothing")
                                                         : describe(*answerItem)));
            const auto boxes = missing(sheet, answer, Kind::Rectangle);
            const auto lines = missing(answer, sheet, Kind::Line);
            for (const RecordingPrinter::Item &box : boxes)
                check(linesInside(lines, box.box()) >= 4, "an answer page has its sheet's boxes",
                      QStringLiteral("page %1: %2").arg(p).arg(describe(box)));
            for (const RecordingPrinter::Item &extra : missing(answer, sheet, Kind::Rectangle))
                fail("an answer page draws no box its sheet lacks",
                     QStringLiteral("page %1: %2").arg(p).arg(describe(extra)));
            for (const RecordingPrinter::Item &line : lines)
                check(std::any_of(boxes.begin(), boxes.end(),
                                  [&](const RecordingPrinter::Item &box) {
                                      return box.box().contains(line.box());
                                  }) ||
                          underlinesPupil(answer, line),
                      "an answer page draws no line its sheet lacks but a box's frame and the "
                      "line under a pupil's name",
                      QStringLiteral("page %1: %2").arg(p).arg(describe(line)));
        }
    }
    if (more)
        more(printer, page);
}

} // namespace fuzzcheck
