// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window driven as a parent would drive it: its controls found
// by the names a screen reader speaks, clicked and typed into, its sheets
// saved through its own save path (the file dialog answered by the test) and
// read back, and compared with what "pelorin --worksheet" writes for the same
// problem number and with the window's own preview.
#include "app/phrase_breaks.h"
#include "app/worksheet_window.h"
#include "common/pdf_probe.h"
#include "common/pdf_queue.h"
#include "common/sheet_reading.h"
#include "worksheet/chosen_facts.h"
#include "worksheet/sheet_kinds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    QString printToFile;   // where an accepted print dialog prints
    QStringList questions; // what the window asked before replacing files
    bool replace = true;   // the answer

    Window()
    {
        window.askFileName = [this](QWidget *, const QString &file) {
            suggested << file;
            return saveAs;
        };
        window.askReplace = [this](QWidget *, const QString &question) {
            questions << question;
            return replace;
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
        return app::withoutPhraseBreaks(
            window.findChild<QLabel *>(QStringLiteral("message"))->text());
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

// WCAG's contrast ratio of two colours.
double contrast(QColor a, QColor b)
{
    auto luminance = [](QColor c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours painted in after but not in before, with how many pixels each.
QMap<QRgb, int> newColours(const QImage &before, const QImage &after)
{
    QMap<QRgb, int> colours;
    const QImage a = before.convertToFormat(QImage::Format_RGB32);
    const QImage b = after.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++colours[b.pixel(x, y)];
    return colours;
}

// The colour of the ink painted: of the colours that changed, the one
// farthest from the background (the rest are its smoothed edges).
QColor ink(const QMap<QRgb, int> &colours, QColor background)
{
    QColor farthest = background;
    for (auto it = colours.begin(); it != colours.end(); ++it)
        if (contrast(QColor(it.key()), background) > contrast(farthest, background))
            farthest = QColor(it.key());
    return farthest;
}

// Answers the print dialog as it shows: tells answer the dialog, which
// accepts or rejects it.
class PrintDialogAnswer : public QObject {
public:
    explicit PrintDialogAnswer(std::function<void(QPrintDialog &)> answer)
        : answer_(std::move(answer))
    {
        qApp->installEventFilter(this);
    }
    ~PrintDialogAnswer() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *dialog = qobject_cast<QPrintDialog *>(watched);
            dialog && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this,
                [this, dialog = QPointer<QPrintDialog>(dialog)] {
                    if (dialog)
                        answer_(*dialog);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QPrintDialog &)> answer_;
};

} // namespace

Q_DECLARE_METATYPE(SheetKind)

class TestSheetWindow : public QObject {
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
        QCOMPARE(QFileInfo(w.suggested[0]).fileName(),
                 QStringLiteral("かけ算プリント-2-3-7-番号4242.pdf"));
        QCOMPARE(w.files(),
                 (QStringList{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")}));
        QVERIFY2(w.message().contains(QStringLiteral("保存しました")), qPrintable(w.message()));

        const Sheets saved{pdfOnePage(w.dir.filePath(QStringLiteral("sheet.pdf"))),
                           pdfOnePage(w.dir.filePath(QStringLiteral("sheet-答え.pdf")))};
        // Headed with the sheet's title and number, 「こたえ」 on the answers.
        const QString heading = QStringLiteral("かけ算プリント（２・３・７のだん）No.4242");
        QCOMPARE(splitHeading(saved.worksheet).headingText(),
                 heading + QStringLiteral("＿＿月＿＿日＿＿／27"));
        QCOMPARE(splitHeading(saved.answers).headingText(), heading + QStringLiteral("こたえ"));
        const Sheets problemSheets = withoutHeadings(saved);
        const QList<PrintedProblem> problems =
            answerProblems(problemSheets.answers, QStringLiteral("×"));
        QCOMPARE(problems.size(), 27);
        checkProblems(SheetKind::Multiplication, problems, {2, 3, 7});
        checkWorksheetAgainstAnswers(problemSheets, problems, true, true);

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
        // The rows are the kinds' that take rows, row 0 the products sheet's
        // and 百ます計算's, the 81-cell form 百ます計算's only.
        QCOMPARE(w.control<QCheckBox>(QStringLiteral("２のだん"))->isEnabled(),
                 worksheet::kindRow(kind).takesRows);
        QCOMPARE(w.control<QCheckBox>(QStringLiteral("０のだん"))->isEnabled(),
                 kind == SheetKind::Hyakumasu || kind == SheetKind::Products);
        QCOMPARE(w.control<QCheckBox>(QStringLiteral("81ます（1〜9）"))->isEnabled(),
                 kind == SheetKind::Hyakumasu);
        if (!answers)
            QVERIFY(w.click(QStringLiteral("答えのプリントも")));
        if (!nameField)
            QVERIFY(w.click(QStringLiteral("名前らん")));
        QVERIFY(w.save(QStringLiteral("sheet.pdf")));
        QCOMPARE(QFileInfo(w.suggested.value(0)).fileName(),
                 worksheet::kindTitle(kind) + "-番号4242.pdf");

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

    // The 苦手プリント: a times table of boxes shown for that kind alone, each
    // found by its fact as a screen reader names it; a fact and its twin tick
    // together, 「まちがえやすい九九」 ticks the facts children miss most; none,
    // or more than 20, is refused in the window; the sheet saved is the
    // command's for the same facts and number, and the page the preview showed.
    void nigateFacts()
    {
        Window w;
        auto box = [&](int first, int second) {
            return w.window.findChild<QCheckBox *>(
                QStringLiteral("fact%1x%2").arg(first).arg(second));
        };
        auto facts = [&] { return w.window.request().facts; };
        QVERIFY(box(7, 6) && !box(7, 6)->isVisible());
        QVERIFY(w.click(QStringLiteral("苦手プリント")));
        for (int first = 1; first <= 9; ++first)
            for (int second = 1; second <= 9; ++second) {
                const QString name = QStringLiteral("%1×%2").arg(first).arg(second);
                QVERIFY2(box(first, second) && box(first, second)->isVisible() &&
                             w.control<QCheckBox>(name) == box(first, second),
                         qPrintable(name));
            }
        // The rows are not this kind's.
        QVERIFY(!w.control<QCheckBox>(QStringLiteral("２のだん"))->isEnabled());
        QCOMPARE(w.message(), QStringLiteral("苦手な九九を1つ以上えらんでください。"));
        QVERIFY(w.window.preview().render(worksheet::Document::Worksheet, 20).isNull());

        QVERIFY(w.click(QStringLiteral("7×6")));
        QVERIFY(box(7, 6)->isChecked() && box(6, 7)->isChecked());
        QVERIFY(w.click(QStringLiteral("8×7")));
        QCOMPARE(facts(), (std::vector<worksheet::Fact>{{7, 6}, {8, 7}}));
        QVERIFY(w.click(QStringLiteral("6×7")));
        QVERIFY(!box(7, 6)->isChecked() && !box(6, 7)->isChecked());
        QCOMPARE(facts(), (std::vector<worksheet::Fact>{{8, 7}}));

        // The commonly missed facts, ticked and unticked at once; ticking
        // them all by hand ticks the box too.
        QVERIFY(w.click(QStringLiteral("まちがえやすい九九")));
        QCOMPARE(worksheet::chosenPairs(facts()),
                 worksheet::chosenPairs(worksheet::commonlyMissedFacts()));
        QVERIFY(w.click(QStringLiteral("4×9")));
        QVERIFY(!w.control<QCheckBox>(QStringLiteral("まちがえやすい九九"))->isChecked());
        QVERIFY(w.click(QStringLiteral("9×4")));
        QVERIFY(w.control<QCheckBox>(QStringLiteral("まちがえやすい九九"))->isChecked());
        QVERIFY(w.click(QStringLiteral("まちがえやすい九九")));
        QCOMPARE(facts(), std::vector<worksheet::Fact>{});

        // 21 facts are one too many.
        int ticked = 0;
        for (int first = 9; first >= 1 && ticked < 21; --first)
            for (int second = first; second >= 1 && ticked < 21; --second, ++ticked)
                box(first, second)->setChecked(true);
        QVERIFY2(w.message().contains(QStringLiteral("20こまで")), qPrintable(w.message()));
        box(9, 9)->setChecked(false);
        QCOMPARE(w.message(), QString());
        for (int first = 1; first <= 9; ++first)
            for (int second = 1; second <= 9; ++second)
                box(first, second)->setChecked(false);

        QVERIFY(w.click(QStringLiteral("8×7")) && w.click(QStringLiteral("7×6")));
        QVERIFY(w.save(QStringLiteral("sheet.pdf")));
        QCOMPARE(QFileInfo(w.suggested.value(0)).fileName(),
                 QStringLiteral("苦手プリント-番号4242.pdf"));
        // The same facts in another order and way round.
        QCOMPARE(runPelorin({QStringLiteral("--worksheet"), QStringLiteral("nigate"),
                             QStringLiteral("--facts"), QStringLiteral("7x8,6x7"),
                             QStringLiteral("--answers"), QStringLiteral("--seed"),
                             QStringLiteral("4242"), QStringLiteral("--pdf"),
                             QStringLiteral("command.pdf")},
                            w.dir.path())
                     .status,
                 0);
        for (const auto &[mine, command] :
             {std::pair(QStringLiteral("sheet.pdf"), QStringLiteral("command.pdf")),
              std::pair(QStringLiteral("sheet-答え.pdf"), QStringLiteral("command-答え.pdf"))}) {
            const QList<PdfItem> saved = pdfOnePage(w.dir.filePath(mine));
            QVERIFY(saved.size() > 18 * 4);
            QCOMPARE(sortedKeys(saved), sortedKeys(pdfOnePage(w.dir.filePath(command))));
        }
        QVERIFY(pageDifference(w.window.preview().render(worksheet::Document::Worksheet, rasterDpi),
                               pdfRaster(w.dir.filePath(QStringLiteral("sheet.pdf")), rasterDpi)) <
                samePage);

        // Another kind hides the table and leaves its facts out.
        QVERIFY(w.click(QStringLiteral("かけ算")));
        QVERIFY(!box(7, 6)->isVisible());
        QVERIFY(facts().empty());
    }

    // The products sheet's own choices: row 0, the order and the readings,
    // open to it alone; the saved sheet is the command's with the same
    // choices and number.
    void productsChoices()
    {
        Window w;
        QVERIFY(w.click(QStringLiteral("むずかしいわり算")));
        QVERIFY(!w.control<QCheckBox>(QStringLiteral("よみかた"))->isEnabled());
        QVERIFY(!w.control<QCheckBox>(QStringLiteral("０のだん"))->isEnabled());
        QVERIFY(w.click(QStringLiteral("九九（答えを書く）")));
        QVERIFY(w.control<QCheckBox>(QStringLiteral("よみかた"))->isEnabled());
        auto *order = w.control<QComboBox>(QStringLiteral("ならべかた"));
        QVERIFY(order && order->isEnabled());
        order->setFocus();
        QTest::keyClick(order, Qt::Key_Down);
        QTest::keyClick(order, Qt::Key_Down);
        QCOMPARE(order->currentText(), QStringLiteral("ばら"));
        QVERIFY(w.click(QStringLiteral("よみかた")));
        QVERIFY(w.click(QStringLiteral("０のだん")));
        QVERIFY(w.save(QStringLiteral("sheet.pdf")));
        QCOMPARE(QFileInfo(w.suggested.value(0)).fileName(),
                 QStringLiteral("九九プリント-ぜんぶのだん-ばら-番号4242.pdf"));

        const QStringList arguments{QStringLiteral("--worksheet"), QStringLiteral("products"),
                                    QStringLiteral("--zero"),      QStringLiteral("--order"),
                                    QStringLiteral("mixed"),       QStringLiteral("--readings"),
                                    QStringLiteral("--answers"),   QStringLiteral("--seed"),
                                    QStringLiteral("4242"),        QStringLiteral("--pdf"),
                                    QStringLiteral("command.pdf")};
        QCOMPARE(runPelorin(arguments, w.dir.path()).status, 0);
        const QList<PdfItem> sheet = pdfOnePage(w.dir.filePath(QStringLiteral("sheet.pdf")));
        QVERIFY(sheet.size() > 90 * 4);
        QCOMPARE(sortedKeys(sheet),
                 sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("command.pdf")))));
        QCOMPARE(sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("sheet-答え.pdf")))),
                 sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("command-答え.pdf")))));
    }

    // A class set of three 百ます計算: the numbers shown beside 「まい数」, the
    // preview its first sheet, its progress shown while it is written with
    // only 「とめる」 and 「閉じる」 to press, and the files those of
    // "--count 3" with the same first number, page by page.
    void classSet()
    {
        Window w;
        QVERIFY(w.click(QStringLiteral("百ます計算")));
        const QImage single = surfaceImage(w.window);
        auto *count = w.control<QSpinBox>(QStringLiteral("まい数"));
        QVERIFY(count);
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("3"));
        QCOMPARE(count->value(), 3);
        QCOMPARE(w.window.findChild<QLabel *>(QStringLiteral("setNumbers"))->text(),
                 QStringLiteral("問題番号 4242〜4244"));
        QCOMPARE(pageDifference(surfaceImage(w.window), single), 0.0);

        auto *progress = w.window.findChild<QProgressBar *>(QStringLiteral("setProgress"));
        auto *stop = w.control<QPushButton>(QStringLiteral("とめる"));
        QVERIFY(progress && stop && !progress->isVisible() && !stop->isVisible());
        QList<int> seen;
        bool lockedWhileWriting = true;
        connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
            seen << value;
            lockedWhileWriting =
                lockedWhileWriting && w.window.writingSet() && progress->isVisible() &&
                stop->isEnabled() &&
                !w.control<QPushButton>(QStringLiteral("PDFで保存…"))->isEnabled() &&
                !count->isEnabled() &&
                w.control<QPushButton>(QStringLiteral("閉じる"))->isEnabled();
        });
        QVERIFY(w.save(QStringLiteral("set.pdf")));
        QVERIFY(seen.contains(3));
        QVERIFY(lockedWhileWriting);
        QVERIFY(!w.window.writingSet() && !progress->isVisible() && !stop->isVisible());
        QVERIFY(count->isEnabled());
        QVERIFY2(w.message().startsWith(QStringLiteral("3 まいを ")), qPrintable(w.message()));

        const QStringList arguments{QStringLiteral("--worksheet"), QStringLiteral("hyakumasu"),
                                    QStringLiteral("--count"),     QStringLiteral("3"),
                                    QStringLiteral("--answers"),   QStringLiteral("--seed"),
                                    QStringLiteral("4242"),        QStringLiteral("--pdf"),
                                    QStringLiteral("command.pdf")};
        QCOMPARE(runPelorin(arguments, w.dir.path()).status, 0);
        for (const char *name : {"set.pdf", "set-答え.pdf"}) {
            const QString answers = QString::fromUtf8(name).contains(QStringLiteral("答え"))
                                        ? QStringLiteral("-答え")
                                        : QString();
            const QList<QList<PdfItem>> window = pdfItems(w.dir.filePath(QString::fromUtf8(name)));
            const QList<QList<PdfItem>> command =
                pdfItems(w.dir.filePath(QStringLiteral("command%1.pdf").arg(answers)));
            QCOMPARE(window.size(), 3);
            QCOMPARE(command.size(), 3);
            for (int page = 0; page < 3; ++page)
                QCOMPARE(sortedKeys(window[page]), sortedKeys(command[page]));
        }
    }

    // 「とめる」 while a set is written, or closing the window, stops it:
    // nothing is saved, the choices come back, and a closed window closes
    // once the set has stopped.
    void stoppingASet_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("とめる") << false;
        QTest::newRow("閉じる") << true;
    }
    void stoppingASet()
    {
        QFETCH(bool, byClosing);
        Window w;
        QVERIFY(w.click(QStringLiteral("九九（答えを書く）")));
        auto *count = w.control<QSpinBox>(QStringLiteral("まい数"));
        count->setValue(5);
        auto *progress = w.window.findChild<QProgressBar *>(QStringLiteral("setProgress"));
        connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
            if (value != 2)
                return;
            if (byClosing)
                w.window.close();
            else
                QVERIFY(w.click(QStringLiteral("とめる")));
        });
        QVERIFY(w.save(QStringLiteral("set.pdf")));
        QCOMPARE(w.files(), QStringList());
        QVERIFY(!w.window.writingSet());
        QCOMPARE(w.window.isVisible(), !byClosing);
        if (!byClosing) {
            QVERIFY2(w.message().startsWith(QStringLiteral("とちゅうでやめました。")),
                     qPrintable(w.message()));
            QVERIFY(w.control<QPushButton>(QStringLiteral("PDFで保存…"))->isEnabled());
            QVERIFY(count->isEnabled());
            // And the same set, not stopped, is saved whole.
            disconnect(progress, nullptr, this, nullptr);
            QVERIFY(w.save(QStringLiteral("set.pdf")));
            QCOMPARE(pdfPageCount(w.dir.filePath(QStringLiteral("set.pdf"))), 5);
        }
    }

    // A set whose last number would pass the largest problem number is
    // refused before anything is written.
    void setPastTheLastNumber()
    {
        Window w;
        w.typeNumber(QStringLiteral("4294967290"));
        w.control<QSpinBox>(QStringLiteral("まい数"))->setValue(7);
        QVERIFY(w.message().contains(QStringLiteral("4294967295")));
        QVERIFY(w.save(QStringLiteral("set.pdf")));
        QCOMPARE(w.files(), QStringList());
        w.control<QSpinBox>(QStringLiteral("まい数"))->setValue(6);
        QCOMPARE(w.message(), QString());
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
                 QStringLiteral("百ます計算-1-2-4-5-6-7-8-9-番号4242.pdf"));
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

    // One 「０のだん」 box serves the products sheet and 百ます計算, each
    // keeping its own tick: the products sheet starts without row 0 and
    // 百ます計算 with it, and ぜんぶ and クリア leave the box alone.
    void zeroRowPerKind()
    {
        Window w;
        auto *zero = w.control<QCheckBox>(QStringLiteral("０のだん"));
        QVERIFY(zero && !zero->isEnabled() && !zero->isChecked());
        QVERIFY(w.click(QStringLiteral("百ます計算")));
        QVERIFY(zero->isEnabled() && zero->isChecked());
        QVERIFY(w.click(QStringLiteral("０のだん")));
        QVERIFY(w.click(QStringLiteral("クリア")));
        QVERIFY(w.click(QStringLiteral("ぜんぶ")));
        QVERIFY(!zero->isChecked());

        QVERIFY(w.click(QStringLiteral("九九（答えを書く）")));
        QVERIFY(zero->isEnabled() && !zero->isChecked());
        QVERIFY(w.click(QStringLiteral("０のだん")));
        QVERIFY(w.save(QStringLiteral("products.pdf")));

        QVERIFY(w.click(QStringLiteral("かけ算")));
        QVERIFY(!zero->isEnabled() && !zero->isChecked());
        QVERIFY(w.click(QStringLiteral("百ます計算")));
        QVERIFY(!zero->isChecked());
        QVERIFY(w.save(QStringLiteral("grid.pdf")));
        QVERIFY(w.click(QStringLiteral("九九（答えを書く）")));
        QVERIFY(zero->isChecked());

        QCOMPARE(w.suggested.size(), 2);
        QCOMPARE(QFileInfo(w.suggested[0]).fileName(),
                 QStringLiteral("九九プリント-ぜんぶのだん-番号4242.pdf"));
        QCOMPARE(QFileInfo(w.suggested[1]).fileName(),
                 QStringLiteral("百ます計算-1-2-3-4-5-6-7-8-9-番号4242.pdf"));
        // 百ます計算 without row 0 is the command's with rows 1 to 9.
        QCOMPARE(runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hyakumasu"),
                             QStringLiteral("--rows"), QStringLiteral("1,2,3,4,5,6,7,8,9"),
                             QStringLiteral("--answers"), QStringLiteral("--seed"),
                             QStringLiteral("4242"), QStringLiteral("--pdf"),
                             QStringLiteral("command.pdf")},
                            w.dir.path())
                     .status,
                 0);
        QCOMPARE(sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("grid-答え.pdf")))),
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
            splitHeading(pdfOnePage(w.dir.filePath(QStringLiteral("b5-答え.pdf")))).rest,
            QStringLiteral("×"));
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

    // The classroom's sheets are choices of the window too: each previews
    // its page, and has no answer sheet to ask for (the box shown unticked).
    void classroomKinds_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"がんばり表", "九九カード", "合格証", "記録表"})
            QTest::newRow(kind) << QString::fromUtf8(kind);
    }
    void classroomKinds()
    {
        QFETCH(QString, kind);
        Window w;
        QVERIFY(w.click(kind));
        QCOMPARE(w.message(), QString());
        QVERIFY(!w.window.preview().pages.empty());
        QVERIFY(darkPixels(w.window.preview().render(worksheet::Document::Worksheet, 50)) > 1000);
        auto *answers = w.control<QCheckBox>(QStringLiteral("答えのプリントも"));
        QVERIFY(!answers->isEnabled() && !answers->isChecked());
        QVERIFY(!w.control<QRadioButton>(QStringLiteral("答え"))->isEnabled());
    }

    // The time to beat, on the kinds that print one: ticked and set in the
    // window, the preview and the saved sheet print it as "--target" does.
    // On a kind without one the box is unticked and unavailable, and its
    // setting comes back with the kind; unticked, nothing of it is printed.
    void targetTime_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("word");    // on the command line
        QTest::addColumn<QString>("printed"); // the target as the sheet says it
        QTest::newRow("がんばり表") << QStringLiteral("がんばり表") << QStringLiteral("ganbari")
                                    << QStringLiteral("めあて95びょう");
        QTest::newRow("合格証") << QStringLiteral("合格証") << QStringLiteral("certificate")
                                << QStringLiteral("95びょういないで言えました。");
        QTest::newRow("記録表") << QStringLiteral("記録表") << QStringLiteral("record")
                                << QStringLiteral("めあて95びょう");
    }
    void targetTime()
    {
        QFETCH(QString, kind);
        QFETCH(QString, word);
        QFETCH(QString, printed);
        Window w;
        auto *target = w.window.findChild<QCheckBox *>(QStringLiteral("target"));
        auto *seconds = w.window.findChild<QSpinBox *>(QStringLiteral("targetSeconds"));
        QVERIFY(target && seconds);
        // The preview's text, without its spaces.
        auto previewText = [&w] {
            QString text;
            if (const auto *page = w.window.preview().page(worksheet::Document::Worksheet))
                for (const auto &item : page->items)
                    text += item.text;
            return text.remove(QLatin1Char(' ')).remove(QChar(0x3000));
        };
        QVERIFY(!target->isEnabled() && !seconds->isEnabled());
        QVERIFY(w.click(kind));
        QVERIFY(target->isEnabled() && !target->isChecked() && !seconds->isEnabled());
        QVERIFY(!previewText().isEmpty());
        QVERIFY(!previewText().contains(printed));

        QVERIFY(w.click(QStringLiteral("もくひょうタイム")));
        QVERIFY(seconds->isEnabled());
        seconds->setFocus();
        seconds->selectAll();
        QTest::keyClicks(seconds, QStringLiteral("95"));
        QCOMPARE(seconds->value(), 95);
        QVERIFY2(previewText().contains(printed), qPrintable(previewText()));
        QVERIFY(w.save(QStringLiteral("target.pdf")));
        const QString file = w.dir.filePath(QStringLiteral("target.pdf"));
        QString saved;
        for (const PdfItem &item : pdfOnePage(file))
            saved += item.text;
        QVERIFY2(saved.contains(printed), qPrintable(saved));
        QCOMPARE(runPelorin({QStringLiteral("--worksheet"), word, QStringLiteral("--target"),
                             QStringLiteral("95"), QStringLiteral("--seed"), QStringLiteral("4242"),
                             QStringLiteral("--pdf"), QStringLiteral("command.pdf")},
                            w.dir.path())
                     .status,
                 0);
        QCOMPARE(sortedKeys(pdfOnePage(file)),
                 sortedKeys(pdfOnePage(w.dir.filePath(QStringLiteral("command.pdf")))));
        QVERIFY(pageDifference(w.window.preview().render(worksheet::Document::Worksheet, rasterDpi),
                               pdfRaster(file, rasterDpi)) < samePage);

        // The cards take no target: none asked for, the seconds kept.
        QVERIFY(w.click(QStringLiteral("九九カード")));
        QVERIFY(!target->isEnabled() && !target->isChecked() && !seconds->isEnabled());
        QVERIFY(!w.window.request().targetSeconds);
        QVERIFY(w.click(kind));
        QVERIFY(target->isChecked() && seconds->isEnabled());
        QCOMPARE(seconds->value(), 95);
        QVERIFY(previewText().contains(printed));
        QVERIFY(w.click(QStringLiteral("もくひょうタイム")));
        QVERIFY(!seconds->isEnabled());
        QVERIFY2(!previewText().contains(printed), qPrintable(previewText()));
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

    // A sheet and its answer sheet are one pair: before saving over either,
    // the window asks, naming every earlier file replaced and the answer
    // sheet a sheet saved alone removes; "no" leaves everything as it was.
    void savingOverAPair_data()
    {
        QTest::addColumn<QStringList>("earlier"); // files there before
        QTest::addColumn<bool>("answers");        // 答えのプリントも
        QTest::addColumn<QStringList>("asked");   // parts of the question; none: not asked
        QTest::addColumn<QStringList>("saved");   // the folder after "yes"
        const QString sheet = QStringLiteral("sheet.pdf");
        const QString answers = QStringLiteral("sheet-答え.pdf");
        const QStringList both{answers, sheet};
        QTest::newRow("nothing there") << QStringList() << true << QStringList() << both;
        QTest::newRow("both there")
            << both << true << QStringList{"「sheet.pdf」と「sheet-答え.pdf」はもうあります"}
            << both;
        QTest::newRow("only the answer sheet there")
            << QStringList{answers} << true << QStringList{"「sheet-答え.pdf」はもうあります"}
            << both;
        QTest::newRow("sheet alone over a pair")
            << both << false
            << QStringList{"「sheet.pdf」はもうあります",
                           "前の答えのプリント「sheet-答え."
                           "pdf」は、新しいプリントと合わないので消します"}
            << QStringList{sheet};
        QTest::newRow("sheet alone beside an answer sheet")
            << QStringList{answers} << false << QStringList{"前の答えのプリント「sheet-答え.pdf」"}
            << QStringList{sheet};
    }
    void savingOverAPair()
    {
        QFETCH(QStringList, earlier);
        QFETCH(bool, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, saved);
        for (const bool yes : {false, true}) {
            Window w;
            for (const QString &name : earlier) {
                QFile file(w.dir.filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("earlier");
            }
            if (!answers)
                QVERIFY(w.click(QStringLiteral("答えのプリントも")));
            w.replace = yes;
            QVERIFY(w.save(QStringLiteral("sheet.pdf")));
            if (asked.isEmpty()) {
                QCOMPARE(w.questions, QStringList());
            } else {
                QCOMPARE(w.questions.size(), 1);
                for (const QString &part : asked)
                    QVERIFY2(w.questions[0].contains(part), qPrintable(w.questions[0]));
            }
            if (!yes && !asked.isEmpty()) {
                QCOMPARE(w.message(), QStringLiteral("保存をやめました。"));
                QStringList kept = earlier;
                kept.sort();
                QCOMPARE(w.files(), kept);
                for (const QString &name : earlier) {
                    QFile file(w.dir.filePath(name));
                    QVERIFY(file.open(QIODevice::ReadOnly));
                    QCOMPARE(file.readAll(), QByteArray("earlier"));
                }
                continue;
            }
            QVERIFY2(w.message().contains(QStringLiteral("保存しました")), qPrintable(w.message()));
            QCOMPARE(w.files(), saved);
            for (const QString &name : saved)
                QCOMPARE(pdfInfo(w.dir.filePath(name)).value(QStringLiteral("Subject")),
                         QStringLiteral("問題番号 4242"));
        }
    }

    // A long reason (an unbroken path) wraps inside the message area: the
    // preview and the buttons keep their places, all on the window.
    void longReasonWraps()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto *close = w.control<QPushButton>(QStringLiteral("閉じる"));
        auto *preview = w.window.findChild<QWidget *>(QStringLiteral("preview"));
        const QRect closeBefore = close->geometry();
        const QRect previewBefore = preview->geometry();
        QVERIFY(w.save(QString(120, QLatin1Char('m')) + QStringLiteral("/sheet.pdf")));
        QVERIFY2(w.message().startsWith(QStringLiteral("保存できませんでした。")),
                 qPrintable(w.message()));
        QCoreApplication::processEvents();
        QCOMPARE(preview->geometry(), previewBefore);
        QCOMPARE(close->geometry().width(), closeBefore.width());
        QVERIFY(
            w.window.rect().contains(QRect(close->mapTo(&w.window, QPoint(0, 0)), close->size())));
        auto *message = w.window.findChild<QLabel *>(QStringLiteral("message"));
        QVERIFY(w.window.rect().contains(
            QRect(message->mapTo(&w.window, QPoint(0, 0)), message->size())));
        // Room for all of it, the path broken where the line ends.
        const QRect needed = message->fontMetrics().boundingRect(
            QRect(0, 0, message->contentsRect().width(), 100000),
            Qt::TextWordWrap | Qt::TextWrapAnywhere, w.message());
        QVERIFY2(message->contentsRect().height() >= needed.height(),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(message->contentsRect().height())
                                .arg(needed.height())));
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

    // An accepted print dialog prints where it points (here: to a file),
    // and the window says where the files went.
    void printed()
    {
        Window w;
        w.acceptPrint = true;
        w.printToFile = w.dir.filePath(QStringLiteral("printed.pdf"));
        QVERIFY(w.click(QStringLiteral("印刷…")));
        QCOMPARE(w.message(),
                 QStringLiteral("%1 に保存しました。答えは %2 です。")
                     .arg(w.printToFile, w.dir.filePath(QStringLiteral("printed-答え.pdf"))));
        QCOMPARE(
            answerProblems(
                splitHeading(pdfOnePage(w.dir.filePath(QStringLiteral("printed-答え.pdf")))).rest,
                QStringLiteral("×"))
                .size(),
            81);
    }

    // A box that does not apply to the sheet chosen is read as unticked and
    // unavailable; its own setting comes back when it applies again.
    void choicesThatDoNotApply_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        const QString grid = QStringLiteral("百ます計算");
        const QString cells = QStringLiteral("81ます（1〜9）");
        const QString products = QStringLiteral("九九（答えを書く）");
        const QString zero = QStringLiteral("０のだん");
        const QString readings = QStringLiteral("よみかた");
        QTest::newRow("０のだん with 81ます") << QStringList{grid, cells} << zero << false << false;
        QTest::newRow("０のだん after 81ます")
            << QStringList{grid, cells, cells} << zero << true << true;
        QTest::newRow("０のだん cleared, through 81ます")
            << QStringList{grid, zero, cells, cells} << zero << false << true;
        QTest::newRow("０のだん with 81ます, through another kind")
            << QStringList{grid, cells, products, grid} << zero << false << false;
        QTest::newRow("よみかた on 百ます計算")
            << QStringList{products, readings, grid} << readings << false << false;
        QTest::newRow("よみかた back on 九九")
            << QStringList{products, readings, grid, products} << readings << true << true;
        QTest::newRow("81ます on かけ算")
            << QStringList{grid, cells, QStringLiteral("かけ算")} << cells << false << false;
        QTest::newRow("81ます back on 百ます計算")
            << QStringList{grid, cells, QStringLiteral("かけ算"), grid} << cells << true << true;
        QTest::newRow("a row on わり算") << QStringList{QStringLiteral("わり算（あまりあり）")}
                                         << QStringLiteral("２のだん") << false << false;
        QTest::newRow("a row cleared, back from わり算")
            << QStringList{QStringLiteral("２のだん"), QStringLiteral("わり算（あまりあり）"),
                           QStringLiteral("かけ算")}
            << QStringLiteral("２のだん") << false << true;
        QTest::newRow("a row ticked, back from わり算")
            << QStringList{QStringLiteral("２のだん"), QStringLiteral("わり算（あまりあり）"),
                           QStringLiteral("かけ算")}
            << QStringLiteral("３のだん") << true << true;
        const QString answers = QStringLiteral("答えのプリントも");
        const QString cards = QStringLiteral("九九カード");
        QTest::newRow("答えのプリントも on 九九カード")
            << QStringList{cards} << answers << false << false;
        QTest::newRow("答えのプリントも back from 九九カード")
            << QStringList{cards, products} << answers << true << true;
        QTest::newRow("答えのプリントも cleared, back from 合格証")
            << QStringList{answers, QStringLiteral("合格証"), grid} << answers << false << true;
        const QString nameField = QStringLiteral("名前らん");
        const QString twoUp = QStringLiteral("2まいを1まいに");
        QTest::newRow("名前らん on 合格証")
            << QStringList{QStringLiteral("合格証")} << nameField << false << false;
        QTest::newRow("名前らん back from 九九カード")
            << QStringList{cards, products} << nameField << true << true;
        QTest::newRow("2まいを1まいに on 九九カード")
            << QStringList{twoUp, cards} << twoUp << false << false;
        QTest::newRow("2まいを1まいに back from 九九カード")
            << QStringList{twoUp, cards, products} << twoUp << true << true;
    }
    void choicesThatDoNotApply()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, box);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        Window w;
        for (const QString &caption : clicks)
            QVERIFY2(w.click(caption), qPrintable(caption));
        auto *control = w.control<QCheckBox>(box);
        QVERIFY(control);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(control);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), box);
        QCOMPARE(bool(read->state().checked), checked);
        QCOMPARE(!read->state().disabled, enabled);
        QCOMPARE(control->isChecked(), checked);
    }

    // The sheet saved with a choice that came back is the sheet with that
    // choice: row 0 cleared on 百ます計算, through the 81-cell form; row 3
    // cleared on かけ算, through a division sheet.
    void choiceThatCameBackPrints()
    {
        Window w;
        QVERIFY(w.click(QStringLiteral("百ます計算")));
        QVERIFY(w.click(QStringLiteral("０のだん")));
        QVERIFY(w.click(QStringLiteral("81ます（1〜9）")));
        QVERIFY(w.click(QStringLiteral("81ます（1〜9）")));
        QVERIFY(w.save(QStringLiteral("grid.pdf")));
        QVERIFY(w.click(QStringLiteral("かけ算")));
        QVERIFY(w.click(QStringLiteral("３のだん")));
        QVERIFY(w.click(QStringLiteral("わり算（あまりあり）")));
        QVERIFY(w.click(QStringLiteral("かけ算")));
        QVERIFY(w.save(QStringLiteral("rows.pdf")));
        QCOMPARE(w.suggested.size(), 2);
        QCOMPARE(QFileInfo(w.suggested[0]).fileName(),
                 QStringLiteral("百ます計算-1-2-3-4-5-6-7-8-9-番号4242.pdf"));
        QCOMPARE(QFileInfo(w.suggested[1]).fileName(),
                 QStringLiteral("かけ算プリント-1-2-4-5-6-7-8-9-番号4242.pdf"));
    }

    // The arrows of 「まい数」 stand out from the buttons they are drawn on.
    void countArrowsDrawn()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto *count = w.control<QSpinBox>(QStringLiteral("まい数"));
        count->setValue(2); // both arrows can be pressed
        QStyleOptionSpinBox option;
        option.initFrom(count);
        option.rect = count->rect();
        option.subControls = QStyle::SC_All;
        option.buttonSymbols = count->buttonSymbols();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        option.frame = count->hasFrame();
        const QImage drawn = count->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = drawn.devicePixelRatio();
        for (const QStyle::SubControl part : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
            const QRect button =
                count->style()->subControlRect(QStyle::CC_SpinBox, &option, part, count);
            QVERIFY(!button.isEmpty());
            const QImage area = drawn.copy(QRectF(button.topLeft() * ratio, button.size() * ratio)
                                               .toRect()
                                               .adjusted(1, 1, -1, -1));
            // The button's own colour is the commonest; the arrow's pixels
            // stand 3 : 1 or more against it.
            QMap<QRgb, int> colours;
            for (int y = 0; y < area.height(); ++y)
                for (int x = 0; x < area.width(); ++x)
                    ++colours[area.pixel(x, y)];
            QRgb background = colours.firstKey();
            for (auto it = colours.begin(); it != colours.end(); ++it)
                if (it.value() > colours[background])
                    background = it.key();
            int arrow = 0;
            for (auto it = colours.begin(); it != colours.end(); ++it)
                if (contrast(QColor(it.key()), QColor(background)) >= 3)
                    arrow += it.value();
            QVERIFY2(arrow >= 4, qPrintable(QStringLiteral("%1: %2 pixels of the arrow on %3")
                                                .arg(part == QStyle::SC_SpinBoxUp ? "up" : "down")
                                                .arg(arrow)
                                                .arg(QColor(background).name())));
        }
    }

    // Printing on a queue, through a stand-in lp on the PATH that logs each
    // document it is handed: the sheet's lp has ended before the answer
    // sheet's starts; the print dialog starts on the queue chosen last;
    // while lp has the sheet the window says it is printing, only 「閉じる」
    // can be pressed, and closing then closes the window once lp has both.
    void printedOnAQueue()
    {
        const QStringList queues = QPrinterInfo::availablePrinterNames();
        if (queues.size() < 2)
            QSKIP("needs two print queues (scripts/setup.sh makes PDF and PDF-Letter)");
        QTemporaryDir standin;
        QVERIFY(QDir(standin.path()).mkdir(QStringLiteral("bin")));
        QFile lp(standin.filePath(QStringLiteral("bin/lp")));
        QVERIFY(lp.open(QIODevice::WriteOnly));
        // With a FIFO "hold" there, the first lp says it has started and
        // waits to be let go before it reads its document.
        lp.write("#!/bin/bash\n"
                 "n=$(ls \"$STANDIN\"/received-*.pdf 2>/dev/null | wc -l)\n"
                 "echo \"start $n $*\" >> \"$STANDIN/log\"\n"
                 "if [ -p \"$STANDIN/hold\" ] && [ \"$n\" = 0 ]; then\n"
                 "  echo \"$n\" > \"$STANDIN/ready\"\n"
                 "  read -r line < \"$STANDIN/hold\"\n"
                 "fi\n"
                 "cat > \"$STANDIN/received-$n.pdf\"\n"
                 "echo \"end $n\" >> \"$STANDIN/log\"\n"
                 "echo \"request id is $2-$((900 + n)) (1 file(s))\"\n");
        lp.close();
        QVERIFY(lp.setPermissions(lp.permissions() | QFileDevice::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(standin.filePath(QStringLiteral("bin"))) + ':' + path);
        qputenv("STANDIN", QFile::encodeName(standin.path()));
        const auto restore = qScopeGuard([&path] {
            qputenv("PATH", path);
            qunsetenv("STANDIN");
        });
        auto log = [&standin] {
            QFile file(standin.filePath(QStringLiteral("log")));
            return file.open(QIODevice::ReadOnly)
                       ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                       : QStringList();
        };

        Window w;
        QStringList startedOn; // the queue the dialog was given, each time
        QString chosen;        // the queue the user chooses in it
        w.window.askPrinter = [&](QWidget *, QPrinter &printer) {
            startedOn << printer.printerName();
            if (chosen.isEmpty())
                chosen = queues.value(queues.indexOf(printer.printerName()) == 0 ? 1 : 0);
            printer.setPrinterName(chosen);
            return true;
        };
        QVERIFY(w.click(QStringLiteral("印刷…")));
        QCOMPARE(w.message(), QStringLiteral("印刷しました。"));
        QVERIFY(startedOn.value(0) != chosen);
        QStringList lines = log();
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith(QStringLiteral("start 0 -d %1 ").arg(chosen)) &&
                     !lines[0].contains(QStringLiteral("の答え")),
                 qPrintable(lines.join(u'\n')));
        QCOMPARE(lines[1], QStringLiteral("end 0"));
        QVERIFY2(lines[2].startsWith(QStringLiteral("start 1 -d %1 ").arg(chosen)) &&
                     lines[2].contains(QStringLiteral("の答え")),
                 qPrintable(lines.join(u'\n')));
        QCOMPARE(lines[3], QStringLiteral("end 1"));
        QVERIFY(!pdfInfo(standin.filePath(QStringLiteral("received-0.pdf")))
                     .value(QStringLiteral("Title"))
                     .contains(QStringLiteral("の答え")));
        QVERIFY(pdfInfo(standin.filePath(QStringLiteral("received-1.pdf")))
                    .value(QStringLiteral("Title"))
                    .contains(QStringLiteral("の答え")));

        // Again: the dialog starts on the queue chosen, and lp is held on
        // the sheet.
        for (const char *name : {"log", "received-0.pdf", "received-1.pdf"})
            QVERIFY(QFile::remove(standin.filePath(QString::fromLatin1(name))));
        const QString ready = standin.filePath(QStringLiteral("ready"));
        const QString hold = standin.filePath(QStringLiteral("hold"));
        QVERIFY(::mkfifo(QFile::encodeName(ready).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(hold).constData(), 0600) == 0);
        const int readyEnd = ::open(QFile::encodeName(ready).constData(), O_RDWR | O_NONBLOCK);
        const int holdEnd = ::open(QFile::encodeName(hold).constData(), O_RDWR);
        QVERIFY(readyEnd >= 0 && holdEnd >= 0);
        const auto closeEnds = qScopeGuard([&] {
            ::close(readyEnd);
            ::close(holdEnd);
        });
        QSocketNotifier started(readyEnd, QSocketNotifier::Read);
        QString said;
        bool printLocked = false;
        bool closeUsable = false;
        bool openWhileHanding = false;
        connect(&started, &QSocketNotifier::activated, this, [&] {
            started.setEnabled(false);
            char note[16];
            [[maybe_unused]] const ssize_t got = ::read(readyEnd, note, sizeof note);
            said = w.message();
            printLocked = !w.control<QPushButton>(QStringLiteral("印刷…"))->isEnabled() &&
                          !w.control<QPushButton>(QStringLiteral("PDFで保存…"))->isEnabled() &&
                          !w.control<QRadioButton>(QStringLiteral("百ます計算"))->isEnabled();
            auto *close = w.control<QPushButton>(QStringLiteral("閉じる"));
            closeUsable = close->isEnabled() && close->isVisible();
            w.click(QStringLiteral("閉じる"));
            openWhileHanding = w.window.isVisible() && w.window.handingOver();
            [[maybe_unused]] const ssize_t sent = ::write(holdEnd, "go\n", 3);
        });
        QVERIFY(w.click(QStringLiteral("印刷…")));
        QCOMPARE(startedOn.size(), 2);
        QCOMPARE(startedOn[1], chosen);
        QCOMPARE(said, QStringLiteral("印刷しています…"));
        QVERIFY(printLocked);
        QVERIFY(closeUsable);
        QVERIFY(openWhileHanding);
        // Closed once lp had both.
        QVERIFY(!w.window.isVisible());
        QVERIFY(!w.window.handingOver());
        lines = log();
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith(QStringLiteral("start 0 -d %1 ").arg(chosen)));
        QCOMPARE(lines[1], QStringLiteral("end 0"));
        QVERIFY(lines[2].startsWith(QStringLiteral("start 1 ")));
        QCOMPARE(lines[3], QStringLiteral("end 1"));

        // The system's print dialog itself starts on the queue chosen in it
        // last in this window.
        for (const QString &name : QDir(standin.path()).entryList(QDir::Files | QDir::System))
            QVERIFY(QFile::remove(standin.filePath(name)));
        app::WorksheetWindow window([] { return 4242u; });
        window.show();
        QStringList shown; // the queue each dialog showed first
        QString picked;
        PrintDialogAnswer answer([&](QPrintDialog &dialog) {
            auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
            if (!printers) {
                dialog.reject();
                return;
            }
            shown << printers->currentText();
            if (picked.isEmpty()) {
                const int other = printers->findText(
                    queues.value(queues.indexOf(printers->currentText()) == 0 ? 1 : 0));
                printers->setCurrentIndex(other);
                picked = printers->currentText();
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
        window.printClick();
        window.printClick();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0] != picked);
        QCOMPARE(shown[1], picked);
        QVERIFY2(log().value(0).startsWith(QStringLiteral("start 0 -d %1 ").arg(picked)),
                 qPrintable(log().join(u'\n')));
    }

    // Full-width digits in the number box are the number.
    void fullWidthNumber()
    {
        Window w;
        w.typeNumber(QStringLiteral("123"));
        const QImage plain = w.window.preview().render(worksheet::Document::Worksheet, 50);
        // As an input method commits them.
        w.typeNumber(QString());
        auto *field = w.control<QLineEdit>(QStringLiteral("問題番号"));
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("１２３"));
        QApplication::sendEvent(field, &typed);
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("問題番号"))->text(),
                 QStringLiteral("１２３"));
        QCOMPARE(w.window.preview().render(worksheet::Document::Worksheet, 50), plain);
        QCOMPARE(w.message(), QString());
        QVERIFY(w.save(QStringLiteral("sheet.pdf")));
        QCOMPARE(QFileInfo(w.suggested.value(0)).fileName(),
                 QStringLiteral("かけ算プリント-番号123.pdf"));
    }

    // The save dialog starts where the last sheet was saved; cancelling it
    // takes back what the window said about the last save.
    void saveDialogFolder()
    {
        Window w;
        QVERIFY(QDir(w.dir.path()).mkdir(QStringLiteral("class")));
        QVERIFY(w.save(QStringLiteral("class/one.pdf")));
        QVERIFY2(w.message().contains(QStringLiteral("保存しました")), qPrintable(w.message()));
        w.saveAs.clear();
        QVERIFY(w.click(QStringLiteral("PDFで保存…")));
        QCOMPARE(w.suggested.size(), 2);
        QCOMPARE(QFileInfo(w.suggested[1]).absolutePath(), w.dir.filePath(QStringLiteral("class")));
        QCOMPARE(w.message(), QString());
    }

    // Messages end their lines after a phrase, never inside a word, at any
    // width of the window.
    void messageWrapsAtPhrases()
    {
        Window w;
        QVERIFY(w.click(QStringLiteral("クリア")));
        auto *label = w.window.findChild<QLabel *>(QStringLiteral("message"));
        const QString text = label->text();
        QVERIFY(app::withoutPhraseBreaks(text) != text); // held together where it must not break
        // Where a reader may see a line end in "かけ算のだんを1つ以上えらんでください。".
        const QStringList lineEnds{"の", "を", "。"};
        for (int width = 180; width <= 400; width += 20) {
            QTextLayout layout(text, label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                const QString shown = app::withoutPhraseBreaks(
                    text.mid(line.textStart(), line.textLength()).trimmed());
                if (shown.size() * QFontMetrics(label->font()).horizontalAdvance(u'あ') > width)
                    continue; // a phrase wider than the line
                bool atPhrase = false;
                for (const QString &end : lineEnds)
                    atPhrase = atPhrase || shown.endsWith(end);
                QVERIFY2(atPhrase,
                         qPrintable(QStringLiteral("%1 px: 「%2」").arg(width).arg(shown)));
            }
        }
    }

    // Enter presses the button with the focus, the focus comes back to the
    // button whose dialog is done, and Escape closes the window.
    void keys()
    {
        Window w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        auto *newProblem = w.control<QPushButton>(QStringLiteral("ほかの問題にする"));
        newProblem->setFocus(Qt::TabFocusReason);
        QTest::keyClick(newProblem, Qt::Key_Return);
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("問題番号"))->text(), QStringLiteral("77"));

        auto *save = w.control<QPushButton>(QStringLiteral("PDFで保存…"));
        w.saveAs = w.dir.filePath(QStringLiteral("keys.pdf"));
        save->setFocus(Qt::TabFocusReason);
        // Cancelled: the focus is back on the button.
        w.saveAs.clear();
        QTest::keyClick(save, Qt::Key_Enter);
        QCOMPARE(w.suggested.size(), 1);
        QCOMPARE(QApplication::focusWidget(), save);
        // Saved, or printed: the focus goes where a second Enter does
        // nothing (the kind chosen), not on the button, which would do it
        // all again.
        w.saveAs = w.dir.filePath(QStringLiteral("keys.pdf"));
        QTest::keyClick(save, Qt::Key_Enter);
        QCOMPARE(w.suggested.size(), 2);
        QVERIFY(QFile::exists(w.saveAs));
        auto *kind = w.control<QRadioButton>(QStringLiteral("かけ算"));
        QCOMPARE(QApplication::focusWidget(), kind);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(w.suggested.size(), 2);

        auto *print = w.control<QPushButton>(QStringLiteral("印刷…"));
        print->setFocus(Qt::TabFocusReason);
        w.acceptPrint = true;
        w.printToFile = w.dir.filePath(QStringLiteral("printed.pdf"));
        QTest::keyClick(print, Qt::Key_Return);
        QVERIFY(QFile::exists(w.printToFile));
        QCOMPARE(w.dialogPages.size(), 1);
        QCOMPARE(QApplication::focusWidget(), kind);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.dialogPages.size(), 1);
        QVERIFY(kind->isChecked());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w.window.isVisible());
    }

    // The focus mark on a check box or radio button, and the captions of
    // disabled controls, stand 3 : 1 or more against the green; a disabled
    // caption does not look like an enabled one.
    void focusMarkAndDisabledLook()
    {
        Window w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        const QColor green = w.window.palette().color(QPalette::Window);
        for (const QString &name : {QStringLiteral("２のだん"), QStringLiteral("名前らん")}) {
            auto *box = w.control<QAbstractButton>(name);
            w.control<QWidget>(QStringLiteral("かけ算"))->setFocus(Qt::TabFocusReason);
            const QImage plain = box->grab().toImage();
            // Reached with the keyboard, as the mark is drawn for it.
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), box);
            const QColor mark = ink(newColours(plain, box->grab().toImage()), green);
            QVERIFY2(contrast(mark, green) >= 3,
                     qPrintable(QStringLiteral("%1: %2").arg(name, mark.name())));
        }

        auto *row = w.control<QAbstractButton>(QStringLiteral("２のだん"));
        w.control<QWidget>(QStringLiteral("かけ算"))->setFocus();
        QImage enabled = row->grab().toImage();
        // The caption's colour: what the caption paints over a blank box.
        const QString caption = row->text();
        row->setText(QString());
        const QImage blank = row->grab().toImage();
        row->setText(caption);
        const QColor enabledCaption = ink(newColours(blank, enabled), green);
        QVERIFY(w.click(QStringLiteral("わり算（あまりあり）")));
        QVERIFY(!row->isEnabled());
        const QImage disabled = row->grab().toImage();
        row->setText(QString());
        const QImage disabledBlank = row->grab().toImage();
        row->setText(caption);
        const QColor disabledCaption = ink(newColours(disabledBlank, disabled), green);
        QVERIFY2(contrast(disabledCaption, green) >= 3, qPrintable(disabledCaption.name()));
        QVERIFY2(contrast(disabledCaption, enabledCaption) >= 3,
                 qPrintable(disabledCaption.name() + " " + enabledCaption.name()));
    }

    // On a screen of 800 × 600 the window opens within the screen with its
    // buttons and message inside it.
    void fitsTheScreen()
    {
        app::WorksheetWindow window([] { return 4242u; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1×%2 at %3,%4 on %5×%6 at %7,%8")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(window.x())
                                .arg(window.y())
                                .arg(screen.width())
                                .arg(screen.height())
                                .arg(screen.x())
                                .arg(screen.y())));
        for (QWidget *part : {static_cast<QWidget *>(window.findChild<QLabel *>("message")),
                              static_cast<QWidget *>(window.findChild<QPushButton *>("print")),
                              static_cast<QWidget *>(window.findChild<QPushButton *>("save")),
                              static_cast<QWidget *>(window.findChild<QPushButton *>("close"))})
            QVERIFY2(window.rect().contains(QRect(part->mapTo(&window, QPoint()), part->size())),
                     qPrintable(part->objectName()));
    }

    // On a Full HD screen (the test run with a 1920 × 1080 offscreen screen)
    // the window opens tall enough for every choice, down to
    // 「2まいを1まいに」, without scrolling them.
    void choicesInSightOnAFullHdScreen()
    {
        app::WorksheetWindow window([] { return 4242u; });
        if (window.screen()->availableGeometry().height() < 1080)
            QSKIP("Run on a screen 1080 pixels tall (tst_sheet_window_full_hd).");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto *choices = window.findChild<QScrollArea *>(QStringLiteral("choices"));
        QVERIFY(choices);
        QVERIFY(!choices->verticalScrollBar()->isVisible());
        auto *last = window.findChild<QAbstractButton *>(QStringLiteral("twoUp"));
        QVERIFY(last);
        const QRect inArea(last->mapTo(choices->viewport(), QPoint()), last->size());
        QVERIFY2(choices->viewport()->rect().contains(inArea),
                 qPrintable(QStringLiteral("「2まいを1まいに」 at %1,%2 in a viewport %3 tall")
                                .arg(inArea.x())
                                .arg(inArea.y())
                                .arg(choices->viewport()->height())));
        QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
    }

    // Every control is named as its caption reads (one without a caption,
    // a box of the 苦手プリント's table, as its tooltip reads: 「7×6」), and
    // Tab visits them from top to bottom, the page switch, then the buttons.
    void keyboard()
    {
        Window w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        for (const QAbstractButton *button : w.window.findChildren<QAbstractButton *>())
            QCOMPARE(button->accessibleName(),
                     button->text().isEmpty() ? button->toolTip() : button->text());

        auto *first = w.control<QRadioButton>(QStringLiteral("かけ算"));
        first->setFocus();
        QStringList visited;
        for (int i = 0; i < 23; ++i) {
            visited << QApplication::focusWidget()->accessibleName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QStringList expected{"かけ算",           "１のだん", "２のだん",  "３のだん",
                                   "４のだん",         "５のだん", "６のだん",  "７のだん",
                                   "８のだん",         "９のだん", "ぜんぶ",    "クリア",
                                   "答えのプリントも", "名前らん", "用紙",      "問題番号",
                                   "ほかの問題にする", "まい数",   "名簿…",     "2まいを1まいに",
                                   "プリント",         "印刷…",    "PDFで保存…"};
        QCOMPARE(visited, expected);
    }
};

QTEST_MAIN(TestSheetWindow)
#include "tst_sheet_window.moc"
