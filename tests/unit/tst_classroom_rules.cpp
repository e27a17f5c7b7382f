// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's sheets' rules without a display: the record chart's
// scale, the cards' block that is its own mirror image on every paper, and
// the refusal of a page too small for each of them.
#include "common/papers.h"
#include "common/recording_printer.h"
#include "problems/random_source.h"
#include "worksheet/cards_sheet.h"
#include "worksheet/engine.h"
#include "worksheet/record_sheet.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_text.h"

#include <QTest>

#include <optional>

using worksheet::SheetKind;

Q_DECLARE_METATYPE(SheetKind)

class TestClassroomRules : public QObject {
    Q_OBJECT

private slots:
    // Twice the target, or 300 s, rounded up to a step that needs no more
    // than ten lines.
    void chartScale_data()
    {
        QTest::addColumn<int>("target"); // 0: none
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("step");
        QTest::newRow("none") << 0 << 300 << 30;
        QTest::newRow("lowest") << 10 << 20 << 5;
        QTest::newRow("100 s") << 100 << 200 << 20;
        QTest::newRow("45 s, rounded to a step") << 45 << 90 << 10;
        QTest::newRow("53 s, rounded up") << 53 << 120 << 20;
        QTest::newRow("highest") << 600 << 1200 << 120;
    }
    void chartScale()
    {
        QFETCH(int, target);
        QFETCH(int, top);
        QFETCH(int, step);
        const worksheet::ChartScale scale =
            worksheet::recordChartScale(target ? std::optional<int>(target) : std::nullopt);
        QCOMPARE(scale.top, top);
        QCOMPARE(scale.step, step);
        QVERIFY(scale.top / scale.step <= 10);
    }

    // On every paper the cards' block is centred across, so that a card's
    // back lies where its front does once the sheet is turned over on its
    // long edge, and nothing reaches the 5 mm along the edges.
    void cardsMirrored_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("readings");
        for (const TestPaper &paper : {paperA4, paperB5, paperB4, paperLetter, paperA5})
            for (const bool readings : {false, true})
                QTest::addRow("%s%s", paper.name, readings ? ", readings" : "")
                    << paper.width << paper.height << readings;
    }
    void cardsMirrored()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, readings);
        constexpr int dpi = 600;
        const TestPaper paper{"", width, height};
        RecordingPrinter printer(paper.pixelWidth(dpi), paper.pixelHeight(dpi), dpi);
        const std::optional<worksheet::CardGrid> grid = worksheet::cardGrid(printer, readings);
        QVERIFY(grid);
        const int edge = worksheet::millimetres(5, dpi);
        for (int c = 0; c < grid->columns; ++c) {
            const int back = grid->backLeft(printer.pageWidth(), c);
            QVERIFY(std::abs(back - grid->frontLeft(grid->columns - 1 - c)) <= 1);
        }
        QVERIFY(grid->left >= edge);
        QVERIFY(grid->frontLeft(grid->columns) <= printer.pageWidth() - edge);
        QVERIFY(grid->top + grid->rows * grid->cardHeight <= printer.pageHeight() - edge);
        QVERIFY(grid->digitHeight >= worksheet::millimetres(15, dpi));
    }

    // A page too small for a sheet is refused with the page named, and
    // nothing is printed.
    void tooSmall_data()
    {
        QTest::addColumn<SheetKind>("kind");
        for (const SheetKind kind :
             {SheetKind::Ganbari, SheetKind::Cards, SheetKind::Certificate, SheetKind::Record})
            QTest::newRow(worksheet::kindRow(kind).word) << kind;
    }
    void tooSmall()
    {
        QFETCH(SheetKind, kind);
        constexpr int dpi = 300;
        // A page the size of a business card is too narrow for any of
        // them; a postcard on its side too low for ten record lines, the
        // rows of boxes or the certificate's texts (it holds four cards).
        for (const TestPaper &paper : {TestPaper{"card", 55, 91}, TestPaper{"", 148, 100}}) {
            if (kind == SheetKind::Cards && paper.width > 100)
                continue;
            RecordingPrinter printer(paper.pixelWidth(dpi), paper.pixelHeight(dpi), dpi);
            worksheet::SheetRequest request;
            request.kind = kind;
            request.seed = 1;
            problems::RepeatableRandom random(1);
            const worksheet::Refusal refusal = worksheet::printSheet(request, printer, random);
            QCOMPARE(refusal.cause, worksheet::Refusal::Cause::NoRoom);
            QCOMPARE(refusal.setting, worksheet::LayoutSetting::Page);
            QVERIFY(printer.documents.empty());
        }
    }
};

QTEST_GUILESS_MAIN(TestClassroomRules)
#include "tst_classroom_rules.moc"
