// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Edit boxes created hidden and spin edits make their Qt widget only when
// first shown: what is set before shows then, the widget looks like one made
// at once in the same place and font, and later changes by program or user
// behave as in any edit or spin box.
#include "controls/form.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

struct Window {
    ctl::Form form{QStringLiteral("Form1"), QStringLiteral("Form1"), QSize(300, 120), ctl::clGreen,
                   [] {
                       QFont font;
                       font.setPixelSize(12);
                       return font;
                   }()};
    ctl::SpinEdit *spin = nullptr;
    int changes = 0;

    Window()
    {
        spin = static_cast<ctl::SpinEdit *>(form.create(ctl::Form::Kind::SpinEdit,
                                                        QStringLiteral("SpinEdit1"), QString(),
                                                        QRect(16, 16, 57, 22)));
        spin->setVisible(false);
        spin->onChange = [this] { ++changes; };
    }
    QSpinBox *box() const { return spin->widget()->findChild<QSpinBox *>(); }
};

// Neither has the focus, which draws its frame otherwise.
void clearFocus()
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
}

} // namespace

class TestMadeOnShow : public QObject {
    Q_OBJECT
private slots:
    void valueSetWhileHiddenShowsWhenShown_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("changes");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("one") << QList<int>{33} << 1;
        QTest::newRow("same value again") << QList<int>{8, 8} << 1;
        QTest::newRow("back to zero") << QList<int>{5, 0} << 2;
        QTest::newRow("range ends")
            << QList<int>{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()} << 2;
    }

    void valueSetWhileHiddenShowsWhenShown()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, changes);
        Window w;
        for (const int value : values)
            w.spin->setValue(value);
        QCOMPARE(w.changes, changes);
        const int expected = values.isEmpty() ? 0 : values.last();
        QCOMPARE(w.spin->value(), expected);
        QVERIFY(!w.box()); // nothing made while nobody sees it

        w.form.widget()->show();
        w.spin->setVisible(true);
        QSpinBox *box = w.box();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->value(), expected);
        QCOMPARE(box->text(), QString::number(expected));
        QCOMPARE(box->geometry(), QRect(QPoint(0, 0), w.spin->widget()->size()));
        QCOMPARE(w.changes, changes); // showing changes nothing
    }

    // Changes after the first show, by the program and by the user.
    void changesOnceShown()
    {
        Window w;
        w.spin->setValue(3);
        w.form.widget()->show();
        w.spin->setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
        w.changes = 0;

        w.spin->setValue(19);
        QCOMPARE(w.box()->value(), 19);
        QCOMPARE(w.changes, 1);
        w.spin->setValue(19);
        QCOMPARE(w.changes, 1);

        w.box()->setFocus();
        QTest::keyClick(w.box(), Qt::Key_Up);
        QCOMPARE(w.spin->value(), 20);
        QCOMPARE(w.changes, 2);

        // Hidden again and shown: the same box, the same value.
        QSpinBox *box = w.box();
        w.spin->setVisible(false);
        w.spin->setVisible(true);
        QCOMPARE(w.box(), box);
        QCOMPARE(w.spin->value(), 20);
    }

    // An edit box created hidden, as the window's results boxes are: the text
    // written while hidden is painted when shown, as in a QLineEdit made at
    // once with that text, font and colours.
    void editBoxTextShowsWhenShown()
    {
        Window w;
        auto *box =
            static_cast<ctl::Edit *>(w.form.create(ctl::Form::Kind::Edit, QStringLiteral("Edit7"),
                                                   QString(), QRect(16, 60, 57, 20), true));
        box->setColor(ctl::clGreen);
        box->setFontColor(ctl::clWhite);
        box->setText(QStringLiteral("Edit7"));
        box->setText(QStringLiteral("90%"));
        box->setFontSize(18);
        box->setFontColor(ctl::clYellow);
        QCOMPARE(box->text(), QStringLiteral("90%"));
        QCOMPARE(box->widget()->accessibleName(), QStringLiteral("90%"));
        QVERIFY(!box->widget()->findChild<QLineEdit *>()); // nothing made while hidden

        auto *reference = new QLineEdit(QStringLiteral("90%"), w.form.widget());
        reference->setGeometry(QRect(160, 60, 57, 20));
        reference->setCursorPosition(0); // as the program shows a text it sets
        QFont font = reference->font();
        font.setPixelSize(ctl::pointsToPixels(18));
        reference->setFont(font);
        QPalette palette = reference->palette();
        palette.setColor(QPalette::Base, ctl::clGreen);
        palette.setColor(QPalette::Text, ctl::clYellow);
        reference->setPalette(palette);

        w.form.widget()->show();
        box->setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
        auto *edit = box->widget()->findChild<QLineEdit *>();
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("90%"));
        clearFocus();
        QCOMPARE(box->widget()->grab().toImage(), reference->grab().toImage());

        // Once shown it is an ordinary edit box: written by the program,
        // typed into by the user.
        box->setText(QStringLiteral("12"));
        QCOMPARE(edit->text(), QStringLiteral("12"));
        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, '3');
        QCOMPARE(box->text(), QStringLiteral("123"));
    }

    // Painted like a spin box made at once in the same place and font.
    void paintedLikeASpinBox()
    {
        Window w;
        w.spin->setValue(33);
        w.spin->setFontColor(ctl::clWhite);
        auto *reference = new QSpinBox(w.form.widget());
        reference->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        reference->setValue(33);
        reference->setGeometry(QRect(160, 16, 57, 22));
        QPalette palette = reference->palette();
        palette.setColor(QPalette::WindowText, ctl::clWhite);
        reference->setPalette(palette);
        w.form.widget()->show();
        w.spin->setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
        clearFocus();
        QCOMPARE(w.spin->widget()->grab().toImage(), reference->grab().toImage());
    }
};

QTEST_MAIN(TestMadeOnShow)
#include "tst_made_on_show.moc"
