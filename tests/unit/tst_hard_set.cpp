// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hard set: the built-in list, its loader and its shuffle.
#include "common/problem_rows.h"
#include "common/scripted_random.h"
#include "common/seeded_random.h"
#include "problems/hard_set.h"
#include "problems/sets.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>

using problems::Problem;
using problems::ProblemTables;

namespace {

// The parameter is a copy, so a slot of a saved table can be given another mark for a comparison
// without changing the saved table.
Problem withMark(Problem p, int mark)
{
    p.mark = mark;
    return p;
}

} // namespace

// The tests fill a fresh ProblemTables through the loader and use slots 1 to 100 of HardSet. In a
// Problem here, product is the dividend, first the divisor, second the quotient and extra the
// remainder.
class TestHardSet : public QObject {
    Q_OBJECT
private slots:
    // The samples include both ends of the table, so a list shifted by one slot fails here even
    // though listFacts() would still accept it.
    void loadedSlots_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<Problem>("expected");
        QTest::newRow("60 / 9 first") << 1 << division(60, 9);
        QTest::newRow("15 / 8 needs a borrow") << 6 << division(15, 8);
        QTest::newRow("11 / 3") << 21 << division(11, 3);
        QTest::newRow("80 / 9 largest dividend") << 31 << division(80, 9);
        QTest::newRow("4 / 7 one-digit dividend") << 96 << division(4, 7);
        QTest::newRow("71 / 9 last") << 100 << division(71, 9);
    }
    void loadedSlots()
    {
        QFETCH(int, slot);
        QFETCH(Problem, expected);

        ProblemTables tables;
        problems::loadHardSet(tables);
        QCOMPARE(tables.HardSet[slot], expected);
    }

    // The facts the list was chosen for; a mistyped pair breaks one of them.
    void listFacts()
    {
        ProblemTables tables;
        problems::loadHardSet(tables);
        std::set<std::pair<int, int>> pairs;
        std::map<int, int> divisors;
        // The first failed check ends the whole test function, so later slots are not reported.
        for (int s = 1; s <= 100; ++s) {
            const Problem &p = tables.HardSet[s];
            // emplace() reports false in its second member when the pair is already in the set.
            // The key is dividend and divisor, which settle the quotient and remainder.
            QVERIFY2(pairs.emplace(p.product, p.first).second, "a pair occurs twice");
            ++divisors[p.first];
            QCOMPARE(p.product, p.first * p.second + p.extra);
            // A remainder of at least 1 keeps exact divisions out of the list, and one below the
            // divisor makes second the true quotient.
            QVERIFY(p.extra >= 1 && p.extra < p.first);
            QVERIFY(p.product >= 4 && p.product <= 80);
            QVERIFY(p.second <= 8);
            // Working out the remainder needs a borrow, except for 4 / 7.
            const bool borrow = p.product % 10 < p.first * p.second % 10;
            // For 15 / 8 the units are 5 and 8, so 15 - 8 borrows. For 4 / 7 in slot 96 they are 4
            // and 0, so nothing is borrowed.
            QCOMPARE(borrow, s != 96);
        }
        // The counts add up to 100. Comparing whole maps also rejects a divisor that isn't named
        // here, such as 5.
        QCOMPARE(divisors,
                 (std::map<int, int>{{3, 3}, {4, 4}, {6, 12}, {7, 22}, {8, 23}, {9, 36}}));
    }

    void loaderLeavesWorkSetAndMarks()
    {
        ProblemTables tables;
        problems::appendProblem(tables, 2, 3, 6);
        problems::appendProblem(tables, 4, 5, 23, 3);
        const auto workSet = tables.WorkSet;
        for (int s = 1; s <= 100; ++s)
            tables.HardSet[s].mark = s % 4;

        problems::loadHardSet(tables);
        // The loader sets workCount to the hard set's 100 although two problems were appended and
        // WorkSet itself keeps its contents.
        QCOMPARE(tables.workCount, 100);
        QVERIFY(tables.WorkSet == workSet);
        for (int s = 1; s <= 100; ++s)
            QCOMPARE(tables.HardSet[s].mark, s % 4);
    }

    void shuffleKeepsPairsAndMarksAndReloadRestores()
    {
        ProblemTables tables;
        problems::loadHardSet(tables);
        // Copied before the marks are set, so the last loop has to put them back with withMark().
        const auto loaded = tables.HardSet;
        for (int s = 1; s <= 100; ++s)
            tables.HardSet[s].mark = s % 3 == 0 ? 1 : 3;

        SeededRandom random(1306);
        problems::shuffleHardSet(tables, random);
        std::multiset<std::pair<int, int>> before, after;
        bool moved = false;
        for (int s = 1; s <= 100; ++s) {
            const Problem &p = tables.HardSet[s];
            // Marks belong to slots, not to problems: the shuffle moves the pairs and leaves the
            // marks where they were.
            QCOMPARE(p.mark, s % 3 == 0 ? 1 : 3);
            // Quotient and remainder must travel with their pair; a swap that left one behind
            // would disagree with the division here.
            QCOMPARE(p.second, p.product / p.first);
            QCOMPARE(p.extra, p.product % p.first);
            before.emplace(loaded[s].product, loaded[s].first);
            after.emplace(p.product, p.first);
            moved = moved || p.product != loaded[s].product || p.first != loaded[s].first;
        }
        // Multisets ignore order but count duplicates, so a problem lost or doubled by the
        // exchanges shows up.
        QCOMPARE(after, before);
        QVERIFY(moved);

        problems::loadHardSet(tables);
        for (int s = 1; s <= 100; ++s)
            QCOMPARE(tables.HardSet[s], withMark(loaded[s], s % 3 == 0 ? 1 : 3));
    }

    void shuffleIsTheWorkSetShuffle()
    {
        // Slot i is exchanged with slot 1 + Random(99): drawing 0 every time
        // moves each problem one slot on and brings the last to slot 1.
        ProblemTables tables;
        problems::loadHardSet(tables);
        const auto loaded = tables.HardSet;
        ScriptedRandom random;
        problems::shuffleHardSet(tables, random);
        // The generator is seeded once per shuffle, not once per exchange.
        QCOMPARE(random.randomizeCalls, 1);
        QCOMPARE(random.lastBound, 99);
        // Slot 1 is first exchanged with itself. Slot 2 then takes problem 1 and slot 1 holds
        // problem 2, slot 3 takes problem 2, and so on until slot 1 holds problem 100.
        QCOMPARE(tables.HardSet[1], loaded[100]);
        for (int s = 2; s <= 100; ++s)
            QCOMPARE(tables.HardSet[s], loaded[s - 1]);
    }

    void shuffleStaysWithinTheTable()
    {
        // A larger set built after the load leaves workCount above 100; the
        // shuffle still reorders only the hundred slots of HardSet.
        ProblemTables tables;
        problems::loadHardSet(tables);
        const auto loaded = tables.HardSet;
        // The count is set by hand, which stands for the larger set without building one. A
        // shuffle that took its range from workCount would ask for a bound of 323.
        tables.workCount = 324;
        ScriptedRandom random;
        problems::shuffleHardSet(tables, random);
        QCOMPARE(random.lastBound, 99);
        QCOMPARE(tables.HardSet[1], loaded[100]);
        QCOMPARE(tables.workCount, 324);
    }
};

// Runs the tests on a QCoreApplication, so they need no window system.
QTEST_GUILESS_MAIN(TestHardSet)
#include "tst_hard_set.moc"
