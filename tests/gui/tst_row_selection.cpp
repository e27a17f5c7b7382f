// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The row check boxes, "ぜんぶ" and "クリア" on the real main window: the box
// states, rowWeight and the three commands after a sequence of actions, and
// the order in which the nested handlers switch the commands.
#include "controls/form.h"
#include "shell/form1.h"

#include <QEvent>
#include <QTest>

namespace {

// Records every change of a command's enabled state as "<n>+@<rowWeight>" or
// "<n>-@<rowWeight>", with rowWeight as it is at that moment, so the trace
// shows where inside the nested handlers each command was switched.
class CommandTrace : public QObject {
public:
    CommandTrace(TForm1 &form1) : form1_(form1)
    {
        watch(form1.Button4, '4');
        watch(form1.Button7, '7');
        watch(form1.Button9, '9');
    }
    QStringList events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            auto *w = static_cast<QWidget *>(watched);
            events << QStringLiteral("%1%2@%3")
                          .arg(w->property("command").toChar())
                          .arg(w->isEnabled() ? '+' : '-')
                          .arg(form1_.rowWeight);
        }
        return false;
    }

private:
    void watch(ctl::Button *button, char digit)
    {
        button->widget()->setProperty("command", QChar::fromLatin1(digit));
        button->widget()->installEventFilter(this);
    }
    TForm1 &form1_;
};

ctl::CheckBox *box(TForm1 &f, const QString &which)
{
    return which == QLatin1String("A") ? f.CheckBox11
                                       : f.rowBoxes()[static_cast<std::size_t>(which.toInt() - 1)];
}

// One action of the script:
//   +N / -N   the program ticks / unticks row box N (1 … 9, 10 = "０のだん")
//   +A / -A   the program ticks / unticks "ぜんぶ"
//   mN / mA   the user clicks the box with the mouse
//   C         the user clicks "クリア"
void perform(TForm1 &f, const QString &action)
{
    const QChar kind = action.front();
    const QString which = action.mid(1);
    if (kind == QLatin1Char('C')) {
        QTest::mouseClick(f.Button8->widget(), Qt::LeftButton);
    } else if (kind == QLatin1Char('m')) {
        QWidget *w = box(f, which)->widget();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    } else {
        box(f, which)->setChecked(kind == QLatin1Char('+'));
    }
}

// The boxes as a picture: rows 1 … 10, then "ぜんぶ"; x ticked, . unticked.
QString boxStates(TForm1 &f)
{
    QString states;
    for (int row = 1; row <= 10; ++row)
        states += box(f, QString::number(row))->checked() ? QLatin1Char('x') : QLatin1Char('.');
    states += QLatin1Char('|');
    states += f.CheckBox11->checked() ? QLatin1Char('x') : QLatin1Char('.');
    return states;
}

QString enabledCommands(TForm1 &f)
{
    QString enabled;
    if (f.Button4->enabled())
        enabled += QLatin1Char('4');
    if (f.Button7->enabled())
        enabled += QLatin1Char('7');
    if (f.Button9->enabled())
        enabled += QLatin1Char('9');
    return enabled;
}

// One row of the table below.
void add(const char *name, const char *actions, const char *boxes, int rowWeight,
         const char *enabled, const char *trace)
{
    QTest::newRow(name) << QString::fromUtf8(actions) << QString::fromUtf8(boxes) << rowWeight
                        << QString::fromUtf8(enabled) << QString::fromUtf8(trace);
}

} // namespace

class TestRowSelection : public QObject {
    Q_OBJECT
private slots:
    void actions_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<int>("rowWeight");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("trace");

        add("start-up", "", "xxxxxxxxxx|x", 100, "479", "");
        add("setting a box to its own state runs nothing", "+1 +10 +A", "xxxxxxxxxx|x", 100, "479",
            "");
        add("unticking one row unticks ぜんぶ", "-4", "xxx.xxxxxx|.", 90, "79", "4-@100");
        // "ぜんぶ" is ticked again from inside the row's handler and enables
        // Button4 before the row has counted itself.
        add("ticking the last unticked row", "-4 +4", "xxxxxxxxxx|x", 100, "479", "4-@100 4+@90");
        add("row 0 counts like any row", "-10", "xxxxxxxxx.|.", 90, "79", "4-@100");
        add("unticking ぜんぶ keeps the rows", "-A", "xxxxxxxxxx|.", 100, "79", "4-@100");
        add("and ticking it again", "-A +A", "xxxxxxxxxx|x", 100, "479", "4-@100 4+@100");
        // Row 3 is ticked first and finds row 5 unticked; row 5 completes the
        // set and enables Button4 at 100.
        add("ticking ぜんぶ with rows 3 and 5 unticked", "-3 -5 +A", "xxxxxxxxxx|x", 100, "479",
            "4-@100 4+@100");
        // Row 1 unticks "ぜんぶ" (Button4 off) before it lowers the count;
        // row 8 takes it to 20, row 9 to 10.
        const char *cleared = "4-@100 9-@20 7-@10";
        add("クリア with all rows ticked", "C", "..........|.", 0, "", cleared);
        add("クリア twice", "C C", "..........|.", 0, "", cleared);
        add("two rows", "C +2 +7", ".x....x...|.", 20, "7", "4-@100 9-@20 7-@10 7+@20");
        add("three rows", "C +2 +7 +10", ".x....x..x|.", 30, "79",
            "4-@100 9-@20 7-@10 7+@20 9+@30");
        add("ぜんぶ after クリア", "C +A", "xxxxxxxxxx|x", 100, "479",
            "4-@100 9-@20 7-@10 7+@20 9+@30 4+@100");
        add("clicking a row box", "m3", "xx.xxxxxxx|.", 90, "79", "4-@100");
        add("clicking it again", "m3 m3", "xxxxxxxxxx|x", 100, "479", "4-@100 4+@90");
        add("clicking ぜんぶ after クリア", "C mA", "xxxxxxxxxx|x", 100, "479",
            "4-@100 9-@20 7-@10 7+@20 9+@30 4+@100");
        add("clicking ぜんぶ off", "mA", "xxxxxxxxxx|.", 100, "79", "4-@100");
    }
    void actions()
    {
        QFETCH(QString, actions);
        QFETCH(QString, boxes);
        QFETCH(int, rowWeight);
        QFETCH(QString, enabled);
        QFETCH(QString, trace);

        TForm1 form1;
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(form1.form().widget()));
        CommandTrace commands(form1);

        for (const QString &action : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            perform(form1, action);

        QCOMPARE(boxStates(form1), boxes);
        QCOMPARE(form1.rowWeight, rowWeight);
        QCOMPARE(enabledCommands(form1), enabled);
        QCOMPARE(commands.events.join(QLatin1Char(' ')), trace);
    }
};

QTEST_MAIN(TestRowSelection)
#include "tst_row_selection.moc"
