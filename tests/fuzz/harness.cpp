// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/harness.h"

#include "common/recording_printer.h"
#include "common/seeded_random.h"
#include "controls/form.h"
#include "printing/system_printer.h"
#include "shell/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace fuzz {

// The action's index counts from 0 and the text from 1: a failure at index 0 reads "after action
// 1". One found by finish() after five actions carries index 5 and reads "after action 6", one
// past the last.
QString Failure::toString() const
{
    return QStringLiteral("after action %1: %2: %3").arg(action + 1).arg(invariant, detail);
}

namespace {

// What the harness knows of the drill on screen: which start began it, and
// with which rows. A hidden handler that rebuilds or rewrites WorkSet under a
// running drill (a generator, a shuffle, a worksheet command) leaves the drill
// asking problems it was not built from; the window cannot do that, so the
// checks of the drill's problems wait for the next start.
struct DrillContext {
    // False until the first start. Until then checkAll() wants every tile shown, and after it the
    // tiles must picture the problem.
    bool started = false;
    Drill kind = Drill::Multiplication;
    // The rows as ticked at the start, indexed by row number 0 to 9. Boxes ticked later in the
    // drill must not change what its problems are checked against.
    problems::TickedRows rows{};
    // Set by call() after a handler that rewrites WorkSet, and cleared when a start replaces the
    // whole context.
    bool disturbed = false;
};

// The drill's state as the child sees and the results count it.
struct DrillSnapshot {
    // The drill's numbers and which of its messages and pictures are shown,
    // by name.
    std::vector<std::pair<const char *, qint64>> fields;
    // Cache keys, not pixels: a slot given another image counts as changed even if the two look
    // the same.
    std::array<qint64, 3> answerPictures{};
    std::vector<std::int32_t> marks;

    // Takes the fields in one fixed order, which differences() relies on when it pairs two
    // snapshots by index.
    static DrillSnapshot of(TForm1 &f)
    {
        DrillSnapshot s{{{"entryValue", f.entryValue},
                         {"missCount", f.missCount},
                         {"checkedPos", f.checkedPos},
                         {"drillPos", f.drillPos},
                         {"drillLength", f.drillLength},
                         {"feedbackActive", f.feedbackActive},
                         {"feedbackTicks", f.feedbackTicks},
                         {"clockState", f.clockState},
                         {"clockTicks", f.clockTicks},
                         {"Label12 shown", f.Label12->visible()},
                         {"Label13 shown", f.Label13->visible()},
                         {"Image1 shown", f.Image1->visible()},
                         {"Image2 shown", f.Image2->visible()}},
                        {},
                        {}};
        const auto answer = f.answerSlots();
        for (std::size_t i = 0; i < answer.size(); ++i)
            s.answerPictures[i] = answer[i]->picture().cacheKey();
        // WorkSet is read from slot 1, so marks[0] belongs to slot 1. differences() adds the 1
        // back for its message.
        for (int slot = 1; slot <= problems::workSetSlots; ++slot)
            s.marks.push_back(f.WorkSet[slot].mark);
        return s;
    }

    // Lists what changed from this snapshot to the later one o, and is empty when nothing did;
    // callers use the empty string as "unchanged". Both snapshots must come from of(), so that
    // fields and marks have the same length and order.
    QString differences(const DrillSnapshot &o) const
    {
        QStringList diff;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].second != o.fields[i].second)
                diff << QStringLiteral("%1 %2 -> %3")
                            .arg(QLatin1String(fields[i].first))
                            .arg(fields[i].second)
                            .arg(o.fields[i].second);
        if (answerPictures != o.answerPictures)
            diff << QStringLiteral("answer slots changed");
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (marks[i] != o.marks[i])
                diff << QStringLiteral("mark of slot %1 %2 -> %3")
                            .arg(i + 1)
                            .arg(marks[i])
                            .arg(o.marks[i]);
        return diff.join(QStringLiteral(", "));
    }
};

// Equal cache keys settle most comparisons without touching a pixel. Images with different keys
// are still compared by content, since a copy that was redrawn alike is the same picture to the
// child.
bool samePicture(const QImage &a, const QImage &b)
{
    return a.cacheKey() == b.cacheKey() || a == b;
}

// Any word but "R" and "M" means the left button, the empty word included.
Qt::MouseButton mouseButton(const QString &word)
{
    if (word == QLatin1String("R"))
        return Qt::RightButton;
    if (word == QLatin1String("M"))
        return Qt::MiddleButton;
    return Qt::LeftButton;
}

// Takes words joined by plus signs: "shift+ctrl" gives both modifiers, an empty word gives none,
// and a word not known here is passed over.
Qt::KeyboardModifiers keyModifiers(const QString &word)
{
    Qt::KeyboardModifiers mods;
    for (const QString &m : word.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        if (m == QLatin1String("shift"))
            mods |= Qt::ShiftModifier;
        else if (m == QLatin1String("ctrl"))
            mods |= Qt::ControlModifier;
        else if (m == QLatin1String("alt"))
            mods |= Qt::AltModifier;
        else if (m == QLatin1String("meta"))
            mods |= Qt::MetaModifier;
        else if (m == QLatin1String("keypad"))
            mods |= Qt::KeypadModifier;
    }
    return mods;
}

// Actions carry 64-bit numbers and the form takes int. Clamping keeps an extreme value extreme:
// 3000000000 becomes 2147483647, where a plain cast could turn it into a negative number.
int clampToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A printer of one page a document, as the drill window's sheets are.
std::unique_ptr<RecordingPrinter> onePagePrinter(int width, int height, int dpi)
{
    auto printer = std::make_unique<RecordingPrinter>(width, height, dpi);
    printer->maxPagesPerDocument = 1;
    return printer;
}

} // namespace

// Holds the window under test and what the harness knows of it. An action goes through apply(),
// which drives the form by direct calls or by Qt events; then checkAll() compares the form with
// the notes kept here. The start functions are where those notes on the drill are renewed, so a
// drill begun past them would be checked against the wrong kind and rows.
struct Harness::Impl {
    std::unique_ptr<TForm1> form1;
    QString pdfDirectory;
    // Not owned here: usePrinter() hands the printer to the form and keeps this pointer to look at
    // it.
    worksheet::Printer *printer = nullptr;
    // The same printer when it is a recording one, else null. Null tells checkPrinting() that
    // there are no recorded pages to look at.
    RecordingPrinter *recording = nullptr;
    DrillContext drill;
    // Whether a drill began during the current step. step() and finish() clear it, the start
    // functions set it, and checkDrillState() lets positions and clock go back only when it is
    // set.
    bool startedNow = false;
    // drillPos, drillLength and clockTicks before the action.
    std::int32_t posBefore = 0, lengthBefore = 0, ticksBefore = 0;
    // A start can run inside Qt's event delivery, from the button's onClick, where there is no
    // caller to return a failure to. It waits here until checkAll() takes it.
    std::optional<Failure> handlerFailure;
    // The buttons pressed and not yet released, kept by mouse(). Pad pictures are not compared
    // while one is down.
    Qt::MouseButtons held;
    // Each pad picture with the image it had before the first action, which is what it must show
    // again when no button is held.
    std::vector<std::pair<ctl::Image *, QImage>> padPictures;
    int index = 0;
    QStringList ignored;

    QWidget *window() const { return form1->form().widget(); }
    // Events are sent to this native window, which exists once the widget has been shown; the
    // constructor shows it before any action runs.
    QWindow *windowHandle() const { return window()->windowHandle(); }

    std::optional<Failure> fail(const QString &invariant, const QString &detail) const
    {
        return Failure{index, invariant, detail};
    }

    // Both raw pointers are set before the move, after which next is null. They change together,
    // so neither is left pointing at the printer that was replaced.
    void usePrinter(std::unique_ptr<worksheet::Printer> next, RecordingPrinter *asRecording)
    {
        printer = next.get();
        recording = asRecording;
        form1->setPrinter(std::move(next));
    }

    // ---- drill starts ----

    static bool anyTicked(const problems::TickedRows &rows)
    {
        return std::any_of(rows.begin(), rows.end(), [](bool r) { return r; });
    }

    // Reorders the boxes so that the index is the row number: row 0 takes box (0 + 9) % 10 = 9,
    // the last, and row 1 takes box (1 + 9) % 10 = 0, the first.
    problems::TickedRows rows() const
    {
        problems::TickedRows r{};
        const auto boxes = form1->rowBoxes(); // rows 1 … 9, then row 0
        for (std::size_t row = 0; row <= 9; ++row)
            r[row] = boxes[(row + 9) % 10]->checked();
        return r;
    }

    // BitBtn1Click, however it was reached.
    void startMultiplication()
    {
        // Rows and snapshot are taken before the handler runs. With a row ticked the drill's
        // context is renewed; with none the click must leave the drill as it was, and a difference
        // is a failure.
        const problems::TickedRows ticked = rows();
        const DrillSnapshot before = DrillSnapshot::of(*form1);
        form1->BitBtn1Click();
        if (anyTicked(ticked)) {
            // Replacing the whole context also clears disturbed, so the checks of the problems
            // resume with this drill.
            drill = {true, Drill::Multiplication, ticked, false};
            startedNow = true;
        } else if (const QString diff = before.differences(DrillSnapshot::of(*form1));
                   !diff.isEmpty() && !handlerFailure) {
            // Kept only if no earlier failure is waiting, so the first one in a step is the one
            // reported.
            handlerFailure = fail(QStringLiteral("start without rows"),
                                  QStringLiteral("no row ticked, yet: ") + diff);
        }
    }

    // A division start needs no ticked row, so it counts as a start whatever the boxes say. The
    // rows are noted too, but checkProblem() looks at them for multiplication only.
    void startDivision(Drill kind, void (TForm1::*start)())
    {
        (form1.get()->*start)();
        drill = {true, kind, rows(), false};
        startedNow = true;
    }

    // ---- applying actions ----

    QWidget *control(const QString &name) const
    {
        // findChild() searches below the window and not the window itself, so the window's own
        // name is matched first.
        if (name == window()->objectName())
            return window();
        return window()->findChild<QWidget *>(name);
    }

    // Turns a target into a point of the window: "@120,300" is that point, any other text is the
    // name of a control and gives its centre. None comes back for an unknown name or for an "@"
    // without exactly two parts. A part that is not a number reads as 0.
    std::optional<QPoint> targetPoint(const QString &target) const
    {
        if (target.startsWith(QLatin1Char('@'))) {
            const QStringList xy = target.mid(1).split(QLatin1Char(','));
            if (xy.size() != 2)
                return std::nullopt;
            return QPoint(xy[0].toInt(), xy[1].toInt());
        }
        QWidget *w = control(target);
        if (!w)
            return std::nullopt;
        // Window coordinates, because the event is sent to the window and Qt picks the widget at
        // that point. A control lying over the target gets the click, as it would from a real
        // mouse.
        return w->mapTo(window(), w->rect().center());
    }

    // Sent to the window, not to a control, so the key goes where the focus is. One call is a
    // press and a release.
    void typeKey(int key, const QString &text, Qt::KeyboardModifiers mods = {})
    {
        QTest::sendKeyEvent(QTest::Click, windowHandle(), static_cast<Qt::Key>(key), text, mods);
    }

    // Keeps held in step with what Qt has been told. Any order of presses and releases in a
    // sequence is allowed: those a real mouse could not make are dropped.
    void mouse(const QString &event, Qt::MouseButton button, QPoint at)
    {
        if (event == QLatin1String("press")) {
            if (held & button)
                return; // a button already held cannot be pressed again
            held |= button;
            QTest::mousePress(windowHandle(), button, {}, at);
        } else if (event == QLatin1String("release")) {
            if (!(held & button))
                return;
            held &= ~button;
            QTest::mouseRelease(windowHandle(), button, {}, at);
        } else {
            // Any word but "press" and "release" is a move.
            QTest::mouseMove(windowHandle(), at);
        }
    }

    // Lets go of every button still held, over a bare part of the window.
    void releaseAll()
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & b)
                mouse(QStringLiteral("release"), b, QPoint(20, 690));
    }

    // Enters the right or a wrong answer to the problem on screen, digit by digit. The way picks
    // the path: "keys" sends key events, "formkey" calls the form's key handler, "pad" clicks the
    // pictures, and any other word calls the keypad operation for the digit directly, past focus
    // and cover.
    void answer(bool right, const QString &way)
    {
        TForm1 &f = *form1;
        // Stays 0 when no problem is on screen, so an answer outside a drill still enters a digit:
        // 0 for right, 1 for wrong.
        std::int32_t expected = 0;
        if (f.drillPos >= 1 && f.drillPos <= problems::workSetSlots) {
            const problems::Problem &p = f.WorkSet[static_cast<std::size_t>(f.drillPos)];
            // A division's answer is its quotient, kept in second; product then holds the number
            // divided.
            expected = f.divisionDrill ? p.second : p.product;
        }
        // A minus sign has no digit value and would index the keypad at -1 below.
        expected = std::max<std::int32_t>(expected, 0);
        std::int64_t value = expected;
        // The wrong answer keeps the right one's number of digits, so the form gets as many as it
        // would for a right one: 7 becomes 8, 9 becomes 0, 42 becomes 43, and 99 becomes 98 since
        // 100 would have three.
        if (!right)
            value = expected < 10 ? (expected + 1) % 10 : expected == 99 ? 98 : expected + 1;
        for (QChar digit : QString::number(value)) {
            const int d = digit.digitValue();
            if (way == QLatin1String("keys")) {
                typeKey(Qt::Key_0 + d, QString(digit));
            } else if (way == QLatin1String("formkey")) {
                f.FormKeyPress(digit);
            } else if (way == QLatin1String("pad")) {
                // Needs the picture to be found in the window by its name, as the point is used
                // without a test.
                const QPoint at =
                    *targetPoint(f.padPictures()[static_cast<std::size_t>(d)]->name());
                // If an earlier action still holds the left button, this press is dropped and the
                // release below ends that older hold.
                mouse(QStringLiteral("press"), Qt::LeftButton, at);
                mouse(QStringLiteral("release"), Qt::LeftButton, at);
            } else {
                (f.*TForm1::keypad()[static_cast<std::size_t>(d)].operation)();
            }
        }
    }

    // Runs a form handler by name. Starts take their own functions so that the drill's context is
    // renewed; a handler without a plain function is called as a mouse release of the left button.
    std::optional<Failure> call(const QString &name)
    {
        TForm1 &f = *form1;
        const CallableHandler *h = callableHandler(name);
        if (!h)
            return fail(QStringLiteral("unknown handler"), name);
        if (h->starts == Drill::Multiplication)
            startMultiplication();
        else if (h->starts != Drill::None)
            startDivision(h->starts, h->handler);
        else if (h->handler)
            (f.*h->handler)();
        else
            (f.*h->mouseUp)(ctl::MouseButton::Left);
        // Set after the handler has run: a start replaces the context, and a mark made before it
        // would be lost.
        if (h->rewritesWorkSet)
            drill.disturbed = true;
        return std::nullopt;
    }

    // Carries out one action. A failure from here means only that the action names a handler or
    // control that does not exist; what the action did to the form is judged afterwards by
    // checkAll().
    std::optional<Failure> apply(const Action &action)
    {
        TForm1 &f = *form1;
        switch (action.kind) {
        case Action::Kind::Call:
            return call(action.name);
        case Action::Kind::FormKey:
            // The action must carry at least one character; only the first is used.
            f.FormKeyPress(action.text.front());
            break;
        case Action::Kind::Key:
            typeKey(clampToInt(action.a), action.text, keyModifiers(action.how));
            break;
        case Action::Kind::Focus: {
            QWidget *w = control(action.name);
            if (!w)
                return fail(QStringLiteral("unknown control"), action.name);
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
        case Action::Kind::Mouse: {
            const auto at = targetPoint(action.text);
            if (!at)
                return fail(QStringLiteral("unknown control"), action.text);
            mouse(action.name, mouseButton(action.how), *at);
            break;
        }
        case Action::Kind::Answer:
            answer(action.name == QLatin1String("right"), action.how);
            break;
        case Action::Kind::Tick1:
            // Calls the timer's handler itself, as the constructor has unhooked the real timers. A
            // count of 0 or less does nothing.
            for (std::int64_t i = 0; i < action.a; ++i)
                f.Timer1Timer();
            break;
        case Action::Kind::Tick2:
            for (std::int64_t i = 0; i < action.a; ++i)
                f.Timer2Timer();
            break;
        case Action::Kind::Ticks:
            // The two handlers alternate: a count of 2 runs Timer1, Timer2, Timer1, Timer2, so
            // feedback and clock advance side by side. Tick1 and Tick2 advance one without the
            // other.
            for (std::int64_t i = 0; i < action.a; ++i) {
                f.Timer1Timer();
                f.Timer2Timer();
            }
            break;
        case Action::Kind::Check: {
            auto *box = f.form().find<ctl::CheckBox>(action.name);
            if (!box)
                return fail(QStringLiteral("unknown control"), action.name);
            // Any word but "on" unticks the box.
            box->setChecked(action.how == QLatin1String("on"));
            break;
        }
        case Action::Kind::Count:
            f.RadioGroup1->setItemIndex(clampToInt(action.a));
            break;
        case Action::Kind::Spin: {
            ctl::SpinEdit *const spins[] = {f.SpinEdit1, f.SpinEdit2, f.SpinEdit3, f.SpinEdit4};
            // The action's first number is the spin box, 1 to 4, and must lie in that range, as it
            // is used as an index without a test.
            spins[action.a - 1]->setValue(clampToInt(action.b));
            break;
        }
        case Action::Kind::Printer: {
            // A page may be recorded with no width or height, which is a case worth drawing into;
            // the resolution is at least 1.
            const int w = std::max(0, clampToInt(action.a));
            const int h = std::max(0, clampToInt(action.b));
            const int dpi = std::max(1, clampToInt(action.c));
            if (action.name == QLatin1String("record") ||
                action.name == QLatin1String("refusing")) {
                auto next = onePagePrinter(w, h, dpi);
                // "refusing" differs from "record" only in this flag. The job must then say why it
                // printed nothing, which checkPrinting() looks for in the recorded errors.
                next->refuseDocuments = action.name == QLatin1String("refusing");
                RecordingPrinter *raw = next.get();
                usePrinter(std::move(next), raw);
            } else {
                // Any other name prints through the real printer class to PDF files in the
                // harness's directory, so that class runs without a device.
                auto next = std::make_unique<printing::SystemPrinter>();
                QPrinter &page = next->qprinter();
                page.setOutputFormat(QPrinter::PdfFormat);
                page.setResolution(dpi);
                // Width and height are points here, 72 to the inch, whatever the resolution: 480
                // points at 144 dpi are 960 pixels. ExactMatch keeps the odd size instead of
                // snapping to a standard paper, and Qt needs a page of at least 1 by 1.
                page.setPageLayout(
                    QPageLayout(QPageSize(QSizeF(std::max(w, 1), std::max(h, 1)), QPageSize::Point,
                                          QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF()));
                next->printToDirectory(pdfDirectory);
                // Errors are dropped and recording becomes null, so with this printer the one
                // thing checked is that no document is left open.
                next->onError = [](const QString &) {};
                usePrinter(std::move(next), nullptr);
            }
            break;
        }
        }
        return std::nullopt;
    }

    // ---- invariants ----

    ctl::Image *digitGlyph(int digit) const
    {
        return form1->digitGlyphs()[static_cast<std::size_t>(digit)];
    }

    // Compares the commands with the ticked boxes. rowWeight counts 10 for each row, so three rows
    // make 30.
    std::optional<Failure> checkRowSelection() const
    {
        const TForm1 &f = *form1;
        const problems::TickedRows ticked = rows();
        const int count = static_cast<int>(std::count(ticked.begin(), ticked.end(), true));
        if (f.rowWeight != 10 * count)
            return fail(
                QStringLiteral("rowWeight"),
                QStringLiteral("rowWeight %1 with %2 rows ticked").arg(f.rowWeight).arg(count));
        // One way only: the box ticked means ten rows, but ten rows ticked one by one do not have
        // to tick the box.
        if (f.CheckBox11->checked() && count != 10)
            return fail(QStringLiteral("all-rows box"),
                        QStringLiteral("ぜんぶ ticked with %1 rows").arg(count));
        // By rowWeight, Button7 needs two rows and Button9 three; Button4 follows the all-rows
        // box, not the count.
        if (f.Button4->enabled() != f.CheckBox11->checked() ||
            f.Button7->enabled() != (f.rowWeight >= 20) ||
            f.Button9->enabled() != (f.rowWeight >= 30))
            return fail(
                QStringLiteral("commands"),
                QStringLiteral("Button4 %1, Button7 %2, Button9 %3 with rowWeight %4, ぜんぶ %5")
                    .arg(f.Button4->enabled())
                    .arg(f.Button7->enabled())
                    .arg(f.Button9->enabled())
                    .arg(f.rowWeight)
                    .arg(f.CheckBox11->checked()));
        return std::nullopt;
    }

    // Rules that hold after every action, with or without a drill, and also when a handler has
    // disturbed WorkSet, since they look at positions, marks and timers and not at the problems
    // themselves.
    std::optional<Failure> checkDrillState() const
    {
        const TForm1 &f = *form1;
        if (f.entryValue < 0)
            return fail(QStringLiteral("entryValue"), QString::number(f.entryValue));
        for (int slot = 1; slot <= problems::workSetSlots; ++slot) {
            const int mark = f.WorkSet[static_cast<std::size_t>(slot)].mark;
            if (mark != drill::markReset && mark != drill::markMissed && mark != drill::markAsked)
                return fail(QStringLiteral("mark"),
                            QStringLiteral("slot %1 has mark %2").arg(slot).arg(mark));
        }
        if (!(f.drillLength == 0 || f.drillLength == 10 || f.drillLength == 20 ||
              f.drillLength == 50 || f.drillLength == 100))
            return fail(QStringLiteral("drillLength"), QString::number(f.drillLength));
        // checkedPos is drillPos or one behind it: at problem 4 it may be 3 or 4. With no drill,
        // drillLength 0 holds drillPos to 0 or less.
        if (!(f.drillPos - 1 <= f.checkedPos && f.checkedPos <= f.drillPos &&
              f.drillPos <= f.drillLength))
            return fail(QStringLiteral("drill order"),
                        QStringLiteral("drillPos %1, checkedPos %2, drillLength %3")
                            .arg(f.drillPos)
                            .arg(f.checkedPos)
                            .arg(f.drillLength));
        if (f.drillLength > 0) {
            // Problems before the one on screen have been asked, those after it not yet.
            for (int slot = 1; slot <= f.drillLength; ++slot) {
                const int mark = f.WorkSet[static_cast<std::size_t>(slot)].mark;
                // At drillPos 3, slots 1 to 3 must bear a mark other than markReset and slot 4
                // onwards must still be reset.
                const bool asked = slot <= f.drillPos;
                if (asked != (mark != drill::markReset))
                    return fail(QStringLiteral("asked in order"),
                                QStringLiteral("slot %1 has mark %2 with drillPos %3")
                                    .arg(slot)
                                    .arg(mark)
                                    .arg(f.drillPos));
            }
        }
        if (f.feedbackActive != drill::feedbackOff && f.feedbackActive != drill::feedbackOn)
            return fail(QStringLiteral("feedback"),
                        QStringLiteral("feedbackActive %1").arg(f.feedbackActive));
        // The end tick itself is out of range: the tick that reaches it must also set the count
        // back before its handler returns.
        if (f.feedbackTicks < 0 || f.feedbackTicks >= drill::feedbackEndTick)
            return fail(QStringLiteral("feedback"),
                        QStringLiteral("feedbackTicks %1").arg(f.feedbackTicks));
        // One way only: the label may stay up after feedback has stopped, but feedback may not run
        // without it.
        if (f.feedbackActive == drill::feedbackOn && !f.Label13->visible())
            return fail(QStringLiteral("feedback"),
                        QStringLiteral("feedback running without ＯＫ!"));
        // A feedback to end and a clock to count or show need their timer.
        if (f.feedbackActive == drill::feedbackOn && !f.Timer1->active())
            return fail(QStringLiteral("timer"), QStringLiteral("ＯＫ! shown with Timer1 stopped"));
        // An idle clock makes no demand on Timer2, which may then be running or stopped.
        if ((f.clockState == drill::clockRunning || f.clockState == drill::clockShowTime) &&
            !f.Timer2->active())
            return fail(QStringLiteral("timer"),
                        QStringLiteral("clockState %1 with Timer2 stopped").arg(f.clockState));
        if (f.clockState != drill::clockIdle && f.clockState != drill::clockRunning &&
            f.clockState != drill::clockShowTime)
            return fail(QStringLiteral("clock"), QStringLiteral("clockState %1").arg(f.clockState));
        if (f.clockTicks < 0)
            return fail(QStringLiteral("clock"), QStringLiteral("clockTicks %1").arg(f.clockTicks));
        // Only a start sets a drill back to its first problem, its length
        // and its clock; otherwise the drill moves on one problem at a time.
        if (!startedNow && (f.drillLength != lengthBefore || f.drillPos < posBefore ||
                            f.drillPos > posBefore + 1 || f.clockTicks < ticksBefore))
            return fail(
                QStringLiteral("drill progress"),
                QStringLiteral("drillPos %1 -> %2, drillLength %3 -> %4, clockTicks %5 -> %6 "
                               "without a start")
                    .arg(posBefore)
                    .arg(f.drillPos)
                    .arg(lengthBefore)
                    .arg(f.drillLength)
                    .arg(ticksBefore)
                    .arg(f.clockTicks));
        // A start ends the last drill's feedback, "ＯＫ!" and all, whether its
        // count still ran or a later digit had stopped it.
        if (startedNow && (f.feedbackActive != drill::feedbackOff || f.Label13->visible()))
            return fail(QStringLiteral("start ends feedback"),
                        QStringLiteral("a new drill starts with the last one's ＯＫ! shown"));
        return std::nullopt;
    }

    std::optional<Failure> checkKeypadAndResults() const
    {
        const TForm1 &f = *form1;
        // The pad's pictures and hidden buttons are enabled and disabled
        // together; the window opens with them enabled under the cover, and
        // a pad without the cover is always enabled.
        const bool covered = f.keypadCover()->visible();
        // The first picture stands for the whole pad, and every other picture and button is
        // compared with it.
        const bool enabled = f.padPictures().front()->enabled();
        std::vector<ctl::Control *> pad;
        for (ctl::Image *picture : f.padPictures())
            pad.push_back(picture);
        for (ctl::Button *button : f.keypadButtons())
            pad.push_back(button);
        // With the cover shown the pad may be enabled or disabled as long as it is all alike;
        // without it, disabled is a failure too.
        for (ctl::Control *c : pad)
            if (c->enabled() != enabled || (!covered && !enabled))
                return fail(QStringLiteral("keypad lock"),
                            QStringLiteral("%1 %2 while the cover is %3")
                                .arg(c->name(), c->enabled() ? "enabled" : "disabled",
                                     covered ? "shown" : "hidden"));

        // Each group of the results shows or hides as one.
        const auto together = [](const auto &boxes, const auto &captions) {
            // Gives the first control whose visibility differs from the first box's, or null when
            // all agree. The cast on the last return gives both returns one type, without which
            // the lambda would not compile.
            const bool shown = boxes[0]->visible();
            std::vector<ctl::Control *> group(boxes.begin(), boxes.end());
            group.insert(group.end(), captions.begin(), captions.end());
            for (ctl::Control *c : group)
                if (c->visible() != shown)
                    return c;
            return static_cast<ctl::Control *>(nullptr);
        };
        if (ctl::Control *c = together(f.resultBoxes(), f.resultCaptions()))
            return fail(QStringLiteral("results shown together"), c->name());
        if (ctl::Control *c = together(f.timeBoxes(), f.timeUnits()))
            return fail(QStringLiteral("results shown together"), c->name());
        const bool results = f.resultBoxes()[0]->visible();
        const bool time = f.timeBoxes()[0]->visible();
        // Results without a time are allowed; a time without results is not.
        if (time && !results)
            return fail(QStringLiteral("results shown together"),
                        QStringLiteral("time without results"));
        // The boxes are ordinary edit boxes: once the user has typed into
        // one, it no longer shows what the results wrote.
        const auto edited = [](ctl::Edit *box) {
            // A box created hidden holds its QLineEdit, made at its first show.
            auto *edit = qobject_cast<QLineEdit *>(box->widget());
            if (!edit)
                edit = box->widget()->findChild<QLineEdit *>();
            // Qt sets this flag when the user edits the text and clears it when the program sets
            // the text, so it tells typed text from written results.
            return edit && edit->isModified();
        };
        // The three boxes are compared with one another, so one edited box rules out the whole
        // check.
        if (results && !edited(f.Edit2) && !edited(f.Edit4) && !edited(f.Edit7)) {
            const int problems = f.Edit7->text().toInt();
            const int firstTry = f.Edit2->text().toInt();
            const QString ratio = f.Edit4->text();
            static const QRegularExpression percent(QStringLiteral("^(\\d+)%$"));
            const QRegularExpressionMatch m = percent.match(ratio);
            // The ratio is empty only when there were no problems; else it must be a whole
            // percentage up to 100. With 20 problems and 17 at the first try, "85%" passes and
            // "105%" fails. Its value is not worked out again from the two counts.
            const bool ratioOk = ratio.isEmpty()
                                     ? problems <= 0
                                     : m.hasMatch() && m.captured(1).toInt() <= 100 && problems > 0;
            if (!ratioOk || firstTry > problems || firstTry < 0)
                return fail(QStringLiteral("results"),
                            QStringLiteral("%1 problems, %2 first time, ratio \"%3\"")
                                .arg(problems)
                                .arg(firstTry)
                                .arg(ratio));
        }
        return std::nullopt;
    }

    bool isPadPicture(const ctl::Image *image) const
    {
        return std::any_of(padPictures.begin(), padPictures.end(),
                           [image](const auto &key) { return key.first == image; });
    }

    // Which holder's picture a control shows, for messages.
    QString pictureName(const QImage &picture) const
    {
        // Matches by cache key against the form's images Image1 to Image68. Pad pictures are left
        // out, as the one in question would match itself. With no match the image's own
        // description is quoted.
        for (int n = 1; n <= 68; ++n)
            if (auto *holder = form1->form().find<ctl::Image>(QStringLiteral("Image%1").arg(n));
                holder && !isPadPicture(holder) &&
                holder->picture().cacheKey() == picture.cacheKey())
                return holder->name() + QStringLiteral("'s picture");
        return QStringLiteral("\"%1\"").arg(picture.text(QStringLiteral("Description")));
    }

    std::optional<Failure> checkPadPictures() const
    {
        // A press may change a pad picture until the release, so nothing is compared while a
        // button is down. finish() releases all buttons before its checks, so a picture that stays
        // changed is still found.
        if (held != Qt::NoButton)
            return std::nullopt;
        for (const auto &[key, own] : padPictures)
            if (!samePicture(key->picture(), own))
                return fail(QStringLiteral("pad picture"),
                            QStringLiteral("%1 shows %2 with no button held")
                                .arg(key->name(), pictureName(key->picture())));
        return std::nullopt;
    }

    // Checks one slot against the rules of the drill that was started. For division, first is the
    // divisor, second the quotient, extra the remainder and product the number divided.
    std::optional<Failure> checkProblem(const problems::Problem &p, int slot) const
    {
        const int f = p.first, s = p.second, e = p.extra;
        bool ok = false;
        switch (drill.kind) {
        case Drill::Multiplication:
            // The range test on f comes first because f then indexes the rows. A row counts if it
            // was ticked at the start, whatever is ticked now.
            ok = f >= 0 && f <= 9 && drill.rows[static_cast<std::size_t>(f)] && s >= 0 && s <= 9 &&
                 p.product == f * s && e == 0;
            break;
        case Drill::Exact:
            // For example 56 ÷ 7 = 8 is held as 7, 8, product 56, extra 0.
            ok = f >= 1 && f <= 9 && s >= 1 && s <= 9 && e == 0 && p.product == f * s;
            break;
        case Drill::Remainder:
            // The remainder is at least 1 and below the divisor, so the divisor starts at 2. 59 ÷
            // 7 is held as 7, 8, extra 3, with product 7 × 8 + 3 = 59.
            ok = f >= 2 && f <= 9 && s >= 1 && s <= 9 && e >= 1 && e < f && p.product == f * s + e;
            break;
        case Drill::Hard:
            // Here the quotient may be 0: 5 ÷ 7 is held as 7, 0, extra 5, product 5.
            ok = f >= 3 && f <= 9 && s >= 0 && s <= 8 && e >= 1 && e < f && p.product == f * s + e;
            break;
        // No problem fits a drill of no kind, so ok stays false and the slot fails.
        case Drill::None:
            break;
        }
        if (ok)
            return std::nullopt;
        return fail(QStringLiteral("drill problem"), QStringLiteral("slot %1 holds %2 %3 %4 %5")
                                                         .arg(slot)
                                                         .arg(f)
                                                         .arg(s)
                                                         .arg(p.product)
                                                         .arg(e));
    }

    // Compares the window with the drill that was started: its kind, its problems, the tiles and
    // the problem line. It is meant for a drill begun and not disturbed, as drill.kind and
    // drill.rows describe nothing otherwise.
    std::optional<Failure> checkProblemLine() const
    {
        const TForm1 &f = *form1;
        if (f.divisionDrill != (drill.kind != Drill::Multiplication))
            return fail(QStringLiteral("drill kind"),
                        QStringLiteral("divisionDrill %1").arg(f.divisionDrill));
        // Every slot of the drill is checked, not just the one on screen, so a bad problem is
        // found before the drill reaches it.
        for (int slot = 1; slot <= f.drillLength; ++slot)
            if (auto failure = checkProblem(f.WorkSet[static_cast<std::size_t>(slot)], slot))
                return failure;
        if (f.drillPos < 1)
            return std::nullopt;
        // Tile rows count from the bottom in the test below: 3 × 4 shows rows 7 to 9 and columns 1
        // to 4, twelve tiles. A factor of 0 shows none. For 59 ÷ 7 it is 7 by 8, so 56 tiles, and
        // the remainder is not pictured.
        const problems::Problem &p = f.WorkSet[static_cast<std::size_t>(f.drillPos)];

        // The tiles picture the problem on screen, or the last one after the results.
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (f.tile(r, c)->visible() != (10 - r <= p.first && c <= p.second))
                    return fail(QStringLiteral("tiles"), QStringLiteral("tile %1,%2 for %3 × %4")
                                                             .arg(r)
                                                             .arg(c)
                                                             .arg(p.first)
                                                             .arg(p.second));

        const QImage blank = f.blankGlyph()->picture();
        const auto [leftTens, leftOnes, rightSlot] = f.operandSlots();
        // Once a drill has started, a visible cover means its results are out, so the line is
        // expected to be empty rather than to show the last problem.
        if (f.keypadCover()->visible()) {
            // After the results the problem line is empty.
            if (!samePicture(leftTens->picture(), blank) ||
                !samePicture(leftOnes->picture(), blank) ||
                !samePicture(rightSlot->picture(), blank) || !f.Label6->caption().isEmpty() ||
                !f.Label8->caption().isEmpty())
                return fail(QStringLiteral("problem line"),
                            QStringLiteral("not empty after the results"));
            return std::nullopt;
        }
        const bool division = drill.kind != Drill::Multiplication;
        // A division is shown as product ÷ first, a multiplication as first × second; the answer
        // is in neither.
        const int left = division ? p.product : p.first;
        const int right = division ? p.first : p.second;
        // The digits index the glyphs below, so numbers the slots cannot hold are reported first.
        if (left < 0 || left > 99 || right < 0 || right > 9)
            return fail(QStringLiteral("problem line"),
                        QStringLiteral("%1 and %2 cannot be shown").arg(left).arg(right));
        // A leading zero is left blank: 7 is shown as a blank and a 7, 42 as 4 and 2, and 0 as a
        // blank and a 0.
        const QImage tens = left / 10 == 0 ? blank : digitGlyph(left / 10)->picture();
        const bool shown =
            samePicture(leftTens->picture(), tens) &&
            samePicture(leftOnes->picture(), digitGlyph(left % 10)->picture()) &&
            samePicture(rightSlot->picture(), digitGlyph(right)->picture()) &&
            f.Label6->visible() && f.Label8->visible() &&
            f.Label6->caption() == (division ? QStringLiteral("÷") : QStringLiteral("×")) &&
            f.Label8->caption() == QStringLiteral("＝");
        if (!shown)
            return fail(QStringLiteral("problem line"),
                        QStringLiteral("does not show problem %1 (%2 %3 %4)")
                            .arg(f.drillPos)
                            .arg(left)
                            .arg(division ? "÷" : "×")
                            .arg(right));
        return std::nullopt;
    }

    // Judges what the last action printed. The handler is the name of a called one and empty for
    // other actions, so the rules about jobs apply to calls only, while the rules about an idle
    // printer and positions apply after every action.
    std::optional<Failure> checkPrinting(const QString &handler) const
    {
        if (printer->printing())
            return fail(QStringLiteral("printer idle"), QStringLiteral("left inside a document"));
        if (!recording)
            return std::nullopt;
        // Holds only what was printed since the previous check, because checkAll() empties it each
        // time.
        const auto &docs = recording->documents;
        for (const RecordingPrinter::Doc &doc : docs)
            for (const RecordingPrinter::Page &page : doc.pages)
                for (const RecordingPrinter::Item &item : page.items)
                    // Every item lies at a cell origin (never left of or above the
                    // page's origin) plus the job's offsets, the largest of which
                    // moves a box 20 pixels up and left.
                    if (std::min({item.x1, item.y1, item.x2, item.y2}) < -20)
                        return fail(
                            QStringLiteral("print position"),
                            QStringLiteral("%1 printed at %2,%3 … %4,%5")
                                .arg(item.text.isEmpty() ? QStringLiteral("a shape") : item.text)
                                .arg(item.x1)
                                .arg(item.y1)
                                .arg(item.x2)
                                .arg(item.y2));
        // A job prints its worksheet or tells the user why it cannot.
        const bool sheetBegun =
            std::any_of(docs.begin(), docs.end(), [](const RecordingPrinter::Doc &doc) {
                return doc.document == worksheet::Document::Worksheet;
            });
        const CallableHandler *job = callableHandler(handler);
        // A job must begin a worksheet or leave an error. This is the rule a refusing printer puts
        // to the test.
        if (job && job->printJob() && !sheetBegun && recording->errors.isEmpty())
            return fail(QStringLiteral("silent print job"),
                        QStringLiteral("%1 printed nothing and said nothing").arg(handler));
        if (!job || !job->printsMultiplication)
            return std::nullopt;

        // The blank choice of each printed problem is kept in its extra, and
        // the answer sheet frames the factor that the worksheet boxed.
        const TForm1 &f = *form1;
        const RecordingPrinter::Doc *sheet = nullptr;
        const RecordingPrinter::Doc *answers = nullptr;
        // A document that is not a worksheet is taken as the answer sheet, and if there are
        // several of a sort the last one counts.
        for (const RecordingPrinter::Doc &doc : docs)
            (doc.document == worksheet::Document::Worksheet ? sheet : answers) = &doc;
        if (!sheet)
            return std::nullopt;
        // The rectangles are kept in the order they were printed, which is how they are matched
        // with the answer frames below. Printed problems are counted by their "×" signs.
        std::vector<const RecordingPrinter::Item *> boxes;
        int printed = 0;
        for (const RecordingPrinter::Page &page : sheet->pages)
            for (const RecordingPrinter::Item &item : page.items) {
                if (item.kind == RecordingPrinter::Item::Kind::Rectangle)
                    boxes.push_back(&item);
                if (item.text == QStringLiteral("×"))
                    ++printed;
            }
        // Problem n on paper is slot n of WorkSet, and the count is capped so that a long print
        // cannot run past the slots.
        for (int n = 1; n <= printed && n <= problems::workSetSlots; ++n) {
            const int extra = f.WorkSet[static_cast<std::size_t>(n)].extra;
            if (extra != 0 && extra != 1)
                return fail(QStringLiteral("blank choice"),
                            QStringLiteral("slot %1 extra %2").arg(n).arg(extra));
        }
        if (answers) {
            std::vector<const RecordingPrinter::Item *> frames;
            for (const RecordingPrinter::Page &page : answers->pages)
                for (const RecordingPrinter::Item &item : page.items)
                    if (item.kind == RecordingPrinter::Item::Kind::Line)
                        frames.push_back(&item);
            // A frame is four lines, one for each side: three boxes need twelve lines.
            if (frames.size() != 4 * boxes.size())
                return fail(QStringLiteral("answer frames"),
                            QStringLiteral("%1 boxes, %2 frame lines")
                                .arg(boxes.size())
                                .arg(frames.size()));
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const RecordingPrinter::Item &box = *boxes[i];
                const RecordingPrinter::Item &frame = *frames[4 * i];
                // Widened to 64 bits because extreme offsets can put a box near the largest int,
                // where adding 5 would overflow.
                if (static_cast<std::int64_t>(box.x1) + 5 != frame.x1 ||
                    static_cast<std::int64_t>(box.y1) + 5 != frame.y1)
                    return fail(QStringLiteral("answer frames"),
                                QStringLiteral("problem %1: box at %2,%3, frame at %4,%5")
                                    .arg(i + 1)
                                    .arg(box.x1)
                                    .arg(box.y1)
                                    .arg(frame.x1)
                                    .arg(frame.y1));
            }
        }
        return std::nullopt;
    }

    std::optional<Failure> checkTilesBeforeAnyDrill() const
    {
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (!form1->tile(r, c)->visible())
                    return fail(QStringLiteral("tiles"),
                                QStringLiteral("a tile hidden before any drill"));
        return std::nullopt;
    }

    // Runs the checks in turn and reports the first failure not ignored. The drill's problems are
    // checked once a drill has started and is undisturbed, the full set of tiles before any start,
    // and neither while a started drill is disturbed.
    std::optional<Failure> checkAll(const QString &handler)
    {
        // The exchange takes the waiting failure and clears it, so it is not reported a second
        // time after the next action.
        std::optional<Failure> failures[] = {std::exchange(handlerFailure, std::nullopt),
                                             checkRowSelection(),
                                             checkDrillState(),
                                             checkKeypadAndResults(),
                                             checkPadPictures(),
                                             drill.started && !drill.disturbed ? checkProblemLine()
                                             : !drill.started ? checkTilesBeforeAnyDrill()
                                                              : std::nullopt,
                                             checkPrinting(handler)};
        // Emptied after the checks, whatever they found, so that the next action is judged by its
        // own pages and errors. The failures hold their text as strings and do not point into
        // these lists.
        if (recording) {
            recording->documents.clear();
            recording->errors.clear();
        }
        // A check returns at most one failure. Passing over an ignored one lets the other checks
        // still speak.
        for (auto &failure : failures)
            if (failure && !ignored.contains(failure->invariant))
                return failure;
        return std::nullopt;
    }

    // Whether the action is a key or a click on the pad, which the cover
    // must keep from the drill.
    bool keptFromTheDrillByTheCover(const Action &action) const
    {
        switch (action.kind) {
        case Action::Kind::FormKey:
            return true;
        case Action::Kind::Key: {
            // Space clicks a focused button, and the two drill buttons change the drill.
            QWidget *focus = QApplication::focusWidget();
            // A Space on a drill button is a click that may rightly begin a drill under the cover.
            // Other keys on these buttons, and Space elsewhere, are still expected to change
            // nothing.
            const bool drillButton =
                focus && (focus == form1->BitBtn1->widget() || focus == form1->BitBtn2->widget());
            return !(drillButton && action.a == Qt::Key_Space);
        }
        case Action::Kind::Answer:
            // The remaining way calls the keypad operations directly, which no cover stands in
            // front of, so it is not held to this rule.
            return action.how == QLatin1String("keys") || action.how == QLatin1String("formkey") ||
                   action.how == QLatin1String("pad");
        case Action::Kind::Mouse: {
            const auto at = targetPoint(action.text);
            // Decided by the point and not by the named control. An unknown target gives false
            // here and is reported by apply().
            return at && form1->keypadCover()->widget()->geometry().contains(*at);
        }
        // Handler calls, ticks, boxes and the rest may change the drill with the cover shown.
        default:
            return false;
        }
    }
};

Harness::Harness(std::uint64_t seed, const QString &pdfDirectory) : d(std::make_unique<Impl>())
{
    d->pdfDirectory = pdfDirectory;
    // Folds the upper half of the seed into the lower, so that seeds differing only above 32 bits
    // still differ: 0x0000000100000002 gives 2 ^ 1 = 3. The same seed gives the form the same
    // random numbers, which is what makes a failing sequence repeatable.
    d->form1 = std::make_unique<TForm1>(
        std::make_unique<SeededRandom>(static_cast<unsigned>(seed ^ (seed >> 32))));
    TForm1 &f = *d->form1;

    // The real timers tick nothing: actions tick them by calling their
    // handlers. The window still starts and stops them as it needs them.
    f.Timer1->onTimer = nullptr;
    f.Timer2->onTimer = nullptr;

    // A printer is in place before the first action, so the checks find printer set even if the
    // sequence never chooses one.
    auto recording = onePagePrinter(480, 680, 72);
    RecordingPrinter *raw = recording.get();
    d->usePrinter(std::move(recording), raw);

    // Every click of 「九九れんしゅう」 goes through the harness, which notes
    // the rows the drill is built from.
    f.BitBtn1->onClick = [impl = d.get()] { impl->startMultiplication(); };

    // Must come before the first action, while each picture is still the key's own.
    for (ctl::Image *key : f.padPictures())
        d->padPictures.emplace_back(key, key->picture());

    f.show();
    QWidget *w = d->window();
    w->activateWindow();
    // Key events reach a control through the focus of an active window. Without one the key
    // actions would do nothing and their checks would pass for no reason, so the run stops here.
    if (!QTest::qWaitForWindowActive(w))
        qFatal("the main window could not be made active");
}

Harness::~Harness()
{
    // Qt keeps the buttons held across windows: the next window starts with
    // none held.
    d->releaseAll();
    // After the buttons are released, which needs the window, and before the files are removed,
    // since the printer that wrote them was handed to the form.
    d->form1.reset();
    QDir dir(d->pdfDirectory);
    // Only files of this pattern are removed; others in the directory are left alone.
    for (const QString &file : dir.entryList({QStringLiteral("document-*.pdf")}, QDir::Files))
        dir.remove(file);
}

TForm1 &Harness::form1() { return *d->form1; }

// Replaces the earlier list, it does not add to it.
void Harness::ignore(const QStringList &invariants) { d->ignored = invariants; }

// Notes the state before the action, carries it out, then checks. The order matters: positions,
// clock and cover must be read before apply() changes them.
std::optional<Failure> Harness::step(const Action &action, int index)
{
    d->index = index;
    d->startedNow = false;
    d->posBefore = d->form1->drillPos;
    d->lengthBefore = d->form1->drillLength;
    d->ticksBefore = d->form1->clockTicks;
    // Read before the action, because the action may itself show or hide the cover.
    const bool covered = d->form1->keypadCover()->visible();
    const bool watchCover = covered && d->keptFromTheDrillByTheCover(action);
    std::optional<DrillSnapshot> before;
    if (watchCover)
        before = DrillSnapshot::of(*d->form1);

    // The action named something unknown and was not carried out, so there is nothing further to
    // check.
    if (auto failure = d->apply(action))
        return failure;

    if (watchCover) {
        const QString diff = before->differences(DrillSnapshot::of(*d->form1));
        // This failure does not pass through checkAll(), so the ignored list is consulted here.
        if (!diff.isEmpty() && !d->ignored.contains(QStringLiteral("covered pad")))
            return d->fail(QStringLiteral("covered pad"),
                           QStringLiteral("a key or click under the cover changed: ") + diff);
    }
    // A print job reached by a mouse click or a key passes no name, so it is not held to the rules
    // for called jobs.
    return d->checkAll(action.kind == Action::Kind::Call ? action.name : QString());
}

// Ends a sequence by letting go of every button and checking once more, which catches pictures
// that a held button had kept from being compared. The index passed is one past the last action.
std::optional<Failure> Harness::finish(int index)
{
    d->index = index;
    d->startedNow = false;
    d->posBefore = d->form1->drillPos;
    d->lengthBefore = d->form1->drillLength;
    d->ticksBefore = d->form1->clockTicks;
    // Read before releaseAll(), which clears held.
    const bool released = d->held != Qt::NoButton;
    d->releaseAll();
    auto failure = d->checkAll(QString());
    if (failure && released)
        failure->detail += QStringLiteral(" (once the buttons still held were let go)");
    return failure;
}

// Runs a sequence in a fresh window and stops at the first failure. Nothing of the form's state
// carries over from another run, so a sequence can be run again on its own, as shrinking needs.
RunResult run(const Sequence &sequence, const RunOptions &options)
{
    RunResult result;
    Harness harness(sequence.seed, options.pdfDirectory);
    harness.ignore(options.ignored);
    const int count = static_cast<int>(sequence.actions.size());
    for (int i = 0; i < count; ++i) {
        if (options.beforeAction)
            options.beforeAction(i);
        // Counted before the step, so the failing action is included: a failure at index 4 gives
        // 5.
        ++result.actionsRun;
        // The assignment is meant: it stores the step's outcome and tests whether there is a
        // failure.
        if ((result.failure = harness.step(sequence.actions[static_cast<std::size_t>(i)], i)))
            return result;
    }
    result.failure = harness.finish(count);
    return result;
}

// Shortens a sequence while stillFails holds for it. Candidates are copies, so they keep the seed
// and differ only in their actions. If no shorter list fails, the sequence comes back as it was.
// stillFails is called many times and should give the same answer for the same sequence.
Sequence shrink(const Sequence &sequence, const std::function<bool(const Sequence &)> &stillFails)
{
    // ddmin: try to remove chunks of the list, halving the chunk size until
    // single actions; whatever still fails without a chunk is kept.
    Sequence best = sequence;
    std::size_t chunks = 2;
    while (best.actions.size() >= 2) {
        const std::size_t size = best.actions.size();
        // After a removal the list may have fewer actions than chunks, which would leave chunks
        // with nothing in them.
        chunks = std::min(chunks, size);
        // Rounded up so that the chunks cover the list: ten actions in four chunks give 3, 3, 3
        // and 1.
        const std::size_t chunk = (size + chunks - 1) / chunks;
        bool reduced = false;
        for (std::size_t start = 0; start < size; start += chunk) {
            Sequence candidate = best;
            candidate.actions.erase(candidate.actions.begin() + static_cast<std::ptrdiff_t>(start),
                                    candidate.actions.begin() +
                                        static_cast<std::ptrdiff_t>(std::min(size, start + chunk)));
            if (stillFails(candidate)) {
                best = std::move(candidate);
                reduced = true;
                // The size and chunk length belong to the longer list, so the pass starts again on
                // the shortened one.
                break;
            }
        }
        if (reduced) {
            // One chunk fewer keeps the chunk length about the same: 10 actions in 4 chunks of up
            // to 3 become 7 actions in 3 chunks, again of up to 3.
            chunks = std::max<std::size_t>(chunks - 1, 2);
        } else if (chunk == 1) {
            // Every single action was tried and none can be left out, so the list cannot shrink by
            // one more step.
            break;
        } else {
            // For ten actions the count goes 2, 4, 8, 10 and the length 5, 3, 2, 1. The cap at
            // size makes sure length 1 is reached, which is what ends the loop.
            chunks = std::min(size, chunks * 2);
        }
    }
    // The loop stops below two actions, so the last one is tried here. An empty sequence can still
    // fail, from opening the window with this seed and the closing checks alone.
    if (best.actions.size() == 1) {
        Sequence empty = best;
        empty.actions.clear();
        if (stillFails(empty))
            return empty;
    }
    return best;
}

} // namespace fuzz
