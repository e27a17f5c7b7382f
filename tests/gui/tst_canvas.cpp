// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's drawing surface keeps everything drawn on it, wherever and in
// whatever order it was drawn, under the window's controls.
#include "controls/form.h"

#include <QTest>
#include <QWidget>

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void keepsWhatWasDrawnAnywhere()
    {
        ctl::Form form(QStringLiteral("Canvas"), QStringLiteral("Canvas"), QSize(300, 200),
                       ctl::clGreen, QFont());
        ctl::Canvas &canvas = form.canvas();
        QImage red(9, 9, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage blue(9, 9, QImage::Format_RGB32);
        blue.fill(Qt::blue);

        // Each drawing reaches beyond what was drawn before, on every side,
        // and the last one out of the window.
        canvas.draw(100, 100, red);
        canvas.setBrushColor(ctl::clYellow);
        canvas.setPenColor(ctl::clYellow);
        canvas.rectangle(150, 20, 160, 30);
        canvas.draw(10, 150, blue);
        canvas.draw(295, 195, red);
        canvas.draw(400, 400, blue);

        form.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
        const QImage window = form.widget()->grab().toImage();
        QCOMPARE(window.pixel(104, 104), qRgb(255, 0, 0));
        QCOMPARE(window.pixel(155, 25), qRgb(255, 255, 0));
        QCOMPARE(window.pixel(14, 154), qRgb(0, 0, 255));
        QCOMPARE(window.pixel(299, 199), qRgb(255, 0, 0));
        // Elsewhere the window's own colour.
        for (const QPoint p : {QPoint(0, 0), QPoint(60, 60), QPoint(120, 180), QPoint(294, 194)})
            QCOMPARE(QColor(window.pixel(p)), ctl::clGreen);
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
