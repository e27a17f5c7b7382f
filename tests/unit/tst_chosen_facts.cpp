// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 苦手プリント's rules: the list of chosen facts as a parent writes it, and
// the problems of a sheet dealt from them, checked over many seeds.
#include "common/seeded_random.h"
#include "worksheet/chosen_facts.h"

#include <QTest>

#include <map>
#include <set>

using worksheet::AskedWay;
using worksheet::Fact;
using worksheet::SheetProblem;

// Lets a test table hold a list of facts as a column, since addColumn and QFETCH pass values
// through Qt's meta-type system. The macro specialises a Qt template, so it stands at global
// scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::vector<Fact>)

namespace {
// Keeps the order and any repeats, and checks no range: the tests also pass it facts such as 0×5
// that no sheet may hold.
std::vector<Fact> facts(std::initializer_list<std::pair<int, int>> list)
{
    std::vector<Fact> result;
    for (const auto &[a, b] : list)
        result.push_back({a, b});
    return result;
}

// A fact and its twin, as one key.
std::pair<int, int> pairOf(Fact f) { return std::minmax(f.first, f.second); }
} // namespace

// Tests the two halves of the feature apart: readFacts with literal lists, dealChosenFacts with
// literal facts and numbered seeds. QtTest runs a slot once for each row of the slot named like it
// with _data, and QFETCH takes the row's columns by name and type, so the two must agree. The
// reader treats 7×6 and 6×7 as two facts, while the dealing tests fold them into one pair.
class TestChosenFacts : public QObject {
    Q_OBJECT
private slots:
    void readsLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<std::vector<Fact>>("expected");
        QTest::newRow("two") << QStringLiteral("7x6,8x7") << facts({{7, 6}, {8, 7}});
        QTest::newRow("× and spaces") << QStringLiteral(" 7 × 6 , 8X7 ") << facts({{7, 6}, {8, 7}});
        QTest::newRow("full-width and 、")
            << QStringLiteral("７ｘ６、８×７，２＊３") << facts({{7, 6}, {8, 7}, {2, 3}});
        // The third item repeats the first and is dropped, while 6x7 stays because only the same
        // order of factors counts as a repeat.
        QTest::newRow("a fact again, its twin kept")
            << QStringLiteral("7x6,6x7,7x6") << facts({{7, 6}, {6, 7}});
        QTest::newRow("with 1") << QStringLiteral("1x9,9x1") << facts({{1, 9}, {9, 1}});
        QTest::newRow("common") << QStringLiteral("common")
                                << facts({{4, 9},
                                          {6, 7},
                                          {7, 4},
                                          {8, 3},
                                          {8, 7},
                                          {2, 7},
                                          {7, 6},
                                          {8, 6},
                                          {6, 4},
                                          {4, 7}});
        QTest::newRow("common, typed full-width")
            << QStringLiteral(" ｃｏｍｍｏｎ ") << worksheet::commonlyMissedFacts();
        // Twenty is the most a list may hold. The index counts through the rows: 0 gives 1x1, 8
        // gives 1x9, 9 gives 2x1 and 19 gives 3x2, so no fact repeats and none is dropped.
        QString twenty;
        std::vector<Fact> twentyFacts;
        for (int i = 0; i < 20; ++i) {
            twenty += QStringLiteral("%1x%2、").arg(i / 9 + 1).arg(i % 9 + 1);
            twentyFacts.push_back({i / 9 + 1, i % 9 + 1});
        }
        // The last separator has to go, as an empty last item is refused.
        twenty.chop(1);
        QTest::newRow("twenty") << twenty << twentyFacts;
    }
    void readsLists()
    {
        QFETCH(QString, list);
        QFETCH(std::vector<Fact>, expected);
        const worksheet::FactsReading reading = worksheet::readFacts(list);
        // The error is checked first so that a refused list fails with the reader's own message.
        QVERIFY2(reading.error.isEmpty(), qPrintable(reading.error));
        // Vector equality also fixes the order: facts come back as they were typed.
        QVERIFY(reading.facts == expected);
    }

    void refusesNamingTheItem_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("named");
        QTest::newRow("a row past 9")
            << QStringLiteral("7x6,10x3") << QStringLiteral("「10x3」の10は1〜9");
        QTest::newRow("no second factor")
            << QStringLiteral("7x") << QStringLiteral("「7x」にはかける数");
        QTest::newRow("no first factor")
            << QStringLiteral("×6") << QStringLiteral("「×6」にはかけられる数");
        QTest::newRow("empty list") << QStringLiteral("  ") << QStringLiteral("リストが空です");
        QTest::newRow("empty item")
            << QStringLiteral("7x6,,8x7") << QStringLiteral("2こ目の九九がありません");
        QTest::newRow("empty last item") << QStringLiteral("7x6、") << QStringLiteral("2こ目");
        // The item has zeros too, but the number of factors is what the message must name.
        QTest::newRow("three factors")
            << QStringLiteral("0x0x1")
            << QStringLiteral("「0x0x1」は2つの数のかけ算ではありません");
        QTest::newRow("one number")
            << QStringLiteral("8x7,42") << QStringLiteral("「42」はかけ算ではありません");
        QTest::newRow("a zero") << QStringLiteral("0x5")
                                << QStringLiteral("「0x5」は0のかけ算です");
        QTest::newRow("not a number")
            << QStringLiteral("7xa") << QStringLiteral("「a」は数ではありません");
        QTest::newRow("a sign") << QStringLiteral("7x-6")
                                << QStringLiteral("「-6」は数ではありません");
        QTest::newRow("a long item, cut") << QStringLiteral("7x") + QString(60, QLatin1Char('6'))
                                          << QStringLiteral("「7x66666666666666…」");
        QTest::newRow("a control character shown as ?")
            << QStringLiteral("7\u0007x6") << QStringLiteral("「7?x6」の「7?」は数ではありません");
        // One more than the limit: index 20 gives 20/9+1 = 3 and 20%9+1 = 3, hence the 3x3 in the
        // expected message.
        QString many;
        for (int i = 0; i < 21; ++i)
            many += QStringLiteral("%1x%2,").arg(i / 9 + 1).arg(i % 9 + 1);
        many.chop(1);
        QTest::newRow("21 facts") << many << QStringLiteral("20こまでです（21こ目は「3x3」）");
        // 201 spaces and 3 characters make 204, over the limit of 200. The spaces count, although
        // without them the list would be a good one.
        QTest::newRow("too long") << QString(201, QLatin1Char(' ')) + QStringLiteral("7x6")
                                  << QStringLiteral("長すぎます（200文字まで）");
    }
    void refusesNamingTheItem()
    {
        QFETCH(QString, list);
        QFETCH(QString, named);
        const worksheet::FactsReading reading = worksheet::readFacts(list);
        // One bad item refuses the whole list: the 8x7 before 42 is not handed back either.
        QVERIFY(reading.facts.empty());
        QVERIFY2(reading.error.contains(named), qPrintable(reading.error));
        QVERIFY2(!reading.error.contains(QLatin1Char('\n')), qPrintable(reading.error));
    }

    // Over many seeds: each chosen fact is asked with its twin, three ways;
    // the chosen problems are a third of the sheet, never two in any three
    // problems running; the known facts are not chosen ones and come from the
    // chosen problems' だん where those have known facts.
    void dealsSheetsWithTheirProperties_data()
    {
        QTest::addColumn<std::vector<Fact>>("chosen");
        QTest::newRow("one fact") << facts({{7, 6}});
        QTest::newRow("a square") << facts({{7, 7}});
        QTest::newRow("a fact with its twin, and a 1") << facts({{7, 6}, {6, 7}, {1, 8}});
        QTest::newRow("common") << worksheet::commonlyMissedFacts();
        // The 7 and 8 だん whole: 17 pairs, so 7×8 has no known fact in
        // either of its だん and draws from the others.
        std::vector<Fact> rows78;
        for (int m = 1; m <= 9; ++m)
            rows78.push_back({7, m});
        for (int m = 1; m <= 9; ++m)
            rows78.push_back({8, m});
        QTest::newRow("the 7 and 8 だん") << rows78;
    }
    void dealsSheetsWithTheirProperties()
    {
        QFETCH(std::vector<Fact>, chosen);
        // Twins fall together here: 7×6, 6×7 and 1×8 make two pairs, so that row expects 2 × 9 =
        // 18 problems.
        std::set<std::pair<int, int>> pairs;
        for (const Fact &f : chosen)
            pairs.insert(pairOf(f));
        // True when all nine facts of a だん are chosen, in either order of factors, so that it has
        // no known fact left to give.
        const auto fullyChosen = [&](int row) {
            for (int m = 1; m <= 9; ++m)
                if (!pairs.count(std::minmax(row, m)))
                    return false;
            return true;
        };

        std::set<std::vector<int>> orders; // the sheets differ from seed to seed
        for (unsigned seed = 1; seed <= 300; ++seed) {
            SeededRandom random(seed);
            const std::vector<SheetProblem> sheet = worksheet::dealChosenFacts(chosen, random);
            // Nine for each pair: three chosen problems and two known ones for each of those.
            QCOMPARE(sheet.size(), 9 * pairs.size());

            std::map<std::pair<int, int>, std::vector<SheetProblem>> practised;
            std::vector<int> order;
            int chosenCount = 0;
            for (std::size_t i = 0; i < sheet.size(); ++i) {
                const SheetProblem &p = sheet[i];
                // Both factors have one digit, so 7×6 becomes 76 and no two facts share a number.
                // The way of asking is left out: sheets differing only in that count as the same
                // order.
                order.push_back(p.fact.first * 10 + p.fact.second);
                QVERIFY(p.fact.first >= 1 && p.fact.first <= 9);
                QVERIFY(p.fact.second >= 1 && p.fact.second <= 9);
                // Works both ways: a known problem may not be the twin of a chosen fact either.
                QCOMPARE(p.chosen, pairs.count(pairOf(p.fact)) == 1);
                if (p.chosen) {
                    ++chosenCount;
                    practised[pairOf(p.fact)].push_back(p);
                    // Never two in any three running.
                    for (std::size_t j = i + 1; j < std::min(i + 3, sheet.size()); ++j)
                        QVERIFY2(!sheet[j].chosen,
                                 qPrintable(QStringLiteral("seed %1 at %2").arg(seed).arg(i)));
                }
            }
            QCOMPARE(chosenCount * 3, int(sheet.size()));
            orders.insert(order);

            for (const auto &[pair, problems] : practised) {
                QCOMPARE(problems.size(), std::size_t(3));
                std::set<AskedWay> ways;
                std::set<std::pair<int, int>> asked;
                for (const SheetProblem &p : problems) {
                    ways.insert(p.way);
                    asked.insert({p.fact.first, p.fact.second});
                }
                QCOMPARE(ways.size(), std::size_t(3));
                // The fact and its twin both, unless it is its own twin.
                QCOMPARE(asked.size(), pair.first == pair.second ? std::size_t(1) : std::size_t(2));
            }
            // Only chosen pairs can be keys here, so equal counts mean that none was left out.
            QCOMPARE(practised.size(), pairs.size());

            // Known facts, two for each chosen problem: from its だん, or its
            // twin's when that is all chosen, or any when both are.
            std::map<int, int> fromRow; // known facts each だん must give at least
            int fromAnyRow = 0;
            for (const SheetProblem &p : sheet) {
                if (!p.chosen)
                    continue;
                // With the 7 and 8 だん whole, 7×3 looks to row 3, while 7×7, 7×8 and 8×8 have no
                // row left and count as from any: 3 pairs × 3 problems × 2 = 18 of the 102 known
                // facts.
                if (!fullyChosen(p.fact.first))
                    fromRow[p.fact.first] += 2;
                else if (!fullyChosen(p.fact.second))
                    fromRow[p.fact.second] += 2;
                else
                    fromAnyRow += 2;
            }
            std::map<int, int> knownOfRow;
            for (const SheetProblem &p : sheet)
                if (!p.chosen)
                    ++knownOfRow[p.fact.first];
            int given = 0;
            for (const auto &[row, wanted] : fromRow) {
                // At least, not exactly, because facts drawn from any row may land in this one
                // too.
                QVERIFY2(knownOfRow[row] >= wanted, qPrintable(QString::number(row)));
                given += wanted;
            }
            QCOMPARE(given + fromAnyRow, 2 * chosenCount);
            // With no free draws the rows' known facts must add up to the total wanted. As none
            // may fall short, each row then gives exactly its share.
            if (fromAnyRow == 0) {
                int fromTheirRows = 0;
                for (const auto &[row, wanted] : fromRow)
                    fromTheirRows += knownOfRow[row];
                QCOMPARE(fromTheirRows, 2 * chosenCount);
            }
        }
        // Some of the 300 seeds may deal the same order, so a margin is left for repeats.
        QVERIFY(orders.size() > 250);
    }

    // A fact's three ways: the product, the missing factor and the division
    // of the fact as it stands (42÷6 for 7×6), so every division has a
    // non-zero divisor and a whole quotient.
    void divisionsAreExact()
    {
        for (unsigned seed = 1; seed <= 50; ++seed) {
            SeededRandom random(seed);
            for (const SheetProblem &p :
                 worksheet::dealChosenFacts(worksheet::commonlyMissedFacts(), random)) {
                // Comes before the division below: a failed QVERIFY returns from the test, so a
                // zero is reported and never divided by.
                QVERIFY(p.fact.second != 0);
                QCOMPARE((p.fact.first * p.fact.second) / p.fact.second, p.fact.first);
            }
        }
    }

    void nothingChosenDealsNothing()
    {
        SeededRandom random(1);
        QVERIFY(worksheet::dealChosenFacts({}, random).empty());
        // Facts with a factor outside 1 to 9 are left out of the deal, and with none remaining the
        // sheet is empty, as for no facts at all.
        QVERIFY(worksheet::dealChosenFacts(facts({{0, 5}, {10, 3}}), random).empty());
    }
};

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestChosenFacts)
#include "tst_chosen_facts.moc"
