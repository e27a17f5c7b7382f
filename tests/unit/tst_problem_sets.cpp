// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplication sets and the shuffle of WorkSet.
#include "common/scripted_random.h"
#include "common/seeded_random.h"
#include "problems/sets.h"

#include <QTest>

#include <algorithm>
#include <random>

using problems::Problem;
using problems::ProblemTables;
using problems::TickedRows;

// Lets a TickedRows travel through the QVariant behind addColumn and QFETCH.
Q_DECLARE_METATYPE(TickedRows)

namespace {
// Rows not listed stay unticked and a repeated row changes nothing. The numbers are used as
// indexes unchecked, so keep them within 0 to 9.
TickedRows rowsFrom(std::initializer_list<int> rows)
{
    TickedRows ticked{};
    for (int r : rows)
        ticked[r] = true;
    return ticked;
}

} // namespace

// The generators fill WorkSet from slot 1 and set workCount; shuffle then reorders the first slots
// it is told to. Throughout, a mark belongs to its slot and not to the problem in it: neither
// generating nor shuffling may move or clear one.
class TestProblemSets : public QObject {
    Q_OBJECT
private slots:
    // Each row checks the total count and samples one slot, which together pin down the order:
    // rows ascending with row 0 last, and multipliers ascending within a row.
    void multiplicationSet_data()
    {
        QTest::addColumn<TickedRows>("rows");
        QTest::addColumn<bool>("withoutZero");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");

        const TickedRows all = rowsFrom({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        QTest::newRow("all rows, first") << all << false << 100 << 1 << 1 << 0;
        QTest::newRow("all rows, 1x9") << all << false << 100 << 10 << 1 << 9;
        // Rows 1 to 9 take slots 1 to 90, so row 0 opens at 91.
        QTest::newRow("all rows, row 0 last") << all << false << 100 << 91 << 0 << 0;
        QTest::newRow("all rows, last") << all << false << 100 << 100 << 0 << 9;
        QTest::newRow("row 0 only") << rowsFrom({0}) << false << 10 << 10 << 0 << 9;
        // Row 3 fills slots 1 to 10, so slot 11 holds 7 × 0.
        QTest::newRow("rows 3 and 7") << rowsFrom({3, 7}) << false << 20 << 11 << 7 << 0;
        // With a count of 0 the sampled slot must read as all zeros.
        QTest::newRow("no row") << TickedRows{} << false << 0 << 1 << 0 << 0;
        // Row 0 and multiplier 0 both drop out, leaving 9 × 9 = 81.
        QTest::newRow("no zeros, all rows") << all << true << 81 << 81 << 9 << 9;
        QTest::newRow("no zeros, first") << all << true << 81 << 1 << 1 << 1;
        QTest::newRow("no zeros, row 0 only") << rowsFrom({0}) << true << 0 << 1 << 0 << 0;
        QTest::newRow("no zeros, row 5") << rowsFrom({5}) << true << 9 << 9 << 5 << 9;
    }
    void multiplicationSet()
    {
        QFETCH(TickedRows, rows);
        QFETCH(bool, withoutZero);
        QFETCH(int, count);
        QFETCH(int, slot);
        QFETCH(int, first);
        QFETCH(int, second);

        ProblemTables tables;
        if (withoutZero)
            problems::generateMultiplicationWithoutZero(tables, rows);
        else
            problems::generateMultiplication(tables, rows);
        QCOMPARE(tables.workCount, count);
        const Problem &p = tables.WorkSet[slot];
        QCOMPARE(p.first, first);
        QCOMPARE(p.second, second);
        QCOMPARE(p.product, first * second);
        QCOMPARE(p.extra, 0);
        for (int s = 1; s <= count; ++s)
            QCOMPARE(tables.WorkSet[s].product, tables.WorkSet[s].first * tables.WorkSet[s].second);
    }

    // A short set generated over a long one must clear everything behind it except the marks.
    void generatorLeavesNoTraceButMarks()
    {
        ProblemTables tables;
        problems::generateMultiplication(tables, rowsFrom({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        for (int s = 1; s <= problems::workSetSlots; ++s)
            tables.WorkSet[s].mark = s % 4;
        // Slot 300 lies beyond the 100 problems just generated, so clearing only up to the old
        // workCount would leave this 7 behind.
        tables.WorkSet[300].extra = 7;
        problems::generateMultiplicationWithoutZero(tables, rowsFrom({2}));
        QCOMPARE(tables.workCount, 9);
        for (int s = 1; s <= problems::workSetSlots; ++s) {
            const Problem &p = tables.WorkSet[s];
            QCOMPARE(p.mark, s % 4);
            // Only the mark is copied from the slot, so the other four fields must be zero. Slot
            // 10, for instance, held 1 × 9 before.
            if (s > 9)
                QCOMPARE((Problem{0, 0, 0, 0, p.mark}), p);
        }
    }

    void shuffleEdgeCases()
    {
        ProblemTables tables;
        ScriptedRandom random;

        // No problem: nothing moves, nothing is drawn.
        problems::shuffle(tables.WorkSet, 0, random);
        // The generator is randomized once per shuffle, even an empty one; the count of 3 at the
        // end covers all three calls.
        QCOMPARE(random.randomizeCalls, 1);

        // One problem draws from an empty range and stays.
        problems::appendProblem(tables, 4, 5, 20);
        problems::shuffle(tables.WorkSet, 1, random);
        QCOMPARE(tables.WorkSet[1], (Problem{4, 5, 20, 0, 0}));
        QCOMPARE(random.lastBound, 0);

        // Two problems are always exchanged: slot 1 draws itself, slot 2 draws 1.
        problems::appendProblem(tables, 6, 7, 42);
        tables.WorkSet[1].mark = 3;
        tables.WorkSet[2].mark = 1;
        random.integers = {0, 0};
        problems::shuffle(tables.WorkSet, 2, random);
        // The problems have changed places, but marks 3 and 1 are still in slots 1 and 2.
        QCOMPARE(tables.WorkSet[1], (Problem{6, 7, 42, 0, 3}));
        QCOMPARE(tables.WorkSet[2], (Problem{4, 5, 20, 0, 1}));
        QCOMPARE(random.randomizeCalls, 3);
    }

    // The draw never reaches the last slot, so the final step always moves out whatever stands
    // there. A uniform shuffle would fail here.
    void shuffleDrawsFromAllButTheLastSlot()
    {
        // Each step i exchanges slot i with 1 + Random(n − 1).
        ProblemTables tables;
        // Only first tells these problems apart; shuffle does not need a true product.
        for (int i = 1; i <= 4; ++i)
            problems::appendProblem(tables, i, 0, 0);
        ScriptedRandom random;
        random.integers = {2, 0, 1, 2}; // j = 3, 1, 2, 3
        problems::shuffle(tables.WorkSet, 4, random);
        // start 1 2 3 4; i=1,j=3: 3 2 1 4; i=2,j=1: 2 3 1 4; i=3,j=2: 2 1 3 4; i=4,j=3: 2 1 4 3
        const int expected[] = {2, 1, 4, 3};
        for (int s = 1; s <= 4; ++s)
            QCOMPARE(tables.WorkSet[s].first, expected[s - 1]);
        // The bound is n − 1 = 3, so j runs from 1 to 3.
        QCOMPARE(random.lastBound, 3);
    }

    void shuffleKeepsEveryProblemAndEveryMark()
    {
        // The fixed seed makes a failure repeatable.
        SeededRandom random(20260613);
        ProblemTables tables;
        problems::generateMultiplication(tables, rowsFrom({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        for (int s = 1; s <= 100; ++s)
            tables.WorkSet[s].mark = (s % 3 == 0) ? 1 : 3;
        // Each round shuffles the order left by the one before.
        for (int round = 0; round < 20; ++round) {
            problems::shuffle(tables.WorkSet, tables.workCount, random);
            std::vector<int> facts;
            for (int s = 1; s <= 100; ++s) {
                const Problem &p = tables.WorkSet[s];
                QCOMPARE(p.mark, (s % 3 == 0) ? 1 : 3);
                QCOMPARE(p.product, p.first * p.second);
                // Gives each fact its own number from 0 to 99: 7 × 3 becomes 73.
                facts.push_back(p.first * 10 + p.second);
            }
            // Once sorted, each number must equal its index. If 7 × 3 had replaced 7 × 4, index 74
            // would hold 73.
            std::sort(facts.begin(), facts.end());
            for (int f = 0; f < 100; ++f)
                QCOMPARE(facts[f], f);
        }
    }
};

QTEST_GUILESS_MAIN(TestProblemSets)
#include "tst_problem_sets.moc"
