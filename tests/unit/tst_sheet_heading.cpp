// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The heading of the one-click worksheets: printed on every paper, at every
// resolution and with every kind's page grid, it stays on the page and clear
// of every item the kind's print job draws (problems, boxes, frames, the name
// field, the exact-division sheet's line below the grid), and leaves the
// page's font as it found it.
#include "common/papers.h"
#include "common/sheet_recorder.h"
#include "problems/random_source.h"
#include "worksheet/engine.h"
#include "worksheet/layout.h"
#include "worksheet/page_heading.h"
#include "worksheet/sheet_kinds.h"

#include <QTest>

#include <memory>

using worksheet::Document;
using worksheet::PageBox;

namespace {

// The one-click sheets, with a title each.
struct Preset {
    worksheet::SheetKind kind;
    const char *name;
};

const Preset presets[] = {
    {worksheet::SheetKind::Multiplication, "multiplication"},
    {worksheet::SheetKind::ExactDivision, "exact division"},
    {worksheet::SheetKind::Division, "division"},
    {worksheet::SheetKind::Hard, "hard"},
};

// The longest title a sheet has: eight of the nine rows.
const QString longTitle = QStringLiteral("かけ算プリント（１・２・３・４・５・６・７・８のだん）");

const worksheet::SheetFonts fonts{QStringLiteral("Digits"), QStringLiteral("Signs")};

// Prints the kind's worksheet and answer sheet as the engine does.
void printJob(SheetRecorder &printer, const Preset &preset, bool nameField)
{
    worksheet::SheetRequest request;
    request.kind = preset.kind;
    request.nameField = nameField;
    request.answerSheet = true;
    request.seed = 11;
    problems::RepeatableRandom random(11);
    QVERIFY(!worksheet::printSheet(request, printer, random).refused());
}

// The page metrics the kind's grid gives on the page.
worksheet::PageMetrics presetMetrics(const Preset &preset, int width, int height)
{
    const worksheet::Grid &grid = worksheet::gridRecipe(preset.kind).grid;
    worksheet::PageMetrics metrics;
    metrics.sheetRows = grid.rows;
    metrics.sheetColumns = grid.columns;
    metrics.verticalChars = 1;
    metrics.horizontalChars = grid.horizontalChars;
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

                        for (const QString &title :
                             {worksheet::kindTitle(preset.kind), longTitle}) {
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
        QCOMPARE(worksheet::computeLayout(metrics, 210, 297), // A4 at 25 dpi
                 worksheet::LayoutSetting::None);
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
