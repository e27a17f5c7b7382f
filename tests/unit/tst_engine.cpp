// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet engine without any window: every kind of the kinds' table
// printed from a request into a recording printer, the same problem number
// giving the same sheet, and the refusals it returns as values.
#include "common/recording_printer.h"
#include "problems/random_source.h"
#include "worksheet/chosen_facts.h"
#include "worksheet/engine.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"

#include <QRect>
#include <QSize>
#include <QTest>

#include <algorithm>
#include <numeric>

using worksheet::Refusal;
using worksheet::SheetKind;
using worksheet::SheetRequest;

namespace {

// An A4 page at 300 dpi, as a PDF is laid out.
RecordingPrinter a4() { return RecordingPrinter(2480, 3508, 300); }

RecordingPrinter printed(const SheetRequest &request, std::uint32_t seed)
{
    RecordingPrinter printer = a4();
    problems::RepeatableRandom random(seed);
    worksheet::printSheet(request, printer, random);
    return printer;
}

// The texts of one document, in the order printed.
QStringList texts(const RecordingPrinter &printer, std::size_t document)
{
    QStringList found;
    if (document < printer.documents.size())
        for (const RecordingPrinter::Page &page : printer.documents[document].pages)
            found << page.texts();
    return found;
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
    if (worksheet::kindRow(kind).takesFacts)
        request.facts = {{7, 6}, {8, 7}};
    return request;
}

// The first count facts of the times table from the top, each once with its
// twin: 9×9, 9×8, …, 9×2, 8×8, ….
std::vector<worksheet::Fact> factsFromTheTop(int count)
{
    std::vector<worksheet::Fact> facts;
    for (int first = 9; first >= 1; --first)
        for (int second = first; second >= 1; --second)
            if (static_cast<int>(facts.size()) < count)
                facts.push_back({first, second});
    return facts;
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
        const RecordingPrinter printer = printed(request, 4242);
        QCOMPARE(printer.documents.size(), std::size_t{2});
        QCOMPARE(printer.documents[0].document, worksheet::Document::Worksheet);
        QCOMPARE(printer.documents[1].document, worksheet::Document::Answers);
        QCOMPARE(texts(printer, 0).count(sign), problems);
        QCOMPARE(texts(printer, 1).count(sign), problems);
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
            const RecordingPrinter first = printed(requestOf(row.kind, false), 17);
            const RecordingPrinter again = printed(requestOf(row.kind, true), 17);
            const RecordingPrinter other = printed(requestOf(row.kind, false), 18);
            // The worksheet, every page of it (the cards have several), and
            // nothing else.
            QCOMPARE(first.documents.size(), std::size_t{1});
            QCOMPARE(first.documents[0].document, worksheet::Document::Worksheet);
            QVERIFY2(!again.documents.empty(), row.word);
            QCOMPARE(again.documents[0].document, worksheet::Document::Worksheet);
            QVERIFY2(again.documents[0].pages == first.documents[0].pages, row.word);
            // The classroom's がんばり表, certificate and record deal
            // nothing: their page is the same for every dealing (their number
            // is the request's).
            const bool dealsNothing = row.kind == SheetKind::Ganbari ||
                                      row.kind == SheetKind::Certificate ||
                                      row.kind == SheetKind::Record;
            QVERIFY2((other.documents[0].pages == first.documents[0].pages) == dealsNothing,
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
        const QStringList named = texts(printed(request, 1), 0);
        const qsizetype name = named.indexOf(QStringLiteral("名前（"));
        QVERIFY(name > 0);
        QCOMPARE(named.mid(0, name).join(QString()).remove(QChar(0x3000)), heading);
        QCOMPARE(named.mid(name, 2), (QStringList{QStringLiteral("名前（"), QStringLiteral("）")}));
        request.nameField = false;
        const QStringList unnamed = texts(printed(request, 1), 0);
        QCOMPARE(unnamed.mid(0, name).join(QString()).remove(QChar(0x3000)), heading);
        QVERIFY(!unnamed.contains(QStringLiteral("名前（")));
        QVERIFY(!unnamed.contains(QStringLiteral("）")));
    }

    // A kind that takes rows, with none ticked, prints nothing; kinds that
    // take none ignore them.
    void refusals()
    {
        SheetRequest request = requestOf(SheetKind::Multiplication, true);
        request.rows = problems::TickedRows{};
        RecordingPrinter printer = a4();
        problems::RepeatableRandom random(1);
        QCOMPARE(worksheet::printSheet(request, printer, random),
                 (Refusal{Refusal::Cause::NoRowTicked}));
        QVERIFY(printer.documents.empty());

        request.kind = SheetKind::Division;
        QVERIFY(!worksheet::printSheet(request, printer, random).refused());
        QCOMPARE(printer.documents.size(), std::size_t{2});

        // The 苦手プリント needs a fact, and takes no more than a sheet
        // practises, a fact and its twin counted once.
        request.kind = SheetKind::Nigate;
        for (const auto &[facts, cause] :
             std::initializer_list<std::pair<std::vector<worksheet::Fact>, Refusal::Cause>>{
                 {{}, Refusal::Cause::NoFactChosen},
                 {{{0, 7}, {10, 3}}, Refusal::Cause::NoFactChosen},
                 {factsFromTheTop(21), Refusal::Cause::TooManyFacts},
             }) {
            request.facts = facts;
            RecordingPrinter none = a4();
            QCOMPARE(worksheet::printSheet(request, none, random), (Refusal{cause}));
            QVERIFY(none.documents.empty());
        }
        std::vector<worksheet::Fact> twenty = factsFromTheTop(20);
        for (const worksheet::Fact &fact : factsFromTheTop(20))
            twenty.push_back({fact.second, fact.first});
        request.facts = twenty;
        QVERIFY(!worksheet::printSheet(request, printer, random).refused());
    }

    // The 苦手プリント on each paper (300 dpi): nine problems a fact and its
    // twin, on both documents, digits at least 4 mm tall and nothing nearer
    // an edge than 5 mm; as many facts as a sheet takes on B5, and fewer on
    // A5 (half of A4, as two a page print it), where the most is refused.
    void nigate_data()
    {
        QTest::addColumn<int>("facts"); // from the top of the table; 0 for common
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("problems"); // 0: no room
        const QSize a4(2480, 3508), b5(2150, 3035), a5(1748, 2480), letter(2550, 3300);
        QTest::newRow("two facts, A4") << 2 << a4 << 18;
        QTest::newRow("one fact, B5") << 1 << b5 << 9;
        QTest::newRow("common, A5") << 0 << a5 << 72;
        QTest::newRow("common, letter") << 0 << letter << 72;
        QTest::newRow("twenty facts, B5") << 20 << b5 << 180;
        QTest::newRow("twenty facts, A4") << 20 << a4 << 180;
        QTest::newRow("twenty facts, A5") << 20 << a5 << 0;
    }
    void nigate()
    {
        QFETCH(int, facts);
        QFETCH(QSize, page);
        QFETCH(int, problems);
        SheetRequest request = requestOf(SheetKind::Nigate, true);
        request.facts = facts ? factsFromTheTop(facts) : worksheet::commonlyMissedFacts();
        RecordingPrinter printer(page.width(), page.height(), 300);
        problems::RepeatableRandom random(4242);
        const Refusal refusal = worksheet::printSheet(request, printer, random);
        if (problems == 0) {
            QCOMPARE(refusal, Refusal::noRoom(worksheet::LayoutSetting::Page));
            QVERIFY(printer.documents.empty());
            return;
        }
        QVERIFY(!refusal.refused());
        QCOMPARE(printer.documents.size(), std::size_t{2});
        const int margin = 5 * 300 * 100 / 2540; // 5 mm, rounded down
        const int smallestDigits = 4 * 300 * 100 / 2540;
        const QRect inside(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);
        for (std::size_t d = 0; d < 2; ++d) {
            const QStringList texts = ::texts(printer, d);
            QCOMPARE(texts.count(QStringLiteral("×")) + texts.count(QStringLiteral("÷")), problems);
            QCOMPARE(texts.count(QStringLiteral("＝")), problems);
            QVERIFY(texts.contains(QStringLiteral("＿＿／%1").arg(problems)) == (d == 0));
            for (const RecordingPrinter::Page &sheetPage : printer.documents[d].pages)
                for (const RecordingPrinter::Item &item : sheetPage.items) {
                    // A text by its corner and height, other items whole.
                    const worksheet::PageBox box = item.box();
                    const QRect bounds = item.kind == RecordingPrinter::Item::Kind::Text
                                             ? QRect(item.x1, item.y1, 1, item.height)
                                             : QRect(QPoint(box.left, box.top),
                                                     QPoint(box.right - 1, box.bottom - 1));
                    QVERIFY2(inside.contains(bounds), qPrintable(item.text));
                    if (item.kind == RecordingPrinter::Item::Kind::Text &&
                        item.text == QStringLiteral("＝"))
                        QVERIFY2(item.height >= smallestDigits, qPrintable(item.text));
                }
        }
    }

    // The sheet is the facts' and its number's: the same facts in another
    // order, either way round or given twice make the same sheet, so that the
    // window's ticks and a command line that name them print alike.
    void nigateSameFactsSameSheet()
    {
        SheetRequest request = requestOf(SheetKind::Nigate, true);
        request.facts = {{7, 6}, {8, 7}};
        const RecordingPrinter first = printed(request, 11);
        request.facts = {{7, 8}, {6, 7}, {7, 6}};
        QVERIFY(printed(request, 11).documents[0].pages == first.documents[0].pages);
        request.facts = {{7, 6}, {8, 6}};
        QVERIFY(printed(request, 11).documents[0].pages != first.documents[0].pages);
    }

    // A page too small to hold a grid is refused with the setting at fault
    // (here the page itself, which is narrower than nothing).
    void noRoom()
    {
        RecordingPrinter printer(-10, 3508, 300);
        problems::RepeatableRandom random(1);
        QCOMPARE(worksheet::printSheet(requestOf(SheetKind::Hard, false), printer, random),
                 Refusal::noRoom(worksheet::LayoutSetting::Page));
        QVERIFY(printer.documents.empty());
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
        const RecordingPrinter printer = printed(request, 4242);
        QCOMPARE(printer.documents.size(), std::size_t{2});
        QCOMPARE(printer.documents[0].title, title);
        const QStringList sheet = texts(printer, 0);
        const QStringList answers = texts(printer, 1);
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
        RecordingPrinter printer(1075, 650, 300); // a business card
        problems::RepeatableRandom random(1);
        QCOMPARE(worksheet::printSheet(requestOf(SheetKind::Hyakumasu, true), printer, random),
                 Refusal::noRoom(worksheet::LayoutSetting::Page));
        QVERIFY(printer.documents.empty());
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
        struct EndWatch : RecordingPrinter {
            using RecordingPrinter::RecordingPrinter;
            qsizetype documentsAtEnd = -1;
            void endJob() override
            {
                documentsAtEnd = std::ssize(documents);
                RecordingPrinter::endJob();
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
            QVERIFY(printer.documents.empty());
            return;
        }
        // Ended after its last page: the sheet's pages, then the answers'
        // for a kind that has an answer sheet (the cards' backs are pages of
        // the sheet).
        const bool answers = worksheet::kindRow(kind).hasAnswerSheet;
        QCOMPARE(printer.documentsAtEnd, std::ssize(printer.documents));
        QCOMPARE(std::ssize(printer.documents), answers ? qsizetype(2) : qsizetype(1));
        QCOMPARE(printer.documents.front().document, worksheet::Document::Worksheet);
        QCOMPARE(printer.documents.back().document,
                 answers ? worksheet::Document::Answers : worksheet::Document::Worksheet);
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
        RecordingPrinter set = a4();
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

        // The classroom's sheets have no answers to print.
        const int documents = answers && worksheet::kindRow(kind).hasAnswerSheet ? 2 : 1;
        QCOMPARE(std::ssize(set.documents), qsizetype(documents));
        const QString numbers = worksheet::problemRangeText(900, count);
        QCOMPARE(set.documentSubject(), numbers);
        // A sheet's pages of each document (the cards' worksheet has
        // several), as the sheet alone prints them, one sheet after another.
        qsizetype firstSheetPages = 0;
        for (int i = 0; i < count; ++i) {
            SheetRequest alone = request;
            alone.count = 1;
            alone.seed = 900 + i;
            const RecordingPrinter sheet = printed(alone, 900 + i);
            QCOMPARE(std::ssize(sheet.documents), qsizetype(documents));
            for (int d = 0; d < documents; ++d) {
                const RecordingPrinter::Doc &document = set.documents[d];
                QCOMPARE(document.document, sheet.documents[d].document);
                const qsizetype each = std::ssize(sheet.documents[d].pages);
                QVERIFY(each >= 1);
                if (d == 0)
                    firstSheetPages = each;
                QCOMPARE(std::ssize(document.pages), each * count);
                for (qsizetype p = 0; p < each; ++p)
                    QVERIFY(document.pages[i * each + p] == sheet.documents[d].pages[p]);
                // The set's documents are called by the sheet's title and,
                // for a set, its numbers.
                const QString title = sheet.documents[d].title;
                QCOMPARE(document.title, count > 1 ? title + QLatin1Char(' ') + numbers : title);
            }
        }
        // Different numbers, different sheets.
        if (count > 1)
            QVERIFY(set.documents[0].pages[0] != set.documents[0].pages[firstSheetPages]);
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
        RecordingPrinter set = a4();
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
        RecordingPrinter set = a4();
        set.maxPagesPerDocument = 1;
        set.pageRefusal = QStringLiteral("no page");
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
        RecordingPrinter set = a4();
        const Refusal refusal = worksheet::printSheetSet(request, set);
        QCOMPARE(int(refusal.cause), cause);
        QCOMPARE(std::ssize(set.documents), qsizetype(refusal.refused() ? 0 : 1));
        if (!refusal.refused())
            QCOMPARE(std::ssize(set.documents[0].pages), qsizetype(count));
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
