// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A class set made for a class list: sheet n names pupil n in its なまえ
// field, on the worksheet and on its answer sheet, and is otherwise the
// sheet its number prints alone; the sheets after the pupils are spares
// without a name. On every kind and paper the widest name a list may hold
// is printed whole, on the page and clear of everything else.
#include "common/papers.h"
#include "common/recording_printer.h"
#include "problems/random_source.h"
#include "worksheet/class_list.h"
#include "worksheet/engine.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_text.h"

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
    if (worksheet::kindRow(kind).takesFacts)
        request.facts = {{7, 6}, {8, 7}};
    return request;
}

using Item = RecordingPrinter::Item;

// An item moved right by dx.
Item moved(Item item, int dx)
{
    item.x1 += dx;
    item.x2 += dx;
    return item;
}

// Whether the item is a dash of the cut line down the middle.
bool isCut(const Item &item)
{
    return item.kind == Item::Kind::Line && item.x1 == 2150 && item.x2 == 2150;
}

// How many texts of the page hold the words.
qsizetype textsWith(const RecordingPrinter::Page &page, const QString &words)
{
    return std::count_if(page.items.begin(), page.items.end(), [&](const Item &item) {
        return item.kind == Item::Kind::Text && item.text.contains(words);
    });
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
        // The classroom's sheets (no answer sheet) name their pupils in
        // their own places: tst_classroom_sheets reads them.
        for (const worksheet::KindRow &row : worksheet::kindRows())
            for (const TestPaper &paper : {paperA4, paperB5, paperB4, paperLetter, paperA5})
                if (row.hasAnswerSheet)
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
        RecordingPrinter page(paper.pixelWidth(dpi, 3.53), paper.pixelHeight(dpi, 3.53), dpi);
        problems::RepeatableRandom random(777);
        QVERIFY(!worksheet::printSheet(request, page, random).refused());
        QCOMPARE(page.documents.size(), std::size_t(2));
        const worksheet::PageBox whole{0, 0, page.pageWidth(), page.pageHeight()};
        const QString label = worksheet::pupilLabel(widest);
        for (const RecordingPrinter::Doc &printed : page.documents) {
            QCOMPARE(printed.pages.size(), std::size_t(1));
            const RecordingPrinter::Page &document = printed.pages[0];
            QCOMPARE(document.texts().count(label), 1);
            const auto named =
                std::find_if(document.items.begin(), document.items.end(), [&](const Item &t) {
                    return t.kind == Item::Kind::Text && t.text == label;
                });
            const worksheet::PageBox box = named->box();
            QVERIFY(whole.contains(box));
            // Large enough to read: at least 3 mm, set narrower where the
            // field is short (the 九九プリント on A5, half of A4, whose
            // heading line also holds the time and the score), but not
            // narrower than a name still reads.
            QVERIFY2(named->height >= worksheet::millimetres(3, dpi) &&
                         named->stretch >= worksheet::leastTextStretch && named->stretch <= 100,
                     qPrintable(QStringLiteral("%1 mm at %2 %")
                                    .arg(worksheet::toMillimetres(named->height, dpi))
                                    .arg(named->stretch)));
            QVERIFY(document.texts().contains(QStringLiteral("名前（")) ||
                    document.texts().contains(QStringLiteral("なまえ")));
            for (const Item &item : document.items)
                if (const worksheet::PageBox other = item.box();
                    !(other.left == box.left && other.top == box.top && other.right == box.right &&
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
            if (row.hasAnswerSheet)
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
        RecordingPrinter set(2480, 3508, 300);
        QVERIFY(!worksheet::printSheetSet(request, set).refused());
        QCOMPARE(set.documents.size(), std::size_t(2));
        for (const RecordingPrinter::Doc &document : set.documents)
            QCOMPARE(document.pages.size(), std::size_t(5));
        for (int i = 0; i < 5; ++i) {
            SheetRequest alone = request;
            alone.count = 1;
            alone.seed = 777 + i;
            alone.pupils.clear();
            if (i < 3)
                alone.pupils = {request.pupils[std::size_t(i)]};
            RecordingPrinter sheet(2480, 3508, 300);
            problems::RepeatableRandom random(777 + i);
            QVERIFY(!worksheet::printSheet(alone, sheet, random).refused());
            for (std::size_t d = 0; d < 2; ++d) {
                const RecordingPrinter::Page &page = set.documents[d].pages[std::size_t(i)];
                QVERIFY(page == sheet.documents[d].pages.at(0));
                const QString named = i < 3 ? worksheet::pupilLabel(request.pupils[std::size_t(i)])
                                            : QStringLiteral("番\u3000");
                QCOMPARE(textsWith(page, named), i < 3 ? 1 : 0);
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
        RecordingPrinter page(4300, 3038, 300);
        QVERIFY(!worksheet::printSheetSet(request, page).refused());
        // Two pages of worksheets, two of answers.
        QCOMPARE(page.documents.size(), std::size_t(2));
        for (const RecordingPrinter::Doc &document : page.documents)
            QCOMPARE(document.pages.size(), std::size_t(2));
        for (int n = 0; n < 3; ++n) {
            SheetRequest alone = request;
            alone.twoUp = false;
            alone.count = 1;
            alone.seed = 777 + n;
            alone.pupils.clear();
            if (n == 0)
                alone.pupils = request.pupils;
            RecordingPrinter sheet(2150, 3038, 300);
            problems::RepeatableRandom random(777 + n);
            QVERIFY(!worksheet::printSheet(alone, sheet, random).refused());
            for (std::size_t d = 0; d < 2; ++d) {
                const std::vector<Item> &items = page.documents[d].pages[std::size_t(n / 2)].items;
                std::vector<Item> expected;
                for (const Item &item : sheet.documents[d].pages.at(0).items)
                    expected.push_back(moved(item, n % 2 ? 2150 : 0));
                std::vector<Item> half;
                for (const Item &item : items)
                    if (!isCut(item) && (n % 2 ? item.x1 >= 2150 : item.x1 < 2150))
                        half.push_back(item);
                QCOMPARE(half.size(), expected.size());
                QVERIFY(half == expected);
            }
        }
        // The cut line on every page, nothing on the last right half.
        for (const RecordingPrinter::Doc &document : page.documents)
            for (const RecordingPrinter::Page &sheets : document.pages)
                QVERIFY(std::any_of(sheets.items.begin(), sheets.items.end(), [](const Item &item) {
                    return item.kind == Item::Kind::Line && item.x1 == 2150;
                }));
        for (const RecordingPrinter::Doc &document : page.documents)
            for (const Item &item : document.pages[1].items)
                QVERIFY2(isCut(item) || item.x1 < 2150, qPrintable(item.text));

        RecordingPrinter portrait(3038, 4300, 300);
        QCOMPARE(worksheet::printSheetSet(request, portrait).cause, Refusal::Cause::NoRoom);
        request.paper = worksheet::Paper::B5;
        QCOMPARE(worksheet::printSheetSet(request, page).cause, Refusal::Cause::NoRoom);
    }

    void listLongerThanSetRefused()
    {
        SheetRequest request = requestOf(SheetKind::Products);
        request.count = 2;
        request.pupils = {{1, "a"}, {2, "b"}, {3, "c"}};
        RecordingPrinter set(2480, 3508, 300);
        QCOMPARE(worksheet::printSheetSet(request, set).cause, Refusal::Cause::SetCount);
        QVERIFY(set.documents.empty());
    }
};

QTEST_APPLESS_MAIN(TestClassSet)
#include "tst_class_set.moc"
