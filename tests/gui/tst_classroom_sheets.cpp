// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's sheets as the command prints them, read back from the PDF
// (pdftotext -bbox for what is printed where, pdftoppm for the ink): the
// cards, each product behind its own fact once the sheet is turned over on
// its long edge; the がんばり表's boxes; the record's lines and chart; the
// certificate's texts; the pupils' names from a class list; the options each
// kind refuses.
#include "common/pdf_probe.h"
#include "common/sheet_reading.h"
#include "worksheet/class_list.h"
#include "worksheet/printer.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

constexpr double pointsPerMm = 72 / 25.4;

struct PageSize {
    double width = 0;
    double height = 0;
};

PageSize pageSizeOf(const QString &file)
{
    const QStringList parts = pdfPageSize(file).split(QStringLiteral(" x "));
    return parts.size() == 2 ? PageSize{parts[0].toDouble(), parts[1].toDouble()} : PageSize{};
}

// Page n (from 1) in grey levels.
QImage pageRaster(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), file, base});
    return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// The dark pixels nearer an edge of the page than millimetres.
int inkNearEdges(const QImage &page, int dpi, double millimetres)
{
    const int band = static_cast<int>(std::ceil(millimetres * dpi / 25.4));
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (line[x] < 128 &&
                (x < band || y < band || x >= page.width() - band || y >= page.height() - band))
                ++dark;
    }
    return dark;
}

// The text of a page in the order printed, without the spaces between items.
QString pageText(const QList<PdfItem> &items)
{
    QString text;
    for (const PdfItem &item : items)
        text += item.text;
    return text.remove(QChar(0x3000));
}

bool isNumber(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

const QStringList papers{QStringLiteral("a4"), QStringLiteral("b5"), QStringLiteral("b4"),
                         QStringLiteral("letter")};

struct Card {
    QString text;
    double x; // the middle of its text, points
    double y;
};

} // namespace

class TestClassroomSheets : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString print(const QStringList &arguments, const QString &name)
    {
        const QString file = dir.filePath(name);
        const Run run =
            runPelorin(arguments + QStringList{QStringLiteral("--pdf"), file}, dir.path());
        if (run.status != 0)
            qWarning() << run.errorLines;
        return run.status == 0 ? file : QString();
    }

private slots:
    void papers_data()
    {
        QTest::addColumn<QString>("paper");
        for (const QString &paper : papers)
            QTest::newRow(qPrintable(paper)) << paper;
    }

    // Every fact of rows 1 to 9 once on the fronts, its product behind it on
    // the next page, mirrored across the page for the turn on the long
    // edge; digits at least 15 mm tall; no ink within 5 mm of an edge.
    void cards_data() { papers_data(); }
    void cards()
    {
        QFETCH(QString, paper);
        const QString file = print({QStringLiteral("--worksheet"), QStringLiteral("cards"),
                                    QStringLiteral("--order"), QStringLiteral("mixed"),
                                    QStringLiteral("--readings"), QStringLiteral("--seed"),
                                    QStringLiteral("31"), QStringLiteral("--paper"), paper},
                                   QStringLiteral("cards-%1.pdf").arg(paper));
        QVERIFY(!file.isEmpty());
        QVERIFY(!QFile::exists(worksheet::answerSheetFileName(file)));
        const PageSize size = pageSizeOf(file);
        QVERIFY(size.width > 0);
        const QList<QList<PdfItem>> pages = pdfItems(file);
        QVERIFY(!pages.isEmpty());
        QCOMPARE(pages.size() % 2, 0);

        // The card texts are the items taller than 10 mm.
        const auto large = [](const PdfItem &item) { return item.em > 10 * pointsPerMm; };
        std::set<std::pair<int, int>> facts;
        int cards = 0;
        for (qsizetype p = 0; p < pages.size(); p += 2) {
            const QList<PdfItem> &front = pages[p];
            const QList<PdfItem> &back = pages[p + 1];
            QList<Card> products;
            for (const PdfItem &item : back)
                if (large(item) && isNumber(item.text))
                    products.push_back(
                        {item.text, item.x + item.text.size() * item.em / 4, item.y + item.em / 2});
            for (qsizetype i = 0; i + 2 < front.size(); ++i) {
                const PdfItem &first = front[i];
                if (!large(first) || front[i + 1].text != QStringLiteral("×") ||
                    !isNumber(first.text))
                    continue;
                const PdfItem &second = front[i + 2];
                const int a = first.text.toInt();
                const int b = second.text.toInt();
                QVERIFY2(facts.insert({a, b}).second,
                         qPrintable(QStringLiteral("%1×%2 twice").arg(a).arg(b)));
                ++cards;
                const double middle = (first.x + second.x + second.em / 2) / 2;
                const double mirrored = size.width - middle;
                const double y = first.y + first.em / 2;
                const auto behind = std::min_element(
                    products.begin(), products.end(), [&](const Card &l, const Card &r) {
                        return std::hypot(l.x - mirrored, l.y - y) <
                               std::hypot(r.x - mirrored, r.y - y);
                    });
                QVERIFY(behind != products.end());
                QCOMPARE(behind->text, QString::number(a * b));
                // Within a few millimetres of the fact's place, turned over.
                QVERIFY2(std::hypot(behind->x - mirrored, behind->y - y) < 8 * pointsPerMm,
                         qPrintable(QStringLiteral("%1×%2").arg(a).arg(b)));
            }
        }
        QCOMPARE(cards, 81);
        for (int a = 1; a <= 9; ++a)
            for (int b = 1; b <= 9; ++b)
                QVERIFY(facts.count({a, b}));

        // The digits' ink: the tallest run of dark rows in the first card's
        // first factor.
        constexpr int dpi = 100;
        const QImage front = pageRaster(file, 1, dpi);
        const auto firstCard =
            std::find_if(pages[0].begin(), pages[0].end(),
                         [&](const PdfItem &item) { return large(item) && isNumber(item.text); });
        QVERIFY(firstCard != pages[0].end());
        const double scale = dpi / 72.0;
        int top = front.height();
        int bottom = -1;
        for (int y = static_cast<int>(firstCard->y * scale);
             y < static_cast<int>((firstCard->y + firstCard->em) * scale); ++y)
            for (int x = static_cast<int>(firstCard->x * scale);
                 x < static_cast<int>((firstCard->x + firstCard->em / 2) * scale); ++x)
                if (front.valid(x, y) && qGray(front.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY2((bottom - top + 1) * 25.4 / dpi >= 15,
                 qPrintable(QStringLiteral("%1 mm").arg((bottom - top + 1) * 25.4 / dpi)));
        QCOMPARE(inkNearEdges(front, dpi, 5), 0);
        QCOMPARE(inkNearEdges(pageRaster(file, 2, dpi), dpi, 5), 0);
    }

    // Row 0 comes with --zero, the rows chosen alone, in 上がり order by
    // default: 0×1 … 0×9, then 2×1 … 2×9.
    void cardsOfRowsChosen()
    {
        const QString file =
            print({QStringLiteral("--worksheet"), QStringLiteral("cards"), QStringLiteral("--rows"),
                   QStringLiteral("2"), QStringLiteral("--zero"), QStringLiteral("--paper"),
                   QStringLiteral("a4")},
                  QStringLiteral("cards-0-2.pdf"));
        QVERIFY(!file.isEmpty());
        QStringList facts;
        const QList<QList<PdfItem>> pages = pdfItems(file);
        for (qsizetype p = 0; p < pages.size(); p += 2) {
            // Read as a teacher reads the page: line by line, left to right.
            QList<Card> cards;
            for (qsizetype i = 0; i + 2 < pages[p].size(); ++i)
                if (pages[p][i + 1].text == QStringLiteral("×") &&
                    pages[p][i].em > 10 * pointsPerMm)
                    cards.push_back({pages[p][i].text + QLatin1Char('x') + pages[p][i + 2].text,
                                     pages[p][i].x, pages[p][i].y});
            std::sort(cards.begin(), cards.end(), [](const Card &a, const Card &b) {
                return std::abs(a.y - b.y) > 5 ? a.y < b.y : a.x < b.x;
            });
            for (const Card &card : cards)
                facts << card.text;
        }
        QStringList expected;
        for (const int row : {0, 2})
            for (int m = 1; m <= 9; ++m)
                expected << QStringLiteral("%1x%2").arg(row).arg(m);
        QCOMPARE(facts, expected);
    }

    // The がんばり表: a line for each row (row 0 with --zero) and ぜんぶ, the
    // three ways across, every box at least 15 mm each way; the time box
    // and the target in the line ぜんぶ; なまえ and ばん in the heading.
    void ganbari_data() { papers_data(); }
    void ganbari()
    {
        QFETCH(QString, paper);
        const QString file =
            print({QStringLiteral("--worksheet"), QStringLiteral("ganbari"),
                   QStringLiteral("--zero"), QStringLiteral("--target"), QStringLiteral("100"),
                   QStringLiteral("--seed"), QStringLiteral("8"), QStringLiteral("--paper"), paper},
                  QStringLiteral("ganbari-%1.pdf").arg(paper));
        QVERIFY(!file.isEmpty());
        const QList<PdfItem> page = pdfOnePage(file);
        QVERIFY(!page.isEmpty());
        QStringList labels;
        QList<double> lineTops;
        std::map<QString, double> headers;
        double allTop = -1;
        for (qsizetype i = 0; i < page.size(); ++i) {
            const PdfItem &item = page[i];
            if (item.text == QStringLiteral("のだん") && i > 0) {
                labels << page[i - 1].text;
                lineTops << item.y;
            } else if (item.text == QStringLiteral("ぜんぶ")) {
                allTop = item.y;
            } else if (item.text == QStringLiteral("上がり") ||
                       item.text == QStringLiteral("下がり") ||
                       item.text == QStringLiteral("ばら")) {
                headers[item.text] = item.x + item.text.size() * item.em / 2;
            }
        }
        QCOMPARE(labels, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        lineTops << allTop;
        for (qsizetype i = 1; i < lineTops.size(); ++i)
            QVERIFY2(lineTops[i] - lineTops[i - 1] >= 15 * pointsPerMm,
                     qPrintable(QStringLiteral("line %1: %2 mm")
                                    .arg(i)
                                    .arg((lineTops[i] - lineTops[i - 1]) / pointsPerMm)));
        QCOMPARE(headers.size(), std::size_t{3});
        const double up = headers[QStringLiteral("上がり")];
        const double down = headers[QStringLiteral("下がり")];
        const double mixed = headers[QStringLiteral("ばら")];
        QVERIFY(up < down && down < mixed);
        QVERIFY(down - up >= 15 * pointsPerMm && mixed - down >= 15 * pointsPerMm);

        // The line ぜんぶ: タイム, its box and the target, all on that line.
        QString last;
        for (const PdfItem &item : page)
            if (item.y >= allTop - 5 && item.y < allTop + 15 * pointsPerMm)
                last += item.text;
        QVERIFY2(last.contains(QStringLiteral("タイム")), qPrintable(last));
        QVERIFY2(last.contains(QStringLiteral("めあて100びょう")), qPrintable(last));
        const QString text = pageText(page);
        for (const char *word : {"がんばり表", "ばん", "なまえ", "No.8"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        QCOMPARE(inkNearEdges(pageRaster(file, 1, 100), 100, 5), 0);
    }

    // The certificate's texts, with the target and without.
    void certificate_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("passed");
        for (const QString &paper : papers)
            QTest::newRow(qPrintable(paper))
                << paper << QStringLiteral("90") << QStringLiteral("90びょういないで言えました。");
        QTest::newRow("no target") << QStringLiteral("b5") << QString()
                                   << QStringLiteral("上がり・下がり・ばらで言えました。");
    }
    void certificate()
    {
        QFETCH(QString, paper);
        QFETCH(QString, target);
        QFETCH(QString, passed);
        QStringList arguments{QStringLiteral("--worksheet"), QStringLiteral("certificate"),
                              QStringLiteral("--paper"), paper};
        if (!target.isEmpty())
            arguments << QStringLiteral("--target") << target;
        const QString file =
            print(arguments, QStringLiteral("certificate-%1-%2.pdf").arg(paper, target));
        QVERIFY(!file.isEmpty());
        const QList<PdfItem> page = pdfOnePage(file);
        const QString text = pageText(page);
        for (const QString &part :
             {QStringLiteral("合格証"), QStringLiteral("さん"),
              QStringLiteral("あなたは九九のれんしゅうを"),
              QStringLiteral("1のだんから9のだんまでぜんぶ"), passed, QStringLiteral("せんせい")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in ") + text));
        // The date line: 年, 月 and 日 on one line, in that order.
        std::map<QString, const PdfItem *> date;
        for (const PdfItem &item : page)
            if (item.text == QStringLiteral("年") || item.text == QStringLiteral("月") ||
                item.text == QStringLiteral("日"))
                date[item.text] = &item;
        QCOMPARE(date.size(), std::size_t{3});
        const PdfItem &year = *date[QStringLiteral("年")];
        const PdfItem &month = *date[QStringLiteral("月")];
        const PdfItem &day = *date[QStringLiteral("日")];
        QVERIFY(year.x < month.x && month.x < day.x);
        QVERIFY(std::abs(year.y - month.y) < 1 && std::abs(month.y - day.y) < 1);
        // The title is the largest text, above the rest.
        const auto title =
            std::max_element(page.begin(), page.end(),
                             [](const PdfItem &a, const PdfItem &b) { return a.em < b.em; });
        QVERIFY2(title->text.startsWith(QStringLiteral("合")), qPrintable(title->text));
        QCOMPARE(inkNearEdges(pageRaster(file, 1, 100), 100, 5), 0);
    }

    // The record: its five headings, ten lines or more numbered from 1,
    // each at least 7 mm, and the chart below with the target named.
    void record_data() { papers_data(); }
    void record()
    {
        QFETCH(QString, paper);
        const QString file = print({QStringLiteral("--worksheet"), QStringLiteral("record"),
                                    QStringLiteral("--target"), QStringLiteral("120"),
                                    QStringLiteral("--paper"), paper},
                                   QStringLiteral("record-%1.pdf").arg(paper));
        QVERIFY(!file.isEmpty());
        const QList<PdfItem> page = pdfOnePage(file);
        const QString text = pageText(page);
        for (const char *header : {"かい", "月日", "プリントのNo.", "タイム", "まちがい"})
            QVERIFY2(text.contains(QString::fromUtf8(header)), header);
        // The line numbers: the items left of the column 月日, top down.
        double dateX = -1;
        double headerY = -1;
        double chartTitleY = -1;
        for (const PdfItem &item : page) {
            if (item.text == QStringLiteral("月日")) {
                dateX = item.x;
                headerY = item.y;
            }
            if (item.text.startsWith(QStringLiteral("タイムのグラフ")))
                chartTitleY = item.y;
        }
        QVERIFY(dateX > 0 && chartTitleY > headerY);
        QList<const PdfItem *> numbers;
        for (const PdfItem &item : page)
            if (isNumber(item.text) && item.x < dateX && item.y > headerY && item.y < chartTitleY)
                numbers << &item;
        QVERIFY2(numbers.size() >= 10, qPrintable(QString::number(numbers.size())));
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            QCOMPARE(numbers[i]->text, QString::number(i + 1));
            if (i > 0)
                QVERIFY(numbers[i]->y - numbers[i - 1]->y >= 7 * pointsPerMm - 0.5);
        }
        // The chart: its scale up to twice the target, the target named.
        bool named = false;
        bool top = false;
        for (const PdfItem &item : page) {
            named = named || (item.text == QStringLiteral("めあて") && item.y > chartTitleY);
            top = top || (item.text == QStringLiteral("240") && item.y > chartTitleY);
        }
        QVERIFY(named && top);
        QCOMPARE(inkNearEdges(pageRaster(file, 1, 100), 100, 5), 0);
    }

    // A class set: one page a pupil, each numbered, from the number given;
    // the cards a front and a back a sheet for every set.
    void classSets()
    {
        const QString ganbari = print({QStringLiteral("--worksheet"), QStringLiteral("ganbari"),
                                       QStringLiteral("--seed"), QStringLiteral("40"),
                                       QStringLiteral("--count"), QStringLiteral("3")},
                                      QStringLiteral("ganbari-set.pdf"));
        const QList<QList<PdfItem>> pages = pdfItems(ganbari);
        QCOMPARE(pages.size(), qsizetype{3});
        for (int i = 0; i < 3; ++i)
            QVERIFY(pageText(pages[i]).contains(QStringLiteral("No.%1").arg(40 + i)));

        const QString one = print({QStringLiteral("--worksheet"), QStringLiteral("cards"),
                                   QStringLiteral("--seed"), QStringLiteral("5")},
                                  QStringLiteral("cards-one.pdf"));
        const QString two =
            print({QStringLiteral("--worksheet"), QStringLiteral("cards"), QStringLiteral("--seed"),
                   QStringLiteral("5"), QStringLiteral("--count"), QStringLiteral("2")},
                  QStringLiteral("cards-set.pdf"));
        QVERIFY(pdfPageCount(one) > 0);
        QCOMPARE(pdfPageCount(two), 2 * pdfPageCount(one));
    }

    // A class list: a page a pupil in the list's order, each with the pupil's
    // number and name, for the kinds that have a name; the spare sheet after
    // them names no one.
    void pupils_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"ganbari", "certificate", "record"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void pupils()
    {
        QFETCH(QString, kind);
        const QString list = QStringLiteral(PELORIN_TEST_DATA "/class-list-utf8.csv");
        const worksheet::ClassListReading roster = worksheet::readClassList(list);
        QVERIFY2(roster.ok(), qPrintable(roster.error));
        const qsizetype pupils = static_cast<qsizetype>(roster.pupils.size());
        QVERIFY(pupils >= 2);
        const QString file = print({QStringLiteral("--worksheet"), kind, QStringLiteral("--roster"),
                                    list, QStringLiteral("--count"), QString::number(pupils + 1)},
                                   QStringLiteral("%1-roster.pdf").arg(kind));
        QVERIFY(!file.isEmpty());
        const QList<QList<PdfItem>> pages = pdfItems(file);
        QCOMPARE(pages.size(), pupils + 1);
        const auto plain = [](QString text) {
            return text.remove(QLatin1Char(' ')).remove(QChar(0x3000));
        };
        // The number and the name are items of their own; a character
        // beyond the BMP (𠮟) does not come back from pdftotext.
        const auto name = [&](qsizetype j) {
            // The family name and the given name, each an item of its own.
            QString text = roster.pupils[static_cast<std::size_t>(j)].name;
            text.removeIf([](QChar c) { return c.isSurrogate(); });
            return text.split(QRegularExpression(QStringLiteral("[ \\x{3000}]")),
                              Qt::SkipEmptyParts);
        };
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QString text = plain(pageText(pages[i]));
            for (qsizetype j = 0; j < pupils; ++j) {
                const QStringList parts = name(j);
                QVERIFY2(
                    std::all_of(parts.begin(), parts.end(),
                                [&](const QString &part) { return text.contains(part); }) ==
                        (i == j),
                    qPrintable(
                        QStringLiteral("page %1, %2: %3").arg(i + 1).arg(parts.join(u' '), text)));
            }
            if (i < pupils)
                QVERIFY2(text.contains(QStringLiteral("%1番").arg(
                             roster.pupils[static_cast<std::size_t>(i)].number)),
                         qPrintable(text));
        }
    }

    // Refused with one Japanese line and status 2, nothing written.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        QTest::newRow("answers of the cards")
            << QStringList{"--worksheet", "cards", "--answers"}
            << QStringLiteral("--answers: 九九カードは、うらが答えです");
        QTest::newRow("target too short") << QStringList{"--worksheet", "ganbari", "--target", "5"}
                                          << QStringLiteral("--target: 「5」は 10〜600");
        QTest::newRow("target of the cards")
            << QStringList{"--worksheet", "cards", "--target", "100"}
            << QStringLiteral("--target は ganbari");
        QTest::newRow("order of the record")
            << QStringList{"--worksheet", "record", "--order", "mixed"}
            << QStringLiteral("--order は products");
        QTest::newRow("answers of the がんばり表")
            << QStringList{"--worksheet", "ganbari", "--answers"}
            << QStringLiteral("--answers: がんばり表には答えのプリントがありません。");
        QTest::newRow("cards two up")
            << QStringList{"--worksheet", "cards", "--paper", "b4", "--two-up"}
            << QStringLiteral("--two-up は multiplication");
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        QTemporaryDir empty;
        const Run run = runPelorin(arguments + QStringList{QStringLiteral("--pdf"),
                                                           empty.filePath(QStringLiteral("x.pdf"))},
                                   empty.path());
        QCOMPARE(run.status, 2);
        QCOMPARE(run.errorLines.size(), qsizetype{1});
        QVERIFY2(run.errorLines[0].contains(line), qPrintable(run.errorLines[0]));
        QVERIFY(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
};

QTEST_MAIN(TestClassroomSheets)
#include "tst_classroom_sheets.moc"
