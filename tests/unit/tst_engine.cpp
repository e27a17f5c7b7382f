// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet engine without any window: every kind of the kinds' table
// printed from a request into a recording printer, the same problem number
// giving the same sheet, and the refusals it returns as values.
#include "common/item_printer.h"
#include "problems/random_source.h"
#include "worksheet/engine.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"

#include <QTest>

#include <algorithm>
#include <numeric>

using worksheet::Refusal;
using worksheet::SheetKind;
using worksheet::SheetRequest;

namespace {

// An A4 page at 300 dpi, as a PDF is laid out.
ItemPrinter a4() { return ItemPrinter(2480, 3508, 300); }

ItemPrinter printed(const SheetRequest &request, std::uint32_t seed)
{
    ItemPrinter printer = a4();
    problems::RepeatableRandom random(seed);
    worksheet::printSheet(request, printer, random);
    return printer;
}

SheetRequest requestOf(SheetKind kind, bool answers)
{
    SheetRequest request;
    request.kind = kind;
    request.answerSheet = answers;
    request.seed = 4242;
    // A kind with fact choices is dealt at random in the mixed order only.
    if (worksheet::kindRow(kind).takesFactChoices)
        request.order = worksheet::FactOrder::Mixed;
    return request;
}

} // namespace

Q_DECLARE_METATYPE(SheetKind)

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    // How many problems each kind prints, told by the signs each problem
    // prints once: "×" on a multiplication, "÷" on a division.
    void everyKind_data()
    {
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<int>("problems");
        QTest::newRow("multiplication") << SheetKind::Multiplication << ""
                                        << "×" << 81;
        QTest::newRow("multiplication of 2, 3, 7") << SheetKind::Multiplication << "237"
                                                   << "×" << 27;
        QTest::newRow("division") << SheetKind::Division << ""
                                  << "÷" << 100;
        QTest::newRow("exact division") << SheetKind::ExactDivision << ""
                                        << "÷" << 90;
        QTest::newRow("hard") << SheetKind::Hard << ""
                              << "÷" << 100;
        QTest::newRow("products") << SheetKind::Products << ""
                                  << "×" << 81;
        QTest::newRow("products of 4 and 8") << SheetKind::Products << "48"
                                             << "×" << 18;
    }
    void everyKind()
    {
        QFETCH(SheetKind, kind);
        QFETCH(QString, rows);
        QFETCH(QString, sign);
        QFETCH(int, problems);
        SheetRequest request = requestOf(kind, true);
        if (!rows.isEmpty()) {
            problems::TickedRows ticked{};
            for (QChar row : rows)
                ticked[static_cast<std::size_t>(row.digitValue())] = true;
            request.rows = ticked;
        }
        const ItemPrinter printer = printed(request, 4242);
        QCOMPARE(printer.documents.size(), qsizetype{2});
        QCOMPARE(printer.documents[0].kind, worksheet::Document::Worksheet);
        QCOMPARE(printer.documents[1].kind, worksheet::Document::Answers);
        QCOMPARE(printer.texts(0).count(sign), problems);
        QCOMPARE(printer.texts(1).count(sign), problems);
        // Named after the request, numbered by its problem number.
        QCOMPARE(printer.documents[0].title, worksheet::sheetTitle(request));
        QCOMPARE(printer.documentSubject(), worksheet::problemNumberText(4242));
        QVERIFY(printer.errors.isEmpty());
    }

    // The problem number alone decides the sheet; the answer sheet adds a
    // document and changes nothing on the sheet.
    void sameNumberSameSheet()
    {
        for (const worksheet::KindRow &row : worksheet::kindRows()) {
            const ItemPrinter first = printed(requestOf(row.kind, false), 17);
            const ItemPrinter again = printed(requestOf(row.kind, true), 17);
            const ItemPrinter other = printed(requestOf(row.kind, false), 18);
            // Every page of the worksheet (the cards have several), and
            // nothing else.
            QVERIFY(!first.documents.isEmpty());
            QVERIFY(again.documents.size() >= first.documents.size());
            for (qsizetype d = 0; d < first.documents.size(); ++d) {
                QCOMPARE(first.documents[d].kind, worksheet::Document::Worksheet);
                QCOMPARE(again.documents[d].items, first.documents[d].items);
            }
            // The classroom's がんばり表, certificate and record deal
            // nothing: their page is the same for every dealing (their number
            // is the request's).
            const bool dealsNothing = row.kind == SheetKind::Ganbari ||
                                      row.kind == SheetKind::Certificate ||
                                      row.kind == SheetKind::Record;
            QVERIFY2((other.documents[0].items == first.documents[0].items) == dealsNothing,
                     row.word);
        }
    }

    // The name field follows the heading when asked for; without it the
    // heading is followed by the first problem.
    void nameField()
    {
        SheetRequest request = requestOf(SheetKind::Hard, false);
        // The heading: the title, then the number, the date and the score
        // out of the sheet's 100 problems; the name field after it.
        const QString heading =
            worksheet::sheetTitle(request) + QStringLiteral("No. 4242＿＿月＿＿日＿＿／100");
        const QStringList named = printed(request, 1).texts(0);
        const qsizetype name = named.indexOf(QStringLiteral("名前（"));
        QVERIFY(name > 0);
        QCOMPARE(named.mid(0, name).join(QString()).remove(QChar(0x3000)), heading);
        QCOMPARE(named.mid(name, 2), (QStringList{QStringLiteral("名前（"), QStringLiteral("）")}));
        request.nameField = false;
        const QStringList texts = printed(request, 1).texts(0);
        QCOMPARE(texts.mid(0, name).join(QString()).remove(QChar(0x3000)), heading);
        QVERIFY(!texts.contains(QStringLiteral("名前（")));
        QVERIFY(!texts.contains(QStringLiteral("）")));
    }

    // A kind that takes rows, with none ticked, prints nothing; kinds that
    // take none ignore them.
    void refusals()
    {
        SheetRequest request = requestOf(SheetKind::Multiplication, true);
        request.rows = problems::TickedRows{};
        ItemPrinter printer = a4();
        problems::RepeatableRandom random(1);
        QCOMPARE(worksheet::printSheet(request, printer, random),
                 (Refusal{Refusal::Cause::NoRowTicked}));
        QVERIFY(printer.documents.isEmpty());

        request.kind = SheetKind::Division;
        QVERIFY(!worksheet::printSheet(request, printer, random).refused());
        QCOMPARE(printer.documents.size(), qsizetype{2});
    }

    // A page too small to hold a grid is refused with the setting at fault
    // (here the page itself, which is narrower than nothing).
    void noRoom()
    {
        ItemPrinter printer(-10, 3508, 300);
        problems::RepeatableRandom random(1);
        QCOMPARE(worksheet::printSheet(requestOf(SheetKind::Hard, false), printer, random),
                 Refusal::noRoom(worksheet::LayoutSetting::Page));
        QVERIFY(printer.documents.isEmpty());
    }

    // 百ます計算: the ticked rows (0 among them) by ten columns, or by nine in
    // the 81-cell form, which leaves row 0 out; the header names the sheet,
    // its number and its score out of the cells.
    void hyakumasu_data()
    {
        QTest::addColumn<QString>("rows"); // empty: not given
        QTest::addColumn<bool>("eightyOne");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("cells");
        QTest::newRow("every row") << "" << false << "百ます計算" << 100;
        QTest::newRow("rows 0 and 7") << "07" << false << "百ます計算（０・７のだん）" << 20;
        QTest::newRow("81 cells") << "" << true << "百ます計算" << 81;
        QTest::newRow("81 cells, rows 2 and 3")
            << "23" << true << "百ます計算（２・３のだん）" << 18;
    }
    void hyakumasu()
    {
        QFETCH(QString, rows);
        QFETCH(bool, eightyOne);
        QFETCH(QString, title);
        QFETCH(int, cells);
        SheetRequest request = requestOf(SheetKind::Hyakumasu, true);
        request.cells = eightyOne ? 81 : 100;
        if (!rows.isEmpty()) {
            problems::TickedRows ticked{};
            for (QChar row : rows)
                ticked[static_cast<std::size_t>(row.digitValue())] = true;
            request.rows = ticked;
        }
        const ItemPrinter printer = printed(request, 4242);
        QCOMPARE(printer.documents.size(), qsizetype{2});
        QCOMPARE(printer.documents[0].title, title);
        const QStringList sheet = printer.texts(0);
        const QStringList answers = printer.texts(1);
        QCOMPARE(sheet.mid(0, 2), (QStringList{title, QStringLiteral("No. 4242")}));
        QVERIFY(sheet.contains(QStringLiteral("／%1").arg(cells)));
        QVERIFY(answers.contains(QStringLiteral("こたえ")));
        // The answer sheet prints the sheet's numbers and one answer a cell.
        const int columns = eightyOne ? 9 : 10;
        const int gridRows = cells / columns;
        auto numbers = [](const QStringList &texts) {
            return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const QString &t) {
                bool number = false;
                t.toInt(&number);
                return number;
            }));
        };
        QCOMPARE(numbers(sheet), columns + gridRows);
        QCOMPARE(numbers(answers), columns + gridRows + cells);
        QVERIFY(!answers.contains(QStringLiteral("0")) || !eightyOne);
    }

    // 百ます計算 on a page too small for cells to write in is refused as the
    // page's fault.
    void hyakumasuNoRoom()
    {
        ItemPrinter printer(1075, 650, 300); // a business card
        problems::RepeatableRandom random(1);
        QCOMPARE(worksheet::printSheet(requestOf(SheetKind::Hyakumasu, true), printer, random),
                 Refusal::noRoom(worksheet::LayoutSetting::Page));
        QVERIFY(printer.documents.isEmpty());
    }

    // Every kind's job is ended once, by the engine, after its last document
    // (so that a printer writing files puts the pair in place together); a
    // page too small for the sheet prints nothing and leaves no job to end.
    void jobEnds_data()
    {
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<bool>("roomy");
        for (const worksheet::KindRow &row : worksheet::kindRows()) {
            QTest::newRow(row.word) << row.kind << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, no room").arg(QLatin1String(row.word))))
                << row.kind << false;
        }
    }
    void jobEnds()
    {
        QFETCH(SheetKind, kind);
        QFETCH(bool, roomy);
        struct EndWatch : ItemPrinter {
            using ItemPrinter::ItemPrinter;
            qsizetype documentsAtEnd = -1;
            void endJob() override
            {
                documentsAtEnd = documents.size();
                ItemPrinter::endJob();
            }
        };
        // A page narrower than nothing leaves every kind no room.
        EndWatch printer = roomy ? EndWatch(2480, 3508, 300) : EndWatch(-10, 80, 300);
        problems::RepeatableRandom random(7);
        const Refusal refusal = worksheet::printSheet(requestOf(kind, true), printer, random);
        QCOMPARE(refusal.refused(), !roomy);
        QCOMPARE(printer.jobsEnded, roomy ? 1 : 0);
        if (!roomy) {
            QCOMPARE(printer.documentsAtEnd, qsizetype(-1));
            QVERIFY(printer.documents.isEmpty());
            return;
        }
        // Ended after its last page: the sheet's pages, then the answers'
        // for a kind that has an answer sheet (the cards' backs are pages of
        // the sheet).
        QCOMPARE(printer.documentsAtEnd, printer.documents.size());
        QVERIFY(!printer.documents.isEmpty());
        QCOMPARE(printer.documents.first().kind, worksheet::Document::Worksheet);
        const bool answers = worksheet::kindRow(kind).hasAnswerSheet;
        QCOMPARE(printer.documents.last().kind,
                 answers ? worksheet::Document::Answers : worksheet::Document::Worksheet);
        if (answers)
            QCOMPARE(printer.documents.size(), qsizetype(2));
    }

    // A class set is one job of count pages in each document, page i being,
    // item for item, the sheet of number first + i printed alone (its
    // heading, problems, fonts and answers), the answer sheets in the same
    // order after every worksheet.
    void classSet_data()
    {
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("answers");
        for (const worksheet::KindRow &row : worksheet::kindRows())
            QTest::newRow(row.word) << row.kind << 3 << true;
        QTest::newRow("products, 30") << SheetKind::Products << 30 << true;
        QTest::newRow("hyakumasu without answers") << SheetKind::Hyakumasu << 4 << false;
        QTest::newRow("one sheet") << SheetKind::Multiplication << 1 << true;
    }
    void classSet()
    {
        QFETCH(SheetKind, kind);
        QFETCH(int, count);
        QFETCH(bool, answers);
        SheetRequest request = requestOf(kind, answers);
        request.readings = true;
        request.seed = 900;
        request.count = count;
        ItemPrinter set = a4();
        QList<int> told;
        const Refusal refusal = worksheet::printSheetSet(request, set, [&](int done, int all) {
            told << done;
            return all == count;
        });
        QVERIFY(!refusal.refused());
        QVERIFY(set.errors.isEmpty());
        QCOMPARE(set.jobsEnded, 1);
        QCOMPARE(set.jobsAbandoned, 0);
        QList<int> everySheet(count);
        std::iota(everySheet.begin(), everySheet.end(), 1);
        QCOMPARE(told, everySheet);

        // A sheet's pages of each document (the cards' worksheet has
        // several; the classroom's sheets no answers), as the sheet alone
        // prints them.
        const auto pagesOf = [](const ItemPrinter &printer, worksheet::Document kind) {
            QList<ItemPrinter::Document> pages;
            for (const ItemPrinter::Document &page : printer.documents)
                if (page.kind == kind)
                    pages << page;
            return pages;
        };
        const QString numbers = worksheet::problemRangeText(900, count);
        QCOMPARE(set.documentSubject(), numbers);
        qsizetype firstSheetPages = 0;
        for (const worksheet::Document kind :
             {worksheet::Document::Worksheet, worksheet::Document::Answers}) {
            const QList<ItemPrinter::Document> setPages = pagesOf(set, kind);
            for (int i = 0; i < count; ++i) {
                SheetRequest alone = request;
                alone.count = 1;
                alone.seed = 900 + i;
                const QList<ItemPrinter::Document> sheet = pagesOf(printed(alone, 900 + i), kind);
                const qsizetype each = sheet.size();
                if (kind == worksheet::Document::Worksheet)
                    firstSheetPages = each;
                QVERIFY(each >= 1 || kind == worksheet::Document::Answers);
                QCOMPARE(setPages.size(), each * count);
                for (qsizetype p = 0; p < each; ++p) {
                    const ItemPrinter::Document &page = setPages[i * each + p];
                    QCOMPARE(page.page, i * each + p);
                    QCOMPARE(page.items, sheet[p].items);
                    // The set's documents are called by the sheet's title
                    // and, for a set, its numbers.
                    const QString title = sheet[p].title;
                    QCOMPARE(page.title, count > 1 ? title + QLatin1Char(' ') + numbers : title);
                }
            }
            if (kind == worksheet::Document::Answers && answers &&
                worksheet::kindRow(request.kind).hasAnswerSheet)
                QVERIFY(!setPages.isEmpty());
        }
        // Different numbers, different sheets.
        if (count > 1)
            QVERIFY(set.documents[0].items != set.documents[firstSheetPages].items);
    }

    // Stopped after sheet `stop`, the set's job is abandoned: never ended,
    // so nothing of it is put in place, and it is told no further.
    void classSetStopped_data()
    {
        QTest::addColumn<int>("stop");
        QTest::newRow("after the first sheet") << 1;
        QTest::newRow("half-way") << 3;
        QTest::newRow("after the last sheet") << 5;
    }
    void classSetStopped()
    {
        QFETCH(int, stop);
        SheetRequest request = requestOf(SheetKind::Hyakumasu, true);
        request.count = 5;
        ItemPrinter set = a4();
        QList<int> told;
        const Refusal refusal = worksheet::printSheetSet(request, set, [&](int done, int) {
            told << done;
            return done < stop;
        });
        QCOMPARE(refusal, (Refusal{Refusal::Cause::Stopped}));
        QCOMPARE(told.size(), qsizetype(stop));
        QCOMPARE(told.last(), stop);
        QCOMPARE(set.jobsAbandoned, 1);
        QCOMPARE(set.jobsEnded, 0);
        QVERIFY(set.errors.isEmpty());
    }

    // A printer that cannot add a page fails the set: the job is abandoned,
    // its failure reported, with no refusal (the print system's own failure).
    void classSetPageRefused()
    {
        SheetRequest request = requestOf(SheetKind::Products, true);
        request.count = 3;
        ItemPrinter set = a4();
        set.refusePages = true;
        QVERIFY(!worksheet::printSheetSet(request, set).refused());
        QCOMPARE(set.errors, QStringList{QStringLiteral("no page")});
        QCOMPARE(set.jobsAbandoned, 1);
        QCOMPARE(set.jobsEnded, 0);
    }

    // Sets of no sheet, too many, or past the highest problem number are
    // refused before anything is printed; the highest number itself is a
    // number like any other.
    void classSetRefused_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<std::uint32_t>("first");
        QTest::addColumn<int>("cause");
        QTest::newRow("no sheet") << 0 << 1u << int(Refusal::Cause::SetCount);
        QTest::newRow("negative") << -1 << 1u << int(Refusal::Cause::SetCount);
        QTest::newRow("51 sheets") << 51 << 1u << int(Refusal::Cause::SetCount);
        QTest::newRow("50 sheets") << 50 << 1u << int(Refusal::Cause::None);
        QTest::newRow("past the highest number")
            << 30 << 4294967290u << int(Refusal::Cause::PastLastNumber);
        QTest::newRow("one past") << 2 << 4294967295u << int(Refusal::Cause::PastLastNumber);
        QTest::newRow("up to the highest number") << 30 << 4294967266u << int(Refusal::Cause::None);
    }
    void classSetRefused()
    {
        QFETCH(int, count);
        QFETCH(std::uint32_t, first);
        QFETCH(int, cause);
        SheetRequest request = requestOf(SheetKind::Division, false);
        request.count = count;
        request.seed = first;
        ItemPrinter set = a4();
        const Refusal refusal = worksheet::printSheetSet(request, set);
        QCOMPARE(int(refusal.cause), cause);
        QCOMPARE(set.documents.size(), qsizetype(refusal.refused() ? 0 : count));
        if (!refusal.refused())
            QCOMPARE(set.documentSubject(),
                     QStringLiteral("問題番号 %1〜%2").arg(first).arg(first + (count - 1)));
    }

    // The tables: every kind and every named paper found by its word.
    void tables()
    {
        for (const worksheet::KindRow &row : worksheet::kindRows())
            QCOMPARE(worksheet::kindFromWord(QLatin1String(row.word)), row.kind);
        QVERIFY(!worksheet::kindFromWord(QStringLiteral("Hard")));
        for (const worksheet::PaperRow &row : worksheet::paperRows())
            if (*row.word) {
                QCOMPARE(worksheet::paperFromWord(QString::fromLatin1(row.word).toUpper()),
                         row.paper);
                QVERIFY(row.widthMm > 0 && row.heightMm > row.widthMm);
            }
        QVERIFY(!worksheet::paperFromWord(QString()));
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
