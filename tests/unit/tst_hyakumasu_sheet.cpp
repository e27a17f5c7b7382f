// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 百ます計算: the grid's numbers are shuffled orders of the ticked rows and
// the form's columns, and the sheets are read back from what they paint: the
// grid's lines give the cells, the numbers in them the headers and answers.
#include "common/papers.h"
#include "common/recording_printer.h"
#include "common/seeded_random.h"
#include "worksheet/hyakumasu_sheet.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

using worksheet::HyakumasuForm;
using worksheet::HyakumasuGrid;
using worksheet::LayoutSetting;
using worksheet::PageBox;

namespace {

// The name field and the answer sheet are both on. The two font names differ so that readGrid()
// can tell the grid's numbers from other text by font alone.
const worksheet::SheetOptions options{
    true, true, {QStringLiteral("Digits"), QStringLiteral("Signs")}};
const worksheet::SheetHeading heading{QStringLiteral("百ます計算"), 4321};

// Starts with no row ticked, so the order of the list and repeated entries make no difference: {2,
// 9, 0} ticks the same rows as {0, 2, 9}. Entries are used as indexes and must lie within
// TickedRows.
problems::TickedRows ticked(const QList<int> &rows)
{
    problems::TickedRows result{};
    for (int r : rows)
        result[static_cast<std::size_t>(r)] = true;
    return result;
}

// Takes the drawn order out of a dealt list so that it can be compared with an ascending one.
// Duplicates stay, so a number dealt twice in place of another still fails.
QList<int> sorted(const std::vector<int> &numbers)
{
    QList<int> result(numbers.begin(), numbers.end());
    std::sort(result.begin(), result.end());
    return result;
}

// The middles of runs of neighbouring values: the strokes of one line.
QList<int> lineCentres(QList<int> positions)
{
    std::sort(positions.begin(), positions.end());
    // Strokes drawn twice at one position would otherwise break a run, since the loop below looks
    // for steps of exactly 1.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    QList<int> centres;
    // The step is at the end of the body: i jumps past the whole run. Positions 100, 101, 102 and
    // 340 give the runs 100 to 102 and 340, hence the centres 101 and 340.
    for (qsizetype i = 0; i < positions.size();) {
        qsizetype j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1)
            ++j;
        // Integer division rounds down, so a line of even thickness, 100 to 103, is placed at 101.
        // The same rule on both pages keeps their readings comparable.
        centres << (positions[i] + positions[j]) / 2;
        i = j + 1;
    }
    return centres;
}

// A grid as its page shows it: the lines' places, and the numbers' texts by
// the cell (grid row, grid column) their box lies in, 0 the headers.
struct GridReading {
    QList<int> across; // x of the lines down
    QList<int> down;   // y of the lines across
    // Holds an entry only for cells in which a number was found, so its size is the number of
    // filled cells. The list keeps a second number that lands in the same cell.
    std::map<std::pair<int, int>, QStringList> cells;
    QStringList outside; // numbers whose box lies in no cell

    // Two numbers in one cell come back joined, as in "3|4", which equals no expected answer. An
    // empty cell gives an empty string, and find() avoids adding an entry for it.
    QString at(int r, int c) const
    {
        const auto found = cells.find({r, c});
        return found == cells.end() ? QString() : found->second.join(QLatin1Char('|'));
    }
    // Starts at 1 to skip the corner cell. There is one line more than there are cells, hence the
    // test on c + 1. An empty header converts to 0 just as a printed 0 does, so sheet() also
    // counts the filled cells.
    QList<int> headerRow() const
    {
        QList<int> result;
        for (qsizetype c = 1; c + 1 < across.size(); ++c)
            result << at(0, static_cast<int>(c)).toInt();
        return result;
    }
    QList<int> headerColumn() const
    {
        QList<int> result;
        for (qsizetype r = 1; r + 1 < down.size(); ++r)
            result << at(static_cast<int>(r), 0).toInt();
        return result;
    }
};

using Item = RecordingPrinter::Item;

// The items of one kind on a page, in the order drawn.
QList<Item> itemsOf(const RecordingPrinter::Page &page, Item::Kind kind)
{
    QList<Item> result;
    for (const Item &item : page.items)
        if (item.kind == kind)
            result << item;
    return result;
}

// Works back from the painted strokes to a grid in three steps: the vertical lines give the
// columns and the grid's top, the horizontal lines from there down give the rows, and the numbers
// are then sorted into the cells between them. The lines must be read before the texts.
GridReading readGrid(const RecordingPrinter::Page &page)
{
    GridReading g;
    QList<int> xs;
    // Starting from the largest int lets the first vertical line set the top.
    int gridTop = std::numeric_limits<int>::max();
    const QList<Item> lines = itemsOf(page, Item::Kind::Line);
    for (const Item &l : lines)
        if (l.x1 == l.x2) {
            xs << l.x1;
            gridTop = std::min({gridTop, l.y1, l.y2});
        }
    // Needs a second pass, because the top is known only after the vertical lines have been seen.
    // Horizontal strokes above it, such as rules in the header, would otherwise count as grid
    // rows.
    QList<int> ys;
    for (const Item &l : lines)
        if (l.y1 == l.y2 && l.y1 >= gridTop)
            ys << l.y1;
    g.across = lineCentres(xs);
    g.down = lineCentres(ys);
    for (const Item &t : itemsOf(page, Item::Kind::Text)) {
        // Title, labels and other header texts are expected in other fonts. One printed in the
        // numbers' font would land in outside, which sheet() requires to be empty.
        if (t.font != options.fonts.numbers)
            continue;
        const PageBox box = t.box();
        std::optional<std::pair<int, int>> cell;
        for (qsizetype r = 0; r + 1 < g.down.size(); ++r)
            for (qsizetype c = 0; c + 1 < g.across.size(); ++c)
                if (PageBox{g.across[c], g.down[r], g.across[c + 1], g.down[r + 1]}.contains(box))
                    cell = {static_cast<int>(r), static_cast<int>(c)};
        if (cell)
            g.cells[*cell] << t.text;
        else
            g.outside << t.text;
    }
    return g;
}

// Matches a complete printed text, not a part of one: "／20" is not found in "／200".
bool hasText(const RecordingPrinter::Page &page, const QString &text)
{
    return page.texts().contains(text);
}

} // namespace

// Lets the form be stored in a QVariant, which is how addColumn() and QFETCH pass it from the data
// functions to the tests.
Q_DECLARE_METATYPE(HyakumasuForm)

class TestHyakumasuSheet : public QObject {
    Q_OBJECT
private slots:
    // expectedRows is ascending because dealing() compares it with the sorted deal.
    void dealing_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<HyakumasuForm>("form");
        QTest::addColumn<QList<int>>("expectedRows");
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("every row") << all << HyakumasuForm::ZeroToNine << all;
        QTest::newRow("some rows")
            << QList<int>{0, 3, 7} << HyakumasuForm::ZeroToNine << QList<int>{0, 3, 7};
        // The 81-cell form has no 0, ticked or not.
        QTest::newRow("81 cells") << all << HyakumasuForm::OneToNine << all.mid(1);
        // Row 0 drops out although it is ticked, which leaves one row of nine cells.
        QTest::newRow("81 cells, row 0 and 5")
            << QList<int>{0, 5} << HyakumasuForm::OneToNine << QList<int>{5};
    }
    void dealing()
    {
        QFETCH(QList<int>, rows);
        QFETCH(HyakumasuForm, form);
        QFETCH(QList<int>, expectedRows);
        QList<int> columns;
        // The columns depend on the form alone; the ticked rows don't limit them.
        for (int n = form == HyakumasuForm::ZeroToNine ? 0 : 1; n <= 9; ++n)
            columns << n;
        // Every number comes first in some grid: the orders are drawn.
        std::set<int> firstColumns, firstRows;
        // With ten numbers drawn evenly, the chance that a given one never comes first in 300
        // deals is 0.9 to the power 300, about 2 in 10^14. The seeds are fixed, so the outcome is
        // the same on each run.
        for (unsigned seed = 1; seed <= 300; ++seed) {
            SeededRandom random(seed);
            const HyakumasuGrid grid = worksheet::dealHyakumasuGrid(ticked(rows), form, random);
            QCOMPARE(sorted(grid.columns), columns);
            QCOMPARE(sorted(grid.rows), expectedRows);
            // For the rows 0, 3 and 7 in the form with ten columns this is 10 × 3 = 30.
            QCOMPARE(grid.cells(), columns.size() * expectedRows.size());
            // front() needs a list that isn't empty, so a data row has to tick at least one row
            // its form can use.
            firstColumns.insert(grid.columns.front());
            firstRows.insert(grid.rows.front());
        }
        // The numbers seen in front are known to come from the expected ones, so equal sizes mean
        // that none was left out.
        QCOMPARE(firstColumns.size(), std::size_t(columns.size()));
        QCOMPARE(firstRows.size(), std::size_t(expectedRows.size()));

        // A problem number deals its grid again.
        problems::RepeatableRandom a(77), b(77);
        const HyakumasuGrid first = worksheet::dealHyakumasuGrid(ticked(rows), form, a);
        const HyakumasuGrid again = worksheet::dealHyakumasuGrid(ticked(rows), form, b);
        QCOMPARE(first.rows, again.rows);
        QCOMPARE(first.columns, again.columns);
    }

    void sheet_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<HyakumasuForm>("form");
        QTest::addColumn<double>("leastCell"); // millimetres
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Four papers, two resolutions and two margins make 16 rows, each expecting cells of at
        // least 12 mm for the full grid.
        for (const TestPaper &paper : {paperA4, paperB5, paperB4, paperLetter})
            for (int dpi : {300, 1200})
                for (double margin : {0.0, 12.7}) {
                    const QByteArray name = QByteArray(paper.name) + ' ' + QByteArray::number(dpi) +
                                            " dpi, margin " + QByteArray::number(margin);
                    QTest::newRow(name)
                        << paper.pixelWidth(dpi, margin) << paper.pixelHeight(dpi, margin) << dpi
                        << all << HyakumasuForm::ZeroToNine << 12.0;
                }
        // The rows are listed out of order on purpose: the sheet must show the dealt order,
        // whatever order they were ticked in.
        QTest::newRow("B5, three rows")
            << paperB5.pixelWidth(600) << paperB5.pixelHeight(600) << 600 << QList<int>{2, 9, 0}
            << HyakumasuForm::ZeroToNine << 12.0;
        QTest::newRow("A4, 81 cells") << paperA4.pixelWidth(300) << paperA4.pixelHeight(300) << 300
                                      << all << HyakumasuForm::OneToNine << 12.0;
        QTest::newRow("B5, 81-cell form, one row")
            << paperB5.pixelWidth(300) << paperB5.pixelHeight(300) << 300 << QList<int>{6}
            << HyakumasuForm::OneToNine << 12.0;
        // A page that is only just large enough, landscape.
        QTest::newRow("A5 landscape") << paperA5.pixelHeight(300) << paperA5.pixelWidth(300) << 300
                                      << all << HyakumasuForm::ZeroToNine << 8.0;
    }
    void sheet()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dpi);
        QFETCH(QList<int>, rows);
        QFETCH(HyakumasuForm, form);
        QFETCH(double, leastCell);
        SeededRandom random(5);
        const HyakumasuGrid grid = worksheet::dealHyakumasuGrid(ticked(rows), form, random);
        RecordingPrinter printer(width, height, dpi);
        // None means that the layout fitted.
        QCOMPARE(worksheet::printHyakumasuSheet(printer, grid, options, heading),
                 LayoutSetting::None);
        QCOMPARE(printer.documents.size(), std::size_t(2));
        QCOMPARE(printer.documents[0].document, worksheet::Document::Worksheet);
        QCOMPARE(printer.documents[1].document, worksheet::Document::Answers);
        QCOMPARE(printer.documents[0].pages.size(), std::size_t(1));
        QCOMPARE(printer.documents[1].pages.size(), std::size_t(1));
        const RecordingPrinter::Page &sheet = printer.documents[0].pages[0];
        const RecordingPrinter::Page &answers = printer.documents[1].pages[0];

        const GridReading s = readGrid(sheet);
        const GridReading a = readGrid(answers);
        const auto columns = static_cast<qsizetype>(grid.columns.size());
        const auto gridRows = static_cast<qsizetype>(grid.rows.size());
        // Ten columns and the header column make 11 cells side by side, which 12 lines enclose.
        QCOMPARE(s.across.size(), columns + 2);
        QCOMPARE(s.down.size(), gridRows + 2);
        // The answers lie on the worksheet's grid.
        QCOMPARE(a.across, s.across);
        QCOMPARE(a.down, s.down);
        QCOMPARE(s.outside, QStringList());
        QCOMPARE(a.outside, QStringList());

        // Headers: the dealt orders, across the top and down the left.
        for (const GridReading *g : {&s, &a}) {
            QCOMPARE(g->headerRow(), QList<int>(grid.columns.begin(), grid.columns.end()));
            QCOMPARE(g->headerColumn(), QList<int>(grid.rows.begin(), grid.rows.end()));
        }
        // The worksheet's cells are empty; each answer is its row × column.
        QCOMPARE(s.cells.size(), std::size_t(columns + gridRows));
        QCOMPARE(a.cells.size(), std::size_t(columns + gridRows + grid.cells()));
        // The product is worked out from the headers read off the answer page, which were matched
        // with the deal above. Row 7 under column 8 has to show 56.
        for (qsizetype r = 1; r <= gridRows; ++r)
            for (qsizetype c = 1; c <= columns; ++c)
                QCOMPARE(a.at(int(r), int(c)),
                         QString::number(a.at(int(r), 0).toInt() * a.at(0, int(c)).toInt()));

        // Square cells a child can write in, the grid as wide as the page
        // allows: within the 5 mm kept clear each side and a few millimetres.
        const double pageMm = worksheet::toMillimetres(width, dpi);
        for (const QList<int> &lines : {s.across, s.down})
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const double mm = worksheet::toMillimetres(lines[i] - lines[i - 1], dpi);
                QVERIFY2(mm >= leastCell, qPrintable(QString::number(mm)));
                // The gaps down are compared with the first gap across, in pixels, so this checks
                // square cells as well as even spacing.
                QCOMPARE(lines[i] - lines[i - 1], s.across[1] - s.across[0]);
            }
        // (Portrait pages are narrower than the grid and its header are tall.)
        if (form == HyakumasuForm::ZeroToNine && width < height)
            QVERIFY(worksheet::toMillimetres(s.across.back() - s.across.front(), dpi) >
                    pageMm - 15);

        // The header: title and number on both, the fields on the worksheet.
        const QString score = QStringLiteral("／%1").arg(grid.cells());
        for (const QString &text :
             {QStringLiteral("百ます計算"), QStringLiteral("No. 4321"), QStringLiteral("なまえ"),
              QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("タイム"),
              QStringLiteral("分"), QStringLiteral("秒"), score})
            QVERIFY2(hasText(sheet, text), qPrintable(text));
        QVERIFY(!hasText(sheet, QStringLiteral("こたえ")));
        QVERIFY(hasText(answers, QStringLiteral("こたえ")));
        QVERIFY(hasText(answers, QStringLiteral("No. 4321")));
        QVERIFY(!hasText(answers, QStringLiteral("なまえ")));

        // Everything on the page; no text over another or over the grid's
        // lines but its own cell's.
        const PageBox page{0, 0, width, height};
        for (const RecordingPrinter::Page *p : {&sheet, &answers}) {
            for (const Item &item : p->items)
                QVERIFY(page.contains(item.box()));
            const QList<Item> texts = itemsOf(*p, Item::Kind::Text);
            const QList<Item> lines = itemsOf(*p, Item::Kind::Line);
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const PageBox box = texts[i].box();
                // Starts after i, so a pair is tested once and a text is not tested against
                // itself, which would always intersect.
                for (qsizetype j = i + 1; j < texts.size(); ++j)
                    QVERIFY2(!box.intersects(texts[j].box()),
                             qPrintable(texts[i].text + QLatin1Char('/') + texts[j].text));
                // Takes in the page's header rules as well as the grid's lines.
                for (const Item &l : lines)
                    QVERIFY2(!box.intersects(l.box()), qPrintable(texts[i].text));
            }
        }
    }

    void withoutNameField()
    {
        SeededRandom random(1);
        const HyakumasuGrid grid =
            worksheet::dealHyakumasuGrid(ticked({1, 2}), HyakumasuForm::ZeroToNine, random);
        // The shared options are const, so the two switches are turned off in a copy.
        worksheet::SheetOptions plain = options;
        plain.nameField = false;
        plain.answerSheet = false;
        RecordingPrinter printer(paperB5.pixelWidth(300), paperB5.pixelHeight(300), 300);
        QCOMPARE(worksheet::printHyakumasuSheet(printer, grid, plain, heading),
                 LayoutSetting::None);
        QCOMPARE(printer.documents.size(), std::size_t(1));
        QVERIFY(!hasText(printer.documents[0].pages.at(0), QStringLiteral("なまえ")));
        // Two rows of ten columns give 20. The score is printed even when the name field is off.
        QVERIFY(hasText(printer.documents[0].pages.at(0), QStringLiteral("／20")));
    }

    void pageTooSmall_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        // A business card leaves cells under 8 mm.
        QTest::newRow("business card") << 1075 << 650 << 300;
        QTest::newRow("no page") << 0 << 0 << 300;
        // Pixels have no length in millimetres at 0 dpi, and this too is reported as a fault of
        // the page.
        QTest::newRow("no resolution") << 2480 << 3508 << 0;
        // The width would do, but 900 pixels are about 76 mm, under 7 mm for each of 11 cells even
        // without a heading.
        QTest::newRow("A4 too short") << 2480 << 900 << 300;
    }
    void pageTooSmall()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dpi);
        SeededRandom random(1);
        const HyakumasuGrid grid = worksheet::dealHyakumasuGrid(
            ticked({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), HyakumasuForm::ZeroToNine, random);
        RecordingPrinter printer(width, height, dpi);
        QCOMPARE(worksheet::printHyakumasuSheet(printer, grid, options, heading),
                 LayoutSetting::Page);
        // The refusal comes before a document is begun, so no partial sheet is left on the
        // printer.
        QVERIFY(printer.documents.empty());
    }

    // A printer that cannot start the worksheet gets no answer sheet either.
    void refusedDocument()
    {
        SeededRandom random(1);
        const HyakumasuGrid grid =
            worksheet::dealHyakumasuGrid(ticked({3}), HyakumasuForm::ZeroToNine, random);
        RecordingPrinter printer(paperA4.pixelWidth(300), paperA4.pixelHeight(300), 300);
        printer.refuseDocuments = true;
        QStringList told;
        printer.onError = [&told](const QString &message) { told << message; };
        // The result speaks of the layout only, and here the layout fits. The printer's failure
        // reaches the caller through onError instead.
        QCOMPARE(worksheet::printHyakumasuSheet(printer, grid, options, heading),
                 LayoutSetting::None);
        // Exactly one message: trying the answer sheet as well would have added a second.
        QCOMPARE(told, QStringList{QStringLiteral("プリンタがありません。")});
        QVERIFY(printer.errors.isEmpty()); // told through onError, not shown
        QVERIFY(printer.documents.empty());
    }
};

// The test class is declared in a .cpp file, so the code moc generates for it is included after
// this line.
QTEST_GUILESS_MAIN(TestHyakumasuSheet)
#include "tst_hyakumasu_sheet.moc"
