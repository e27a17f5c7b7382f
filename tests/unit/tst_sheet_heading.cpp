// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The heading of the one-click worksheets: printed on every paper, at every
// resolution and with every kind's page grid, it stays on the page and clear
// of every item the kind's print job draws (problems, boxes, frames, the name
// field, the exact-division sheet's line below the grid), and leaves the
// page's font as it found it.
#include "common/papers.h"
#include "common/seeded_random.h"
#include "common/sheet_recorder.h"
#include "problems/division_sets.h"
#include "problems/hard_set.h"
#include "problems/sets.h"
#include "worksheet/layout.h"
#include "worksheet/page_heading.h"
#include "worksheet/print_jobs.h"

#include <QTest>

#include <memory>

using worksheet::Document;
using worksheet::PageBox;

namespace {

enum class Kind { Multiplication, ExactDivision, Division, Hard };

// The one-click commands' grids and problem counts.
struct Preset {
    Kind kind;
    const char *name;
    int rows, columns, horizontalChars, count;
    QString title;
};

const Preset presets[] = {
    {Kind::Multiplication, "multiplication", 21, 4, 6, 81, QStringLiteral("かけ算プリント")},
    {Kind::ExactDivision, "exact division", 22, 4, 7, 90,
     QStringLiteral("わり算プリント（あまりなし）")},
    {Kind::Division, "division", 25, 4, 8, 100, QStringLiteral("わり算プリント（あまりあり）")},
    {Kind::Hard, "hard", 25, 4, 8, 100, QStringLiteral("むずかしいわり算プリント")},
};

// The longest title a sheet has: eight of the nine rows.
const QString longTitle = QStringLiteral("かけ算プリント（１・２・３・４・５・６・７・８のだん）");

const worksheet::SheetFonts fonts{QStringLiteral("Digits"), QStringLiteral("Signs")};

// Prints the preset's worksheet and answer sheet as its one-click command
// does.
void printJob(SheetRecorder &printer, const Preset &preset, bool nameField)
{
    auto tables = std::make_unique<problems::ProblemTables>();
    SeededRandom random(11);
    problems::TickedRows rows{};
    rows.fill(true);
    worksheet::WorksheetState state;
    state.sheetRows = preset.rows;
    state.sheetColumns = preset.columns;
    state.verticalChars = 1;
    state.horizontalChars = preset.horizontalChars;
    QVERIFY(worksheet::computeLayout(state, printer.pageWidth(), printer.pageHeight()));
    state.sheetCount = preset.count;
    const worksheet::SheetOptions options{nameField, true, fonts};
    switch (preset.kind) {
    case Kind::Multiplication:
        problems::generateMultiplicationWithoutZero(*tables, rows);
        problems::shuffle(tables->WorkSet, preset.count, random);
        worksheet::printMultiplicationSheet(state, tables->WorkSet, printer, random, options);
        break;
    case Kind::ExactDivision:
        rows[0] = false;
        problems::generateMultiplication(*tables, rows);
        problems::shuffle(tables->WorkSet, preset.count, random);
        worksheet::printDivisionSheet(state, tables->WorkSet, printer, options);
        break;
    case Kind::Division:
        problems::generateDivisionsWithRemainder(*tables);
        problems::shuffle(tables->WorkSet, tables->workCount, random);
        worksheet::printDivisionSheet(state, tables->WorkSet, printer, options);
        break;
    case Kind::Hard:
        problems::loadHardSet(*tables);
        problems::shuffleHardSet(*tables, random);
        worksheet::printDivisionSheet(state, tables->HardSet, printer, options);
        break;
    }
}

worksheet::PageMetrics presetMetrics(const Preset &preset, int width, int height)
{
    worksheet::PageMetrics metrics;
    metrics.sheetRows = preset.rows;
    metrics.sheetColumns = preset.columns;
    metrics.verticalChars = 1;
    metrics.horizontalChars = preset.horizontalChars;
    worksheet::computeLayout(metrics, width, height);
    return metrics;
}

} // namespace

class TestSheetHeading : public QObject {
    Q_OBJECT
private slots:
    void clearOfEveryProblem()
    {
        const TestPaper papers[] = {paperA4, paperB5, paperB4,   paperLetter,
                                    paperA5, paperA3, paperLegal};
        for (const TestPaper &paper : papers)
            for (int dpi : {300, 600, 1200})
                for (const Preset &preset : presets)
                    for (bool nameField : {true, false}) {
                        const QString where = QStringLiteral("%1 at %2 dpi, %3, name field %4")
                                                  .arg(QLatin1String(paper.name))
                                                  .arg(dpi)
                                                  .arg(QLatin1String(preset.name))
                                                  .arg(nameField);
                        const int width = paper.pixelWidth(dpi);
                        const int height = paper.pixelHeight(dpi);
                        SheetRecorder job(width, height, dpi);
                        printJob(job, preset, nameField);
                        QCOMPARE(job.documents.size(), 2);
                        const worksheet::PageMetrics metrics = presetMetrics(preset, width, height);

                        for (const QString &title : {preset.title, longTitle}) {
                            const worksheet::SheetHeading heading{title, 4294967295u};
                            for (const SheetRecorder::Page &page : job.documents) {
                                SheetRecorder printer(width, height, dpi);
                                printer.beginDoc(page.document);
                                printer.setFontName(fonts.numbers);
                                worksheet::applyNumbersHeight(printer, metrics.fontHeight);
                                const int numbersHeight = printer.fontHeight();
                                worksheet::printSheetHeading(printer, metrics, heading,
                                                             page.document, fonts.signs);
                                printer.endDoc();
                                QCOMPARE(printer.fontName(), fonts.numbers);
                                QCOMPARE(printer.fontHeight(), numbersHeight);

                                const SheetRecorder::Page &printed = printer.documents[0];
                                // The title, on one line or two, then the number.
                                QStringList strings = printed.strings();
                                if (page.document == Document::Answers)
                                    QCOMPARE(strings.takeLast(), QStringLiteral("こたえ"));
                                QCOMPARE(strings.takeLast(), QStringLiteral("No. 4294967295"));
                                QCOMPARE(strings.join(QString()), title);
                                for (const SheetRecorder::Text &text : printed.texts) {
                                    const PageBox box = text.box();
                                    QVERIFY2((PageBox{0, 0, width, height}.contains(box)),
                                             qPrintable(where));
                                    for (const PageBox &item : page.boxes())
                                        QVERIFY2(!box.intersects(item),
                                                 qPrintable(where + QLatin1Char(' ') + text.text));
                                    for (const SheetRecorder::Text &other : printed.texts)
                                        QVERIFY(&other == &text || !box.intersects(other.box()));
                                    QCOMPARE(text.font, fonts.signs);
                                }
                                // Readable: the kinds' own titles at 3 mm or more
                                // on the papers sheets are asked for, the longest
                                // at 2.5 mm.
                                const double mm =
                                    worksheet::toMillimetres(printed.texts[0].height, dpi);
                                const bool asked = paper.width >= 182 && paper.width < 297;
                                const double least =
                                    title == longTitle ? (asked ? 2.5 : 1.5) : (asked ? 3.0 : 2.5);
                                QVERIFY2(mm >= least, qPrintable(where + QString::number(mm)));
                            }
                        }
                    }
    }

    // A page whose top margin leaves no room above the boxes gets no heading.
    void noRoom()
    {
        worksheet::PageMetrics metrics;
        metrics.sheetRows = 21;
        metrics.sheetColumns = 4;
        metrics.verticalChars = 1;
        metrics.horizontalChars = 6;
        QVERIFY(worksheet::computeLayout(metrics, 210, 297)); // A4 at 25 dpi
        QVERIFY(worksheet::sheetHeadingArea(metrics).empty());
        SheetRecorder printer(210, 297, 25);
        printer.beginDoc(Document::Worksheet);
        worksheet::printSheetHeading(printer, metrics, {QStringLiteral("かけ算プリント"), 1},
                                     Document::Worksheet, fonts.signs);
        QVERIFY(printer.documents[0].texts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSheetHeading)
#include "tst_sheet_heading.moc"
