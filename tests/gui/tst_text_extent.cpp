// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets keep their texts apart without measuring them: they take a
// text to be at most its widest width (worksheet/sheet_text.h), a condensed
// one at its stretch. Here that is held against the fonts a page is painted
// in, at the printers' resolutions, for the texts the sheets print.
#include "common/recording_printer.h"
#include "printing/page_painting.h"
#include "worksheet/sheet_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <cmath>

class TestTextExtent : public QObject {
    Q_OBJECT
private slots:
    void widestWidthHolds_data()
    {
        QTest::addColumn<QString>("family");
        // The school font the sheets are set in, the Japanese fonts the
        // program's font names stand for, and what a system without them
        // falls back on.
        for (const char *family :
             {"BIZ UDGothic", "IPAGothic", "IPAPGothic", "DejaVu Sans", "Nimbus Sans"})
            QTest::newRow(family) << QString::fromLatin1(family);
    }
    void widestWidthHolds()
    {
        QFETCH(QString, family);
        const QStringList texts{
            QStringLiteral("No. 4294967295"),
            QStringLiteral("No. 12345　こたえ"),
            QStringLiteral("かけ算プリント（１・２・３・４・５・６・７・８のだん）"),
            QStringLiteral("わり算プリント（あまりあり）"),
            QStringLiteral("百ます計算"),
            QStringLiteral("なまえ"),
            QStringLiteral("タイム"),
            QStringLiteral("／100"),
            QStringLiteral("81"),
            QStringLiteral("×"),
            QStringLiteral("WWWMMM"),
            QStringLiteral("名前（"),
            QStringLiteral("ろくろくさんじゅうろく"),
            QStringLiteral("50番　寿限無寿限無五劫の擦り切"),
        };
        for (int dpi : {300, 600, 1200}) {
            QImage device(1, 1, QImage::Format_RGB32);
            device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
            device.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
            RecordingPrinter printer(1, 1, dpi); // holds the font for pageFont
            printer.setFontName(family);
            for (double mm : {2.5, 5.0, 9.0})
                for (int stretch : {100, 85, worksheet::leastTextStretch}) {
                    const int height = worksheet::millimetres(mm, dpi);
                    printer.setFontHeight(height);
                    printer.setFontStretch(stretch);
                    const QFont font = printing::pageFont(printer, &device);
                    const QFontMetricsF metrics(font, &device);
                    for (const QString &text : texts) {
                        const int widest = worksheet::widestTextWidth(text, height, stretch);
                        QVERIFY2(
                            metrics.horizontalAdvance(text) <= widest,
                            qPrintable(QStringLiteral("%1 at %2 dpi, %3 mm, %4 %: %5 is %6 > %7")
                                           .arg(family)
                                           .arg(dpi)
                                           .arg(mm)
                                           .arg(stretch)
                                           .arg(text)
                                           .arg(metrics.horizontalAdvance(text))
                                           .arg(widest)));
                    }
                }
        }
    }

    // A text is set smaller down to its least height, then narrower down to
    // leastTextStretch, then smaller again; always within its width.
    void fitText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("leastHeight");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("stretch");
        // Ten kana asked at 40 pixels: 400 wide as they are.
        QTest::newRow("fits") << 400 << 40 << 40 << 100;
        QTest::newRow("smaller") << 350 << 30 << 35 << 100;
        QTest::newRow("narrower at its height") << 350 << 40 << 40 << 87;
        QTest::newRow("narrower at the least height") << 250 << 30 << 30 << 83;
        QTest::newRow("as narrow as it may be, smaller") << 140 << 30 << 20 << 70;
        QTest::newRow("no room") << 0 << 30 << 0 << 100;
    }
    void fitText()
    {
        QFETCH(int, width);
        QFETCH(int, leastHeight);
        QFETCH(int, height);
        QFETCH(int, stretch);
        const QString text = QStringLiteral("ろくろくさんじゅうろく").left(10);
        const worksheet::FittedText fitted = worksheet::fitText(text, width, 40, leastHeight);
        QCOMPARE(fitted.height, height);
        QCOMPARE(fitted.stretch, stretch);
        QVERIFY(worksheet::widestTextWidth(text, fitted.height, fitted.stretch) <= width);
    }
};

QTEST_MAIN(TestTextExtent)
#include "tst_text_extent.moc"
