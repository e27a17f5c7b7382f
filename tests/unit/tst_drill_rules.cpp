// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's arithmetic: judging, passes, history places, results and tiles.
#include "common/problem_rows.h"
#include "drill/drill_rules.h"
#include "selection/tiles.h"

#include <QTest>

#include <limits>

using drill::Judgement;
// Lets Qt's meta-type system carry a Judgement, which addColumn and QFETCH below need in order to
// store it in a test row and read it back.
Q_DECLARE_METATYPE(Judgement)

class TestDrillRules : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot first because its name is that of judge() plus _data, then runs
    // judge() once for each row added here.
    void judge_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("entry");
        QTest::addColumn<Judgement>("judgement");
        // One digit against a two-digit product is not judged yet, and this holds for a leading
        // digit that matches, 4 of 42 or 1 of 10.
        QTest::newRow("42: first digit waits") << 42 << 4 << Judgement::None;
        QTest::newRow("42: right") << 42 << 42 << Judgement::Correct;
        QTest::newRow("42: wrong") << 42 << 43 << Judgement::Wrong;
        QTest::newRow("42: three digits") << 42 << 421 << Judgement::Wrong;
        QTest::newRow("10: first digit waits") << 10 << 1 << Judgement::None;
        // 0 already has as many digits as 6, so it is judged at once instead of waiting for
        // another digit.
        QTest::newRow("6: a leading 0 is wrong") << 6 << 0 << Judgement::Wrong;
        QTest::newRow("6: right") << 6 << 6 << Judgement::Correct;
        QTest::newRow("6: 5 then 6") << 6 << 56 << Judgement::Wrong;
        QTest::newRow("0: right") << 0 << 0 << Judgement::Correct;
    }
    void judge()
    {
        // The name and type given to QFETCH must match those of an addColumn call, or the test
        // stops at run time.
        QFETCH(int, product);
        QFETCH(int, entry);
        QFETCH(Judgement, judgement);
        QCOMPARE(drill::judge(product, entry), judgement);
    }

    void appendDigitStaysInRange()
    {
        std::int32_t entry = 0;
        QVERIFY(drill::appendDigit(entry, 4));
        QVERIFY(drill::appendDigit(entry, 2));
        QCOMPARE(entry, 42);
        entry = 214748364;
        // 214748364 × 10 + 8 is 2147483648, one more than a 32-bit signed integer holds. The digit
        // is refused and entry must keep its old value, while 7 lands exactly on the maximum.
        QVERIFY(!drill::appendDigit(entry, 8));
        QCOMPARE(entry, 214748364);
        QVERIFY(drill::appendDigit(entry, 7));
        QCOMPARE(entry, std::numeric_limits<std::int32_t>::max());
        // At the maximum even a 0 is refused, since appending it still multiplies by ten.
        QVERIFY(!drill::appendDigit(entry, 0));
    }

    void passes_data()
    {
        QTest::addColumn<int>("workCount");
        QTest::addColumn<int>("drillLength");
        QTest::addColumn<int>("passes");
        // Pairs of work count and expected passes. Passes times work count reaches the 100 asked
        // in each pair: 30 × 4 is 120, 70 × 2 is 140, 100 × 1 is 100.
        const int table[][2] = {{10, 12}, {20, 6}, {30, 4}, {40, 3}, {50, 2},
                                {60, 2},  {70, 2}, {80, 2}, {90, 2}, {100, 1}};
        for (const auto &row : table)
            QTest::addRow("%d problems, 100 asked", row[0]) << row[0] << 100 << row[1];
        QTest::newRow("7 rows, 50 asked") << 70 << 50 << 1;
        // A work count of zero must still give a definite result, so passCount cannot simply
        // divide by it.
        QTest::newRow("no row") << 0 << 100 << 10;
    }
    void passes()
    {
        QFETCH(int, workCount);
        QFETCH(int, drillLength);
        QFETCH(int, passes);
        QCOMPARE(drill::passCount(workCount, drillLength), passes);
    }

    void historyPlaces_data()
    {
        QTest::addColumn<int>("problem");
        QTest::addColumn<QPoint>("text");
        QTest::newRow("first") << 1 << QPoint(40, 200);
        QTest::newRow("25th, last of column 1") << 25 << QPoint(40, 632);
        QTest::newRow("26th starts column 2") << 26 << QPoint(140, 200);
        QTest::newRow("100th") << 100 << QPoint(340, 632);
    }
    void historyPlaces()
    {
        QFETCH(int, problem);
        QFETCH(QPoint, text);
        // The table counts problems from 1 but the position functions take an index from 0, hence
        // the subtraction.
        QCOMPARE(drill::historyTextPosition(problem - 1), text);
        QCOMPARE(drill::historyMarkPosition(problem - 1), text + QPoint(-14, 3));
    }

    void historyLine_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("division");
        QTest::addColumn<QString>("line");
        QTest::newRow("7 x 8") << multiplication(7, 8) << false << "7×8=56";
        QTest::newRow("0 x 0") << multiplication(0, 0) << false << "0×0=0";
        // 60 is 6 × 9 + 6, so the remainder follows the quotient after "…". An exact division
        // leaves that part out, and a quotient of 0 is still written.
        QTest::newRow("60 / 9 with remainder") << division(60, 9) << true << "60÷9=6…6";
        QTest::newRow("81 / 9 exact") << division(81, 9) << true << "81÷9=9";
        QTest::newRow("4 / 7") << division(4, 7) << true << "4÷7=0…4";
    }
    void historyLine()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, division);
        QFETCH(QString, line);
        QCOMPARE(drill::historyLine(problem, division), line);
    }

    void results_data()
    {
        QTest::addColumn<int>("firstTry");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("9 of 10") << 9 << 10 << "90%";
        // 2 of 3 is 66.67 percent, and the fraction is dropped, not rounded up to 67.
        QTest::newRow("2 of 3 truncates") << 2 << 3 << "66%";
        QTest::newRow("none checked") << 0 << 0 << "";
        QTest::newRow("all") << 100 << 100 << "100%";
    }
    void results()
    {
        QFETCH(int, firstTry);
        QFETCH(int, checked);
        QFETCH(QString, ratio);
        QCOMPARE(drill::ratioText(firstTry, checked), ratio);
    }

    void elapsedTime()
    {
        // The argument counts tenths of a second: 754 is 75.4 seconds, shown as 1 minute 15 with
        // the last 4 tenths dropped.
        QCOMPARE(drill::elapsedTime(754).minutes, 1);
        QCOMPARE(drill::elapsedTime(754).seconds, 15);
        QCOMPARE(drill::elapsedTime(0).minutes, 0);
        QCOMPARE(drill::elapsedTime(0).seconds, 0);
        QCOMPARE(drill::elapsedTime(72009).minutes, 120); // minutes go past 59
        QCOMPARE(drill::elapsedTime(72009).seconds, 0);
    }

    void tileBlocks_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("picture"); // rows 1 … 9, '#' a tile
        // Tiles fill a block from the bottom left corner, first giving its height and second its
        // width. For 3 × 4 that is rows 7 to 9, columns 1 to 4.
        QTest::newRow("3 x 4") << 3 << 4
                               << "........./........./........./........./........./"
                                  "........./####...../####...../####.....";
        QTest::newRow("6 x 2") << 6 << 2
                               << "........./........./........./##......./##......./"
                                  "##......./##......./##......./##.......";
        QTest::newRow("9 x 9") << 9 << 9
                               << "#########/#########/#########/#########/#########/"
                                  "#########/#########/#########/#########";
        QTest::newRow("0 x 7") << 0 << 7
                               << "........./........./........./........./........./"
                                  "........./........./........./.........";
        QTest::newRow("7 x 0") << 7 << 0
                               << "........./........./........./........./........./"
                                  "........./........./........./.........";
        // A first factor above 9 is held to the board's nine rows, so 12 fills the column from top
        // to bottom.
        QTest::newRow("12 x 1 counts as 9") << 12 << 1
                                            << "#......../#......../#......../#......../"
                                               "#......../#......../#......../#......../#........";
    }
    void tileBlocks()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, picture);
        QString drawn;
        // Visits all 81 places, so a tile drawn outside the block fails the comparison just as a
        // missing one does.
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c)
                drawn += selection::tileVisible(first, second, r, c) ? '#' : '.';
            // The slash goes between rows only, matching the pictures, which have none at the end.
            if (r < 9)
                drawn += '/';
        }
        QCOMPARE(drawn, picture);
    }
};

// Runs the tests without a GUI application, which suffices because QPoint belongs to Qt Core and
// nothing here opens a window.
QTEST_GUILESS_MAIN(TestDrillRules)
#include "tst_drill_rules.moc"
