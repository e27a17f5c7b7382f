// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet commands of the main window, their print jobs and the page
// layout, printed into PDF files on a 480 × 680 point page at 72 dpi (so a
// device pixel is a point) and read back with poppler's tools.
#include "common/item_printer.h"
#include "common/pdf_probe.h"
#include "common/scripted_random.h"
#include "printing/system_printer.h"
#include "shell/form1.h"
#include "worksheet/engine.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <span>

using problems::Problem;

namespace {

// A main window whose printer writes every document to its own PDF file.
struct PdfBench {
    QTemporaryDir dir;
    ScriptedRandom *random = nullptr;
    printing::SystemPrinter *printer = nullptr;
    QStringList errors;
    std::unique_ptr<TForm1> form1;

    PdfBench()
    {
        auto source = std::make_unique<ScriptedRandom>();
        random = source.get();
        form1 = std::make_unique<TForm1>(std::move(source));
        auto system = std::make_unique<printing::SystemPrinter>();
        printer = system.get();
        QPrinter &page = printer->qprinter();
        page.setOutputFormat(QPrinter::PdfFormat);
        page.setResolution(72);
        // A printable area of 480 × 680 points inside 15-point margins, the
        // least a sheet keeps from the paper's edge.
        page.setPageLayout(
            QPageLayout(QPageSize(QSizeF(480 + 2 * margin, 680 + 2 * margin), QPageSize::Point,
                                  QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin)));
        printer->printToDirectory(dir.path());
        printer->onError = [this](const QString &message) { errors << message; };
        form1->setPrinter(std::move(system));
    }

    QStringList documents() const
    {
        QStringList files;
        for (const QString &name :
             QDir(dir.path())
                 .entryList({QStringLiteral("document-*.pdf")}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
        return files;
    }

    static constexpr int margin = 15;

    // A document's page at 72 dpi (a pixel a point), its printable area only.
    QImage printable(int document) const
    {
        return pdfRaster(documents().value(document), 72).copy(margin, margin, 480, 680);
    }

    // The items of a one-page document, from the printable area's corner.
    QList<PdfItem> items(int document) const
    {
        return fromPrintable(pdfOnePage(documents().value(document)));
    }
    static QList<PdfItem> fromPrintable(QList<PdfItem> items)
    {
        for (PdfItem &item : items) {
            item.x -= margin;
            item.y -= margin;
        }
        return items;
    }
};

QString key(const QString &text, int x, int y)
{
    return PdfItem{text, double(x), double(y), 0}.key();
}

QString key(int number, int x, int y) { return key(QString::number(number), x, y); }

QStringList nameField(int fontHeight)
{
    return {key(QStringLiteral("名前（"), 160, fontHeight / 2),
            key(QStringLiteral("）"), 480 - 4 - fontHeight, fontHeight / 2)};
}

// Where problem n goes on a grid of four columns 120 points wide.
struct Cell {
    int x, y;
};
Cell cell(int n, int linePitch, int topMargin)
{
    return {(n - 1) % 4 * 120, (n - 1) / 4 * linePitch + topMargin};
}

// The items of the division sheets, from the table of item positions.
QStringList divisionItems(const Problem &p, Cell c, int a, bool answers)
{
    const int h = a / 2;
    const bool remainder = p.product % p.first != 0;
    QStringList items{key(p.product, p.product < 10 ? c.x + h : c.x, c.y),
                      key(QStringLiteral("÷"), c.x + a + h, c.y),
                      key(p.first, c.x + 2 * a + h, c.y),
                      key(QStringLiteral("＝"), c.x + 3 * a + h, c.y)};
    if (answers)
        items << key(p.second, c.x + 4 * a + h, c.y);
    if (remainder)
        items << key(QStringLiteral("…"), c.x + 5 * a + h, c.y);
    if (remainder && answers)
        items << key(p.extra, c.x + 6 * a + h, c.y);
    return items;
}

bool dark(const QImage &page, int x, int y) { return qGray(page.pixel(x, y)) < 100; }
bool white(const QImage &page, int x, int y) { return qGray(page.pixel(x, y)) > 200; }

QList<int> spinValues(const TForm1 &f)
{
    return {f.SpinEdit1->value(), f.SpinEdit2->value(), f.SpinEdit3->value(), f.SpinEdit4->value()};
}

QList<int> settings(const TForm1 &f)
{
    return {f.sheetRows, f.sheetColumns, f.verticalChars, f.horizontalChars};
}

// The message box on screen; none when there is none.
QMessageBox *shownMessageBox()
{
    QMessageBox *box = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
            box = b;
    return box;
}

enum class Command { ExactDivision, RemainderDivision, Hard };

} // namespace

Q_DECLARE_METATYPE(Command)

class TestWorksheet : public QObject {
    Q_OBJECT
private slots:
    // "かけ算九九逆８１題" after the user has unticked two rows, with the
    // answer sheet ticked.
    void multiplicationCommand()
    {
        PdfBench bench;
        TForm1 &f = *bench.form1;
        f.CheckBox3->setChecked(false);
        f.CheckBox10->setChecked(false);
        QVERIFY(!f.CheckBox11->checked());
        f.CheckBox13->setChecked(true);
        // The blank choices: 0.5 leaves the first factor out, anything above
        // it the second.
        const double justAbove = std::nextafter(0.5, 1.0);
        const double draws[] = {0.5, justAbove, 0.0, 0.99, 0.25, 0.75};
        for (int n = 0; n < 81; ++n)
            bench.random->reals.push_back(draws[n % 6]);

        f.Button4Click();

        QVERIFY2(bench.errors.isEmpty(), qPrintable(bench.errors.join('\n')));
        QCOMPARE(f.sheetCount, 81);
        QVERIFY(f.CheckBox11->checked() && f.CheckBox3->checked() && f.CheckBox10->checked());
        QCOMPARE(f.rowWeight, 100);
        QCOMPARE(spinValues(f), (QList<int>{21, 4, 1, 6}));
        QCOMPARE(settings(f), (QList<int>{21, 4, 1, 6}));
        QCOMPARE((QList<int>{f.topMargin, f.charAdvance, f.fontHeight, f.linePitch, f.columnWidth}),
                 (QList<int>{34, 18, 18, 29, 120}));
        QCOMPARE(bench.documents().size(), 2);

        // Every fact of rows 1 to 9 times 1 to 9 once, with the blank choice
        // written back.
        QSet<int> facts;
        for (int n = 1; n <= 81; ++n) {
            const Problem &p = f.WorkSet[n];
            QVERIFY(p.first >= 1 && p.first <= 9 && p.second >= 1 && p.second <= 9);
            QCOMPARE(p.product, p.first * p.second);
            QCOMPARE(p.extra, draws[(n - 1) % 6] > 0.5 ? 1 : 0);
            facts.insert(p.first * 10 + p.second);
        }
        QCOMPARE(facts.size(), 81);

        // Five item places from the cell origin indented by fontHeight div 3,
        // one advance apart; the missing factor is not printed.
        QStringList sheet = nameField(18);
        QStringList answers;
        for (int n = 1; n <= 81; ++n) {
            const Problem &p = f.WorkSet[n];
            const Cell c = cell(n, 29, 34);
            const int x0 = c.x + 6;
            const QStringList firstFactor{key(p.first, x0, c.y)};
            const QStringList rest{key(QStringLiteral("×"), x0 + 18, c.y),
                                   key(QStringLiteral("＝"), x0 + 54, c.y),
                                   key(p.product, x0 + 72, c.y)};
            const QString secondFactor = key(p.second, x0 + 36, c.y);
            sheet << rest << (p.extra == 1 ? firstFactor : QStringList{secondFactor});
            answers << rest << firstFactor << secondFactor;
        }
        sheet.sort();
        answers.sort();
        const QList<PdfItem> worksheetItems = bench.items(0);
        const QList<PdfItem> answerItems = bench.items(1);
        QCOMPARE(sortedKeys(worksheetItems), sheet);
        QCOMPARE(sortedKeys(answerItems), answers);

        // Problem 81 stands alone at the left of line 21.
        QStringList line21;
        for (const PdfItem &item : worksheetItems)
            if (std::lround(item.y) == 20 * 29 + 34)
                line21 << item.key();
        QCOMPARE(line21.size(), 4);
        for (const PdfItem &item : worksheetItems)
            if (std::lround(item.y) == 20 * 29 + 34)
                QVERIFY(item.x < 120);

        // The answer sheet's numbers have the worksheet's height.
        const auto product = std::find_if(worksheetItems.begin(), worksheetItems.end(),
                                          [](const PdfItem &item) { return item.text == "81"; });
        QVERIFY(product != worksheetItems.end());
        for (const PdfItem &item : answerItems)
            QCOMPARE(item.em, product->em);

        // The box of the worksheet and the frame of the answer sheet sit
        // around the factor that is missing.
        const QImage worksheetPage = bench.printable(0);
        const QImage answerPage = bench.printable(1);
        QCOMPARE(worksheetPage.size(), QSize(480, 680));
        for (int n = 1; n <= 81; ++n) {
            const Cell c = cell(n, 29, 34);
            const int first = c.x + 6;
            const int second = first + 36;
            const int missing = f.WorkSet[n].extra == 1 ? second : first;
            const int other = missing == first ? second : first;
            if (missing - 20 >= 0)
                QVERIFY2(dark(worksheetPage, missing - 20, c.y + 8),
                         qPrintable(QString::number(n)));
            QVERIFY2(dark(worksheetPage, missing + 27, c.y + 8), qPrintable(QString::number(n)));
            QVERIFY2(white(worksheetPage, missing + 9, c.y + 9), qPrintable(QString::number(n)));
            QVERIFY2(dark(answerPage, missing + 4, c.y - 10), qPrintable(QString::number(n)));
            QVERIFY2(white(answerPage, other + 4, c.y - 10), qPrintable(QString::number(n)));
        }
    }

    void divisionCommands_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("grid");
        QTest::addColumn<QList<int>>("metrics"); // charAdvance, fontHeight, linePitch
        QTest::newRow("余りのないわり算９０題")
            << Command::ExactDivision << 90 << QList<int>{22, 4, 1, 7} << QList<int>{16, 16, 28};
        QTest::newRow("余りのあるわり算１００題")
            << Command::RemainderDivision << 100 << QList<int>{25, 4, 1, 8}
            << QList<int>{14, 14, 25};
        QTest::newRow("難しいのだけ１００題")
            << Command::Hard << 100 << QList<int>{25, 4, 1, 8} << QList<int>{14, 14, 25};
    }
    void divisionCommands()
    {
        QFETCH(Command, command);
        QFETCH(int, count);
        QFETCH(QList<int>, grid);
        QFETCH(QList<int>, metrics);
        PdfBench bench;
        TForm1 &f = *bench.form1;
        f.CheckBox13->setChecked(true);
        switch (command) {
        case Command::ExactDivision:
            f.Button9Click();
            break;
        case Command::RemainderDivision:
            f.Button7Click();
            break;
        case Command::Hard:
            f.Button10Click();
            break;
        }

        QVERIFY2(bench.errors.isEmpty(), qPrintable(bench.errors.join('\n')));
        QCOMPARE(f.sheetCount, count);
        QCOMPARE(spinValues(f), grid);
        QCOMPARE(settings(f), grid);
        QCOMPARE((QList<int>{f.charAdvance, f.fontHeight, f.linePitch}), metrics);
        QCOMPARE(bench.documents().size(), 2);

        const std::span<const Problem> table = command == Command::Hard
                                                   ? std::span<const Problem>(f.HardSet)
                                                   : std::span<const Problem>(f.WorkSet);
        const int a = metrics[0];
        QStringList sheet = nameField(metrics[1]);
        QStringList answers;
        int remainders = 0;
        for (int n = 1; n <= count; ++n) {
            const Problem &p = table[n];
            QVERIFY(p.first != 0);
            remainders += p.product % p.first != 0;
            const Cell c = cell(n, metrics[2], 34);
            sheet << divisionItems(p, c, a, false);
            answers << divisionItems(p, c, a, true);
        }
        sheet.sort();
        answers.sort();
        const QList<PdfItem> worksheetItems = bench.items(0);
        QCOMPARE(sortedKeys(worksheetItems), sheet);
        QCOMPARE(sortedKeys(bench.items(1)), answers);

        switch (command) {
        case Command::ExactDivision: {
            QCOMPARE(remainders, 0);
            QVERIFY(!f.CheckBox10->checked());
            QVERIFY(!f.CheckBox11->checked());
            QVERIFY(f.CheckBox1->checked() && f.CheckBox9->checked());
            QCOMPARE(f.rowWeight, 90);
            // Problems 89 and 90 on a 23rd line, just above the bottom
            // margin, which begins at 663.
            QSet<int> columns;
            for (const PdfItem &item : worksheetItems)
                if (std::lround(item.y) == 650)
                    columns.insert(int(item.x) / 120);
            QCOMPARE(columns, (QSet<int>{0, 1}));
            break;
        }
        case Command::RemainderDivision:
            QCOMPARE(remainders, 100);
            QCOMPARE(f.rowWeight, 100);
            break;
        case Command::Hard:
            QCOMPARE(remainders, 100);
            QCOMPARE(f.workCount, 100);
            break;
        }
    }

    // A second run of a command prints a new worksheet in a new order and
    // with new blanks.
    // The window's one-click commands are their kinds' recipes run on the
    // window's own state: for the same problem number they print exactly
    // what the worksheet engine prints for the command line and the
    // worksheet window.
    void commandsPrintWhatTheEnginePrints_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("kind");
        QTest::addColumn<quint32>("seed");
        const std::pair<int, worksheet::SheetKind> commands[] = {
            {4, worksheet::SheetKind::Multiplication},
            {7, worksheet::SheetKind::Division},
            {9, worksheet::SheetKind::ExactDivision},
            {10, worksheet::SheetKind::Hard}};
        for (const auto &[button, kind] : commands)
            for (quint32 seed : {1u, 4242u, 4294967295u})
                QTest::addRow("Button%d, number %u", button, seed)
                    << button << static_cast<int>(kind) << seed;
    }
    void commandsPrintWhatTheEnginePrints()
    {
        QFETCH(int, button);
        QFETCH(int, kind);
        QFETCH(quint32, seed);
        TForm1 form1(std::make_unique<problems::RepeatableRandom>(seed));
        auto recording = std::make_unique<ItemPrinter>(2480, 3508, 300);
        const ItemPrinter &byWindow = *recording;
        form1.setPrinter(std::move(recording));
        form1.CheckBox13->setChecked(true);
        switch (button) {
        case 4:
            form1.Button4Click();
            break;
        case 7:
            form1.Button7Click();
            break;
        case 9:
            form1.Button9Click();
            break;
        case 10:
            form1.Button10Click();
            break;
        }

        worksheet::SheetRequest request;
        request.kind = static_cast<worksheet::SheetKind>(kind);
        request.answerSheet = true;
        ItemPrinter byEngine(2480, 3508, 300);
        problems::RepeatableRandom random(seed);
        QVERIFY(!worksheet::printSheet(request, byEngine, random).refused());

        QCOMPARE(byWindow.documents.size(), qsizetype{2});
        QCOMPARE(byEngine.documents.size(), qsizetype{2});
        for (qsizetype d = 0; d < 2; ++d)
            QCOMPARE(byWindow.documents[d].items, byEngine.documents[d].items);
    }

    void repeatedCommandPrintsAgain()
    {
        PdfBench bench;
        TForm1 &f = *bench.form1;
        f.CheckBox12->setChecked(false);
        bench.random->reals.assign(81, 0.9);
        f.Button4Click();
        const QStringList first = sortedKeys(bench.items(0));
        bench.random->integers = {5, 17, 40};
        bench.random->reals.assign(81, 0.1);
        f.Button4Click();
        QCOMPARE(bench.documents().size(), 2);
        const QStringList second = sortedKeys(bench.items(1));
        QCOMPARE(first.size(), 81 * 4);
        QCOMPARE(second.size(), 81 * 4);
        QVERIFY(first != second);
        for (int n = 1; n <= 81; ++n)
            QCOMPARE(f.WorkSet[n].extra, 0);
    }

    void layoutFromSettingsAndPage()
    {
        PdfBench bench;
        TForm1 &f = *bench.form1;
        QCOMPARE(f.pageWidth, 0); // nothing is computed before the first layout
        f.Button1Click();
        QCOMPARE(settings(f), (QList<int>{33, 3, 1, 8}));
        QCOMPARE((QList<int>{f.pageWidth, f.pageHeight, f.topMargin, f.bottomMargin, f.charHeight,
                             f.charAdvance, f.fontHeight, f.linePitch, f.columnWidth}),
                 (QList<int>{480, 680, 34, 17, 17, 18, 17, 19, 160}));

        // A spin edit stores its setting at once; the metrics wait for the
        // next layout computation.
        f.SpinEdit2->setValue(4);
        QCOMPARE(f.sheetColumns, 4);
        QCOMPARE(f.columnWidth, 160);
        f.SpinEdit1->setValue(19);
        QCOMPARE(settings(f), (QList<int>{19, 4, 1, 8}));
        QCOMPARE(f.topMargin, 34);

        // So does a change of the printer's page.
        bench.printer->qprinter().setPageOrientation(QPageLayout::Landscape);
        QCOMPARE(f.pageWidth, 480);
        f.Button1Click();
        QCOMPARE((QList<int>{f.pageWidth, f.pageHeight, f.topMargin, f.columnWidth}),
                 (QList<int>{680, 480, 480 / 19, 170}));
    }

    // Settings that leave no room print nothing; the user is told which
    // setting it is, in the printer's non-modal message.
    void refusedSettingsPrintNothing()
    {
        PdfBench bench;
        TForm1 &f = *bench.form1;
        f.Button1Click();
        const worksheet::PageMetrics before = f;
        f.SpinEdit1->setValue(0);
        f.Button1Click();
        QCOMPARE(f.sheetRows, 0);
        QCOMPARE(f.linePitch, before.linePitch);
        QCOMPARE(f.topMargin, before.topMargin);
        f.sheetCount = 3;
        f.Button2Click();
        f.Button11Click();
        f.Button15Click();
        QVERIFY(bench.documents().isEmpty());
        const QString rows =
            QStringLiteral("レイアウトの設定「行数」では問題を置く場所がありません。");
        QCOMPARE(bench.errors, (QStringList{rows, rows, rows}));

        // Without a receiver the message box says it, and holds up nothing.
        bench.printer->onError = nullptr;
        f.Button2Click();
        QMessageBox *box = shownMessageBox();
        QVERIFY(box);
        QVERIFY2(box->text().contains(rows), qPrintable(box->text()));
        QVERIFY(!box->isModal());
        box->close();
        QVERIFY(bench.documents().isEmpty());

        // Usable settings print again.
        bench.errors.clear();
        bench.printer->onError = [&bench](const QString &message) { bench.errors << message; };
        f.SpinEdit1->setValue(10);
        f.Button1Click();
        f.Button15Click();
        QCOMPARE(bench.documents().size(), 1);
        QVERIFY(bench.errors.isEmpty());
    }

    // On a page 3 × 10⁷ points wide, raising the column count after the
    // layout puts the later problems past the largest device coordinate: the
    // job is refused like other settings that leave no room.
    void columnsRaisedOnAHugePage()
    {
        PdfBench bench;
        TForm1 &f = *bench.form1;
        QVERIFY(bench.printer->qprinter().setPageLayout(QPageLayout(
            QPageSize(QSizeF(30'000'000 + 2 * PdfBench::margin, 680 + 2 * PdfBench::margin),
                      QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait,
            QMarginsF(PdfBench::margin, PdfBench::margin, PdfBench::margin, PdfBench::margin))));
        f.Button1Click();
        QCOMPARE(f.columnWidth, 10'000'000);
        f.SpinEdit2->setValue(1000);
        f.Button13Click();
        f.sheetCount = 300;
        f.Button11Click();
        QVERIFY(bench.documents().isEmpty());
        QCOMPARE(bench.errors, QStringList{QStringLiteral(
                                   "レイアウトの設定「列数」では問題を置く場所がありません。")});
    }

    // With the printer set to write a file, the worksheet goes to that file
    // and the answer sheet beside it; a file of the same name from before is
    // replaced as a whole, and no other file is left in the folder.
    void printToFileKeepsBothSheets()
    {
        PdfBench bench;
        TForm1 &f = *bench.form1;
        bench.printer->printToDirectory(QString());
        const QString sheet = bench.dir.filePath(QStringLiteral("sheet.pdf"));
        const QString answers = bench.dir.filePath(QStringLiteral("sheet-答え.pdf"));
        QFile stale(answers);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(1 << 20, 'x'));
        stale.close();
        bench.printer->qprinter().setOutputFileName(sheet);
        f.CheckBox13->setChecked(true);

        f.Button9Click();

        QVERIFY2(bench.errors.isEmpty(), qPrintable(bench.errors.join('\n')));
        QCOMPARE(QDir(bench.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")}));
        QCOMPARE(pdfPageCount(sheet), 1);
        QCOMPARE(pdfPageCount(answers), 1);
        QStringList sheetItems = nameField(16);
        QStringList answerItems;
        for (int n = 1; n <= 90; ++n) {
            sheetItems << divisionItems(f.WorkSet[n], cell(n, 28, 34), 16, false);
            answerItems << divisionItems(f.WorkSet[n], cell(n, 28, 34), 16, true);
        }
        sheetItems.sort();
        answerItems.sort();
        QCOMPARE(sortedKeys(PdfBench::fromPrintable(pdfItems(sheet).value(0))), sheetItems);
        QCOMPARE(sortedKeys(PdfBench::fromPrintable(pdfItems(answers).value(0))), answerItems);

        // Without an answer sheet only the worksheet is written again.
        const QDateTime answersWritten = QFileInfo(answers).lastModified();
        f.CheckBox13->setChecked(false);
        f.Button10Click();
        QVERIFY2(bench.errors.isEmpty(), qPrintable(bench.errors.join('\n')));
        QCOMPARE(sortedKeys(PdfBench::fromPrintable(pdfItems(answers).value(0))), answerItems);
        QCOMPARE(QFileInfo(answers).lastModified(), answersWritten);
        QCOMPARE(pdfItems(sheet).value(0).size(), 2 + 4 * 100 + 100);
    }

    // A document that is not finished leaves no file behind, and one that
    // cannot be written is reported.
    void unfinishedFileLeavesNothing()
    {
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        {
            printing::SystemPrinter printer;
            printer.qprinter().setOutputFileName(sheet);
            QVERIFY(printer.beginDoc(worksheet::Document::Worksheet));
            printer.textOut(10, 10, QStringLiteral("12"));
            QVERIFY(!QFile::exists(sheet));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

        printing::SystemPrinter printer;
        QStringList errors;
        printer.onError = [&errors](const QString &message) { errors << message; };
        const QString nowhere = dir.filePath(QStringLiteral("missing/sheet.pdf"));
        printer.qprinter().setOutputFileName(nowhere);
        QVERIFY(!printer.beginDoc(worksheet::Document::Worksheet));
        QVERIFY(!printer.printing());
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(nowhere), qPrintable(errors[0]));
    }

    void answerSheetFileName_data()
    {
        QTest::addColumn<QString>("worksheet");
        QTest::addColumn<QString>("answers");
        QTest::newRow("extension") << "/tmp/sheet.pdf"
                                   << "/tmp/sheet-答え.pdf";
        QTest::newRow("last extension") << "sheet.v2.pdf"
                                        << "sheet.v2-答え.pdf";
        QTest::newRow("no extension") << "/tmp/sheet"
                                      << "/tmp/sheet-答え";
        QTest::newRow("dot in a folder only") << "/tmp/a.b/sheet"
                                              << "/tmp/a.b/sheet-答え";
        QTest::newRow("hidden file") << "/tmp/.sheet"
                                     << "/tmp/.sheet-答え";
    }
    void answerSheetFileName()
    {
        QFETCH(QString, worksheet);
        QFETCH(QString, answers);
        QCOMPARE(worksheet::answerSheetFileName(worksheet), answers);
    }

    void noPrinterReachesTheUser()
    {
        TForm1 f;
        auto system = std::make_unique<printing::SystemPrinter>();
        system->qprinter().setOutputFormat(QPrinter::PdfFormat);
        QStringList errors;
        system->onError = [&errors](const QString &message) { errors << message; };
        f.setPrinter(std::move(system));
        f.CheckBox13->setChecked(true);
        f.Button7Click();
        QCOMPARE(errors, QStringList{QStringLiteral("プリンタがありません。")});
        QCOMPARE(f.sheetCount, 100);

        // Without a receiver the printer tells the user in a message box that
        // does not hold up the job.
        f.printer().onError = nullptr;
        f.Button9Click();
        QMessageBox *box = shownMessageBox();
        QVERIFY(box);
        QVERIFY(box->text().contains(QStringLiteral("プリンタがありません。")));
        QVERIFY(!box->isModal());
        box->close();
    }

    // "ＰＲＩＮＴＥＲ設定" runs the print dialog on the shared printer, modally.
    void printerSetupDialog()
    {
        PdfBench bench;
        bool seen = false;
        QString name;
        bool modal = false;
        bool sharedPrinter = false;
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QPrintDialog *>(w); dialog && dialog->isVisible()) {
                    seen = true;
                    name = dialog->objectName();
                    modal = dialog == QApplication::activeModalWidget();
                    sharedPrinter = dialog->printer() == &bench.printer->qprinter();
                    dialog->reject();
                }
        });
        bench.form1->Button3Click();
        QVERIFY(seen);
        QCOMPARE(name, QStringLiteral("PrinterSetupDialog1"));
        QVERIFY(modal);
        QVERIFY(sharedPrinter);
    }
};

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
