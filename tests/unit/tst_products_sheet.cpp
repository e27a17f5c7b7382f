// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The times-table sheet where the product is written: the facts of the rows
// chosen in each order, the mixed order's neighbours, the chant's readings,
// and the page as printed: its problems read back from the items, the answer
// sheet's products in the boxes, everything on the page on the papers schools
// use, and digits no smaller than the multiplication sheet's.
#include "common/problem_rows.h"
#include "common/recording_printer.h"
#include "common/seeded_random.h"
#include "problems/random_source.h"
#include "worksheet/fact_readings.h"
#include "worksheet/layout.h"
#include "worksheet/products_sheet.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

using problems::Problem;
using worksheet::Document;
using worksheet::FactOrder;
using worksheet::LayoutSetting;
using worksheet::ProductsChoice;
using Item = RecordingPrinter::Item;

Q_DECLARE_METATYPE(FactOrder)

namespace {

const QString numbersFont = QStringLiteral("numbers");
const QString signsFont = QStringLiteral("signs");
const worksheet::SheetOptions withAnswers{true, true, {numbersFont, signsFont}};
const worksheet::SheetHeading titled{QStringLiteral("九九プリント"), 12345};

ProductsChoice choice(std::initializer_list<int> rows, FactOrder order, bool readings = false)
{
    ProductsChoice c;
    for (int row : rows) {
        if (row == 0)
            c.withZero = true;
        else
            c.rows[static_cast<std::size_t>(row)] = true;
    }
    c.order = order;
    c.readings = readings;
    return c;
}

// row × each multiplier, in the order given.
QList<Problem> rowFacts(int row, std::initializer_list<int> multipliers)
{
    QList<Problem> facts;
    for (int m : multipliers)
        facts << multiplication(row, m);
    return facts;
}
const auto upwards = {1, 2, 3, 4, 5, 6, 7, 8, 9};
const auto downwards = {9, 8, 7, 6, 5, 4, 3, 2, 1};

QList<Problem> listOf(const std::vector<Problem> &facts) { return {facts.begin(), facts.end()}; }

// The sheet dealt for a B5 page at 300 dpi.
worksheet::ProductsSheet dealtOnB5(const ProductsChoice &chosen, problems::RandomSource &random)
{
    return worksheet::makeProductsSheet(chosen, RecordingPrinter(2066, 2954, 300), random);
}

// The printable pages of the papers, as the system printer offers them with
// its 3.5 mm margins, at a printer's resolutions.
struct Paper {
    const char *name;
    int width, height, dpi;
};
const Paper papers[] = {
    {"A4", 2395, 3424, 300},     {"B5", 2066, 2954, 300},       {"B4", 2954, 4216, 300},
    {"Letter", 2466, 3216, 300}, {"A4", 9583, 13699, 1200},     {"B5", 8266, 11816, 1200},
    {"B4", 11816, 16866, 1200},  {"Letter", 9866, 12866, 1200},
};

// ---- reading a printed page back ---------------------------------------

bool isDigits(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A problem as printed: its items and the fact they read.
struct Printed {
    Problem fact;
    Item first, times, second, equals, box;
    std::optional<Item> answer;  // digits inside the box
    std::optional<Item> reading; // text in the signs font under the problem
};

// The one page of a document of one page.
const RecordingPrinter::Page &pageOf(const RecordingPrinter &printer, std::size_t document)
{
    const RecordingPrinter::Doc &printed = printer.documents.at(document);
    if (printed.pages.size() != 1)
        qFatal("document %zu has %zu pages", document, printed.pages.size());
    return printed.pages[0];
}

// The texts of a page, in the order drawn.
QList<Item> textsOf(const RecordingPrinter::Page &page)
{
    QList<Item> texts;
    for (const Item &item : page.items)
        if (item.kind == Item::Kind::Text)
            texts << item;
    return texts;
}

// Every problem of a page, read from its items: each "×" with the digits
// left and right of it on its line, the "＝" and box after them, what is
// written in the box and the reading beneath; in the order the page reads,
// down each column and then the next.
QList<Printed> problemsOf(const RecordingPrinter::Page &page)
{
    const QList<Item> texts = textsOf(page);
    QList<Item> boxes;
    for (const Item &item : page.items)
        if (item.kind == Item::Kind::Rectangle)
            boxes << item;
    QList<Printed> problems;
    for (const Item &times : texts) {
        if (times.text != QStringLiteral("×"))
            continue;
        Printed p;
        p.times = times;
        std::optional<Item> first, second, equals;
        for (const Item &t : texts) {
            if (t.y1 != times.y1)
                continue;
            if (isDigits(t.text) && t.x1 < times.x1 && (!first || t.x1 > first->x1))
                first = t;
            if (isDigits(t.text) && t.x1 > times.x1 && (!second || t.x1 < second->x1))
                second = t;
            if (t.text == QStringLiteral("＝") && t.x1 > times.x1 && (!equals || t.x1 < equals->x1))
                equals = t;
        }
        if (!first || !second || !equals)
            continue;
        p.first = *first;
        p.second = *second;
        p.equals = *equals;
        const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const Item &b) {
            return b.x1 > equals->x1 && b.x1 < equals->x1 + 2 * equals->height &&
                   b.y1 <= times.y1 && b.y2 > times.y1;
        });
        if (box == boxes.end())
            continue;
        p.box = *box;
        for (const Item &t : texts) {
            if (isDigits(t.text) && t.x1 > box->x1 && t.x1 < box->x2 && t.y1 > box->y1 &&
                t.y1 < box->y2)
                p.answer = t;
            if (t.font == signsFont && t.x1 == first->x1 && t.y1 >= box->y2)
                if (!p.reading || t.y1 < p.reading->y1)
                    p.reading = t;
        }
        // A reading belongs to the nearest problem above it only.
        p.fact = {first->text.toInt(), second->text.toInt(), p.answer ? p.answer->text.toInt() : -1,
                  0, 0};
        problems << p;
    }
    std::sort(problems.begin(), problems.end(), [](const Printed &a, const Printed &b) {
        return std::pair(a.first.x1, a.first.y1) < std::pair(b.first.x1, b.first.y1);
    });
    // A reading found under a problem further down the column is that one's.
    for (qsizetype i = 0; i + 1 < problems.size(); ++i)
        if (problems[i].reading && problems[i + 1].first.x1 == problems[i].first.x1 &&
            problems[i].reading->y1 > problems[i + 1].first.y1)
            problems[i].reading.reset();
    return problems;
}

// Facts as read from a worksheet (no products on it).
QList<Problem> questionsOf(const QList<Printed> &printed)
{
    QList<Problem> facts;
    for (const Printed &p : printed)
        facts << multiplication(p.fact.first, p.fact.second);
    return facts;
}

// The widest a text can print: digits and other ASCII characters at most
// 0.65 of the cell height each, any other character one cell height; a
// condensed text that much narrower.
int widthBound(const Item &text)
{
    double width = 0;
    for (QChar c : text.text)
        width += (c.unicode() < 0x80 ? 0.65 : 1.0) * text.height;
    return static_cast<int>(std::ceil(width * text.stretch / 100));
}

struct Box {
    int left, top, right, bottom;
    bool overlaps(const Box &o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

Box extent(const Item &item)
{
    if (item.kind == Item::Kind::Text)
        return {item.x1, item.y1, item.x1 + widthBound(item), item.y1 + item.height};
    return {std::min(item.x1, item.x2), std::min(item.y1, item.y2), std::max(item.x1, item.x2),
            std::max(item.y1, item.y2)};
}

// The room one problem takes: its texts, box and reading.
Box extent(const Printed &p)
{
    Box b = extent(p.first);
    for (const Item &item : {p.times, p.second, p.equals, p.box}) {
        const Box e = extent(item);
        b = {std::min(b.left, e.left), std::min(b.top, e.top), std::max(b.right, e.right),
             std::max(b.bottom, e.bottom)};
    }
    if (p.reading) {
        const Box e = extent(*p.reading);
        b = {b.left, b.top, std::max(b.right, e.right), std::max(b.bottom, e.bottom)};
    }
    return b;
}

// The height the multiplication sheet sets its numbers in on this page: its
// preset grid of 21 lines of 4 problems 6 characters wide, one character
// high, through the layout it prints with.
int multiplicationSheetDigits(RecordingPrinter &printer)
{
    worksheet::PageMetrics metrics;
    metrics.sheetRows = 21;
    metrics.sheetColumns = 4;
    metrics.verticalChars = 1;
    metrics.horizontalChars = 6;
    if (worksheet::computeLayout(metrics, printer.pageWidth(), printer.pageHeight()) !=
        LayoutSetting::None)
        return -1;
    worksheet::applyNumbersHeight(printer, metrics.fontHeight);
    return printer.fontHeight();
}

} // namespace

class TestProductsSheet : public QObject {
    Q_OBJECT
private slots:
    void factsInOrder_data()
    {
        QTest::addColumn<ProductsChoice>("chosen");
        QTest::addColumn<QList<Problem>>("expected");
        QTest::newRow("up, 2 and 7")
            << choice({2, 7}, FactOrder::Up) << rowFacts(2, upwards) + rowFacts(7, upwards);
        QTest::newRow("down, 9 alone") << choice({9}, FactOrder::Down) << rowFacts(9, downwards);
        // Row 0 only when asked for, before row 1.
        QTest::newRow("down, 0 and 5")
            << choice({5, 0}, FactOrder::Down) << rowFacts(0, downwards) + rowFacts(5, downwards);
        ProductsChoice zeroInRows = choice({1}, FactOrder::Up);
        zeroInRows.rows[0] = true; // the rows' own index 0 does not ask for row 0
        QTest::newRow("row index 0 ignored") << zeroInRows << rowFacts(1, upwards);
        QTest::newRow("none") << choice({}, FactOrder::Up) << QList<Problem>{};
    }
    void factsInOrder()
    {
        QFETCH(ProductsChoice, chosen);
        QFETCH(QList<Problem>, expected);
        SeededRandom random(1);
        QCOMPARE(listOf(worksheet::dealProducts(chosen, 9, random)), expected);
        QCOMPARE(worksheet::hasRows(chosen), !expected.isEmpty());
    }

    // Every fact of every order, read back from the printed page in the
    // order it is printed; the whole table with row 0 too.
    void printedFacts_data()
    {
        QTest::addColumn<ProductsChoice>("chosen");
        QTest::newRow("up, 3 4 8") << choice({3, 4, 8}, FactOrder::Up);
        QTest::newRow("down, 6") << choice({6}, FactOrder::Down, true);
        QTest::newRow("mixed, 1-9") << choice({1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Mixed);
        QTest::newRow("up, 0-9, readings")
            << choice({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Up, true);
        QTest::newRow("mixed, 2 5 readings") << choice({2, 5}, FactOrder::Mixed, true);
    }
    void printedFacts()
    {
        QFETCH(ProductsChoice, chosen);
        problems::RepeatableRandom random(77);
        const worksheet::ProductsSheet sheet = dealtOnB5(chosen, random);
        RecordingPrinter printer(2395, 3424, 300);
        QCOMPARE(worksheet::printProductsSheet(printer, sheet, withAnswers, titled),
                 LayoutSetting::None);
        QCOMPARE(std::ssize(printer.documents), 2);
        const QList<Printed> printed = problemsOf(pageOf(printer, 0));
        QCOMPARE(questionsOf(printed), listOf(sheet.facts));
        // The worksheet leaves every box empty.
        for (const Printed &p : printed)
            QVERIFY(!p.answer);
    }

    // The same number deals the same sheet.
    void sameSeedSameSheet()
    {
        const ProductsChoice all = choice({1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Mixed);
        problems::RepeatableRandom a(4242), b(4242), c(4243);
        const auto first = worksheet::dealProducts(all, 17, a);
        QCOMPARE(worksheet::dealProducts(all, 17, b), first);
        QVERIFY(worksheet::dealProducts(all, 17, c) != first);
    }

    // ばら over many seeds, for every number of rows and the columns of every
    // paper: each fact once; no fact beside itself turned round (3 × 4 by
    // 4 × 3) above, below or on its line; with two rows or more, no two of
    // one row side by side either; and the order differs from seed to seed.
    void mixedOrderNeighbours()
    {
        for (int rowCount = 1; rowCount <= 10; ++rowCount) {
            std::set<std::vector<std::pair<int, int>>> orders;
            for (unsigned seed = 1; seed <= 60; ++seed) {
                // The rows: rowCount of 0 … 9, chosen by the seed.
                SeededRandom pick(seed * 100 + unsigned(rowCount));
                std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
                for (std::size_t k = all.size(); k > 1; --k)
                    std::swap(all[k - 1], all[std::size_t(pick.below(int(k)))]);
                ProductsChoice chosen;
                chosen.order = FactOrder::Mixed;
                chosen.readings = seed % 2 == 0;
                for (int i = 0; i < rowCount; ++i) {
                    if (all[std::size_t(i)] == 0)
                        chosen.withZero = true;
                    else
                        chosen.rows[std::size_t(all[std::size_t(i)])] = true;
                }
                const int count = rowCount * 9;
                // The column of each paper, and any other length.
                std::set<int> columns{1 + pick.below(count)};
                for (const Paper &paper : papers)
                    columns.insert(
                        worksheet::mixedColumnLines(chosen, paper.width, paper.height, paper.dpi));
                ProductsChoice upwardsChoice = chosen;
                upwardsChoice.order = FactOrder::Up;
                SeededRandom unused(0);
                const std::vector<Problem> facts =
                    worksheet::dealProducts(upwardsChoice, 0, unused);
                for (int lines : columns) {
                    SeededRandom random(seed);
                    const std::vector<Problem> mixed =
                        worksheet::dealProducts(chosen, lines, random);
                    const QString where = QStringLiteral("%1 rows, seed %2, columns of %3")
                                              .arg(rowCount)
                                              .arg(seed)
                                              .arg(lines);
                    std::vector<Problem> sorted = mixed;
                    std::sort(sorted.begin(), sorted.end(), [](const Problem &a, const Problem &b) {
                        return std::pair(a.first, a.second) < std::pair(b.first, b.second);
                    });
                    QVERIFY2(sorted == facts, qPrintable(where));
                    auto check = [&](std::size_t i, std::size_t j) {
                        const Problem &a = mixed[i];
                        const Problem &b = mixed[j];
                        const QString pair = where + QStringLiteral(": %1×%2 by %3×%4")
                                                         .arg(a.first)
                                                         .arg(a.second)
                                                         .arg(b.first)
                                                         .arg(b.second);
                        QVERIFY2(!(a.first == b.second && a.second == b.first) ||
                                     a.first == a.second,
                                 qPrintable(pair));
                        QVERIFY2(rowCount == 1 || a.first != b.first, qPrintable(pair));
                    };
                    const auto column = std::size_t(lines);
                    for (std::size_t i = 0; i < mixed.size(); ++i) {
                        if (i % column != 0)
                            check(i - 1, i);
                        if (i >= column)
                            check(i - column, i);
                        if (QTest::currentTestFailed())
                            return;
                    }
                    std::vector<std::pair<int, int>> order;
                    for (const Problem &p : mixed)
                        order.emplace_back(p.first, p.second);
                    orders.insert(order);
                }
            }
            QVERIFY2(orders.size() > 50, qPrintable(QStringLiteral("%1 rows").arg(rowCount)));
        }
    }

    // As printed: on every paper, the problems beside each other on a line
    // and above each other in a column are never a fact and its twin, nor
    // of one row.
    void mixedOrderAsPrinted()
    {
        for (bool readings : {false, true})
            for (const Paper &paper : papers) {
                const ProductsChoice chosen =
                    choice({1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Mixed, readings);
                problems::RepeatableRandom random(12345);
                RecordingPrinter printer(paper.width, paper.height, paper.dpi);
                const auto sheet = worksheet::makeProductsSheet(chosen, printer, random);
                worksheet::printProductsSheet(printer, sheet, withAnswers, titled);
                const QList<Printed> printed = problemsOf(pageOf(printer, 0));
                QCOMPARE(printed.size(), 81);
                std::map<std::pair<int, int>, Problem> at; // by (x, y) of the first factor
                std::set<int> xs, ys;
                for (const Printed &p : printed) {
                    at[{p.first.x1, p.first.y1}] = p.fact;
                    xs.insert(p.first.x1);
                    ys.insert(p.first.y1);
                }
                QVERIFY(xs.size() > 1 && ys.size() > 1);
                const std::vector<int> across(xs.begin(), xs.end()), down(ys.begin(), ys.end());
                int pairs = 0;
                auto check = [&](std::pair<int, int> a, std::pair<int, int> b) {
                    if (!at.count(a) || !at.count(b))
                        return;
                    ++pairs;
                    const Problem &p = at[a], &q = at[b];
                    QVERIFY2(p.first != q.first && !(p.first == q.second && p.second == q.first),
                             qPrintable(QStringLiteral("%1: %2×%3 by %4×%5")
                                            .arg(paper.name)
                                            .arg(p.first)
                                            .arg(p.second)
                                            .arg(q.first)
                                            .arg(q.second)));
                };
                for (std::size_t c = 0; c < across.size(); ++c)
                    for (std::size_t l = 0; l < down.size(); ++l) {
                        if (c + 1 < across.size())
                            check({across[c], down[l]}, {across[c + 1], down[l]});
                        if (l + 1 < down.size())
                            check({across[c], down[l]}, {across[c], down[l + 1]});
                    }
                // Every problem has a neighbour checked.
                QVERIFY(pairs >= 80);
            }
    }

    void readings_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("reading");
        QTest::newRow("1x1") << 1 << 1 << QStringLiteral("いんいちがいち");
        QTest::newRow("2x2") << 2 << 2 << QStringLiteral("ににんがし");
        QTest::newRow("3x3") << 3 << 3 << QStringLiteral("さざんがく");
        QTest::newRow("3x6") << 3 << 6 << QStringLiteral("さぶろくじゅうはち");
        QTest::newRow("3x8") << 3 << 8 << QStringLiteral("さんぱにじゅうし");
        QTest::newRow("4x7") << 4 << 7 << QStringLiteral("ししちにじゅうはち");
        QTest::newRow("5x9") << 5 << 9 << QStringLiteral("ごっくしじゅうご");
        QTest::newRow("6x9") << 6 << 9 << QStringLiteral("ろっくごじゅうし");
        QTest::newRow("7x7") << 7 << 7 << QStringLiteral("しちしちしじゅうく");
        QTest::newRow("8x4") << 8 << 4 << QStringLiteral("はっしさんじゅうに");
        QTest::newRow("8x8") << 8 << 8 << QStringLiteral("はっぱろくじゅうし");
        QTest::newRow("8x9") << 8 << 9 << QStringLiteral("はっくしちじゅうに");
        QTest::newRow("9x9") << 9 << 9 << QStringLiteral("くくはちじゅういち");
        QTest::newRow("row 0") << 0 << 5 << QString();
        QTest::newRow("x 0") << 5 << 0 << QString();
        QTest::newRow("row 10") << 10 << 1 << QString();
    }
    void readings()
    {
        QFETCH(int, row);
        QFETCH(int, multiplier);
        QFETCH(QString, reading);
        QCOMPARE(worksheet::factReading(row, multiplier), reading);
    }

    // Every reading ends by saying the product, joined by 「が」 when it is
    // below ten: what a slip in one of the 81 entries would break.
    void readingsSayTheProduct()
    {
        const QStringList digit{{},
                                QStringLiteral("いち"),
                                QStringLiteral("に"),
                                QStringLiteral("さん"),
                                QStringLiteral("し"),
                                QStringLiteral("ご"),
                                QStringLiteral("ろく"),
                                QStringLiteral("しち"),
                                QStringLiteral("はち"),
                                QStringLiteral("く")};
        for (int row = 1; row <= 9; ++row)
            for (int m = 1; m <= 9; ++m) {
                const int product = row * m;
                QString spoken;
                if (product < 10)
                    spoken = QStringLiteral("が") + digit[product];
                else
                    spoken = (product >= 20 ? digit[product / 10] : QString()) +
                             QStringLiteral("じゅう") + digit[product % 10];
                const QString reading = worksheet::factReading(row, m);
                QVERIFY2(reading.endsWith(spoken) &&
                             reading.count(QStringLiteral("が")) == (product < 10 ? 1 : 0),
                         qPrintable(QStringLiteral("%1×%2: %3").arg(row).arg(m).arg(reading)));
            }
    }

    // With readings, each problem of rows 1 … 9 has its reading under it;
    // row 0's have none.
    void printedReadings()
    {
        problems::RepeatableRandom random(5);
        const auto sheet = dealtOnB5(choice({0, 3, 5, 6, 8, 9}, FactOrder::Mixed, true), random);
        RecordingPrinter printer(2066, 2954, 300);
        worksheet::printProductsSheet(printer, sheet, withAnswers, titled);
        for (std::size_t d = 0; d < printer.documents.size(); ++d) {
            const QList<Printed> printed = problemsOf(pageOf(printer, d));
            QCOMPARE(printed.size(), 54);
            for (const Printed &p : printed) {
                const QString expected = worksheet::factReading(p.fact.first, p.fact.second);
                QCOMPARE(p.reading ? p.reading->text : QString(), expected);
                if (p.reading)
                    QVERIFY(p.reading->height < p.first.height);
            }
        }
        // Without readings asked, none.
        RecordingPrinter plain(2066, 2954, 300);
        worksheet::printProductsSheet(plain, {sheet.facts, false}, withAnswers, titled);
        for (const Printed &p : problemsOf(pageOf(plain, 0)))
            QVERIFY(!p.reading);
    }

    // The answer sheet is the worksheet with each product written in its
    // box: every item of the worksheet's problems in the same place, and
    // 「こたえ」 in the heading instead of the date and the name.
    void answersInPlace_data()
    {
        QTest::addColumn<ProductsChoice>("chosen");
        QTest::newRow("up, 7 8") << choice({7, 8}, FactOrder::Up);
        QTest::newRow("mixed, 0-9 readings")
            << choice({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Mixed, true);
    }
    void answersInPlace()
    {
        QFETCH(ProductsChoice, chosen);
        problems::RepeatableRandom random(31);
        const auto sheet = dealtOnB5(chosen, random);
        for (const Paper &paper : {papers[1], papers[7]}) {
            RecordingPrinter printer(paper.width, paper.height, paper.dpi);
            worksheet::printProductsSheet(printer, sheet, withAnswers, titled);
            QCOMPARE(std::ssize(printer.documents), 2);
            QCOMPARE(printer.documents[1].document, Document::Answers);
            const QList<Printed> sheetProblems = problemsOf(pageOf(printer, 0));
            const QList<Printed> answerProblems = problemsOf(pageOf(printer, 1));
            QCOMPARE(answerProblems.size(), qsizetype(sheet.facts.size()));
            QCOMPARE(answerProblems.size(), sheetProblems.size());
            for (qsizetype i = 0; i < answerProblems.size(); ++i) {
                const Printed &q = sheetProblems[i];
                const Printed &a = answerProblems[i];
                QCOMPARE(a.fact.product, a.fact.first * a.fact.second);
                for (const auto &[x, y] : {std::pair(q.first, a.first), std::pair(q.box, a.box),
                                           std::pair(q.equals, a.equals)})
                    QVERIFY(x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 &&
                            x.text == y.text);
                QVERIFY(q.reading.has_value() == a.reading.has_value());
                // The product's digits lie wholly inside the box.
                const Box digits = extent(*a.answer);
                QVERIFY(digits.left > a.box.x1 && digits.right < a.box.x2 &&
                        digits.top >= a.box.y1 && digits.bottom <= a.box.y2);
            }
            QStringList answerTexts, sheetTexts;
            for (const Item &t : textsOf(pageOf(printer, 1)))
                answerTexts << t.text;
            for (const Item &t : textsOf(pageOf(printer, 0)))
                sheetTexts << t.text;
            QVERIFY(answerTexts.contains(QStringLiteral("こたえ")));
            QVERIFY(!sheetTexts.contains(QStringLiteral("こたえ")));
            QVERIFY(sheetTexts.contains(QStringLiteral("＿＿月＿＿日")));
            QVERIFY(!answerTexts.contains(QStringLiteral("＿＿月＿＿日")));
            QVERIFY(!answerTexts.contains(QStringLiteral("なまえ")));
        }
    }

    // The heading: title and number, the date, the name field when asked;
    // a title too long for the line is set smaller than the number's text
    // rather than running into it.
    void heading_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("nameField");
        QTest::newRow("short, name") << QStringLiteral("九九プリント") << true;
        QTest::newRow("long, no name")
            << QStringLiteral(
                   "九九プリント（１・２・３・４・５・６・７・８・９のだん・ばら・よみかた）")
            << false;
    }
    void heading()
    {
        QFETCH(QString, title);
        QFETCH(bool, nameField);
        problems::RepeatableRandom random(1);
        const auto sheet = dealtOnB5(choice({2}, FactOrder::Up), random);
        RecordingPrinter printer(2066, 2954, 300);
        const worksheet::SheetOptions options{nameField, false, {numbersFont, signsFont}};
        worksheet::printProductsSheet(printer, sheet, options, {title, 4294967295u});
        QCOMPARE(std::ssize(printer.documents), 1);
        const QList<Item> texts = textsOf(pageOf(printer, 0));
        auto find = [&](const QString &text) {
            const auto it = std::find_if(texts.begin(), texts.end(),
                                         [&](const Item &t) { return t.text == text; });
            return it == texts.end() ? std::optional<Item>() : std::optional<Item>(*it);
        };
        const auto titleItem = find(title);
        const auto number = find(QStringLiteral("No. 4294967295"));
        QVERIFY(titleItem && number);
        QVERIFY(extent(*titleItem).right < number->x1);
        QCOMPARE(titleItem->font, signsFont);
        QVERIFY(find(QStringLiteral("＿＿月＿＿日")));
        QCOMPARE(find(QStringLiteral("なまえ")).has_value(), nameField);
        // The heading lies above every problem.
        const Box head = extent(*number);
        for (const Printed &p : problemsOf(pageOf(printer, 0)))
            QVERIFY(extent(p).top > std::max(head.bottom, extent(*titleItem).bottom));
    }

    // On every paper at 300 and 1200 dpi, for sheets from one row to all
    // ten: every item on the page, no two problems overlapping, none over
    // the heading; the numbers in the numbers font, at least as tall as the
    // multiplication sheet's on that page, readings or not; one column per
    // row for up to four rows in order.
    void onThePage_data()
    {
        QTest::addColumn<ProductsChoice>("chosen");
        QTest::addColumn<int>("columnsPerRow"); // 0: rows share columns
        QTest::newRow("2, up") << choice({2}, FactOrder::Up) << 1;
        QTest::newRow("2 3 4 5, down, readings")
            << choice({2, 3, 4, 5}, FactOrder::Down, true) << 4;
        QTest::newRow("0 1 9, up, readings") << choice({0, 1, 9}, FactOrder::Up, true) << 3;
        QTest::newRow("1-5, up") << choice({1, 2, 3, 4, 5}, FactOrder::Up) << 0;
        QTest::newRow("3 7, mixed") << choice({3, 7}, FactOrder::Mixed) << 0;
        QTest::newRow("1-9, mixed") << choice({1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Mixed) << 0;
        QTest::newRow("0-9, down") << choice({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Down) << 0;
        QTest::newRow("1-9, mixed, readings")
            << choice({1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Mixed, true) << 0;
        QTest::newRow("0-9, up, readings")
            << choice({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Up, true) << 0;
    }
    void onThePage()
    {
        QFETCH(ProductsChoice, chosen);
        QFETCH(int, columnsPerRow);
        problems::RepeatableRandom random(2026);
        const auto sheet = dealtOnB5(chosen, random);
        for (const Paper &paper : papers) {
            const QString where = QStringLiteral("%1 at %2 dpi").arg(paper.name).arg(paper.dpi);
            RecordingPrinter printer(paper.width, paper.height, paper.dpi);
            const int reference = multiplicationSheetDigits(printer);
            QCOMPARE(worksheet::printProductsSheet(printer, sheet, withAnswers, titled),
                     LayoutSetting::None);
            QCOMPARE(std::ssize(printer.documents), 2);
            for (std::size_t d = 0; d < printer.documents.size(); ++d) {
                const RecordingPrinter::Page &page = pageOf(printer, d);
                for (const Item &item : page.items) {
                    const Box e = extent(item);
                    QVERIFY2(e.left >= 0 && e.top >= 0 && e.right <= paper.width &&
                                 e.bottom <= paper.height,
                             qPrintable(where + QStringLiteral(": ") + item.text));
                }
                const QList<Printed> printed = problemsOf(page);
                QCOMPARE(printed.size(), qsizetype(sheet.facts.size()));
                int ruleY = -1; // the heading's rule, the first line across the page
                for (const Item &item : page.items)
                    if (item.kind == Item::Kind::Line && item.x1 == 0 && ruleY < 0)
                        ruleY = item.y1;
                QVERIFY(ruleY > 0);
                // The heading's texts, and nothing else, above the rule;
                // nothing across it.
                QStringList above;
                for (const Item &item : page.items) {
                    const Box e = extent(item);
                    QVERIFY2(e.bottom <= ruleY || e.top >= ruleY, qPrintable(where));
                    if (item.kind == Item::Kind::Text && e.bottom <= ruleY)
                        above << item.text;
                }
                const QStringList heading =
                    printer.documents[d].document == Document::Worksheet
                        ? QStringList{titled.title,
                                      QStringLiteral("No. 12345"),
                                      QStringLiteral("＿＿月＿＿日"),
                                      QStringLiteral("＿＿／%1").arg(sheet.facts.size()),
                                      QStringLiteral("タイム＿＿分＿＿秒"),
                                      QStringLiteral("なまえ")}
                        : QStringList{titled.title, QStringLiteral("No. 12345"),
                                      QStringLiteral("こたえ")};
                QCOMPARE(above, heading);
                for (qsizetype i = 0; i < printed.size(); ++i) {
                    const Printed &p = printed[i];
                    QVERIFY2(extent(p).top > ruleY, qPrintable(where));
                    for (qsizetype j = i + 1; j < printed.size(); ++j)
                        QVERIFY2(!extent(p).overlaps(extent(printed[j])),
                                 qPrintable(
                                     where +
                                     QStringLiteral(": problems %1 and %2").arg(i + 1).arg(j + 1)));
                    for (const Item &digits : {p.first, p.second}) {
                        QCOMPARE(digits.font, numbersFont);
                        QVERIFY2(digits.height >= 4 * paper.dpi / 25.4, qPrintable(where));
                        QVERIFY2(digits.height >= reference,
                                 qPrintable(QStringLiteral("%1: %2 < %3")
                                                .arg(where)
                                                .arg(digits.height)
                                                .arg(reference)));
                    }
                    QCOMPARE(p.times.font, signsFont);
                }
                // One column per row: a column's problems are of one row.
                std::map<int, std::set<int>> rowsOfColumn;
                for (const Printed &p : printed)
                    rowsOfColumn[p.first.x1].insert(p.fact.first);
                if (columnsPerRow > 0) {
                    QCOMPARE(int(rowsOfColumn.size()), columnsPerRow);
                    for (const auto &[x, rows] : rowsOfColumn)
                        QCOMPARE(rows.size(), std::size_t{1});
                } else {
                    QVERIFY(
                        std::any_of(rowsOfColumn.begin(), rowsOfColumn.end(),
                                    [](const auto &column) { return column.second.size() > 1; }));
                }
            }
        }
    }

    // The whole table with its readings on B5 (the printable area inside 15
    // points of margin, at 1200 dpi): one page, at least 4 mm free after
    // every answer box before the problem to its right, and every reading
    // set at least 3.5 mm tall, all of them at one height: the few long
    // ones (ろくろくさんじゅうろく) narrower, not smaller.
    void fullTableReadableOnB5()
    {
        const int width = qRound((182 - 2 * 15 * 25.4 / 72) / 25.4 * 1200);
        const int height = qRound((257 - 2 * 15 * 25.4 / 72) / 25.4 * 1200);
        const double mm = 1200 / 25.4;
        for (FactOrder order : {FactOrder::Up, FactOrder::Mixed}) {
            RecordingPrinter printer(width, height, 1200);
            problems::RepeatableRandom random(8);
            const auto sheet = worksheet::makeProductsSheet(
                choice({1, 2, 3, 4, 5, 6, 7, 8, 9}, order, true), printer, random);
            QCOMPARE(worksheet::printProductsSheet(printer, sheet, withAnswers, titled),
                     LayoutSetting::None);
            const QList<Printed> printed = problemsOf(pageOf(printer, 0));
            QCOMPARE(printed.size(), 81);
            int beside = 0;
            int condensed = 0;
            for (const Printed &p : printed) {
                QVERIFY(p.reading);
                QVERIFY2(p.reading->height >= 3.5 * mm,
                         qPrintable(QStringLiteral("%1: %2 mm under digits of %3 mm")
                                        .arg(p.reading->text)
                                        .arg(p.reading->height / mm)
                                        .arg(p.first.height / mm)));
                QCOMPARE(p.reading->height, printed[0].reading->height);
                QVERIFY(p.reading->stretch >= worksheet::leastTextStretch &&
                        p.reading->stretch <= 100);
                if (p.reading->stretch < 100)
                    ++condensed;
                const auto right = std::find_if(printed.begin(), printed.end(), [&](const auto &q) {
                    return q.first.y1 == p.first.y1 && q.first.x1 > p.first.x1 &&
                           q.first.x1 < p.first.x1 + 2 * (p.box.x2 - p.first.x1);
                });
                if (right == printed.end())
                    continue;
                ++beside;
                QVERIFY2(
                    right->box.x1 > p.box.x2 && right->first.x1 - p.box.x2 >= 4 * mm,
                    qPrintable(QStringLiteral("%1 mm").arg((right->first.x1 - p.box.x2) / mm)));
                // The reading stops short of the next column.
                QVERIFY(extent(*p.reading).right <= right->first.x1);
            }
            QVERIFY(beside >= 60);
            // Only the long ones: nine kana and fewer keep their width.
            QVERIFY(condensed > 0 && condensed < 10);
        }
    }

    // A page too small for digits a child can write beside prints nothing
    // and says the page is at fault; a printer that refuses the worksheet
    // is not asked for the answer sheet.
    void pageTooSmallOrRefused()
    {
        problems::RepeatableRandom random(3);
        const auto sheet =
            dealtOnB5(choice({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, FactOrder::Up, true), random);
        // A postcard, 100 × 148 mm at 300 dpi, holds the whole table with
        // its readings too small; a single row fits.
        RecordingPrinter postcard(1181, 1748, 300);
        QCOMPARE(worksheet::printProductsSheet(postcard, sheet, withAnswers, titled),
                 LayoutSetting::Page);
        QVERIFY(postcard.documents.empty());
        QCOMPARE(worksheet::printProductsSheet(
                     postcard,
                     {std::vector<Problem>(sheet.facts.begin(), sheet.facts.begin() + 9), true},
                     withAnswers, titled),
                 LayoutSetting::None);
        QCOMPARE(std::ssize(postcard.documents), 2);
        for (const auto &[width, height] :
             {std::pair(0, 3424), std::pair(2395, 0), std::pair(200, 300)}) {
            RecordingPrinter tiny(width, height, 300);
            QCOMPARE(worksheet::printProductsSheet(tiny, sheet, withAnswers, titled),
                     LayoutSetting::Page);
            QVERIFY(tiny.documents.empty());
        }

        RecordingPrinter refusing(2395, 3424, 300);
        refusing.refuseDocuments = true;
        QCOMPARE(worksheet::printProductsSheet(refusing, sheet, withAnswers, titled),
                 LayoutSetting::None);
        QCOMPARE(refusing.errors.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProductsSheet)
#include "tst_products_sheet.moc"
