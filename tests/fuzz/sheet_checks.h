// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the command-line target checks of what it reads and prints.
#pragma once

#include "fuzz/checks.h"

#include "common/recording_printer.h"

#include "app/command_line.h"
#include "worksheet/engine.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_request.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace fuzzcheck {

// What reading a command line may give: the help or the version; a
// mistake, in one line, with exit status 2; a worksheet request (whose error
// the worksheet command writes as one line itself); or a window.
inline void checkCommandLine(const app::CommandLine &commandLine)
{
    if (commandLine.exit) {
        check(commandLine.exitStatus == 0 || commandLine.exitStatus == 2,
              "a command line ends with status 0 or 2", QString::number(commandLine.exitStatus));
        check((commandLine.exitStatus == 0) == commandLine.error.isEmpty(),
              "a command line that fails says why, and only then");
        checkOneLine(commandLine.error, "a command-line error is one line");
        return;
    }
    check(commandLine.error.isEmpty(), "no error without an exit", commandLine.error);
    check(!(commandLine.worksheet && commandLine.worksheetWindow),
          "a worksheet command opens no window");
}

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

// Where the problems stand on a page: the place of every text that holds one
// of the signs, in the order drawn.
inline std::vector<RecordingPrinter::Item> problemPlaces(const RecordingPrinter::Page &page)
{
    static const QString signs = QStringLiteral("×÷＝");
    std::vector<RecordingPrinter::Item> places;
    for (const RecordingPrinter::Item &item : page.items)
        if (item.kind == RecordingPrinter::Item::Kind::Text &&
            std::any_of(item.text.begin(), item.text.end(),
                        [](QChar c) { return signs.contains(c); }))
            places.push_back({item.kind, item.x1, item.y1, item.x1, item.y1, {}, {}, 0});
    return places;
}

// The first of kind's items on page that are not on other (each item of
// other matched once), or none.
inline std::optional<RecordingPrinter::Item> firstMissing(const RecordingPrinter::Page &page,
                                                          const RecordingPrinter::Page &other,
                                                          RecordingPrinter::Item::Kind kind)
{
    std::vector<RecordingPrinter::Item> left;
    for (const RecordingPrinter::Item &item : other.items)
        if (item.kind == kind)
            left.push_back(item);
    for (const RecordingPrinter::Item &item : page.items) {
        if (item.kind != kind)
            continue;
        const auto found = std::find(left.begin(), left.end(), item);
        if (found == left.end())
            return item;
        left.erase(found);
    }
    return std::nullopt;
}

// Prints the request's set into a recording printer and checks what came
// of it: a refusal is the one the request meets and puts nothing in place;
// otherwise one job of one worksheet document of a page a sheet, every page
// holding its own problem number, and, when asked, an answer document of as
// many pages, each with its sheet's problems in the same places; every item
// inside its page.
inline void checkPrintedSet(const worksheet::SheetRequest &request)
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
    const std::size_t count = static_cast<std::size_t>(request.count);
    check(sheets[0]->pages.size() == count, "a page a sheet",
          QString::number(sheets[0]->pages.size()));
    check(sheets[0]->title.startsWith(worksheet::sheetTitle(request)),
          "the document is named after the sheet", sheets[0]->title);
    if (request.answerSheet)
        check(answers[0]->pages.size() == count, "an answer page a sheet",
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
                      describe(item) + QStringLiteral(" on %1×%2 at %3 dpi")
                                           .arg(page.width)
                                           .arg(page.height)
                                           .arg(page.dpi));
            }
            const QString number = QString::number(first + static_cast<std::uint32_t>(p));
            check(std::any_of(sheetPage.items.begin(), sheetPage.items.end(),
                              [&](const RecordingPrinter::Item &item) {
                                  return item.text.contains(number);
                              }),
                  "every page holds its problem number", number);
        }
    }
    // An answer page: its sheet's problems in the same places, its sheet's
    // boxes, and no box or line its sheet lacks (it may leave out the blanks
    // of the heading).
    if (request.answerSheet) {
        using Kind = RecordingPrinter::Item::Kind;
        for (std::size_t p = 0; p < count; ++p) {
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
            if (const auto box = firstMissing(sheet, answer, Kind::Rectangle))
                fail("an answer page has its sheet's boxes",
                     QStringLiteral("page %1: %2").arg(p).arg(describe(*box)));
            for (const Kind kind : {Kind::Rectangle, Kind::Line})
                if (const auto extra = firstMissing(answer, sheet, kind))
                    fail("an answer page draws no box or line its sheet lacks",
                         QStringLiteral("page %1: %2").arg(p).arg(describe(*extra)));
        }
    }
}

} // namespace fuzzcheck
