// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets keep their texts apart without measuring them: they take a
// text to be at most its widest width (worksheet/sheet_text.h). Here that
// is held against the fonts a page is painted in, at the printers'
// resolutions, for the texts the sheets print.
#include "printing/page_painting.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

// A printer that only holds a font, for pageFont.
class FontHolder : public worksheet::Printer {
public:
    explicit FontHolder(int dpi) : dpi_(dpi) {}
    int pageWidth() const override { return 1; }
    int pageHeight() const override { return 1; }
    int logicalDpiY() const override { return dpi_; }
    bool beginDoc(worksheet::Document) override { return false; }
    void endDoc() override {}
    bool printing() const override { return false; }
    void textOut(int, int, const QString &) override {}
    void rectangle(int, int, int, int) override {}
    void runSetupDialog(QWidget *) override {}

protected:
    void drawLine(int, int, int, int) override {}

private:
    int dpi_;
};

} // namespace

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
        };
        for (int dpi : {300, 600, 1200}) {
            QImage device(1, 1, QImage::Format_RGB32);
            device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
            device.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
            FontHolder printer(dpi);
            printer.setFontName(family);
            for (double mm : {2.5, 5.0, 9.0}) {
                const int height = worksheet::millimetres(mm, dpi);
                printer.setFontHeight(height);
                const QFont font = printing::pageFont(printer, &device);
                const QFontMetricsF metrics(font, &device);
                for (const QString &text : texts)
                    QVERIFY2(metrics.horizontalAdvance(text) <=
                                 worksheet::widestTextWidth(text, height),
                             qPrintable(QStringLiteral("%1 at %2 dpi, %3 mm: %4 is %5 > %6")
                                            .arg(family)
                                            .arg(dpi)
                                            .arg(mm)
                                            .arg(text)
                                            .arg(metrics.horizontalAdvance(text))
                                            .arg(worksheet::widestTextWidth(text, height))));
            }
        }
    }
};

QTEST_MAIN(TestTextExtent)
#include "tst_text_extent.moc"
