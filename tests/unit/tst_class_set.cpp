// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A class set made for a class list: sheet n names pupil n in its なまえ
// field, on the worksheet and on its answer sheet, and is otherwise the
// sheet its number prints alone; the sheets after the pupils are spares
// without a name. On every kind and paper the widest name a list may hold
// is printed whole, on the page and clear of everything else.
#include "common/item_printer.h"
#include "common/papers.h"
#include "common/sheet_recorder.h"
#include "problems/random_source.h"
#include "worksheet/class_list.h"
#include "worksheet/engine.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_text.h"

#include <QRegularExpression>
#include <QTest>

using worksheet::Pupil;
using worksheet::Refusal;
using worksheet::SheetKind;
using worksheet::SheetRequest;

Q_DECLARE_METATYPE(SheetKind)

namespace {

// The widest name a list may hold, with the widest number of a class of 50.
const Pupil widest{50, QStringLiteral("寿限無寿限無五劫の擦り切")};

SheetRequest requestOf(SheetKind kind)
{
    SheetRequest request;
    request.kind = kind;
    request.answerSheet = true;
    request.seed = 777;
    request.readings = true;
    return request;
}

// An item of ItemPrinter moved right by dx.
QString moved(const QString &item, int dx)
{
    QStringList fields = item.split(' ');
    fields[1] = QString::number(fields[1].toInt() + dx);
    if (!item.startsWith(QStringLiteral("text ")))
        fields[3] = QString::number(fields[3].toInt() + dx);
    return fields.join(' ');
}

// Whether the item is a dash of the cut line down the middle.
bool isCut(const QString &item)
{
    return item.startsWith(QStringLiteral("line 2150 ")) && item.section(' ', 3, 3) == "2150";
}

} // namespace

class TestClassSet : public QObject {
    Q_OBJECT

private slots:
    void widestNameFits_data()
    {
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<TestPaper>("paper");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("nameField");
        for (const worksheet::KindRow &row : worksheet::kindRows())
            for (const TestPaper &paper : {paperA4, paperB5, paperB4, paperLetter, paperA5})
                for (int dpi : {300, 1200})
                    QTest::addRow("%s %s %d dpi", row.word, paper.name, dpi)
                        << row.kind << paper << dpi << true;
        // A pupil's sheet names the pupil even when the name field was not
        // asked for (the spares of the set go without one).
        QTest::newRow("multiplication without name field")
            << SheetKind::Multiplication << paperB5 << 300 << false;
        QTest::newRow("hyakumasu without name field")
            << SheetKind::Hyakumasu << paperB5 << 300 << false;
    }
    void widestNameFits()
    {
        QFETCH(SheetKind, kind);
        QFETCH(TestPaper, paper);
        QFETCH(int, dpi);
        QFETCH(bool, nameField);
        SheetRequest request = requestOf(kind);
        request.nameField = nameField;
        request.pupils = {widest};
        SheetRecorder page(paper.pixelWidth(dpi, 3.53), paper.pixelHeight(dpi, 3.53), dpi);
        problems::RepeatableRandom random(777);
        QVERIFY(!worksheet::printSheet(request, page, random).refused());
        QCOMPARE(page.documents.size(), qsizetype(2));
        const worksheet::PageBox whole{0, 0, page.pageWidth(), page.pageHeight()};
        const QString label = worksheet::pupilLabel(widest);
        for (const SheetRecorder::Page &document : page.documents) {
            QCOMPARE(document.strings().count(label), 1);
            const auto named = std::find_if(document.texts.begin(), document.texts.end(),
                                            [&](const auto &t) { return t.text == label; });
            const worksheet::PageBox box = named->box();
            QVERIFY(whole.contains(box));
            // Large enough to read: at least 3 mm.
            QVERIFY2(named->height >= worksheet::millimetres(3, dpi),
                     qPrintable(QString::number(worksheet::toMillimetres(named->height, dpi))));
            QVERIFY(document.strings().contains(QStringLiteral("名前（")) ||
                    document.strings().contains(QStringLiteral("なまえ")));
            for (const worksheet::PageBox &other : document.boxes())
                if (!(other.left == box.left && other.top == box.top && other.right == box.right &&
                      other.bottom == box.bottom))
                    QVERIFY2(!other.intersects(box), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                    .arg(other.left)
                                                                    .arg(other.top)
                                                                    .arg(other.right)
                                                                    .arg(other.bottom)));
        }
    }

    void setNamesItsPupils_data()
    {
        QTest::addColumn<SheetKind>("kind");
        for (const worksheet::KindRow &row : worksheet::kindRows())
            QTest::newRow(row.word) << row.kind;
    }
    void setNamesItsPupils()
    {
        QFETCH(SheetKind, kind);
        SheetRequest request = requestOf(kind);
        request.count = 5;
        request.pupils = {{3, QStringLiteral("髙橋 一郎")},
                          {1, QStringLiteral("山﨑 花子")},
                          {7, QStringLiteral("佐藤")}};
        request.nameField = false;
        ItemPrinter set(2480, 3508, 300);
        QVERIFY(!worksheet::printSheetSet(request, set).refused());
        QCOMPARE(set.documents.size(), qsizetype(10));
        for (int i = 0; i < 5; ++i) {
            SheetRequest alone = request;
            alone.count = 1;
            alone.seed = 777 + i;
            alone.pupils.clear();
            if (i < 3)
                alone.pupils = {request.pupils[std::size_t(i)]};
            ItemPrinter sheet(2480, 3508, 300);
            problems::RepeatableRandom random(777 + i);
            QVERIFY(!worksheet::printSheet(alone, sheet, random).refused());
            for (int d = 0; d < 2; ++d) {
                const QStringList &items = set.documents[d * 5 + i].items;
                QCOMPARE(items, sheet.documents[d].items);
                const QString named = i < 3 ? worksheet::pupilLabel(request.pupils[std::size_t(i)])
                                            : QStringLiteral("番\u3000");
                QCOMPARE(items.filter(named).size(), i < 3 ? 1 : 0);
            }
        }
    }

    // Two sheets a page: a landscape B4 (at 300 dpi, without margins) holds
    // the B5 sheets of a set of three, each half exactly the sheet alone on
    // B5, moved by half the page; the cut line between; the last half
    // empty; the answer sheets the same way. A page that is not landscape,
    // or a paper that is not B4 or A4, is refused.
    void twoUp()
    {
        SheetRequest request = requestOf(SheetKind::Multiplication);
        request.paper = worksheet::Paper::B4;
        request.twoUp = true;
        request.count = 3;
        request.pupils = {{1, QStringLiteral("髙橋 一郎")}};
        ItemPrinter page(4300, 3038, 300);
        QVERIFY(!worksheet::printSheetSet(request, page).refused());
        // Two pages of worksheets, two of answers.
        QCOMPARE(page.documents.size(), qsizetype(4));
        for (int n = 0; n < 3; ++n) {
            SheetRequest alone = request;
            alone.twoUp = false;
            alone.count = 1;
            alone.seed = 777 + n;
            alone.pupils.clear();
            if (n == 0)
                alone.pupils = request.pupils;
            ItemPrinter sheet(2150, 3038, 300);
            problems::RepeatableRandom random(777 + n);
            QVERIFY(!worksheet::printSheet(alone, sheet, random).refused());
            for (int d = 0; d < 2; ++d) {
                const QStringList &items = page.documents[d * 2 + n / 2].items;
                QStringList expected;
                for (const QString &item : sheet.documents[d].items)
                    expected << moved(item, n % 2 ? 2150 : 0);
                QStringList half;
                for (const QString &item : items)
                    if (const int x = item.section(' ', 1, 1).toInt();
                        !isCut(item) && (n % 2 ? x >= 2150 : x < 2150))
                        half << item;
                QCOMPARE(half, expected);
            }
        }
        // The cut line on every page, nothing on the last right half.
        for (const ItemPrinter::Document &document : page.documents)
            QVERIFY(!document.items.filter(QRegularExpression("^line 2150 ")).isEmpty());
        for (int d : {1, 3})
            for (const QString &item : page.documents[d].items)
                QVERIFY2(isCut(item) || item.section(' ', 1, 1).toInt() < 2150, qPrintable(item));

        ItemPrinter portrait(3038, 4300, 300);
        QCOMPARE(worksheet::printSheetSet(request, portrait).cause, Refusal::Cause::NoRoom);
        request.paper = worksheet::Paper::B5;
        QCOMPARE(worksheet::printSheetSet(request, page).cause, Refusal::Cause::NoRoom);
    }

    void listLongerThanSetRefused()
    {
        SheetRequest request = requestOf(SheetKind::Products);
        request.count = 2;
        request.pupils = {{1, "a"}, {2, "b"}, {3, "c"}};
        ItemPrinter set(2480, 3508, 300);
        QCOMPARE(worksheet::printSheetSet(request, set).cause, Refusal::Cause::SetCount);
        QVERIFY(set.documents.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestClassSet)
#include "tst_class_set.moc"
