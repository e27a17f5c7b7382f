// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two division sets: their order, their contents and how they survive the
// shuffle of WorkSet.
#include "common/problem_rows.h"
#include "common/seeded_random.h"
#include "problems/division_sets.h"
#include "problems/sets.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

using problems::Problem;
using problems::ProblemTables;

namespace {

// Chooses the generator in generate(). The data-driven tests carry it as a column, so one test
// body serves both sets.
enum class Set { WithRemainder, Exact };

void generate(ProblemTables &tables, Set set)
{
    if (set == Set::WithRemainder)
        problems::generateDivisionsWithRemainder(tables);
    else
        problems::generateExactDivisions(tables);
}

using Division = std::tuple<int, int, int, int>; // first, second, product, extra

// Collects slots 1 to workCount without their marks; slot 0 is not read. A multiset keeps repeats,
// so a lost or doubled copy shows even in the exact set, where each division occurs twice.
std::multiset<Division> divisions(const ProblemTables &tables)
{
    std::multiset<Division> all;
    for (int s = 1; s <= tables.workCount; ++s) {
        const Problem &p = tables.WorkSet[s];
        all.emplace(p.first, p.second, p.product, p.extra);
    }
    return all;
}

} // namespace

// Lets Set be a column type for addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Set)

class TestDivisionSets : public QObject {
    Q_OBJECT
private slots:
    void anchors_data()
    {
        QTest::addColumn<Set>("set");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("slot");
        QTest::addColumn<Problem>("expected");

        // Divisor varies slowest, then quotient, then remainder. Divisor 2 has only remainder 1,
        // so it fills slots 1 to 9; divisor 3 starts at slot 10 with 4 / 3, and 5 / 3 (1 r 2)
        // follows before any quotient of 2. In all 9 × (1 + 2 + … + 8) = 324.
        const Set r = Set::WithRemainder;
        QTest::newRow("3 / 2 first") << r << 324 << 1 << division(3, 2);
        QTest::newRow("19 / 2 = 9 r 1") << r << 324 << 9 << division(19, 2);
        QTest::newRow("4 / 3 after divisor 2") << r << 324 << 10 << division(4, 3);
        QTest::newRow("remainders before quotients") << r << 324 << 11 << division(5, 3);
        QTest::newRow("89 / 9 = 9 r 8 last") << r << 324 << 324 << division(89, 9);

        const Set e = Set::Exact;
        QTest::newRow("1 / 1 first") << e << 162 << 1 << division(1, 1);
        QTest::newRow("quotients within a divisor") << e << 162 << 10 << division(2, 2);
        QTest::newRow("81 / 9 end of the first pass") << e << 162 << 81 << division(81, 9);
        QTest::newRow("1 / 1 again") << e << 162 << 82 << division(1, 1);
        QTest::newRow("81 / 9 last") << e << 162 << 162 << division(81, 9);
    }
    void anchors()
    {
        QFETCH(Set, set);
        QFETCH(int, count);
        QFETCH(int, slot);
        QFETCH(Problem, expected);

        ProblemTables tables;
        generate(tables, set);
        QCOMPARE(tables.workCount, count);
        QCOMPARE(tables.WorkSet[slot], expected);
    }

    void withRemainderHoldsEveryDivisionOnce()
    {
        ProblemTables tables;
        problems::generateDivisionsWithRemainder(tables);
        // Built independently of the generator: first is the divisor, second the quotient, product
        // the dividend and extra the remainder. 89 / 9 is (9, 9, 89, 8). Order is left to
        // anchors().
        std::multiset<Division> expected;
        for (int d = 2; d <= 9; ++d)
            for (int q = 1; q <= 9; ++q)
                for (int r = 1; r < d; ++r)
                    expected.emplace(d, q, d * q + r, r);
        QCOMPARE(divisions(tables), expected);
    }

    void exactHoldsTheTimesTablesTwice()
    {
        ProblemTables tables;
        problems::generateExactDivisions(tables);
        for (int s = 1; s <= 81; ++s) {
            QCOMPARE(tables.WorkSet[s + 81], tables.WorkSet[s]);
            const Problem &p = tables.WorkSet[s];
            // Nine quotients to a divisor: slot 10 gives first 2 and second 1, which is 2 / 2.
            QCOMPARE(p.first, (s - 1) / 9 + 1);
            QCOMPARE(p.second, (s - 1) % 9 + 1);
        }
    }

    void generatorReplacesTheSetBeforeIt()
    {
        // The exact set after the larger one: slots above 162 are cleared,
        // the marks stay.
        ProblemTables tables;
        problems::generateDivisionsWithRemainder(tables);
        // Marks differ by slot, so a generator that reset or moved them would be noticed.
        for (int s = 1; s <= problems::workSetSlots; ++s)
            tables.WorkSet[s].mark = s % 3 == 0 ? 1 : 3;
        problems::generateExactDivisions(tables);
        QCOMPARE(tables.workCount, 162);
        for (int s = 163; s <= 324; ++s)
            QCOMPARE(tables.WorkSet[s], (Problem{0, 0, 0, 0, s % 3 == 0 ? 1 : 3}));
        // A refilled slot keeps its mark too: 1 is no multiple of 3, so it was given 3.
        QCOMPARE(tables.WorkSet[1].mark, 3);
    }

    void shuffleMovesWholeProblems_data()
    {
        QTest::addColumn<Set>("set");
        QTest::newRow("with remainder") << Set::WithRemainder;
        QTest::newRow("exact") << Set::Exact;
    }
    void shuffleMovesWholeProblems()
    {
        QFETCH(Set, set);
        ProblemTables tables;
        generate(tables, set);
        const std::multiset<Division> before = divisions(tables);
        // Marks belong to the slot, not to the problem: odd slots get 3, even ones 1, and the
        // shuffle must leave that pattern in place.
        for (int s = 1; s <= tables.workCount; ++s)
            tables.WorkSet[s].mark = s % 2 ? 3 : 1;

        SeededRandom random(4711);
        // Each round shuffles the order the last one left, so damage would add up.
        for (int round = 0; round < 10; ++round) {
            problems::shuffle(tables.WorkSet, tables.workCount, random);
            for (int s = 1; s <= tables.workCount; ++s) {
                const Problem &p = tables.WorkSet[s];
                // Fails if the fields of two problems were mixed; for the exact set extra has to
                // be 0 here.
                QCOMPARE(p.product, p.first * p.second + p.extra);
                QCOMPARE(p.mark, s % 2 ? 3 : 1);
            }
            QCOMPARE(divisions(tables), before);
        }
    }
};

QTEST_GUILESS_MAIN(TestDivisionSets)
#include "tst_division_sets.moc"
