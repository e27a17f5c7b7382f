// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplication drill in a real window (offscreen): start, presentation,
// entry on the keyboard and the picture keypad, answer check, history,
// results and clock. Timers are advanced by calling their tick handlers.
#include "common/problem_rows.h"
#include "common/scripted_random.h"
#include "controls/form.h"
#include "shell/form1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

#include <set>

namespace {

struct Drill {
    ScriptedRandom *random;
    TForm1 form1;

    Drill() : Drill(std::make_unique<ScriptedRandom>()) {}
    explicit Drill(std::unique_ptr<ScriptedRandom> r) : random(r.get()), form1(std::move(r)) {}

    QWidget *window() { return form1.form().widget(); }
    // Shows the window; whether it came on screen.
    bool exposed()
    {
        form1.show();
        return QTest::qWaitForWindowExposed(window());
    }

    // Keys arrive where the window would deliver them: at the focused
    // control, or at the window itself.
    void type(const QString &keys)
    {
        for (QChar key : keys) {
            QWidget *target = QApplication::focusWidget();
            QTest::keyClick(target ? target : window(), key.toLatin1());
        }
    }

    void tickFeedback()
    {
        for (int i = 0; i < drill::feedbackEndTick; ++i)
            form1.Timer1Timer();
    }

    // Starts a drill of 10 problems.
    void startTenProblems()
    {
        form1.RadioGroup1->setItemIndex(0);
        form1.BitBtn1Click();
    }
    // Answers the next problems right, each "ＯＫ!" to its end.
    void answerRight(int problems)
    {
        for (int n = 0; n < problems; ++n) {
            type(answer());
            tickFeedback();
        }
    }

    const problems::Problem &current() const { return form1.WorkSet[form1.drillPos]; }
    QString answer() const { return QString::number(current().product); }
    // Keys that give exactly one wrong judgement and clear it again.
    QString wrongAnswerCleared() const
    {
        const int product = current().product;
        if (product < 10)
            return QString::number(product == 9 ? 8 : product + 1) + "c";
        return QString::number(product == 11 ? 12 : 11) + "cc";
    }

    void chooseRows(std::initializer_list<int> rows)
    {
        const auto boxes = form1.rowBoxes(); // rows 1 … 9, then row 0
        for (int row = 0; row <= 9; ++row)
            boxes[(row + 9) % 10]->setChecked(std::find(rows.begin(), rows.end(), row) !=
                                              rows.end());
    }

    // Puts a chosen problem on screen as the drill's problem number pos.
    void pose(int first, int second, int pos = 1)
    {
        form1.drillLength = 100;
        form1.drillPos = pos - 1;
        form1.WorkSet[pos] = multiplication(first, second);
        form1.Button32Click();
    }

    // Starts a drill whose first problem is first × second.
    void startWith(int first, int second)
    {
        form1.BitBtn1Click();
        pose(first, second);
    }

    // The picture a slot shows, by its accessible description.
    static QString shown(ctl::Image *slot) { return slot->widget()->accessibleName(); }

    // What the child sees, by purpose.
    bool okShown() const { return form1.Label13->visible(); }    // "ＯＫ!"
    bool wrongShown() const { return form1.Label12->visible(); } // "ちがうよ"
    bool padLocked() const { return form1.keypadCover()->visible(); }
    bool resultsShown() const { return form1.Edit7->visible(); }
    // The digits in the first and second answer slots ("blank" when empty).
    QString firstDigit() const { return shown(form1.answerSlots()[0]); }
    QString secondDigit() const { return shown(form1.answerSlots()[1]); }
    // The pad picture of a digit key, the picture it shows while pressed, and
    // the clear key's pad picture.
    ctl::Image *padKey(int digit) const { return form1.padPictures()[std::size_t(digit)]; }
    ctl::Image *pressedKey(int digit) const
    {
        return form1.*TForm1::keypad()[std::size_t(digit)].pressedPicture;
    }
    ctl::Image *clearKey() const { return form1.padPictures().back(); }

    // Whether the window's surface holds white text pixels in a rectangle.
    bool whiteIn(const QRect &area)
    {
        const QImage surface = window()->grab().toImage();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(surface.pixel(x, y)) > 200)
                    return true;
        return false;
    }
    QRgb surfacePixel(int x, int y) { return window()->grab().toImage().pixel(x, y); }

    // Whether a box paints its text from the first character: up to the end
    // of that character's ink, the box looks exactly as it does holding that
    // character alone. The box is left with its text.
    static bool paintsFromTheStart(ctl::Edit *box)
    {
        const QString text = box->text();
        const auto painted = [box](const QString &shown) {
            box->setText(shown);
            return box->widget()->grab().toImage();
        };
        const QImage empty = painted(QString());
        const QImage first = painted(text.left(1));
        const QImage whole = painted(text);
        int inkEnd = -1;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                if (first.pixel(x, y) != empty.pixel(x, y))
                    inkEnd = std::max(inkEnd, x);
        const QRect start(0, 0, inkEnd + 1, first.height());
        return inkEnd >= 0 && whole.copy(start) == first.copy(start);
    }
    // Whether a text is wider than the room a box has for it.
    static bool overflows(ctl::Edit *box, const QString &text)
    {
        const QWidget *w = box->widget();
        return QFontMetrics(w->font()).horizontalAdvance(text) > w->contentsRect().width();
    }
};

bool isRed(QRgb p) { return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110; }
bool isYellow(QRgb p) { return qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) < 110; }

} // namespace

class TestDrill : public QObject {
    Q_OBJECT
private slots:
    void startBuildsTheDrill_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("item");
        for (int n = 1; n <= 10; ++n) {
            QList<int> rows;
            for (int r = 0; r < n; ++r)
                rows << (r + 1) % 10;
            QTest::addRow("%d rows, 100 problems", n) << rows << 3;
        }
        QTest::newRow("3 rows, 10 problems") << QList<int>{2, 5, 8} << 0;
        QTest::newRow("row 0, 20 problems") << QList<int>{0} << 1;
    }
    void startBuildsTheDrill()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, item);
        Drill d;
        auto &f = d.form1;
        d.chooseRows({});
        for (int r : rows)
            (r == 0 ? f.CheckBox10
                    : f.form().find<ctl::CheckBox>(QStringLiteral("CheckBox%1").arg(r)))
                ->setChecked(true);
        f.RadioGroup1->setItemIndex(item);
        f.missCount = 5;
        f.checkedPos = 40;
        f.BitBtn1Click();

        const int length = QList<int>{10, 20, 50, 100}[item];
        QCOMPARE(f.drillLength, length);
        QCOMPARE(f.drillPos, 1);
        QCOMPARE(f.clockState, drill::clockRunning);
        QCOMPARE(f.clockTicks, 0);
        QCOMPARE(f.missCount, 0);
        QCOMPARE(f.checkedPos, 0);
        QCOMPARE(f.Edit1->text(), QStringLiteral("1"));
        QVERIFY(!d.padLocked());
        QVERIFY(d.padKey(0)->enabled());
        QVERIFY(f.Button26->enabled());
        QCOMPARE(f.WorkSet[1].mark, drill::markAsked);
        // Every block of one pass asks each fact of the ticked rows once; the
        // drill asks real facts only, never an empty slot.
        const int setSize = 10 * static_cast<int>(rows.size());
        for (int start = 1; start <= length; start += setSize) {
            std::set<int> facts;
            for (int s = start; s < start + setSize && s <= length; ++s) {
                const problems::Problem &p = f.WorkSet[s];
                QVERIFY(rows.contains(p.first));
                QCOMPARE(p.product, p.first * p.second);
                QVERIFY(facts.insert(p.first * 10 + p.second).second);
                if (s > 1)
                    QCOMPARE(p.mark, drill::markReset);
            }
        }
        // All 81 tiles carry the tile from the first drill on.
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                QVERIFY(!f.tile(r, c)->picture().isNull());
    }

    void noRowTickedStartsNothing()
    {
        Drill d;
        d.chooseRows({});
        d.form1.BitBtn1Click();
        QCOMPARE(d.form1.drillPos, 0);
        QCOMPARE(d.form1.clockState, drill::clockIdle);
        QVERIFY(d.padLocked());
        QCOMPARE(d.form1.Edit1->text(), QString());
    }

    void presentation_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("expectedSlots");
        QTest::newRow("7 x 0") << 7 << 0 << QStringList{"blank", "7", "0"};
        QTest::newRow("0 x 5") << 0 << 5 << QStringList{"blank", "0", "5"};
        QTest::newRow("7 x 7") << 7 << 7 << QStringList{"blank", "7", "7"};
        QTest::newRow("12 x 3") << 12 << 3 << QStringList{"1", "2", "3"};
    }
    void presentation()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QStringList, expectedSlots);
        Drill d;
        auto &f = d.form1;
        f.WorkSet[1].mark = drill::markMissed;
        d.pose(first, second);
        QStringList operands;
        for (ctl::Image *slot : f.operandSlots())
            operands << Drill::shown(slot);
        QCOMPARE(operands, expectedSlots);
        QCOMPARE(f.WorkSet[1].mark, drill::markAsked);
        QVERIFY(f.Label6->visible() && f.Label8->visible());
        QCOMPARE(f.Label6->caption(), QStringLiteral("×"));
        QCOMPARE(f.Label8->caption(), QStringLiteral("＝"));
        QCOMPARE(f.Label6->fontSize(), 36);
        // The holders keep their own pictures.
        QCOMPARE(Drill::shown(f.digitGlyphs()[7]), QStringLiteral("7"));
    }

    void answerCheck_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("ok");    // "ＯＫ!" shown
        QTest::addColumn<bool>("wrong"); // "ちがうよ" shown
        QTest::addColumn<int>("misses");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("expectedSlots"); // the two answer slots
        constexpr bool shown = true, hidden = false;
        constexpr int asked = drill::markAsked, missed = drill::markMissed;
        QTest::newRow("6x7: 4 waits")
            << 6 << 7 << "4" << hidden << hidden << 0 << asked << "4 blank";
        QTest::newRow("6x7: 42") << 6 << 7 << "42" << shown << hidden << 0 << asked << "4 2";
        QTest::newRow("6x7: 43") << 6 << 7 << "43" << hidden << shown << 1 << missed << "4 3";
        QTest::newRow("6x7: 43 c 2") << 6 << 7 << "43c2" << shown << hidden << 1 << missed << "4 2";
        QTest::newRow("6x7: 4 3 c c")
            << 6 << 7 << "43cc" << hidden << hidden << 1 << missed << "blank blank";
        QTest::newRow("2x3: 0 then 6")
            << 2 << 3 << "06" << shown << shown << 1 << missed << "6 blank";
        QTest::newRow("2x3: 5 then 6") << 2 << 3 << "56" << hidden << shown << 2 << missed << "5 6";
        QTest::newRow("0x4: 0 0") << 0 << 4 << "00" << shown << hidden << 0 << asked << "0 blank";
        QTest::newRow("3x3: 9 then 1") << 3 << 3 << "91" << shown << shown << 1 << missed << "9 1";
        QTest::newRow("upper-case C ignored")
            << 6 << 7 << "43C" << hidden << shown << 1 << missed << "4 3";
        QTest::newRow("c with nothing typed")
            << 6 << 7 << "c" << hidden << hidden << 0 << asked << "blank blank";
    }
    void answerCheck()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, keys);
        QFETCH(bool, ok);
        QFETCH(bool, wrong);
        QFETCH(int, misses);
        QFETCH(int, mark);
        QFETCH(QString, expectedSlots);
        Drill d;
        auto &f = d.form1;
        d.startWith(first, second);
        f.missCount = 0;
        d.type(keys);
        QCOMPARE(d.okShown(), ok);
        QCOMPARE(d.wrongShown(), wrong);
        QCOMPARE(f.missCount, misses);
        QCOMPARE(f.WorkSet[1].mark, mark);
        QCOMPARE(d.firstDigit() + ' ' + d.secondDigit(), expectedSlots);
        if (ok) {
            QCOMPARE(f.Label13->caption(), QStringLiteral("ＯＫ!"));
            // The praise picture stays until the next check judges otherwise.
            const bool lastRight = f.entryValue == f.WorkSet[1].product;
            QCOMPARE(f.Image2->visible(), lastRight);
            QCOMPARE(f.Image1->visible(), !lastRight);
            QCOMPARE(f.feedbackActive, lastRight ? drill::feedbackOn : drill::feedbackOff);
        }
        if (wrong)
            QCOMPARE(f.Label12->caption(), QStringLiteral("ちがうよ"));
    }

    void historyLinesAndMarks()
    {
        Drill d;
        auto &f = d.form1;
        f.BitBtn1Click();
        // Problem 1 right at once: red mark beside "6×7=42" at (40, 200).
        d.pose(6, 7, 1);
        d.type("42");
        QVERIFY(d.whiteIn(QRect(40, 200, 40, 12)));
        QVERIFY(isRed(d.surfacePixel(26 + 4, 203 + 4)));
        // Problem 26, missed first: yellow mark, second column.
        d.pose(3, 4, 26);
        d.type("13c2");
        QVERIFY(d.whiteIn(QRect(140, 200, 40, 12)));
        QVERIFY(isYellow(d.surfacePixel(126 + 4, 203 + 4)));
        // Problem 100: the 25th line of the fourth column.
        d.pose(9, 9, 100);
        d.type("81");
        QVERIFY(d.whiteIn(QRect(340, 632, 40, 12)));

        // The history survives the window being hidden and shown again.
        f.form().widget()->hide();
        f.form().widget()->show();
        QVERIFY(d.whiteIn(QRect(340, 632, 40, 12)));
        QVERIFY(isRed(d.surfacePixel(26 + 4, 203 + 4)));

        // A new drill wipes it.
        f.BitBtn1Click();
        QVERIFY(!d.whiteIn(QRect(20, 200, 400, 450)));
    }

    void feedbackEndsOnTheSixthTick()
    {
        Drill d;
        auto &f = d.form1;
        f.BitBtn1Click();
        d.type(d.answer());
        for (int i = 0; i < 5; ++i)
            f.Timer1Timer();
        QCOMPARE(f.drillPos, 1);
        QVERIFY(d.okShown());
        f.Timer1Timer();
        QCOMPARE(f.drillPos, 2);
        QVERIFY(!d.okShown());
        QCOMPARE(d.firstDigit(), QStringLiteral("blank"));
        QCOMPARE(f.Edit1->text(), QStringLiteral("2"));

        // A digit during the feedback is judged wrong and holds the drill.
        d.type(d.answer());
        f.Timer1Timer();
        d.type("7");
        QVERIFY(d.okShown());
        QCOMPARE(f.WorkSet[2].mark, drill::markMissed);
        d.tickFeedback();
        QCOMPARE(f.drillPos, 2);
    }

    // The next problem comes more than 500 and at most 600 ms after the
    // correct answer. The feedback ends on the sixth tick of Timer1 counted
    // from the answer; its times follow from the timer as the answer leaves
    // it (the delay to the first tick) and as the first tick leaves it (the
    // interval of the rest). A tick never comes early but may come late, by
    // a few milliseconds for each start of the timer: 20 ms of lateness for
    // each of its two starts must still end the feedback in time. The ticks
    // are the timer's own, delivered at once.
    void feedbackEndsWithinItsBound()
    {
        Drill d;
        auto &f = d.form1;
        d.startTenProblems();
        auto *timer = d.window()->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        const auto tick = [timer] { QVERIFY(QMetaObject::invokeMethod(timer, "timeout")); };
        for (int n = 1; n <= 2; ++n) {
            d.type(d.answer());
            QVERIFY(timer->isActive());
            const int firstTick = timer->interval();
            tick();
            QVERIFY(timer->isActive());
            const int end = firstTick + 5 * timer->interval();
            QVERIFY2(end > 500 && end + 2 * 20 <= 600, qPrintable(QString::number(end)));
            for (int i = 2; i <= 5; ++i)
                tick();
            QCOMPARE(f.drillPos, n);
            QVERIFY(d.okShown());
            tick();
            QCOMPARE(f.drillPos, n + 1);
            QVERIFY(!d.okShown());
            QVERIFY(!timer->isActive()); // idle until the next correct answer
        }
        QCOMPARE(f.Timer1->interval(), 100);
    }

    // A start during the "ＯＫ!" of the last drill ends that feedback as its
    // last tick would, whether its count is running or a further digit
    // stopped it: "ＯＫ!" gone, the answer slots blank, and its remaining
    // ticks neither skip nor judge the new drill's first problem.
    void aStartEndsTheFeedback_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("countStopped");
        const char *names[] = {"multiplication", "exact division", "division with remainder",
                               "hard"};
        for (int start = 0; start < 4; ++start) {
            QTest::addRow("%s, count running", names[start]) << start << false;
            QTest::addRow("%s, count stopped", names[start]) << start << true;
        }
    }

    void aStartEndsTheFeedback()
    {
        QFETCH(int, start);
        QFETCH(bool, countStopped);
        Drill d;
        auto &f = d.form1;
        // Row 0 only: every problem of the next multiplication drill has the
        // answer 0, the value right after a presentation.
        d.chooseRows({0});
        d.startTenProblems();
        d.pose(6, 7);
        d.type("42");
        QVERIFY(d.okShown());
        for (int i = 0; i < 3; ++i)
            f.Timer1Timer();
        if (countStopped) {
            d.type("5"); // judged wrong: the count stops, "ＯＫ!" stays
            QVERIFY(d.okShown());
            QVERIFY(!f.Timer1->active());
        }

        using Start = void (TForm1::*)();
        const Start starts[] = {&TForm1::BitBtn1Click, &TForm1::Button31Click,
                                &TForm1::Button29Click, &TForm1::Button30Click};
        (f.*starts[start])();
        QVERIFY(!d.okShown());
        QCOMPARE(f.feedbackActive, drill::feedbackOff);
        QCOMPARE(f.feedbackTicks, 0);
        QVERIFY(!f.Timer1->active());
        for (ctl::Image *slot : f.answerSlots())
            QCOMPARE(Drill::shown(slot), QStringLiteral("blank"));
        QCOMPARE(f.Label10->caption(), QString());
        d.tickFeedback();
        QCOMPARE(f.drillPos, 1);
        QCOMPARE(f.WorkSet[1].mark, drill::markAsked);

        // Problem 1 is asked and judged like any other; its one-digit answer
        // shows alone.
        d.type(QString::number(f.divisionDrill ? d.current().second : d.current().product));
        QVERIFY(d.okShown());
        QCOMPARE(f.checkedPos, 1);
        QCOMPARE(d.secondDigit(), QStringLiteral("blank"));
        d.tickFeedback();
        QCOMPARE(f.drillPos, 2);
    }

    // A key pressed with Ctrl, Alt, AltGr or Meta held is a command or
    // another character, not a typed digit; Shift may be needed for a digit
    // on some layouts.
    void chordsTypeNothing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<char>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("firstSlot");
        using M = Qt::KeyboardModifiers;
        QTest::newRow("0") << "" << '0' << M() << "0";
        QTest::newRow("Shift+0") << "" << '0' << M(Qt::ShiftModifier) << "0";
        QTest::newRow("keypad 0") << "" << '0' << M(Qt::KeypadModifier) << "0";
        QTest::newRow("Ctrl+0") << "" << '0' << M(Qt::ControlModifier) << "blank";
        QTest::newRow("Alt+0") << "" << '0' << M(Qt::AltModifier) << "blank";
        QTest::newRow("Meta+0") << "" << '0' << M(Qt::MetaModifier) << "blank";
        QTest::newRow("AltGr+0") << "" << '0' << M(Qt::GroupSwitchModifier) << "blank";
        QTest::newRow("AltGr+Shift+0")
            << "" << '0' << M(Qt::GroupSwitchModifier | Qt::ShiftModifier) << "blank";
        QTest::newRow("Ctrl+Shift+0")
            << "" << '0' << M(Qt::ControlModifier | Qt::ShiftModifier) << "blank";
        QTest::newRow("Alt+keypad 0")
            << "" << '0' << M(Qt::AltModifier | Qt::KeypadModifier) << "blank";
        QTest::newRow("5, c") << "5" << 'c' << M() << "blank";
        QTest::newRow("5, Ctrl+c") << "5" << 'c' << M(Qt::ControlModifier) << "5";
        QTest::newRow("5, Alt+c") << "5" << 'c' << M(Qt::AltModifier) << "5";
        QTest::newRow("5, AltGr+c") << "5" << 'c' << M(Qt::GroupSwitchModifier) << "5";
    }
    void chordsTypeNothing()
    {
        QFETCH(QString, before);
        QFETCH(char, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, firstSlot);
        Drill d;
        d.startWith(0, 4);
        d.type(before);
        QTest::keyClick(d.window(), key, modifiers);
        QCOMPARE(d.firstDigit(), firstSlot);
        QCOMPARE(d.okShown(), firstSlot == QLatin1String("0"));
    }

    // Where the platform leaves AltGr out of a key's modifiers, the AltGr key
    // itself held down still makes a digit type nothing; once it is let go
    // (or the window loses the keyboard), digits type again.
    void altGrHeldDownTypesNothing()
    {
        const auto altGr = [](QWidget *window, QEvent::Type type) {
            QKeyEvent key(type, Qt::Key_AltGr, Qt::NoModifier);
            QApplication::sendEvent(window, &key);
        };
        Drill d;
        d.startWith(0, 4);
        altGr(d.window(), QEvent::KeyPress);
        QTest::keyClick(d.window(), '3');
        QCOMPARE(d.firstDigit(), QStringLiteral("blank"));
        altGr(d.window(), QEvent::KeyRelease);
        QTest::keyClick(d.window(), '0');
        QCOMPARE(d.firstDigit(), QStringLiteral("0"));

        Drill e;
        e.startWith(0, 4);
        altGr(e.window(), QEvent::KeyPress);
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(e.window(), &deactivate);
        QTest::keyClick(e.window(), '0');
        QCOMPARE(e.firstDigit(), QStringLiteral("0"));
    }

    void aDigitTypedAfterARestartStays()
    {
        Drill d;
        auto &f = d.form1;
        d.chooseRows({7});
        f.BitBtn1Click();
        d.type(d.answer());
        f.Timer1Timer();
        f.BitBtn1Click();
        d.type("4");
        d.tickFeedback();
        QCOMPARE(f.drillPos, 1);
        QCOMPARE(d.firstDigit(), QStringLiteral("4"));
        QCOMPARE(f.entryValue, 4);
    }

    // The timers run only while they have something to do, so an idle
    // window wakes nothing up: before any drill and after the results.
    void timersRunOnlyWhileNeeded()
    {
        Drill d;
        auto &f = d.form1;
        const auto running = [&f] {
            return QPair<bool, bool>(f.Timer1->active(), f.Timer2->active());
        };
        using Running = QPair<bool, bool>;
        QCOMPARE(running(), Running(false, false)); // idle before any drill

        d.startTenProblems();
        QCOMPARE(running(), Running(false, true)); // the drill clock counts
        d.type(d.wrongAnswerCleared());
        QCOMPARE(running(), Running(false, true)); // no feedback after a wrong answer
        d.type(d.answer());
        QCOMPARE(running(), Running(true, true)); // "ＯＫ!" until the sixth tick
        d.type("7");                              // judged wrong: the feedback stops counting
        QCOMPARE(running(), Running(false, true));
        d.type("ccc" + d.answer());
        QCOMPARE(running(), Running(true, true));
        d.tickFeedback();
        QCOMPARE(f.drillPos, 2);
        QCOMPARE(running(), Running(false, true));

        d.answerRight(8);   // problems 2 to 9
        d.type(d.answer()); // the last answer: results at once
        QVERIFY(d.resultsShown());
        QCOMPARE(running(), Running(true, true)); // the feedback, and the time to show
        d.tickFeedback();
        QCOMPARE(running(), Running(false, true));
        f.Timer2Timer();
        QVERIFY(f.Edit5->visible());
        QCOMPARE(running(), Running(false, false)); // idle after the results

        // Stop pressed with no drill running: the time is shown at the next
        // tick, and then nothing runs.
        f.BitBtn2Click();
        QCOMPARE(running(), Running(false, true));
        f.Timer2Timer();
        QCOMPARE(running(), Running(false, false));
    }

    void tilesFollowTheProblem()
    {
        Drill d;
        auto &f = d.form1;
        f.BitBtn3Click();
        QVERIFY(f.Panel1->visible());
        d.startWith(6, 2);
        int shown = 0;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (f.tile(r, c)->visible()) {
                    ++shown;
                    QVERIFY(r >= 4 && c <= 2);
                }
        QCOMPARE(shown, 12);
        QVERIFY(f.Panel1->visible());
        d.type("12");
        QVERIFY(!f.Panel1->visible()); // a right answer closes the panel
        d.tickFeedback();
        f.BitBtn3Click();
        f.BitBtn2Click();
        QVERIFY(!f.Panel1->visible()); // and so do the results
    }

    void wholeDrillOnTheKeyboard()
    {
        Drill d;
        auto &f = d.form1;
        QVERIFY(d.exposed());
        f.RadioGroup1->setItemIndex(0);
        QTest::mouseClick(f.BitBtn1->widget(), Qt::LeftButton);
        QCOMPARE(f.drillLength, 10);
        for (int n = 1; n <= 10; ++n) {
            QCOMPARE(f.drillPos, n);
            if (n == 4)
                d.type(d.wrongAnswerCleared()); // a wrong answer, cleared, answered again
            d.type(d.answer());
            QVERIFY(d.okShown());
            d.tickFeedback();
        }
        QVERIFY(d.padLocked());
        QCOMPARE(f.Edit7->text(), QStringLiteral("10"));
        QCOMPARE(f.Edit2->text(), QStringLiteral("9"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("1"));
        QCOMPARE(f.Edit4->text(), QStringLiteral("90%"));
        QCOMPARE(f.Label15->caption(), QStringLiteral("１回で正解した数\u3000"));
        QCOMPARE(f.Label22->caption(), QStringLiteral("もんだいの数"));
        QCOMPARE(f.Edit4->widget()->accessibleName(), QStringLiteral("90%"));
        QCOMPARE(f.Edit2->fontSize(), 18);
        QCOMPARE(f.Edit2->fontColor(), ctl::clYellow);
        QVERIFY(!f.Edit5->visible());
        f.clockTicks = 754;
        f.Timer2Timer();
        QCOMPARE(f.Edit5->text(), QStringLiteral("1"));
        QCOMPARE(f.Edit6->text(), QStringLiteral("15"));
        QCOMPARE(f.Label14->caption(), QStringLiteral("分"));
        QCOMPARE(f.Label19->caption(), QStringLiteral("秒"));
        QVERIFY(f.Edit5->visible() && f.Label19->visible());
        QCOMPARE(f.clockState, drill::clockIdle);
        // The problem line is blank again.
        for (const auto &group : {f.operandSlots(), f.answerSlots()})
            for (ctl::Image *slot : group)
                QCOMPARE(Drill::shown(slot), QStringLiteral("blank"));
        QCOMPARE(f.Label6->caption(), QString());
    }

    void wholeDrillOnThePad()
    {
        Drill d;
        auto &f = d.form1;
        QVERIFY(d.exposed());
        // The covered pad takes no clicks.
        QTest::mouseClick(d.padKey(1)->widget()->parentWidget(), Qt::LeftButton, {},
                          QPoint(570, 300));
        QCOMPARE(f.entryValue, 0);
        QCOMPARE(d.firstDigit(), QStringLiteral("blank"));

        d.startTenProblems();
        const auto press = [](ctl::Image *key) {
            QTest::mouseClick(key->widget(), Qt::LeftButton);
        };
        const auto pressAnswer = [&](int value) {
            for (QChar digit : QString::number(value))
                press(d.padKey(digit.digitValue()));
        };
        for (int n = 1; n <= 10; ++n) {
            const int product = f.WorkSet[n].product;
            if (n == 2) {
                pressAnswer(product < 10 ? (product == 9 ? 8 : product + 1)
                                         : (product == 11 ? 12 : 11));
                QVERIFY(d.wrongShown());
                press(d.clearKey());
                press(d.clearKey());
            }
            pressAnswer(product);
            QVERIFY2(d.okShown(), qPrintable(QString::number(n)));
            d.tickFeedback();
        }
        QCOMPARE(f.Edit7->text(), QStringLiteral("10"));
        QCOMPARE(f.Edit2->text(), QStringLiteral("9"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("1"));
        QVERIFY(d.padLocked());
        QVERIFY(!d.padKey(1)->enabled());
    }

    // On a touch screen a tap is a click: a drill is started and answered on
    // the pad by touch alone.
    void drillByTouch()
    {
        Drill d;
        auto &f = d.form1;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form().widget()));
        QPointingDevice *screen = QTest::createTouchDevice();
        const auto tap = [screen](ctl::Control *control) {
            QWidget *widget = control->widget();
            const QPoint centre = widget->rect().center();
            QTest::touchEvent(widget, screen).press(0, centre, widget);
            QTest::touchEvent(widget, screen).release(0, centre, widget);
        };
        tap(f.BitBtn1);
        QVERIFY(!f.Image64->visible());
        const auto pad = f.padPictures(); // the digits' keys first, in order
        for (QChar digit : d.answer())
            tap(pad[static_cast<std::size_t>(digit.digitValue())]);
        QVERIFY(f.Label13->visible());
        QCOMPARE(f.missCount, 0);
    }

    void padPressedLook()
    {
        Drill d;
        auto &f = d.form1;
        QVERIFY(d.exposed());
        d.startWith(6, 7);
        QWidget *seven = d.padKey(7)->widget();
        // The right button shows the pressed key while held and enters nothing.
        QTest::mousePress(seven, Qt::RightButton);
        QCOMPARE(d.padKey(7)->picture(), d.pressedKey(7)->picture());
        QTest::mouseRelease(seven, Qt::RightButton);
        QCOMPARE(Drill::shown(d.padKey(7)), QStringLiteral("7"));
        QCOMPARE(d.padKey(7)->picture().text("Description"), QStringLiteral("7"));
        QVERIFY(d.padKey(7)->picture() != d.pressedKey(7)->picture());
        QCOMPARE(f.entryValue, 0);
        // Pressed, then released outside the key: nothing entered.
        QTest::mousePress(seven, Qt::LeftButton);
        QCOMPARE(d.padKey(7)->picture(), d.pressedKey(7)->picture());
        QTest::mouseRelease(seven, Qt::LeftButton, {}, QPoint(200, 30));
        QVERIFY(d.padKey(7)->picture() != d.pressedKey(7)->picture());
        QCOMPARE(f.entryValue, 0);
        // A click enters the digit while the key still looks pressed.
        QTest::mouseClick(seven, Qt::LeftButton);
        QCOMPARE(f.entryValue, 7);
        QVERIFY(d.padKey(7)->picture() != d.pressedKey(7)->picture());
    }

    // A key held while the pad locks, or pressed while another button is
    // held, gets no release; it must not stay pressed, nor later show the
    // picture of another key.
    void padKeyHeldWhileThePadLocks()
    {
        Drill d;
        auto &f = d.form1;
        QVERIFY(d.exposed());
        d.startTenProblems();
        d.answerRight(9);
        QWidget *seven = d.padKey(7)->widget();
        const QImage sevenPicture = d.padKey(7)->picture();
        QTest::mousePress(seven, Qt::LeftButton);
        QCOMPARE(d.padKey(7)->picture(), d.pressedKey(7)->picture());
        d.type(d.answer()); // the last answer: the results lock the pad
        QVERIFY(d.padLocked());
        QCOMPARE(d.padKey(7)->picture(), sevenPicture);
        QTest::mouseRelease(seven, Qt::LeftButton); // lost: the key is disabled

        f.BitBtn1Click();
        QCOMPARE(d.padKey(7)->picture(), sevenPicture);
        QTest::mouseClick(d.padKey(1)->widget(), Qt::LeftButton);
        QCOMPARE(d.padKey(7)->picture(), sevenPicture);
        QCOMPARE(Drill::shown(d.padKey(1)), QStringLiteral("1"));
        // The key answers the next press as usual.
        QTest::mouseClick(seven, Qt::LeftButton);
        QCOMPARE(f.entryValue, 17);
        QCOMPARE(d.padKey(7)->picture(), sevenPicture);
    }

    void padPressWhileAnotherButtonIsHeld()
    {
        Drill d;
        auto &f = d.form1;
        QVERIFY(d.exposed());
        d.startWith(6, 7);
        QWidget *seven = d.padKey(7)->widget();
        const QImage sevenPicture = d.padKey(7)->picture();
        // Delivered straight to the key, as a window without a grab would.
        const QPointF at(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, seven->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(seven, &press);
        QCOMPARE(d.padKey(7)->picture(), sevenPicture);
        QMouseEvent release(QEvent::MouseButtonRelease, at, seven->mapToGlobal(at), Qt::LeftButton,
                            Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(seven, &release);
        QCOMPARE(f.entryValue, 0);
        QCOMPARE(d.padKey(7)->picture(), sevenPicture);
        // Another key's press and release leave the seven as it is.
        QTest::mouseClick(d.padKey(1)->widget(), Qt::LeftButton);
        QCOMPARE(d.padKey(7)->picture(), sevenPicture);
        QCOMPARE(f.entryValue, 1);
    }

    void results_data()
    {
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("missedProblems");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("3 answered, 1 missed") << 3 << 1 << "66%";
        QTest::newRow("stopped before any check") << 0 << 0 << "";
    }
    void results()
    {
        QFETCH(int, answered);
        QFETCH(int, missedProblems);
        QFETCH(QString, ratio);
        Drill d;
        auto &f = d.form1;
        f.BitBtn1Click();
        for (int n = 1; n <= answered; ++n) {
            if (n <= missedProblems)
                d.type(d.wrongAnswerCleared());
            d.type(d.answer());
            d.tickFeedback();
        }
        f.BitBtn2Click();
        QCOMPARE(f.Edit7->text(), QString::number(answered));
        QCOMPARE(f.Edit2->text(), QString::number(answered - missedProblems));
        QCOMPARE(f.Edit3->text(), QString::number(missedProblems));
        QCOMPARE(f.Edit4->text(), ratio);
        // Stopping again repeats the counts but the wrong answers.
        f.BitBtn2Click();
        QCOMPARE(f.Edit7->text(), QString::number(answered));
        QCOMPARE(f.Edit2->text(), QString::number(answered - missedProblems));
        QCOMPARE(f.Edit3->text(), QStringLiteral("0"));
        QCOMPARE(f.Edit4->text(), ratio);
    }

    // A perfect drill: "100%" is wider than its box, and the box shows its
    // start ("100", the end cut), never "00%".
    void perfectRatioIsPaintedFromItsStart()
    {
        Drill d;
        auto &f = d.form1;
        QVERIFY(d.exposed());
        d.startTenProblems();
        d.answerRight(10);
        QCOMPARE(f.Edit4->text(), QStringLiteral("100%"));
        QVERIFY(Drill::overflows(f.Edit4, f.Edit4->text()));
        QVERIFY(Drill::paintsFromTheStart(f.Edit4));
    }

    // Every box the program writes shows a text too wide for it from its
    // first character, at the font the results give it.
    void boxesPaintTheirTextFromItsStart_data()
    {
        QTest::addColumn<QString>("box");
        for (const char *box : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
            QTest::newRow(box) << box;
    }
    void boxesPaintTheirTextFromItsStart()
    {
        QFETCH(QString, box);
        Drill d;
        auto &f = d.form1;
        QVERIFY(d.exposed());
        f.BitBtn1Click();
        f.BitBtn2Click();
        f.Timer2Timer();
        auto *edit = f.form().find<ctl::Edit>(box);
        QVERIFY(edit && edit->visible());
        const QString text = QStringLiteral("1234567");
        QVERIFY(Drill::overflows(edit, text));
        edit->setText(text);
        QVERIFY(Drill::paintsFromTheStart(edit));
    }

    void stopBeforeAnyDrill()
    {
        Drill d;
        auto &f = d.form1;
        f.BitBtn2Click();
        QCOMPARE(f.Edit7->text(), QStringLiteral("0"));
        QCOMPARE(f.Edit2->text(), QStringLiteral("0"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("0"));
        QCOMPARE(f.Edit4->text(), QString());
        f.Timer2Timer();
        QCOMPARE(f.Edit5->text(), QStringLiteral("0"));
        QCOMPARE(f.Edit6->text(), QStringLiteral("0"));
    }

    void resultsCountOnlyTheirDrill()
    {
        Drill d;
        auto &f = d.form1;
        f.BitBtn1Click();
        d.type(d.wrongAnswerCleared()); // a miss in the abandoned drill
        f.BitBtn1Click();
        f.BitBtn2Click(); // before the new drill's first check
        QCOMPARE(f.Edit7->text(), QStringLiteral("0"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("0"));
        QCOMPARE(f.Edit4->text(), QString());
    }

    void nothingIsJudgedWhileNoProblemIsAsked()
    {
        Drill d;
        auto &f = d.form1;
        // Before the first drill.
        d.type("5c5");
        QCOMPARE(f.entryValue, 0);
        QCOMPARE(f.missCount, 0);
        QVERIFY(!d.wrongShown());
        QCOMPARE(d.firstDigit(), QStringLiteral("blank"));

        // After the results.
        f.BitBtn1Click();
        d.type(d.answer());
        d.tickFeedback();
        f.BitBtn2Click();
        const problems::Problem asked = f.WorkSet[f.drillPos];
        d.type("77");
        QCOMPARE(f.WorkSet[f.drillPos], asked);
        QVERIFY(!d.wrongShown());
        f.BitBtn1Click();
        f.BitBtn2Click();
        QCOMPARE(f.Edit3->text(), QStringLiteral("0"));
    }

    void aStoppedDrillDoesNotResume()
    {
        Drill d;
        auto &f = d.form1;
        f.BitBtn1Click();
        d.type(d.answer());
        f.BitBtn2Click(); // during the "ＯＫ!" feedback
        d.tickFeedback();
        QCOMPARE(f.drillPos, 1);
        QVERIFY(d.padLocked());
        QCOMPARE(Drill::shown(f.operandSlots()[1]), QStringLiteral("blank"));
    }

    void lastProblemBringsTheResults()
    {
        Drill d;
        auto &f = d.form1;
        d.startTenProblems();
        f.drillPos = 9;
        f.Button32Click();
        d.type(d.wrongAnswerCleared().chopped(1));
        QVERIFY(!d.resultsShown()); // a wrong answer keeps the problem
        d.type("cc" + d.answer());
        QVERIFY(d.resultsShown());
        QVERIFY(d.okShown());
        d.tickFeedback();
        QVERIFY(!d.okShown());
        QCOMPARE(f.drillPos, 10);
    }

    void overlongAnswerIsIgnored()
    {
        Drill d;
        auto &f = d.form1;
        d.startWith(9, 9);
        d.type("214748364");
        const int misses = f.missCount;
        const QImage second = f.answerSlots()[1]->picture();
        d.type("8");
        QCOMPARE(f.entryValue, 214748364);
        QCOMPARE(f.missCount, misses);
        QCOMPARE(f.answerSlots()[1]->picture(), second);
        d.type("7");
        QCOMPARE(f.entryValue, 2147483647);
        QCOMPARE(f.missCount, misses + 1);
    }

    void keyPreviewSeesKeysForTheFocusedControl()
    {
        Drill d;
        auto &f = d.form1;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(f.form().widget()));
        d.startWith(2, 2);
        f.Edit1->widget()->setFocus();
        QTest::keyClick(f.Edit1->widget(), '4');
        QVERIFY(d.okShown());
        // The key also reaches the box that has the focus, where its cursor
        // stands: at the start, where the presentation left it.
        QCOMPARE(f.Edit1->text(), QStringLiteral("41"));
    }
};

QTEST_MAIN(TestDrill)
#include "tst_drill.moc"
