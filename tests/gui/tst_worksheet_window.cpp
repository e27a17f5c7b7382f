// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window driven as a parent would drive it: its controls found
// by the names a screen reader speaks, clicked and typed into, its sheets
// saved through its own save path (the file dialog answered by the test) and
// read back, and compared with what "pelorin --worksheet" writes for the same
// problem number and with the window's own preview.
#include "app/worksheet_window.h"
#include "common/pdf_probe.h"
#include "common/sheet_reading.h"
#include "worksheet/sheet_kinds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using worksheet::SheetKind;

namespace {

// Two renderings of a page compared over the area both cover: a page's size
// in pixels may differ by one in the way each rounds it.
double pageDifference(const QImage &a, const QImage &b)
{
    if (a.isNull() || b.isNull() || std::abs(a.width() - b.width()) > 1 ||
        std::abs(a.height() - b.height()) > 1)
        return 1;
    const QRect common(0, 0, std::min(a.width(), b.width()), std::min(a.height(), b.height()));
    return difference(a.copy(common).convertToFormat(QImage::Format_Grayscale8),
                      b.copy(common).convertToFormat(QImage::Format_Grayscale8));
}

// The window on screen with its dialogs answered by the test and new problem
// numbers taken from a list.
struct Window {
    QTemporaryDir dir;
    QList<std::uint32_t> numbers{4242, 77, 78, 79};
    app::WorksheetWindow window{[this] { return numbers.takeFirst(); }};
    QStringList suggested;        // what the file dialog was asked with
    QString saveAs;               // what it answers
    QList<QPageSize> dialogPages; // the paper the print dialog was given
    bool acceptPrint = false;
    QString printToFile; // where an accepted print dialog prints

    Window()
    {
        window.askFileName = [this](QWidget *, const QString &file) {
            suggested << file;
            return saveAs;
        };
        window.askPrinter = [this](QWidget *, QPrinter &printer) {
            dialogPages << printer.pageLayout().pageSize();
            if (acceptPrint) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(printToFile);
            }
            return acceptPrint;
        };
        window.resize(1000, 760);
        window.show();
    }

    // The one control of that kind whose accessible name is name.
    template <class W> W *control(const QString &name)
    {
        W *found = nullptr;
        for (W *widget : window.findChildren<W *>()) {
            if (widget->accessibleName() != name)
                continue;
            if (found)
                return nullptr;
            found = widget;
        }
        return found;
    }

    bool click(const QString &name)
    {
        auto *button = control<QAbstractButton>(name);
        if (!button || !button->isVisible())
            return false;
        // On the caption's first characters, as a check box or a radio
        // button takes a click only on its indicator and caption.
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(std::min(24, button->width() / 2), button->height() / 2));
        return true;
    }

    // Chooses a paper in the combo box with the arrow keys.
    bool choosePaper(const QString &caption)
    {
        auto *paper = control<QComboBox>(QStringLiteral("用紙"));
        const int index = paper ? paper->findText(caption) : -1;
        if (index < 0)
            return false;
        paper->setFocus();
        while (paper->currentIndex() != index)
            QTest::keyClick(paper, paper->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        return true;
    }

    void typeNumber(const QString &number)
    {
        auto *field = control<QLineEdit>(QStringLiteral("問題番号"));
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, number);
    }

    QString message() const
    {
        return window.findChild<QLabel *>(QStringLiteral("message"))->text();
    }

    QStringList files() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The rows 2, 3 and 7 ticked by clearing and clicking them.
    bool tickRows237()
    {
        return click(QStringLiteral("クリア")) && click(QStringLiteral("２のだん")) &&
               click(QStringLiteral("３のだん")) && click(QStringLiteral("７のだん"));
    }

    bool save(const QString &name)
    {
        saveAs = dir.filePath(name);
        return click(QStringLiteral("PDFで保存…"));
    }
};

QImage surfaceImage(app::WorksheetWindow &window)
{
    return window.findChild<QWidget *>(QStringLiteral("preview"))->grab().toImage();
}

int darkPixels(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int dark = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            dark += grey.constScanLine(y)[x] < 100;
    return dark;
}

} // namespace

Q_DECLARE_METATYPE(SheetKind)

class TestWorksheetWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // PDFs of the printer's own paper are on the system's paper: A4 here,
        // as for the command the sheets are compared with.
        qputenv("PAPERSIZE", "a4");
    }

    // Rows 2, 3 and 7 saved as PDF: their 27 facts, answered on the answer
    // sheet, item for item the documents of the command line with the same
    // number, and the page the preview showed.
    void rowsSavedAsPdf()
    {
        Window w;
        QVERIFY(w.tickRows237());
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("問題番号"))->text(), QStringLiteral("4242"));
        QVERIFY(w.save(QStringLiteral("sheet.pdf")));
        QCOMPARE(w.suggested.size(), 1);
        QCOMPARE(QFileInfo(w.suggested[0]).fileName(), QStringLiteral("かけ算プリント-2-3-7.pdf"));
        QCOMPARE(w.files(),
                 (QStringList{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")}));
        QVERIFY2(w.message().contains(QStringLiteral("保存しました")), qPrintable(w.message()));

        const Sheets saved{pdfOnePage(w.dir.filePath(QStringLiteral("sheet.pdf"))),
                           pdfOnePage(w.dir.filePath(QStringLiteral("sheet-答え.pdf")))};
        const QList<PrintedProblem> problems = answerProblems(saved.answers, QStringLiteral("×"));
        QCOMPARE(problems.size(), 27);
        checkProblems(SheetKind::Multiplication, problems, {2, 3, 7});
        checkWorksheetAgainstAnswers(saved, problems, true, true);

        const Run run = runPelorin({QStringLiteral("--worksheet"), QStringLiteral("multiplication"),
                                    QStringLiteral("--rows"), QStringLiteral("2,3,7"),
                                    QStringLiteral("--answers"), QStringLiteral("--seed"),
                                    QStringLiteral("4242"), QStringLiteral("--pdf"),
                                    QStringLiteral("command.pdf")},
                                   w.dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        QCOMPARE(sortedKeys(saved.worksheet),
                 sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("command.pdf")))));
        QCOMPARE(sortedKeys(saved.answers),
                 sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("command-答え.pdf")))));

        // The preview is that page, both sheets.
        const printing::Preview &preview = w.window.preview();
        QVERIFY(pageDifference(preview.render(worksheet::Document::Worksheet, rasterDpi),
                               pdfRaster(w.dir.filePath(QStringLiteral("sheet.pdf")), rasterDpi)) <
                samePage);
        QVERIFY(pageDifference(preview.render(worksheet::Document::Answers, rasterDpi),
                               pdfRaster(w.dir.filePath(QStringLiteral("sheet-答え.pdf")),
                                         rasterDpi)) < samePage);
        // The comparison tells the two sheets apart.
        QVERIFY(pageDifference(preview.render(worksheet::Document::Worksheet, rasterDpi),
                               pdfRaster(w.dir.filePath(QStringLiteral("sheet-答え.pdf")),
                                         rasterDpi)) > samePage);

        // Title, creator and problem number in the document information.
        const QMap<QString, QString> info = pdfInfo(w.dir.filePath(QStringLiteral("sheet.pdf")));
        QCOMPARE(info.value(QStringLiteral("Title")),
                 QStringLiteral("かけ算プリント（２・３・７のだん）"));
        QCOMPARE(info.value(QStringLiteral("Subject")), QStringLiteral("問題番号 4242"));
        QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Pelorin"));
        QCOMPARE(pdfInfo(w.dir.filePath(QStringLiteral("sheet-答え.pdf")))
                     .value(QStringLiteral("Title")),
                 QStringLiteral("かけ算プリント（２・３・７のだん）の答え"));
    }

    // Each kind, answer sheet and name field as chosen, is the command's
    // sheet for the same number.
    void kinds_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("nameField");
        QTest::newRow("かけ算, all rows") << "かけ算" << SheetKind::Multiplication << true << true;
        QTest::newRow("わり算（あまりあり）")
            << "わり算（あまりあり）" << SheetKind::Division << true << false;
        QTest::newRow("わり算（あまりなし）, no answers")
            << "わり算（あまりなし）" << SheetKind::ExactDivision << false << true;
        QTest::newRow("むずかしいわり算") << "むずかしいわり算" << SheetKind::Hard << true << true;
        QTest::newRow("百ます計算") << "百ます計算" << SheetKind::Hyakumasu << true << true;
    }
    void kinds()
    {
        QFETCH(QString, caption);
        QFETCH(SheetKind, kind);
        QFETCH(bool, answers);
        QFETCH(bool, nameField);
        Window w;
        QVERIFY(w.click(caption));
        // The rows are the multiplication sheet's and 百ます計算's, row 0 and
        // the 81-cell form 百ます計算's only.
        QCOMPARE(w.control<QCheckBox>(QStringLiteral("２のだん"))->isEnabled(),
                 worksheet::kindRow(kind).takesRows);
        QCOMPARE(w.control<QCheckBox>(QStringLiteral("０のだん"))->isEnabled(),
                 kind == SheetKind::Hyakumasu);
        QCOMPARE(w.control<QCheckBox>(QStringLiteral("81ます（1〜9）"))->isEnabled(),
                 kind == SheetKind::Hyakumasu);
        if (!answers)
            QVERIFY(w.click(QStringLiteral("答えのプリントも")));
        if (!nameField)
            QVERIFY(w.click(QStringLiteral("名前らん")));
        QVERIFY(w.save(QStringLiteral("sheet.pdf")));
        QCOMPARE(QFileInfo(w.suggested.value(0)).fileName(), worksheet::kindTitle(kind) + ".pdf");

        QStringList arguments{
            QStringLiteral("--worksheet"), QString::fromLatin1(worksheet::kindRow(kind).word),
            QStringLiteral("--seed"),      QStringLiteral("4242"),
            QStringLiteral("--pdf"),       QStringLiteral("command.pdf")};
        arguments << (answers ? QStringLiteral("--answers") : QStringLiteral("--no-answers"))
                  << (nameField ? QStringLiteral("--name") : QStringLiteral("--no-name"));
        QCOMPARE(runPelorin(arguments, w.dir.path()).status, 0);
        const QList<PdfItem> sheet = pdfOnePage(w.dir.filePath(QStringLiteral("sheet.pdf")));
        QVERIFY(!sheet.isEmpty());
        QCOMPARE(sortedKeys(sheet),
                 sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("command.pdf")))));
        QCOMPARE(QFile::exists(w.dir.filePath(QStringLiteral("sheet-答え.pdf"))), answers);
        if (answers)
            QCOMPARE(sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("sheet-答え.pdf")))),
                     sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("command-答え.pdf")))));
    }

    // 百ます計算's 81-cell form without row 3 is the command's --cells 81
    // --rows of the other eight; row 0 has no part in it.
    void hyakumasuOf81Cells()
    {
        Window w;
        QVERIFY(w.click(QStringLiteral("百ます計算")));
        QVERIFY(w.click(QStringLiteral("81ます（1〜9）")));
        QVERIFY(!w.control<QCheckBox>(QStringLiteral("０のだん"))->isEnabled());
        QVERIFY(w.click(QStringLiteral("３のだん")));
        QVERIFY(w.save(QStringLiteral("grid.pdf")));
        QCOMPARE(QFileInfo(w.suggested.value(0)).fileName(),
                 QStringLiteral("百ます計算-1-2-4-5-6-7-8-9.pdf"));
        QCOMPARE(
            runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hyakumasu"),
                        QStringLiteral("--cells"), QStringLiteral("81"), QStringLiteral("--rows"),
                        QStringLiteral("1,2,4,5,6,7,8,9"), QStringLiteral("--answers"),
                        QStringLiteral("--seed"), QStringLiteral("4242"), QStringLiteral("--pdf"),
                        QStringLiteral("command.pdf")},
                       w.dir.path())
                .status,
            0);
        const QList<PdfItem> answers = pdfOnePage(w.dir.filePath(QStringLiteral("grid-答え.pdf")));
        QVERIFY(std::any_of(answers.begin(), answers.end(),
                            [](const PdfItem &item) { return item.text == QStringLiteral("72"); }));
        QCOMPARE(sortedKeys(answers),
                 sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("command-答え.pdf")))));
    }

    // B5 (JIS): a 515.9 × 728.5 pt page with the whole sheet on it, as
    // "--paper b5" prints it; the print dialog is given B5 too.
    void b5Paper()
    {
        Window w;
        QVERIFY(w.choosePaper(QStringLiteral("B5（JIS）")));
        QVERIFY(w.save(QStringLiteral("b5.pdf")));
        const QString file = w.dir.filePath(QStringLiteral("b5.pdf"));
        QCOMPARE(pdfPageSize(file), QStringLiteral("515.9 x 728.5"));
        const QList<PrintedProblem> problems = answerProblems(
            pdfOnePage(w.dir.filePath(QStringLiteral("b5-答え.pdf"))), QStringLiteral("×"));
        QCOMPARE(problems.size(), 81);
        for (const PrintedProblem &p : problems)
            for (const PdfItem &item : p.numberItems)
                QVERIFY(item.x > 0 && item.x < 515.9 && item.y > 0 && item.y < 728.5);
        QCOMPARE(
            runPelorin({QStringLiteral("--worksheet"), QStringLiteral("multiplication"),
                        QStringLiteral("--paper"), QStringLiteral("b5"), QStringLiteral("--seed"),
                        QStringLiteral("4242"), QStringLiteral("--pdf"), QStringLiteral("c.pdf")},
                       w.dir.path())
                .status,
            0);
        QCOMPARE(sortedKeys(pdfOnePage(file)),
                 sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("c.pdf")))));
        QVERIFY(pageDifference(w.window.preview().render(worksheet::Document::Worksheet, rasterDpi),
                               pdfRaster(file, rasterDpi)) < samePage);

        QVERIFY(w.click(QStringLiteral("印刷…")));
        QCOMPARE(w.dialogPages.size(), 1);
        QVERIFY(w.dialogPages[0].isEquivalentTo(QPageSize(QPageSize::JisB5)));
    }

    // The number shown prints the sheet; another number another sheet, and
    // the first number, typed again, the first sheet again.
    void problemNumber()
    {
        Window w;
        const QImage first = w.window.preview().render(worksheet::Document::Worksheet, 50);
        QVERIFY(w.click(QStringLiteral("ほかの問題にする")));
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("問題番号"))->text(), QStringLiteral("77"));
        const QImage other = w.window.preview().render(worksheet::Document::Worksheet, 50);
        QVERIFY(other != first);
        w.typeNumber(QStringLiteral("4242"));
        QCOMPARE(w.window.preview().render(worksheet::Document::Worksheet, 50), first);
        // Not a number: nothing to print, and why.
        w.typeNumber(QString());
        QVERIFY(w.window.preview().pages.empty());
        QVERIFY2(w.message().contains(QStringLiteral("問題番号")), qPrintable(w.message()));
    }

    // What a parent sees: the page, and the answer sheet when asked for.
    void previewOnScreen()
    {
        Window w;
        const QImage sheet = surfaceImage(w.window);
        QVERIFY(darkPixels(sheet) > 1000);
        QVERIFY(w.click(QStringLiteral("答え")));
        const QImage answers = surfaceImage(w.window);
        QVERIFY(darkPixels(answers) > 1000);
        QVERIFY(answers != sheet);
        // Without an answer sheet only the sheet can be shown.
        QVERIFY(w.click(QStringLiteral("答えのプリントも")));
        QVERIFY(!w.control<QRadioButton>(QStringLiteral("答え"))->isEnabled());
        QCOMPARE(surfaceImage(w.window), sheet);
        // Another row changes the page on screen.
        QVERIFY(w.click(QStringLiteral("５のだん")));
        QVERIFY(surfaceImage(w.window) != sheet);
    }

    // Refusals: no row, a file that cannot be written, the print dialog
    // cancelled. Nothing is written in any case, and the window says why.
    void refusals()
    {
        Window w;
        QVERIFY(w.click(QStringLiteral("クリア")));
        const QString noRow = QStringLiteral("かけ算のだんを1つ以上えらんでください。");
        QCOMPARE(w.message(), noRow);
        QVERIFY(w.window.preview().pages.empty());
        QVERIFY(w.save(QStringLiteral("none.pdf")));
        QVERIFY(w.click(QStringLiteral("印刷…")));
        QVERIFY(w.suggested.isEmpty());
        QVERIFY(w.dialogPages.isEmpty());
        QCOMPARE(w.message(), noRow);
        QVERIFY(w.click(QStringLiteral("ぜんぶ")));
        QCOMPARE(w.message(), QString());

        QVERIFY(w.save(QStringLiteral("missing/sheet.pdf")));
        QVERIFY2(w.message().startsWith(QStringLiteral("保存できませんでした。")) &&
                     w.message().contains(QStringLiteral("missing/sheet.pdf")),
                 qPrintable(w.message()));
        QCOMPARE(w.files(), QStringList());
        // The answer sheet's name taken by a folder: the sheet is not saved
        // without its answers either.
        QVERIFY(QDir(w.dir.path()).mkdir(QStringLiteral("blocked-答え.pdf")));
        QVERIFY(w.save(QStringLiteral("blocked.pdf")));
        QVERIFY2(w.message().startsWith(QStringLiteral("保存できませんでした。")) &&
                     w.message().contains(QStringLiteral("blocked-答え.pdf")),
                 qPrintable(w.message()));
        QCOMPARE(w.files(), QStringList{QStringLiteral("blocked-答え.pdf")});
        QVERIFY(QDir(w.dir.path()).rmdir(QStringLiteral("blocked-答え.pdf")));

        w.acceptPrint = false;
        QVERIFY(w.click(QStringLiteral("印刷…")));
        QCOMPARE(w.dialogPages.size(), 1);
        QCOMPARE(w.message(), QStringLiteral("印刷を取り消しました。"));
        QCOMPARE(w.files(), QStringList());
    }

    // An accepted print dialog prints where it points (here: to a file).
    void printed()
    {
        Window w;
        w.acceptPrint = true;
        w.printToFile = w.dir.filePath(QStringLiteral("printed.pdf"));
        QVERIFY(w.click(QStringLiteral("印刷…")));
        QCOMPARE(w.message(), QStringLiteral("印刷しました。"));
        QCOMPARE(answerProblems(pdfOnePage(w.dir.filePath(QStringLiteral("printed-答え.pdf"))),
                                QStringLiteral("×"))
                     .size(),
                 81);
    }

    // Every control is named as its caption reads, and Tab visits them from
    // top to bottom, the page switch, then the buttons.
    void keyboard()
    {
        Window w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        for (const QAbstractButton *button : w.window.findChildren<QAbstractButton *>())
            QCOMPARE(button->accessibleName(), button->text());

        auto *first = w.control<QRadioButton>(QStringLiteral("かけ算"));
        first->setFocus();
        QStringList visited;
        for (int i = 0; i < 20; ++i) {
            visited << QApplication::focusWidget()->accessibleName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QStringList expected{"かけ算",           "１のだん", "２のだん", "３のだん",
                                   "４のだん",         "５のだん", "６のだん", "７のだん",
                                   "８のだん",         "９のだん", "ぜんぶ",   "クリア",
                                   "答えのプリントも", "名前らん", "用紙",     "問題番号",
                                   "ほかの問題にする", "プリント", "印刷…",    "PDFで保存…"};
        QCOMPARE(visited, expected);
    }
};

QTEST_MAIN(TestWorksheetWindow)
#include "tst_worksheet_window.moc"
