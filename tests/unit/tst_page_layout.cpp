// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet page layout, the numbers' height limit, and what the print
// jobs do with settings, printers and problems they cannot print normally.
#include "common/recording_printer.h"
#include "common/scripted_random.h"
#include "worksheet/layout.h"
#include "worksheet/print_jobs.h"

#include <QTest>

#include <cstring>
#include <limits>

using problems::Problem;
using worksheet::LayoutSetting;
using worksheet::PageMetrics;
using worksheet::WorksheetState;

namespace {

using Item = RecordingPrinter::Item;

// The texts of a document of one page, in the order printed.
QList<Item> textsOf(const RecordingPrinter &printer, std::size_t document)
{
    QList<Item> texts;
    // Walks through the pages in order, so a document that runs over several pages gives one
    // continuous list.
    for (const RecordingPrinter::Page &page : printer.documents.at(document).pages)
        for (const Item &item : page.items)
            if (item.kind == Item::Kind::Text)
                texts << item;
    return texts;
}

// Fills in the four settings that computeLayout() takes as input. The measured fields, such as
// charHeight and linePitch, are its results and hold nothing useful before it has run.
PageMetrics settings(int rows, int columns, int vertical, int horizontal)
{
    PageMetrics m;
    m.sheetRows = rows;
    m.sheetColumns = columns;
    m.verticalChars = vertical;
    m.horizontalChars = horizontal;
    return m;
}

// A layout on the 480 × 680 page with one division problem in slot 1.
WorksheetState oneProblemSheet()
{
    WorksheetState state;
    // The cast assigns the PageMetrics part alone and leaves the state's other members, such as
    // sheetCount, as they were constructed.
    static_cast<PageMetrics &>(state) = settings(21, 4, 1, 6);
    worksheet::computeLayout(state, 480, 680);
    // Set after the layout, which doesn't depend on it. It limits the jobs to slot 1.
    state.sheetCount = 1;
    return state;
}

} // namespace

// Needed for the enum to travel through the QVariants behind addColumn() and QFETCH.
Q_DECLARE_METATYPE(LayoutSetting)

class TestPageLayout : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QList<int>>("grid"); // rows, columns, vertical, horizontal
        // topMargin, bottomMargin, charHeight, charAdvance, fontHeight, linePitch, columnWidth
        QTest::addColumn<QList<int>>("expected");
        // With 33 rows the top margin is 680 / 20 = 34 and the bottom one half of it, leaving 629.
        // The line pitch is 629 / 33 = 19, the character height 629 / (33 × 1 + 2) = 17, the
        // advance 480 / (3 × 8 + 2) = 18, and the column 480 / 3 = 160. Divisions round down.
        QTest::newRow("design values")
            << QList<int>{33, 3, 1, 8} << QList<int>{34, 17, 17, 18, 17, 19, 160};
        // The font takes the smaller of character height and advance: here 629 / 23 = 27 against
        // 480 / 26 = 18, so 18.
        QTest::newRow("21 x 4") << QList<int>{21, 4, 1, 6}
                                << QList<int>{34, 17, 27, 18, 18, 29, 120};
        QTest::newRow("22 x 4") << QList<int>{22, 4, 1, 7}
                                << QList<int>{34, 17, 26, 16, 16, 28, 120};
        QTest::newRow("25 x 4") << QList<int>{25, 4, 1, 8}
                                << QList<int>{34, 17, 23, 14, 14, 25, 120};
        QTest::newRow("10 rows") << QList<int>{10, 3, 1, 8}
                                 << QList<int>{68, 34, 48, 18, 18, 57, 160};
        // The margin follows the row count below 20 rows only.
        QTest::newRow("19 rows") << QList<int>{19, 3, 1, 8}
                                 << QList<int>{35, 17, 29, 18, 18, 33, 160};
        QTest::newRow("20 rows") << QList<int>{20, 3, 1, 8}
                                 << QList<int>{34, 17, 28, 18, 18, 31, 160};
        // The vertical setting enters the character height, 578 / (10 × 2 + 2) = 26, but not the
        // line pitch, 578 / 10 = 57. With an advance of 60, the height limits the font this time.
        QTest::newRow("two lines per problem")
            << QList<int>{10, 2, 2, 3} << QList<int>{68, 34, 26, 60, 26, 57, 240};
    }
    void layout()
    {
        QFETCH(QList<int>, grid);
        QFETCH(QList<int>, expected);
        PageMetrics m = settings(grid[0], grid[1], grid[2], grid[3]);
        // Values that differ from each other and from any result expected here, so that a layout
        // that resets or swaps the position is noticed.
        m.penX = 7;
        m.penY = 9;
        QCOMPARE(worksheet::computeLayout(m, 480, 680), LayoutSetting::None);
        QCOMPARE((QList<int>{m.topMargin, m.bottomMargin, m.charHeight, m.charAdvance, m.fontHeight,
                             m.linePitch, m.columnWidth}),
                 expected);
        QCOMPARE(m.pageWidth, 480);
        QCOMPARE(m.pageHeight, 680);
        QCOMPARE(m.penX, 7); // the print position is the jobs' own
        QCOMPARE(m.penY, 9);
    }

    void refusedSettings_data()
    {
        QTest::addColumn<QList<int>>("grid");
        QTest::addColumn<int>("width");
        QTest::addColumn<LayoutSetting>("fault");
        QTest::newRow("no rows") << QList<int>{0, 3, 1, 8} << 480 << LayoutSetting::Rows;
        QTest::newRow("no columns") << QList<int>{33, 0, 1, 8} << 480 << LayoutSetting::Columns;
        // The character height is divided by rows × vertical + 2, which would be 0 here. Rows are
        // positive, so the vertical setting is the one named.
        QTest::newRow("rows x vertical = -2")
            << QList<int>{2, 3, -1, 8} << 480 << LayoutSetting::VerticalChars;
        // The same for the advance: 2 × -1 + 2 = 0 would be the divisor.
        QTest::newRow("columns x horizontal = -2")
            << QList<int>{33, 2, 1, -1} << 480 << LayoutSetting::HorizontalChars;
        QTest::newRow("negative rows") << QList<int>{-5, 3, 1, 8} << 480 << LayoutSetting::Rows;
        QTest::newRow("negative columns")
            << QList<int>{33, -3, 1, 8} << 480 << LayoutSetting::Columns;
        // 33 × -2 + 2 = -64 would give a negative height rather than a division by zero.
        QTest::newRow("negative character height")
            << QList<int>{33, 3, -2, 8} << 480 << LayoutSetting::VerticalChars;
        QTest::newRow("negative character advance")
            << QList<int>{33, 3, 1, -8} << 480 << LayoutSetting::HorizontalChars;
        // Below 20 rows the top margin is the page height divided by the rows, so one row takes
        // all 680 pixels and the bottom margin another 340.
        QTest::newRow("one row leaves no printable height")
            << QList<int>{1, 3, 1, 8} << 480 << LayoutSetting::Rows;
        QTest::newRow("page of negative width")
            << QList<int>{33, 3, 1, 8} << -480 << LayoutSetting::Page;
    }
    void refusedSettings()
    {
        QFETCH(QList<int>, grid);
        QFETCH(int, width);
        QFETCH(LayoutSetting, fault);
        // Starts from a finished layout, so the results already hold values that a refused call
        // could spoil.
        PageMetrics before = settings(33, 3, 1, 8);
        QCOMPARE(worksheet::computeLayout(before, 480, 680), LayoutSetting::None);
        PageMetrics m = before;
        m.sheetRows = grid[0];
        m.sheetColumns = grid[1];
        m.verticalChars = grid[2];
        m.horizontalChars = grid[3];
        // Taken after the new settings are stored, because those are expected to stay. What must
        // not change is the rest, which still belongs to the earlier layout.
        const PageMetrics withSettings = m;
        QCOMPARE(worksheet::computeLayout(m, width, 680), fault);
        // Compares the objects byte for byte, so a change to any field counts, including ones this
        // test doesn't name.
        QCOMPARE(std::memcmp(&m, &withSettings, sizeof m), 0);
    }

    void hugeSettingsDoNotOverflow()
    {
        // rows × vertical characters does not fit in 32 bits; the character
        // height is then simply 0.
        PageMetrics m = settings(70000, 3, 70000, 8);
        QCOMPARE(worksheet::computeLayout(m, 480, 680), LayoutSetting::None);
        QCOMPARE(m.charHeight, 0);
        // The advance is still 480 / 26 = 18, so the font height follows the smaller value, 0.
        QCOMPARE(m.fontHeight, 0);
    }

    // On a page some 10⁷ pixels wide or tall, a column count raised after
    // the layout, or a tall line pitch, puts places past the largest int:
    // they are refused, and their corners do not wrap around.
    void placeOutOfReach_data()
    {
        QTest::addColumn<QList<int>>("page"); // width, height
        QTest::addColumn<QList<int>>("grid"); // rows, columns at the layout
        QTest::addColumn<int>("columns");     // columns afterwards
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("corner"); // x, y
        QTest::addColumn<LayoutSetting>("fault");
        const int largest = std::numeric_limits<int>::max();
        // columnWidth 10⁷; the job draws less than 8.1 × 10⁶ beyond a corner.
        const QList<int> wide{30'000'000, 680};
        // Place 214 is in column 213 counted from 0, so x is 213 × 10^7. The largest int,
        // 2'147'483'647, is then more than 17 million pixels away.
        QTest::newRow("wide page, last place in reach")
            << wide << QList<int>{33, 3} << 1000 << 214 << QList<int>{2'130'000'000, 34}
            << LayoutSetting::None;
        // The corner itself still fits, but only 7'483'647 pixels remain to the largest int, less
        // than the job may need.
        QTest::newRow("wide page, room past the largest int")
            << wide << QList<int>{33, 3} << 1000 << 215 << QList<int>{2'140'000'000, 34}
            << LayoutSetting::Columns;
        // 499 × 10^7 does not fit in an int, so the corner is held at the largest value instead of
        // turning negative.
        QTest::newRow("wide page, corner past the largest int")
            << wide << QList<int>{33, 3} << 1000 << 500 << QList<int>{largest, 34}
            << LayoutSetting::Columns;
        // linePitch 2.5 × 10⁸ below a top margin of 10⁹.
        const QList<int> tall{480, 2'000'000'000};
        QTest::newRow("tall page, last line in reach")
            << tall << QList<int>{2, 1} << 1 << 5 << QList<int>{0, 2'000'000'000}
            << LayoutSetting::None;
        // One line further would be 2.25 × 10^9. The height is what runs out, so the rows are
        // named.
        QTest::newRow("tall page, line past the largest int")
            << tall << QList<int>{2, 1} << 1 << 6 << QList<int>{0, largest} << LayoutSetting::Rows;
    }
    void placeOutOfReach()
    {
        QFETCH(QList<int>, page);
        QFETCH(QList<int>, grid);
        QFETCH(int, columns);
        QFETCH(int, n);
        QFETCH(QList<int>, corner);
        QFETCH(LayoutSetting, fault);
        PageMetrics m = settings(grid[0], grid[1], 1, 8);
        QCOMPARE(worksheet::computeLayout(m, page[0], page[1]), LayoutSetting::None);
        // Raised without a new layout, so columnWidth keeps the value computed for the original
        // grid.
        m.sheetColumns = columns;
        const worksheet::CellOrigin origin = worksheet::cellOrigin(m, n);
        QCOMPARE((QList<int>{origin.x, origin.y}), corner);
        QCOMPARE(worksheet::placeFault(m, n), fault);
    }

    // A job with a place out of reach prints nothing and names the column
    // count; one whose places are all in reach prints them where they are.
    void jobWithPlacesOutOfReach()
    {
        WorksheetState state;
        static_cast<PageMetrics &>(state) = settings(33, 3, 1, 8);
        QCOMPARE(worksheet::computeLayout(state, 30'000'000, 680), LayoutSetting::None);
        state.sheetColumns = 1000;
        // With 1000 columns the 500 problems share one line, and those from place 215 on are out
        // of reach. The job must find this out before it prints the ones that fit.
        state.sheetCount = 500;
        problems::Table<problems::workSetSlots> table{};
        for (int n = 1; n < problems::workSetSlots; ++n)
            table[n] = Problem{3, 4, 12, 9, 0};
        RecordingPrinter printer(480, 680, 72);
        QStringList errors;
        printer.onError = [&errors](const QString &message) { errors << message; };
        ScriptedRandom random;
        QCOMPARE(
            worksheet::printMultiplicationSheet(state, table, printer, random, {false, true, {}}),
            LayoutSetting::Columns);
        QCOMPARE(worksheet::printDivisionSheet(state, table, printer, {false, true, {}}),
                 LayoutSetting::Columns);
        QVERIFY(printer.documents.empty());
        QCOMPARE(table[1].extra, 9);
        QVERIFY(errors.isEmpty());

        errors.clear();
        state.sheetCount = 214;
        // One number for each problem the multiplication job will print.
        random.reals.assign(214, 0.9);
        worksheet::printMultiplicationSheet(state, table, printer, random, {false, true, {}});
        worksheet::printDivisionSheet(state, table, printer, {false, true, {}});
        QVERIFY(errors.isEmpty());
        // Two jobs with a worksheet and an answer sheet each.
        QCOMPARE(printer.documents.size(), std::size_t{4});
        // Four items a problem on a worksheet, five on an answer sheet.
        for (int d = 0; d < 4; ++d) {
            const QList<Item> document = textsOf(printer, std::size_t(d));
            // Odd indexes are the answer sheets. 12 / 3 leaves no remainder, so the division
            // answers add just the quotient, like the product on the other sheet.
            QCOMPARE(document.size(), qsizetype{214 * (4 + d % 2)});
            for (const Item &text : document)
                QVERIFY(text.x1 >= 0 && text.x1 < 2'140'000'000);
            // The last problem starts at 2'130'000'000, so its final text must lie beyond that
            // corner: positions are neither wrapped nor held back.
            QVERIFY(document.last().x1 > 2'130'000'000);
        }
    }

    void numbersHeightLimit_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("cell");
        QTest::addColumn<int>("points");
        // 18 pixels at 60 dpi are 18 × 72 / 60 = 21.6, rounded to 22 points. That is over 20, so
        // the font is set by size, 20 × 60 / 72 = 17 pixels, and the height no longer counts as a
        // cell height.
        QTest::newRow("22 pt is set to 20 pt") << 60 << 18 << 17 << false << 20;
        QTest::newRow("19 pt stays") << 60 << 16 << 16 << true << 19;
        // 17 pixels are 20.4 points. The limit is applied to the rounded value, so the font keeps
        // its height as a cell height.
        QTest::newRow("20.4 pt rounds to 20 and stays") << 60 << 17 << 17 << true << 20;
        // 190 pixels at 600 dpi are about 23 points; the limit of 20 gives 20 × 600 / 72 = 167
        // pixels.
        QTest::newRow("600 dpi page") << 600 << 190 << 167 << false << 20;
    }
    void numbersHeightLimit()
    {
        QFETCH(int, dpi);
        QFETCH(int, fontHeight);
        QFETCH(int, pixels);
        QFETCH(bool, cell);
        QFETCH(int, points);
        RecordingPrinter printer(480, 680, dpi);
        worksheet::applyNumbersHeight(printer, fontHeight);
        QCOMPARE(printer.fontHeight(), pixels);
        QCOMPARE(printer.fontHeightIsCell(), cell);
        QCOMPARE(printer.fontSize(), points);
    }

    void divisorZeroPrintsNoRemainder()
    {
        WorksheetState state = oneProblemSheet();
        problems::Table<problems::hardSetSlots> table{};
        // The remainder stored is 7, yet the answer sheet below shows the quotient 0 and nothing
        // after it.
        table[1] = Problem{0, 0, 7, 7, 0};
        RecordingPrinter printer(480, 680, 72);
        worksheet::printDivisionSheet(state, table, printer, {false, true, {}});
        QCOMPARE(printer.documents.size(), std::size_t{2});
        QCOMPARE(printer.documents[0].pages.at(0).texts(), (QStringList{"7", "÷", "0", "＝"}));
        QCOMPARE(printer.documents[1].pages.at(0).texts(), (QStringList{"7", "÷", "0", "＝", "0"}));
    }

    void remainderTest_data()
    {
        QTest::addColumn<int>("dividend");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<bool>("shown");
        QTest::newRow("exact") << 12 << 3 << false;
        QTest::newRow("remainder") << 13 << 3 << true;
        QTest::newRow("dividend below divisor") << 4 << 7 << true;
        QTest::newRow("dividend 0") << 0 << 7 << false;
        // Taking a remainder by 0 is undefined in C++, so the divisor has to be tested first.
        QTest::newRow("divisor 0") << 5 << 0 << false;
        // The quotient would be one more than the largest int, which makes this remainder
        // undefined as well, although mathematically it is 0.
        QTest::newRow("smallest dividend by -1") << std::numeric_limits<int>::min() << -1 << false;
    }
    void remainderTest()
    {
        QFETCH(int, dividend);
        QFETCH(int, divisor);
        QFETCH(bool, shown);
        // Quotient and extra are left at 0 even for 13 / 3, so the answer has to come from
        // dividend and divisor, not from the stored remainder.
        QCOMPARE(worksheet::showsRemainder(Problem{divisor, 0, dividend, 0, 0}), shown);
    }

    // Nothing is printed and nothing changes, and the job says which setting
    // leaves no room.
    void unusableLayoutPrintsNothing_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("columns");
        QTest::addColumn<LayoutSetting>("setting");
        // The four columns are usable, so the job has to go by the refusal recorded in the state
        // and pass on the setting stored with it.
        QTest::newRow("refused layout") << true << 4 << LayoutSetting::HorizontalChars;
        // The layout itself succeeded, so the job has to look at the present column count as well
        // as the recorded refusal.
        QTest::newRow("columns set to 0 after the layout") << false << 0 << LayoutSetting::Columns;
        QTest::newRow("negative columns after the layout") << false << -2 << LayoutSetting::Columns;
    }
    void unusableLayoutPrintsNothing()
    {
        QFETCH(bool, refused);
        QFETCH(int, columns);
        QFETCH(LayoutSetting, setting);
        WorksheetState state = oneProblemSheet();
        state.layoutRefused = refused;
        // The refusal is written in by hand. The measurements from oneProblemSheet() remain valid,
        // so nothing but the flag can stop the job.
        state.refusedSetting = refused ? LayoutSetting::HorizontalChars : LayoutSetting::None;
        state.sheetColumns = columns;
        const WorksheetState before = state;
        problems::Table<problems::workSetSlots> table{};
        table[1] = Problem{3, 4, 12, 9, 0};
        RecordingPrinter printer(480, 680, 72);
        QStringList errors;
        printer.onError = [&errors](const QString &message) { errors << message; };
        ScriptedRandom random;
        random.reals = {0.9};
        QCOMPARE(
            worksheet::printMultiplicationSheet(state, table, printer, random, {true, true, {}}),
            setting);
        QCOMPARE(worksheet::printDivisionSheet(state, table, printer, {true, true, {}}), setting);
        QVERIFY(printer.documents.empty());
        QCOMPARE(table[1].extra, 9);
        // The single scripted number is still there, so the multiplication job stopped before
        // drawing.
        QCOMPARE(random.reals.size(), std::size_t{1});
        // The casts pick out the PageMetrics part, which includes the print position. The state's
        // count is outside it and is compared separately.
        QCOMPARE(std::memcmp(static_cast<const PageMetrics *>(&state),
                             static_cast<const PageMetrics *>(&before), sizeof(PageMetrics)),
                 0);
        QCOMPARE(state.sheetCount, before.sheetCount);
        QVERIFY(errors.isEmpty());
    }

    void refusedDocumentStopsTheJob()
    {
        WorksheetState state = oneProblemSheet();
        problems::Table<problems::workSetSlots> table{};
        table[1] = Problem{3, 4, 12, 9, 0};
        RecordingPrinter printer(480, 680, 72);
        printer.refuseDocuments = true;
        QStringList errors;
        printer.onError = [&errors](const QString &message) { errors << message; };
        ScriptedRandom random;
        random.reals = {0.9};
        // The answer sheet is asked for too, so a job that carried on after the refusal would
        // report a second error.
        worksheet::printMultiplicationSheet(state, table, printer, random, {true, true, {}});
        // One report, no draw from the generator, the table untouched.
        QCOMPARE(errors, QStringList{"プリンタがありません。"});
        QCOMPARE(random.reals.size(), std::size_t{1});
        QCOMPARE(table[1].extra, 9);
    }

    void countStaysWithinTheTable()
    {
        WorksheetState state = oneProblemSheet();
        // Far more than the table holds, so the job has to stop at the table's end instead of
        // reading past it.
        state.sheetCount = 1000;
        problems::Table<problems::hardSetSlots> table{};
        RecordingPrinter printer(480, 680, 72);
        worksheet::printDivisionSheet(state, table, printer, {false, false, {}});
        QCOMPARE(printer.documents.size(), std::size_t{1});
        // Four texts for each slot: dividend, sign, divisor and equals sign. The slots hold zeros,
        // and they are printed like other problems.
        QCOMPARE(textsOf(printer, 0).size(), qsizetype{4 * problems::hardSetSlots});
    }
};

// Like the other tests, this runs without a GUI application: RecordingPrinter keeps what is
// printed as items in memory.
QTEST_GUILESS_MAIN(TestPageLayout)
#include "tst_page_layout.moc"
