// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "pelorin --worksheet KIND": the real program run without a display, its
// sheets read back from the PDF files it writes (pdftotext -bbox) and
// compared with the documents the hidden window's own commands print with the
// same seed; its refusals of bad input; a sheet printed through the real
// CUPS queue "PDF" of the test set-up and through the print dialog.
#include "app/application.h"
#include "app/sheet_options.h"
#include "app/worksheet_command.h"
#include "common/pdf_probe.h"
#include "common/pdf_queue.h"
#include "common/sheet_reading.h"
#include "printing/system_printer.h"
#include "problems/hard_set.h"
#include "problems/random_source.h"
#include "shell/form1.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_request.h"

#include <QAbstractButton>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

using worksheet::SheetKind;

namespace {

QString kindArgument(SheetKind kind) { return QString::fromLatin1(worksheet::kindRow(kind).word); }

// A hidden main window with a seeded random source, printing on A4 into PDF
// files as the window would, its one-click command run once.
struct WindowSheets {
    QTemporaryDir dir;
    TForm1 form1;
    QStringList errors;

    explicit WindowSheets(std::uint32_t seed)
        : form1(std::make_unique<problems::RepeatableRandom>(seed))
    {
        auto system = std::make_unique<printing::SystemPrinter>();
        system->qprinter().setOutputFormat(QPrinter::PdfFormat);
        system->qprinter().setPageSize(QPageSize(QPageSize::A4));
        system->printToDirectory(dir.path());
        system->onError = [this](const QString &message) { errors << message; };
        form1.setPrinter(std::move(system));
    }

    // Each kind's command is named here as the window's buttons wire it, not
    // taken from the program's sheet job: a kind the program sends to the
    // wrong command then prints sheets that differ from these.
    Sheets print(SheetKind kind, bool nameField, bool answerSheet)
    {
        form1.CheckBox12->setChecked(nameField);
        form1.CheckBox13->setChecked(answerSheet);
        switch (kind) {
        case SheetKind::Multiplication:
            form1.Button4Click();
            break;
        case SheetKind::Division:
            form1.Button7Click();
            break;
        case SheetKind::ExactDivision:
            form1.Button9Click();
            break;
        case SheetKind::Hard:
            form1.Button10Click();
            break;
        case SheetKind::Products:
        case SheetKind::Hyakumasu:
        case SheetKind::Nigate:
        case SheetKind::Ganbari:
        case SheetKind::Cards:
        case SheetKind::Certificate:
        case SheetKind::Record:
            // The drill window has no command for these: their sheets are
            // the engine's alone, and no test here asks the window for one.
            return {};
        }
        return {pdfOnePage(dir.filePath(QStringLiteral("document-1.pdf"))),
                pdfOnePage(dir.filePath(QStringLiteral("document-2.pdf")))};
    }
};

// The file among those that arrived through the queue since before that is
// the given page; empty when it has not arrived yet.
QString arrivedPage(const QSet<QString> &before, const QImage &expected, QSet<QString> &taken)
{
    for (const QString &file : pdfFiles(pdfQueueDirectory()) - before - taken) {
        if (pdfPageCount(file) != 1)
            continue;
        if (difference(pdfRaster(file, rasterDpi), expected) < samePage) {
            taken.insert(file);
            return file;
        }
    }
    return {};
}

// The problem number a saved sheet names in its subject ("問題番号 N", or
// the first of a class set's "問題番号 N〜M"), or -1 when the file is missing
// or not a sheet.
qint64 problemNumberOf(const QString &file)
{
    static const QRegularExpression subject(QStringLiteral("^問題番号 ([0-9]+)(〜[0-9]+)?$"));
    const QRegularExpressionMatch m = subject.match(pdfInfo(file).value(QStringLiteral("Subject")));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Everything in folder, hidden names too.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

QStringList pairArguments(std::uint32_t seed, const QString &target, bool answers = true)
{
    QStringList arguments{QStringLiteral("--worksheet"), QStringLiteral("hard"),
                          QStringLiteral("--seed"),      QString::number(seed),
                          QStringLiteral("--pdf"),       target};
    if (answers)
        arguments << QStringLiteral("--answers");
    return arguments;
}

// The real program started in directory as runPelorin starts it, not waited
// for.
void startPelorin(QProcess &process, const QStringList &arguments, const QString &directory,
                  const QStringList &variables = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("PAPERSIZE"), QStringLiteral("a4"));
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
}

// A problem of the 苦手プリント as pdftotext -layout reads it: its sign, its
// numbers in print order and which of them stands in a box left blank (on
// the worksheet; -1 on the answer sheet, where every box is filled).
struct NigateProblem {
    QString sign;
    QList<int> numbers;
    int blank = -1;
};

// The problems of one page's text, line by line, left to right: on the
// worksheet "a × b ＝ □", "a × □ ＝ c" or "a ÷ b ＝ □", on the answer sheet
// "a sign b ＝ c". Nothing when a line holding "＝" reads otherwise.
QList<NigateProblem> nigateProblems(const QString &page, bool answers)
{
    static const QRegularExpression token(QStringLiteral("[0-9]+|[×÷＝]"));
    QList<NigateProblem> problems;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (!line.contains(QStringLiteral("＝")))
            continue;
        QStringList tokens;
        for (const QRegularExpressionMatch &m : token.globalMatch(line))
            tokens << m.captured();
        qsizetype i = 0;
        auto number = [&](NigateProblem &p) {
            bool ok = false;
            const int value = tokens.value(i).toInt(&ok);
            if (ok) {
                p.numbers << value;
                ++i;
            }
            return ok;
        };
        auto is = [&](const QString &text) { return tokens.value(i) == text && ++i; };
        while (i < tokens.size()) {
            NigateProblem p;
            if (!number(p) ||
                (tokens.value(i) != QStringLiteral("×") && tokens.value(i) != QStringLiteral("÷")))
                return {};
            p.sign = tokens[i++];
            if (answers) {
                if (!number(p) || !is(QStringLiteral("＝")) || !number(p))
                    return {};
            } else if (p.sign == QStringLiteral("×") && is(QStringLiteral("＝"))) {
                p.blank = 1;
                if (!number(p))
                    return {};
                p.numbers.insert(1, 0);
            } else {
                p.blank = 2;
                if (!number(p) || !is(QStringLiteral("＝")))
                    return {};
                p.numbers << 0;
            }
            problems << p;
        }
    }
    return problems;
}

} // namespace

Q_DECLARE_METATYPE(SheetKind)

class TestSheetCommand : public QObject {
    Q_OBJECT
private slots:
    // Each kind to a PDF file: the sheet and the answer sheet the hidden
    // window's command prints with the same seed, the answers right.
    void sheetsOfTheWindowsCommands_data()
    {
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<bool>("nameField");
        QTest::newRow("multiplication") << SheetKind::Multiplication << true;
        QTest::newRow("division") << SheetKind::Division << true;
        QTest::newRow("exact-division") << SheetKind::ExactDivision << false;
        QTest::newRow("hard") << SheetKind::Hard << true;
    }
    void sheetsOfTheWindowsCommands()
    {
        QFETCH(SheetKind, kind);
        QFETCH(bool, nameField);
        QTemporaryDir dir;
        const Run run = runPelorin(
            {QStringLiteral("--worksheet"), kindArgument(kind), QStringLiteral("--answers"),
             nameField ? QStringLiteral("--name") : QStringLiteral("--no-name"),
             QStringLiteral("--seed"), QStringLiteral("1306"), QStringLiteral("--pdf"),
             QStringLiteral("sheet.pdf")},
            dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        QCOMPARE(run.errorLines, QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")}));
        const QString worksheetFile = dir.filePath(QStringLiteral("sheet.pdf"));
        QCOMPARE(pdfPageCount(worksheetFile), 1);
        QVERIFY(pdfItems(worksheetFile).value(0).size() > 0);
        const Sheets headed{pdfOnePage(worksheetFile),
                            pdfOnePage(dir.filePath(QStringLiteral("sheet-答え.pdf")))};
        // Headed with the sheet's title and number, and 「こたえ」 on the
        // answer sheet; the rest is the window's command's sheet.
        const QString heading = worksheet::kindTitle(kind) + QStringLiteral("No.1306");
        // The worksheet asks for the date and the score out of its problems.
        const int count = kind == SheetKind::Multiplication  ? 81
                          : kind == SheetKind::ExactDivision ? 90
                                                             : 100;
        QCOMPARE(splitHeading(headed.worksheet).headingText(),
                 heading + QStringLiteral("＿＿月＿＿日＿＿／%1").arg(count));
        QCOMPARE(splitHeading(headed.answers).headingText(), heading + QStringLiteral("こたえ"));
        const Sheets printed = withoutHeadings(headed);

        WindowSheets window(1306);
        const Sheets expected = window.print(kind, nameField, true);
        QVERIFY2(window.errors.isEmpty(), qPrintable(window.errors.join('\n')));
        QVERIFY(!expected.worksheet.isEmpty() && !expected.answers.isEmpty());
        QVERIFY(splitHeading(expected.worksheet).heading.isEmpty());
        QCOMPARE(sortedKeys(printed.worksheet), sortedKeys(expected.worksheet));
        QCOMPARE(sortedKeys(printed.answers), sortedKeys(expected.answers));

        const QList<PrintedProblem> problems = answerProblems(printed.answers, signOf(kind));
        QVERIFY(!problems.isEmpty());
        checkProblems(kind, problems, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        checkWorksheetAgainstAnswers(printed, problems, kind == SheetKind::Multiplication,
                                     nameField);
    }

    // The 九九プリント in ばら order with readings on B5, read back from the
    // program's PDFs: the answer sheet holds every fact of rows 1 to 9 once
    // with its product, no two running of one row (down each column, then
    // the next); the worksheet is the same page with the products left out;
    // the chant under each problem, the irregular ones as they are chanted.
    void productsSheet()
    {
        QTemporaryDir dir;
        const Run run = runPelorin(
            {QStringLiteral("--worksheet"), QStringLiteral("products"), QStringLiteral("--order"),
             QStringLiteral("mixed"), QStringLiteral("--readings"), QStringLiteral("--paper"),
             QStringLiteral("b5"), QStringLiteral("--answers"), QStringLiteral("--seed"),
             QStringLiteral("777"), QStringLiteral("--pdf"), QStringLiteral("kuku.pdf")},
            dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        const QString sheetFile = dir.filePath(QStringLiteral("kuku.pdf"));
        QCOMPARE(pdfInfo(sheetFile).value(QStringLiteral("Title")),
                 QStringLiteral("九九プリント（ばら）"));
        const Sheets printed{pdfOnePage(sheetFile),
                             pdfOnePage(dir.filePath(QStringLiteral("kuku-答え.pdf")))};

        // The problems' items: digits and signs below the heading's line.
        auto isProblemText = [](const QString &text) {
            return text == QStringLiteral("×") || text == QStringLiteral("＝") ||
                   (!text.isEmpty() &&
                    std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
        };
        auto problemItems = [&](const QList<PdfItem> &page) {
            double top = 1e9;
            for (const PdfItem &item : page)
                if (item.text == QStringLiteral("×"))
                    top = std::min(top, item.y);
            QList<PdfItem> items;
            for (const PdfItem &item : page)
                if (isProblemText(item.text) && item.y >= top - 1)
                    items << item;
            return items;
        };
        QList<PrintedProblem> problems =
            answerProblems(problemItems(printed.answers), QStringLiteral("×"));
        QCOMPARE(problems.size(), 81);
        checkProblems(SheetKind::Products, problems, {1, 2, 3, 4, 5, 6, 7, 8, 9});

        std::sort(problems.begin(), problems.end(),
                  [](const PrintedProblem &a, const PrintedProblem &b) {
                      const PdfItem &p = a.numberItems[0];
                      const PdfItem &q = b.numberItems[0];
                      return std::make_tuple(std::lround(p.x), p.y) <
                             std::make_tuple(std::lround(q.x), q.y);
                  });
        for (qsizetype i = 1; i < problems.size(); ++i)
            QVERIFY2(problems[i].numbers[0] != problems[i - 1].numbers[0],
                     qPrintable(QStringLiteral("problems %1 and %2").arg(i).arg(i + 1)));

        // The worksheet: the answer sheet's problems without their products.
        QStringList expected;
        for (const PrintedProblem &p : problems)
            for (qsizetype n = 0; n < 2; ++n)
                expected << p.numberItems[n].key();
        const QList<PdfItem> asked = problemItems(printed.worksheet);
        QStringList found;
        for (const PdfItem &item : asked)
            if (item.text != QStringLiteral("×") && item.text != QStringLiteral("＝"))
                found << item.key();
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);

        // The reading under a problem: the nearest text below its first
        // factor, at its left edge.
        auto readingUnder = [](const QList<PdfItem> &page, const PdfItem &first) {
            const PdfItem *best = nullptr;
            for (const PdfItem &item : page)
                if (std::abs(item.x - first.x) < 1 && item.y > first.y + first.em / 2 &&
                    (!best || item.y < best->y))
                    best = &item;
            return best ? best->text : QString();
        };
        const QMap<std::pair<int, int>, QString> chant{
            {{3, 3}, QStringLiteral("さざんがく")},
            {{3, 6}, QStringLiteral("さぶろくじゅうはち")},
            {{5, 9}, QStringLiteral("ごっくしじゅうご")},
            {{6, 9}, QStringLiteral("ろっくごじゅうし")},
            {{8, 8}, QStringLiteral("はっぱろくじゅうし")},
            {{9, 9}, QStringLiteral("くくはちじゅういち")},
            {{2, 2}, QStringLiteral("ににんがし")},
            {{7, 8}, QStringLiteral("しちはごじゅうろく")}};
        int read = 0;
        for (const PrintedProblem &p : problems) {
            const auto fact = std::pair(p.numbers[0], p.numbers[1]);
            if (!chant.contains(fact))
                continue;
            for (const QList<PdfItem> *page : {&printed.worksheet, &printed.answers})
                QCOMPARE(readingUnder(*page, p.numberItems[0]), chant.value(fact));
            ++read;
        }
        QCOMPARE(read, chant.size());

        QCOMPARE(std::count_if(printed.answers.begin(), printed.answers.end(),
                               [](const PdfItem &i) { return i.text == QStringLiteral("こたえ"); }),
                 1);
        QCOMPARE(std::count_if(printed.worksheet.begin(), printed.worksheet.end(),
                               [](const PdfItem &i) { return i.text == QStringLiteral("こたえ"); }),
                 0);
    }

    // Rows 2, 3 and 7: their 27 facts, each once, in the places the
    // window's command gives its first 27 problems; all nine rows named one
    // by one print the window's command's own sheet.
    // The 苦手プリント of 7×6 and 8×7 with its answers, a set of four sheets
    // read back as a parent sees them (pdftotext -layout): on every page each
    // fact three times with its twin among them, once each way (7×6＝□,
    // 7×□＝42, 42÷6＝□), never two of them side by side as the lines are read,
    // between known facts of their だん; the answer sheet the same problems
    // with every box filled, and right.
    void nigateSheet()
    {
        QTemporaryDir dir;
        const Run run = runPelorin(
            {QStringLiteral("--worksheet"), QStringLiteral("nigate"), QStringLiteral("--facts"),
             QStringLiteral("7x6,8x7"), QStringLiteral("--answers"), QStringLiteral("--seed"),
             QStringLiteral("4294967292"), QStringLiteral("--count"), QStringLiteral("4"),
             QStringLiteral("--pdf"), QStringLiteral("n.pdf")},
            dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        auto pages = [&](const QString &name) {
            return QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-layout"), dir.filePath(name),
                                              QStringLiteral("-")}))
                .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        };
        const QStringList sheets = pages(QStringLiteral("n.pdf"));
        const QStringList answerSheets = pages(QStringLiteral("n-答え.pdf"));
        QCOMPARE(sheets.size(), 4);
        QCOMPARE(answerSheets.size(), 4);
        // A fact, and its twin, as the pair it belongs to.
        auto pairOf = [](int first, int second) {
            return std::pair(std::max(first, second), std::min(first, second));
        };
        const std::set<std::pair<int, int>> chosen{{7, 6}, {8, 7}};
        for (int page = 0; page < 4; ++page) {
            const QString &sheet = sheets[page];
            const QString number = QString::number(4294967292u + page);
            QVERIFY2(sheet.contains(QStringLiteral("苦手プリント")) &&
                         sheet.contains(QStringLiteral("No. ") + number) &&
                         sheet.contains(QStringLiteral("なまえ")) &&
                         sheet.contains(QStringLiteral("月")) &&
                         sheet.contains(QStringLiteral("／18")),
                     qPrintable(sheet));
            QVERIFY(answerSheets[page].contains(QStringLiteral("こたえ")) &&
                    answerSheets[page].contains(QStringLiteral("No. ") + number));
            const QList<NigateProblem> asked = nigateProblems(sheet, false);
            const QList<NigateProblem> answered = nigateProblems(answerSheets[page], true);
            QCOMPARE(asked.size(), 18);
            QCOMPARE(answered.size(), 18);

            std::map<std::pair<int, int>, std::set<QString>> ways; // pair → ways asked
            std::map<std::pair<int, int>, std::set<std::pair<int, int>>> facts;
            bool lastChosen = false;
            for (qsizetype i = 0; i < asked.size(); ++i) {
                const NigateProblem &q = asked[i];
                const NigateProblem &a = answered[i];
                // The same problem, its blank filled, and rightly.
                QCOMPARE(a.sign, q.sign);
                for (int n = 0; n < 3; ++n)
                    if (n != q.blank)
                        QCOMPARE(a.numbers[n], q.numbers[n]);
                const bool times = a.sign == QStringLiteral("×");
                QCOMPARE(times ? a.numbers[0] * a.numbers[1] : a.numbers[1] * a.numbers[2],
                         times ? a.numbers[2] : a.numbers[0]);
                // first × second, first the だん.
                const std::pair<int, int> fact = times ? std::pair(a.numbers[0], a.numbers[1])
                                                       : std::pair(a.numbers[2], a.numbers[1]);
                const bool isChosen = chosen.count(pairOf(fact.first, fact.second)) > 0;
                QVERIFY2(
                    !(isChosen && lastChosen),
                    qPrintable(QStringLiteral("page %1: two side by side at %2").arg(page).arg(i)));
                lastChosen = isChosen;
                if (!isChosen) {
                    QVERIFY2(fact.first >= 6 && fact.first <= 8,
                             qPrintable(QStringLiteral("%1×%2").arg(fact.first).arg(fact.second)));
                    continue;
                }
                const auto pair = pairOf(fact.first, fact.second);
                ways[pair].insert(!times         ? QStringLiteral("division")
                                  : q.blank == 1 ? QStringLiteral("missing factor")
                                                 : QStringLiteral("product"));
                facts[pair].insert(fact);
            }
            for (const auto &pair : chosen) {
                QCOMPARE(ways[pair], (std::set<QString>{QStringLiteral("division"),
                                                        QStringLiteral("missing factor"),
                                                        QStringLiteral("product")}));
                QCOMPARE(facts[pair],
                         (std::set<std::pair<int, int>>{pair, {pair.second, pair.first}}));
            }
        }
        // Other numbers, other sheets.
        QVERIFY(sheets[0].section(QStringLiteral("No."), 1) !=
                sheets[1].section(QStringLiteral("No."), 1));
    }

    void multiplicationOfChosenRows()
    {
        QTemporaryDir dir;
        const Run run =
            runPelorin({QStringLiteral("--worksheet"), QStringLiteral("multiplication"),
                        QStringLiteral("--rows"), QStringLiteral("2,3,7"),
                        QStringLiteral("--answers"), QStringLiteral("--seed"), QStringLiteral("5"),
                        QStringLiteral("--pdf"), QStringLiteral("rows.pdf")},
                       dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        const Sheets printed =
            withoutHeadings({pdfOnePage(dir.filePath(QStringLiteral("rows.pdf"))),
                             pdfOnePage(dir.filePath(QStringLiteral("rows-答え.pdf")))});
        const QList<PrintedProblem> problems = answerProblems(printed.answers, QStringLiteral("×"));
        QCOMPARE(problems.size(), 27);
        checkProblems(SheetKind::Multiplication, problems, {2, 3, 7});
        checkWorksheetAgainstAnswers(printed, problems, true, true);

        WindowSheets window(5);
        const Sheets expected = window.print(SheetKind::Multiplication, true, true);
        const QList<PrintedProblem> all = answerProblems(expected.answers, QStringLiteral("×"));
        QCOMPARE(all.size(), 81);
        // Within the 2 points by which reading a joined word back may place
        // a number; the items are more than 20 points apart.
        for (int n = 0; n < 27; ++n)
            for (int i = 0; i < 3; ++i) {
                const PdfItem &item = problems[n].numberItems[i];
                const PdfItem &expectedItem = all[n].numberItems[i];
                QVERIFY2(std::abs(item.x - expectedItem.x) <= 2 &&
                             std::abs(item.y - expectedItem.y) <= 2,
                         qPrintable(item.key() + QStringLiteral(" ") + expectedItem.key()));
            }
        // So is the name field.
        for (const PdfItem &item : printed.worksheet)
            if (isNameField(item))
                QVERIFY(std::any_of(expected.worksheet.begin(), expected.worksheet.end(),
                                    [&item](const PdfItem &e) { return e.key() == item.key(); }));

        const Run allRows =
            runPelorin({QStringLiteral("--worksheet"), QStringLiteral("multiplication"),
                        QStringLiteral("--rows"), QStringLiteral("9,8,7,6,5,4,3,2,1"),
                        QStringLiteral("--answers"), QStringLiteral("--seed"), QStringLiteral("5"),
                        QStringLiteral("--pdf"), QStringLiteral("all.pdf")},
                       dir.path());
        QCOMPARE(allRows.status, 0);
        const Sheets allSheets =
            withoutHeadings({pdfOnePage(dir.filePath(QStringLiteral("all.pdf"))),
                             pdfOnePage(dir.filePath(QStringLiteral("all-答え.pdf")))});
        QCOMPARE(sortedKeys(allSheets.worksheet), sortedKeys(expected.worksheet));
        QCOMPARE(sortedKeys(allSheets.answers), sortedKeys(expected.answers));
    }

    // 百ます計算 read back from its PDFs: the numbers across the top and
    // down the left are shuffled orders of the columns and the ticked rows,
    // the answer sheet has row × column in every cell under its column's
    // number and beside its row's, the worksheet the same headers in the same
    // places and its cells empty, and the cells are 12 mm or more apart.
    void hyakumasuFromThePdf_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("rows");
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("A4") << QStringList{"--paper", "a4"} << all << all;
        QTest::newRow("B5, rows 0, 4 and 9")
            << QStringList{"--paper", "b5", "--rows", "9,0,4"} << all << QList<int>{0, 4, 9};
        QTest::newRow("B5, 81 cells")
            << QStringList{"--paper", "b5", "--cells", "81"} << all.mid(1) << all.mid(1);
    }
    void hyakumasuFromThePdf()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, rows);
        QTemporaryDir dir;
        const Run run = runPelorin(QStringList{"--worksheet", "hyakumasu", "--answers", "--seed",
                                               "31", "--pdf", "grid.pdf"} +
                                       options,
                                   dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        const Sheets printed{pdfOnePage(dir.filePath(QStringLiteral("grid.pdf"))),
                             pdfOnePage(dir.filePath(QStringLiteral("grid-答え.pdf")))};

        // The grid begins with "×" in its corner; the header's numbers (the
        // problem number, the score) lie above it.
        auto gridNumbers = [](const QList<PdfItem> &page) {
            double top = 1e9;
            for (const PdfItem &item : page)
                if (item.text == QStringLiteral("×"))
                    top = item.y;
            QList<PdfItem> numbers;
            for (const PdfItem &item : page) {
                bool number = false;
                item.text.toInt(&number);
                if (number && item.y >= top - 2)
                    numbers << item;
            }
            return numbers;
        };
        // A number's middle: digits are half an em wide.
        auto middleX = [](const PdfItem &item) { return item.x + item.text.size() * item.em / 4; };
        auto middleY = [](const PdfItem &item) { return item.y + item.em / 2; };

        const QList<PdfItem> answers = gridNumbers(printed.answers);
        QVERIFY(!answers.isEmpty());
        double firstLine = 1e9, firstColumn = 1e9;
        for (const PdfItem &item : answers) {
            firstLine = std::min(firstLine, item.y);
            firstColumn = std::min(firstColumn, item.x);
        }
        QList<PdfItem> across, down, cells;
        for (const PdfItem &item : answers) {
            if (std::abs(item.y - firstLine) < 2)
                across << item;
            else if (std::abs(item.x - firstColumn) < 2)
                down << item;
            else
                cells << item;
        }
        auto byX = [](const PdfItem &a, const PdfItem &b) { return a.x < b.x; };
        auto byY = [](const PdfItem &a, const PdfItem &b) { return a.y < b.y; };
        std::sort(across.begin(), across.end(), byX);
        std::sort(down.begin(), down.end(), byY);
        auto values = [](const QList<PdfItem> &items) {
            QList<int> result;
            for (const PdfItem &item : items)
                result << item.text.toInt();
            return result;
        };
        auto sorted = [](QList<int> list) {
            std::sort(list.begin(), list.end());
            return list;
        };
        QCOMPARE(sorted(values(across)), columns);
        QCOMPARE(sorted(values(down)), rows);
        QVERIFY(values(across) != columns || values(down) != rows); // shuffled

        const double pitch = middleX(across[1]) - middleX(across[0]);
        for (qsizetype i = 1; i < across.size(); ++i)
            QVERIFY2(middleX(across[i]) - middleX(across[i - 1]) >= 12 * 72 / 25.4,
                     qPrintable(QString::number(middleX(across[i]) - middleX(across[i - 1]))));
        for (qsizetype i = 1; i < down.size(); ++i)
            QVERIFY(std::abs(middleY(down[i]) - middleY(down[i - 1]) - pitch) < 1);

        QSet<QString> filled;
        for (const PdfItem &item : cells) {
            const PdfItem *column = nullptr;
            const PdfItem *row = nullptr;
            for (const PdfItem &c : across)
                if (std::abs(middleX(c) - middleX(item)) < pitch / 4)
                    column = &c;
            for (const PdfItem &r : down)
                if (std::abs(middleY(r) - middleY(item)) < pitch / 4)
                    row = &r;
            QVERIFY2(column && row, qPrintable(item.key()));
            QCOMPARE(item.text.toInt(), column->text.toInt() * row->text.toInt());
            filled << column->key() + row->key();
        }
        QCOMPARE(cells.size(), across.size() * down.size());
        QCOMPARE(filled.size(), cells.size());

        // The worksheet: the same headers where the answer sheet has them,
        // nothing in the cells.
        QCOMPARE(sortedKeys(gridNumbers(printed.worksheet)), sortedKeys(across + down));
    }

    // The same seed prints the same sheet again; another seed another one.
    void seedRepeatsTheSheet_data()
    {
        QTest::addColumn<SheetKind>("kind");
        QTest::newRow("multiplication") << SheetKind::Multiplication;
        QTest::newRow("division") << SheetKind::Division;
        QTest::newRow("exact-division") << SheetKind::ExactDivision;
        QTest::newRow("hard") << SheetKind::Hard;
    }
    void seedRepeatsTheSheet()
    {
        QFETCH(SheetKind, kind);
        QTemporaryDir dir;
        auto sheet = [&](const QString &seed, const QString &file) {
            const Run run =
                runPelorin({QStringLiteral("--worksheet"), kindArgument(kind),
                            QStringLiteral("--seed"), seed, QStringLiteral("--pdf"), file},
                           dir.path());
            return run.status == 0 ? sortedKeys(pdfOnePage(dir.filePath(file))) : QStringList();
        };
        const QStringList first = sheet(QStringLiteral("21"), QStringLiteral("a.pdf"));
        QVERIFY(!first.isEmpty());
        QCOMPARE(sheet(QStringLiteral("21"), QStringLiteral("b.pdf")), first);
        QVERIFY(sheet(QStringLiteral("22"), QStringLiteral("c.pdf")) != first);
        // No answer sheet unless asked for.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a-答え.pdf"))));
    }

    // Without --seed the command names the number that prints the sheet
    // again; --paper sets the page; the PDF carries the sheet's title and
    // number. Rows may be typed with full-width digits and 「、」.
    void numberPaperAndTitle()
    {
        QTemporaryDir dir;
        const Run run = runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hard"),
                                    QStringLiteral("--paper"), QStringLiteral("b5"),
                                    QStringLiteral("--pdf"), QStringLiteral("a.pdf")},
                                   dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        QCOMPARE(run.outputLines.size(), 1);
        static const QRegularExpression announced(QStringLiteral(
            R"(^問題番号 (\d+)（同じプリントは --seed (\d+) でもう一度印刷できます）$)"));
        const QRegularExpressionMatch m = announced.match(run.outputLines[0]);
        QVERIFY2(m.hasMatch() && m.captured(1) == m.captured(2), qPrintable(run.outputLines[0]));
        const QString number = m.captured(1);

        const QString file = dir.filePath(QStringLiteral("a.pdf"));
        QCOMPARE(pdfPageSize(file), QStringLiteral("515.9 x 728.5"));
        const QMap<QString, QString> info = pdfInfo(file);
        QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("むずかしいわり算プリント"));
        QCOMPARE(info.value(QStringLiteral("Subject")), QStringLiteral("問題番号 ") + number);
        QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Pelorin"));

        const Run again =
            runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hard"),
                        QStringLiteral("--paper"), QStringLiteral("b5"), QStringLiteral("--seed"),
                        number, QStringLiteral("--pdf"), QStringLiteral("b.pdf")},
                       dir.path());
        QCOMPARE(again.status, 0);
        QCOMPARE(again.outputLines, QStringList()); // the number was given
        QCOMPARE(sortedKeys(pdfOnePage(dir.filePath(QStringLiteral("b.pdf")))),
                 sortedKeys(pdfOnePage(file)));

        auto rowsSheet = [&](const QString &rows, const QString &name) {
            const Run sheet =
                runPelorin({QStringLiteral("--worksheet"), QStringLiteral("multiplication"),
                            QStringLiteral("--rows"), rows, QStringLiteral("--seed"),
                            QStringLiteral("3"), QStringLiteral("--pdf"), name},
                           dir.path());
            return sheet.status == 0 ? sortedKeys(pdfOnePage(dir.filePath(name))) : QStringList();
        };
        const QStringList ascii = rowsSheet(QStringLiteral("2,3,7"), QStringLiteral("c.pdf"));
        QVERIFY(!ascii.isEmpty());
        QCOMPARE(rowsSheet(QStringLiteral("２、３、７"), QStringLiteral("d.pdf")), ascii);
        QCOMPARE(pdfInfo(dir.filePath(QStringLiteral("d.pdf"))).value(QStringLiteral("Title")),
                 QStringLiteral("かけ算プリント（２・３・７のだん）"));
    }

    // A PDF's page is the system's paper.
    void pdfOnTheSystemsPaper()
    {
        QTemporaryDir dir;
        const Run run = runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hard"),
                                    QStringLiteral("--pdf"), QStringLiteral("letter.pdf")},
                                   dir.path(), QStringLiteral("letter"));
        QCOMPARE(run.status, 0);
        const QString info = QString::fromUtf8(
            runTool(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("letter.pdf"))}));
        QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));
    }

    // Every kind on every paper, sheet and answer sheet: no ink and no word
    // nearer than 5 mm to the paper's edge, where school printers leave the
    // paper blank (read from the PDF: the words' boxes, and the page rendered
    // at 150 dpi for the lines and boxes).
    void inkAwayFromTheEdges_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const std::vector<std::pair<const char *, QStringList>> kinds{
            {"multiplication", {}},
            {"division", {}},
            {"exact-division", {}},
            {"hard", {}},
            {"products",
             {QStringLiteral("--order"), QStringLiteral("mixed"), QStringLiteral("--readings")}},
            {"products",
             {QStringLiteral("--zero"), QStringLiteral("--rows"), QStringLiteral("1"),
              QStringLiteral("--order"), QStringLiteral("down")}},
            {"hyakumasu", {}},
            {"nigate", {QStringLiteral("--facts"), QStringLiteral("common")}},
            {"nigate",
             {QStringLiteral("--facts"),
              QStringLiteral("9x9,9x8,9x7,9x6,9x5,9x4,9x3,9x2,9x1,8x8,8x7,8x6,8x5,8x4,8x3,8x2,"
                             "8x1,7x7,7x6,7x5")}},
        };
        for (const char *paper : {"a4", "b5", "b4", "letter"})
            for (const auto &[kind, extra] : kinds)
                QTest::addRow("%s %s %s", kind, qPrintable(extra.join(QLatin1Char(' '))), paper)
                    << QStringList{QStringLiteral("--worksheet"), QString::fromLatin1(kind),
                                   QStringLiteral("--paper"), QString::fromLatin1(paper)} +
                           extra;
    }
    void inkAwayFromTheEdges()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        const Run run =
            runPelorin(arguments + QStringList{QStringLiteral("--answers"),
                                               QStringLiteral("--seed"), QStringLiteral("4242"),
                                               QStringLiteral("--pdf"), QStringLiteral("s.pdf")},
                       dir.path());
        QCOMPARE(run.status, 0);
        const double edge = 5 * 72 / 25.4; // in points
        for (const QString &name : {QStringLiteral("s.pdf"), QStringLiteral("s-答え.pdf")}) {
            const QString file = dir.filePath(name);
            const QStringList size = pdfPageSize(file).split(QStringLiteral(" x "));
            QCOMPARE(size.size(), 2);
            const double width = size[0].toDouble(), height = size[1].toDouble();
            const QString html = QString::fromUtf8(runTool(
                QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
            static const QRegularExpression word(QStringLiteral(
                R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
            int words = 0;
            for (const QRegularExpressionMatch &m : word.globalMatch(html)) {
                ++words;
                const double left = m.captured(1).toDouble(), top = m.captured(2).toDouble(),
                             right = m.captured(3).toDouble(), bottom = m.captured(4).toDouble();
                // A full-width "）" inks the left half of its box only: the
                // right edge is the rendered page's to judge.
                const bool closing = m.captured(5).endsWith(QStringLiteral("）"));
                QVERIFY2(left >= edge && top >= edge && (closing || right <= width - edge) &&
                             bottom <= height - edge,
                         qPrintable(QStringLiteral("%1: %2 at %3,%4 … %5,%6 of %7 x %8")
                                        .arg(name, m.captured(5))
                                        .arg(left)
                                        .arg(top)
                                        .arg(right)
                                        .arg(bottom)
                                        .arg(width)
                                        .arg(height)));
            }
            QVERIFY(words > 10);
            // Pixels wholly within 5 mm of an edge are white.
            const int dpi = 150;
            const QImage page = pdfRaster(file, dpi);
            QVERIFY(!page.isNull());
            const int blank = static_cast<int>(std::floor(5 / 25.4 * dpi));
            int inked = 0;
            for (int y = 0; y < page.height(); ++y) {
                const uchar *line = page.constScanLine(y);
                for (int x = 0; x < page.width(); ++x) {
                    if (line[x] >= 160)
                        continue;
                    ++inked;
                    QVERIFY2(x >= blank && y >= blank && x < page.width() - blank &&
                                 y < page.height() - blank,
                             qPrintable(QStringLiteral("%1: ink at %2, %3 mm")
                                            .arg(name)
                                            .arg(x * 25.4 / dpi, 0, 'f', 1)
                                            .arg(y * 25.4 / dpi, 0, 'f', 1)));
                }
            }
            QVERIFY(inked > 1000);
        }
    }

    // The whole 九九プリント with its readings on B5 is one page, its 81
    // readings of up to nine kana printed at least 3.5 mm tall (the few of
    // ten or eleven, as ろくろくさんじゅうろく, 3 mm), in the school font,
    // whose zero is plain.
    void productsReadableOnB5()
    {
        QTemporaryDir dir;
        const Run run = runPelorin(
            {QStringLiteral("--worksheet"), QStringLiteral("products"), QStringLiteral("--order"),
             QStringLiteral("mixed"), QStringLiteral("--readings"), QStringLiteral("--paper"),
             QStringLiteral("b5"), QStringLiteral("--seed"), QStringLiteral("4242"),
             QStringLiteral("--pdf"), QStringLiteral("kuku.pdf")},
            dir.path());
        QCOMPARE(run.status, 0);
        const QString file = dir.filePath(QStringLiteral("kuku.pdf"));
        QCOMPARE(pdfPageCount(file), 1);
        static const QRegularExpression hiragana(QStringLiteral("^[ぁ-ん]+$"));
        int readings = 0;
        for (const PdfItem &item : pdfOnePage(file)) {
            if (!hiragana.match(item.text).hasMatch() || item.text == QStringLiteral("なまえ"))
                continue;
            ++readings;
            QVERIFY2(
                item.em * 25.4 / 72 >= (item.text.size() <= 9 ? 3.5 : 3.0),
                qPrintable(QStringLiteral("%1: %2 mm").arg(item.text).arg(item.em * 25.4 / 72)));
        }
        QCOMPARE(readings, 81);
        const QString fonts = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {file}));
        QVERIFY2(fonts.contains(QStringLiteral("BIZUDGothic")), qPrintable(fonts));
    }

    // A class set of 30 with its answer sheets: two PDFs of 30 pages, page i
    // of each the sheet of number first + i printed alone (its every word at
    // its place, checked on the first, second, a middle and the last page;
    // the heading's number on every page), the set's numbers in the PDFs'
    // properties and in the one line the command says. Without --seed the
    // first number is chosen and said; with it, the last is still news.
    void classSet_data()
    {
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QString>("seed"); // empty: not given
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("九九プリント in ばら order with readings on B5")
            << QStringList{"--worksheet", "products", "--order", "mixed",
                           "--readings",  "--paper",  "b5"}
            << QString() << "515.9 x 728.5";
        QTest::newRow("百ます計算 up to the highest number")
            << QStringList{"--worksheet", "hyakumasu"} << "4294967266"
            << "595.3 x 841.9";
    }
    void classSet()
    {
        QFETCH(QStringList, sheet);
        QFETCH(QString, seed);
        QFETCH(QString, pageSize);
        constexpr int count = 30;
        QTemporaryDir dir;
        QStringList arguments =
            sheet + QStringList{QStringLiteral("--answers"), QStringLiteral("--count"),
                                QString::number(count)};
        if (!seed.isEmpty())
            arguments << QStringLiteral("--seed") << seed;
        const Run run =
            runPelorin(arguments + QStringList{QStringLiteral("--pdf"), QStringLiteral("set.pdf")},
                       dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        QCOMPARE(run.errorLines, QStringList());
        QCOMPARE(run.outputLines.size(), 1);
        static const QRegularExpression announced(
            QStringLiteral(R"(^問題番号 (\d+)〜(\d+)（同じプリントは --seed (\d+) --count 30 )"
                           R"(でもう一度印刷できます）$)"));
        const QRegularExpressionMatch m = announced.match(run.outputLines[0]);
        QVERIFY2(m.hasMatch(), qPrintable(run.outputLines[0]));
        const std::uint32_t first = m.captured(1).toUInt();
        QCOMPARE(m.captured(3), m.captured(1));
        if (!seed.isEmpty())
            QCOMPARE(m.captured(1), seed);
        QCOMPARE(m.captured(2).toULongLong(), first + std::uint64_t{count - 1});

        const QString numbers = QStringLiteral("問題番号 %1〜%2").arg(m.captured(1), m.captured(2));
        const QList<QList<PdfItem>> sheets = pdfItems(dir.filePath(QStringLiteral("set.pdf")));
        const QList<QList<PdfItem>> answers =
            pdfItems(dir.filePath(QStringLiteral("set-答え.pdf")));
        QCOMPARE(sheets.size(), count);
        QCOMPARE(answers.size(), count);
        for (const QString &file : {QStringLiteral("set.pdf"), QStringLiteral("set-答え.pdf")}) {
            const QMap<QString, QString> info = pdfInfo(dir.filePath(file));
            QCOMPARE(info.value(QStringLiteral("Subject")), numbers);
            QVERIFY2(info.value(QStringLiteral("Title")).endsWith(QLatin1Char(' ') + numbers),
                     qPrintable(info.value(QStringLiteral("Title"))));
            QCOMPARE(pdfPageSize(dir.filePath(file)), pageSize);
        }
        auto texts = [](const QList<PdfItem> &page) {
            QStringList found;
            for (const PdfItem &item : page)
                found << item.text;
            return found;
        };
        for (int i = 0; i < count; ++i)
            for (const QList<PdfItem> &page : {sheets[i], answers[i]}) {
                const QStringList words = texts(page);
                QVERIFY2(words.contains(QStringLiteral("No.")) &&
                             words.contains(QString::number(first + std::uint32_t(i))),
                         qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(words.join(' '))));
            }
        for (const int i : {0, 1, 14, count - 1}) {
            const QString number = QString::number(first + std::uint32_t(i));
            const QString alone = QStringLiteral("alone-%1.pdf").arg(number);
            QCOMPARE(runPelorin(sheet + QStringList{QStringLiteral("--answers"),
                                                    QStringLiteral("--seed"), number,
                                                    QStringLiteral("--pdf"), alone},
                                dir.path())
                         .status,
                     0);
            QCOMPARE(sortedKeys(sheets[i]), sortedKeys(pdfOnePage(dir.filePath(alone))));
            QCOMPARE(sortedKeys(answers[i]),
                     sortedKeys(pdfOnePage(dir.filePath(worksheet::answerSheetFileName(alone)))));
        }
        QVERIFY(sortedKeys(sheets[0]) != sortedKeys(sheets[1]));
    }

    // A class set that cannot be saved whole (the file-size limit lets its
    // worksheets through but not its answer sheets): the earlier pair stays
    // exactly as it was, and nothing else is left in the folder.
    void classSetCannotBeSaved()
    {
        QTemporaryDir dir;
        const QStringList set{QStringLiteral("--worksheet"), QStringLiteral("products"),
                              QStringLiteral("--order"),     QStringLiteral("mixed"),
                              QStringLiteral("--answers"),   QStringLiteral("--count"),
                              QStringLiteral("20"),          QStringLiteral("--pdf")};
        // How large the two files of the set are.
        QCOMPARE(runPelorin(set + QStringList{QStringLiteral("measure.pdf"),
                                              QStringLiteral("--seed"), QStringLiteral("1")},
                            dir.path())
                     .status,
                 0);
        const qint64 sheetSize = QFileInfo(dir.filePath(QStringLiteral("measure.pdf"))).size();
        const qint64 answerSize =
            QFileInfo(dir.filePath(QStringLiteral("measure-答え.pdf"))).size();
        const qint64 limitKiB = sheetSize / 1024 + 2;
        if (answerSize <= limitKiB * 1024)
            QSKIP("The answer sheets are not larger than the worksheets by 2 KiB.");

        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        const QString out = dir.filePath(QStringLiteral("out"));
        QCOMPARE(runPelorin(pairArguments(5, QStringLiteral("out/set.pdf")), dir.path()).status, 0);
        QHash<QString, QByteArray> before;
        for (const QString &name : folderEntries(out)) {
            QFile file(QDir(out).filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            before[name] = file.readAll();
        }
        QCOMPARE(before.keys().size(), 2);

        Launch launch;
        launch.shellPrefix = QStringLiteral("ulimit -f %1;").arg(limitKiB);
        const Run run = runPelorin(set + QStringList{QStringLiteral("out/set.pdf")}, dir.path(),
                                   QStringLiteral("a4"), launch);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.errorLines.size(), 1);
        QVERIFY2(
            run.errorLines[0].contains(QStringLiteral("「out/set-答え.pdf」に保存できません。")),
            qPrintable(run.errorLines[0]));
        QCOMPARE(run.outputLines, QStringList());
        QCOMPARE(folderEntries(out),
                 (QStringList{QStringLiteral("set-答え.pdf"), QStringLiteral("set.pdf")}));
        for (auto file = before.cbegin(); file != before.cend(); ++file) {
            QFile kept(QDir(out).filePath(file.key()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), file.value());
        }
    }

    // Bad input: one line naming the fault, exit status 2 for the command
    // line (with the pointer to --help) and 1 when printing failed, and no
    // file left behind.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, const QStringList &arguments, int status,
                      const QString &message, const QStringList &variables = {}) {
            QTest::newRow(name) << arguments << variables << status << message;
        };
        const QStringList toFile{QStringLiteral("--pdf"), QStringLiteral("sheet.pdf")};
        row("unknown kind", QStringList{"--worksheet", "addition"} + toFile, 2,
            "プリント「addition」はありません");
        row("row outside 0 to 9",
            QStringList{"--worksheet", "multiplication", "--rows", "2,12"} + toFile, 2,
            "12のだんはありません");
        row("row 0", QStringList{"--worksheet", "multiplication", "--rows", "0,3"} + toFile, 2,
            "0のだんは印刷できません（0 × □ = 0 の □ は1つに決まりません）");
        row("empty row list", QStringList{"--worksheet", "multiplication", "--rows", ""} + toFile,
            2, "だんのリストが空です");
        row("rows of a division sheet", QStringList{"--worksheet", "hard", "--rows", "2"} + toFile,
            2,
            "--rows は multiplication（かけ算）、products（九九・答えを書く）、"
            "hyakumasu（百ます計算）、cards（九九カード）のプリントだけ");
        row("unknown order", QStringList{"--worksheet", "products", "--order", "random"} + toFile,
            2, "--order: ならべかた「random」はありません");
        row("readings of a hard sheet", QStringList{"--worksheet", "hard", "--readings"} + toFile,
            2, "--readings は products（九九・答えを書く）、cards（九九カード）のプリントだけ");
        row("cells other than 100 or 81",
            QStringList{"--worksheet", "hyakumasu", "--cells", "abc"} + toFile, 2,
            "--cells: 「abc」はえらべません。100 か 81 にしてください。");
        row("cells of a division sheet",
            QStringList{"--worksheet", "division", "--cells", "81"} + toFile, 2,
            "--cells は hyakumasu（百ます計算）のプリントだけに使えます。");
        row("row 0 of 81 cells",
            QStringList{"--worksheet", "hyakumasu", "--cells", "81", "--rows", "0,5"} + toFile, 2,
            "--rows: 81ます（--cells 81）に0のだんはありません。");
        row("nigate without its facts", QStringList{"--worksheet", "nigate", "--answers"} + toFile,
            2, "--worksheet nigate には --facts LIST がいります。");
        row("a fact past 9", QStringList{"--worksheet", "nigate", "--facts", "7x6,10x3"} + toFile,
            2, "--facts: 「10x3」の10は1〜9の数ではありません。");
        row("facts of a hard sheet", QStringList{"--worksheet", "hard", "--facts", "7x6"} + toFile,
            2, "--facts は nigate（苦手プリント・えらんだ九九）のプリントだけに使えます。");
        row("unknown option", QStringList{"--worksheet", "hard", "--colour"} + toFile, 2,
            "'colour' は未知のオプションです");
        row("bad seed", QStringList{"--worksheet", "hard", "--seed", "x"} + toFile, 2,
            "--seed: 「x」は 0〜4294967295 の整数ではありません");
        for (const char *count : {"0", "51", "abc", "-1", "1e1", "", "3.5"})
            QTest::addRow("count \"%s\"", count)
                << QStringList{"--worksheet", "hyakumasu", "--answers", "--count", count} + toFile
                << QStringList() << 2
                << QStringLiteral("--count: 「%1」は 1〜50 のまい数ではありません。")
                       .arg(QString::fromUtf8(count));
        row("count past the highest number",
            QStringList{"--worksheet", "hard", "--seed", "4294967290", "--count", "30"} + toFile, 2,
            "--count: 問題番号 4294967290 から 30 まいでは、最後の番号が 4294967295 をこえます。");
        row("count given twice",
            QStringList{"--worksheet", "hard", "--count", "2", "--count", "3"} + toFile, 2,
            "--count が2回以上あります。");
        row("count without --worksheet", QStringList{"--count", "2"}, 2,
            "--count は --worksheet KIND");
        row("no --worksheet", toFile, 2, "--pdf は --worksheet KIND");
        row("unknown paper", QStringList{"--worksheet", "hard", "--paper", "a3"} + toFile, 2,
            "--paper: 用紙「a3」はありません");
        row("an option taken for the file", {"--worksheet", "hard", "--pdf", "--answers"}, 2,
            "「--answers」はオプションのようです。この名前のファイルに保存するには ./--answers "
            "と書いてください。");
        row("a line break in the file's name", {"--worksheet", "hard", "--pdf", "missing/a\nb.pdf"},
            1, "「missing/a\\nb.pdf」に保存できません。フォルダ「missing」がありません。");
        row("file is a folder", {"--worksheet", "hard", "--answers", "--pdf", "folder"}, 1,
            "「folder」に保存できません。「folder」はフォルダです。");
        row("no such queue", {"--worksheet", "hard", "--printer", "no-such-queue"}, 1,
            "プリンタ「no-such-queue」はありません");
        row("dialog without a display", {"--worksheet", "hard"}, 1,
            "印刷のダイアログには画面（ディスプレイ）が要ります。画面なしで印刷するには --pdf "
            "FILE か --printer QUEUE をつけてください。");
        // A platform that shows nothing: the dialog would wait for ever.
        row("dialog on -platform offscreen", {"--worksheet", "hard", "-platform", "offscreen"}, 1,
            "「offscreen」には画面がないので、印刷のダイアログを出せません。画面なしで印刷するには "
            "--pdf FILE か --printer QUEUE をつけてください。");
        row("dialog on QT_QPA_PLATFORM=minimal", {"--worksheet", "division"}, 1,
            "「minimal」には画面がないので、印刷のダイアログを出せません。",
            {"QT_QPA_PLATFORM=minimal"});
    }
    void badInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, variables);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const Run run =
            runPelorin(arguments, dir.path(), QStringLiteral("a4"), Launch{variables, {}, false});
        QCOMPARE(run.status, status);
        QCOMPARE(run.errorLines.size(), 1);
        const QString &line = run.errorLines[0];
        QVERIFY2(line.startsWith(QStringLiteral("pelorin: ")) && line.contains(message),
                 qPrintable(line));
        if (status == 2)
            QVERIFY2(
                line.endsWith(QStringLiteral("使い方は「%1 --help」で表示できます。").arg(program)),
                qPrintable(line));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 before);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("folder")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // A sheet that cannot be saved: exit status 1, one line saying why in
    // the system's terms, and the files that were there before (a worksheet
    // and its answer sheet of other problems) exactly as they were, the new
    // worksheet not put beside an old answer sheet, no temporary file left.
    // The sheet goes to out/sheet.pdf and its answers to out/sheet-答え.pdf.
    void writeFailures_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<bool>("earlier"); // earlier sheets in out/
        QTest::addColumn<QString>("message");
        QTest::newRow("file-size limit")
            << "size limit" << true << "ファイルの大きさの上限をこえます。";
        QTest::newRow("missing folder")
            << "missing folder" << false
            << "「missing/sheet.pdf」に保存できません。フォルダ「missing」がありません。";
        QTest::newRow("read-only folder")
            << "read-only folder" << true << "に書きこむ権限がありません。";
        QTest::newRow("character device")
            << "character device" << true << "「out/sheet.pdf」はふつうのファイルではありません";
        QTest::newRow("FIFO") << "fifo" << true
                              << "「out/sheet.pdf」はふつうのファイルではありません";
        QTest::newRow("answer sheet blocked by a folder")
            << "answers folder" << true << "「out/sheet-答え.pdf」はフォルダです。";
        QTest::newRow("answer sheet blocked, no earlier sheet")
            << "answers folder" << false << "「out/sheet-答え.pdf」はフォルダです。";
    }
    void writeFailures()
    {
        QFETCH(QString, blocker);
        QFETCH(bool, earlier);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        const QString sheet = dir.filePath(QStringLiteral("out/sheet.pdf"));
        const QString answers = dir.filePath(QStringLiteral("out/sheet-答え.pdf"));
        QHash<QString, QByteArray> before; // file → its bytes
        if (earlier) {
            for (const QString &file : {sheet, answers}) {
                QFile old(file);
                QVERIFY(old.open(QIODevice::WriteOnly));
                before[file] = "an earlier sheet, " + file.toUtf8();
                old.write(before[file]);
            }
        }

        QString target = QStringLiteral("out/sheet.pdf");
        Launch launch;
        if (blocker == QLatin1String("size limit")) {
            // 4 KiB: below any sheet, above the earlier files.
            launch.shellPrefix = QStringLiteral("ulimit -f 4;");
        } else if (blocker == QLatin1String("missing folder")) {
            target = QStringLiteral("missing/sheet.pdf");
        } else if (blocker == QLatin1String("read-only folder")) {
            if (::geteuid() == 0 &&
                QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("Run as root, who may write anywhere, and without setpriv to run as another "
                      "user.");
            // As root, the program runs as nobody, who may read but not write.
            launch.asNobody = true;
            QVERIFY(QFile::setPermissions(dir.path(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther));
            QVERIFY(QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
        } else if (blocker == QLatin1String("character device")) {
            // A device of its own (the null device's numbers), made where
            // only root may; another user is refused /dev/null's folder anyway.
            QFile::remove(sheet);
            before.remove(sheet);
            if (::geteuid() == 0) {
                QVERIFY(::mknod(QFile::encodeName(sheet).constData(), S_IFCHR | 0666,
                                makedev(1, 3)) == 0);
            } else {
                target = QStringLiteral("/dev/null");
                message = QStringLiteral("「/dev/null」はふつうのファイルではありません");
            }
        } else if (blocker == QLatin1String("fifo")) {
            QFile::remove(sheet);
            before.remove(sheet);
            QVERIFY(::mkfifo(QFile::encodeName(sheet).constData(), 0666) == 0);
        } else if (blocker == QLatin1String("answers folder")) {
            QFile::remove(answers);
            before.remove(answers);
            QVERIFY(QDir(out).mkdir(QStringLiteral("sheet-答え.pdf")));
        }
        const QStringList entries = QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                        QDir::Hidden | QDir::System);

        const Run run = runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hard"),
                                    QStringLiteral("--answers"), QStringLiteral("--pdf"), target},
                                   dir.path(), QStringLiteral("a4"), launch);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.errorLines.size(), 1);
        QVERIFY2(run.errorLines[0].startsWith(QStringLiteral("pelorin: ")) &&
                     run.errorLines[0].contains(message),
                 qPrintable(run.errorLines[0]));
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System),
                 entries);
        for (auto file = before.cbegin(); file != before.cend(); ++file) {
            QFile kept(file.key());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), file.value());
        }
        // A device or FIFO stays what it was.
        struct stat status {};
        const bool exists = ::lstat(QFile::encodeName(sheet).constData(), &status) == 0;
        if (blocker == QLatin1String("character device") && ::geteuid() == 0)
            QVERIFY(exists && S_ISCHR(status.st_mode));
        if (blocker == QLatin1String("fifo"))
            QVERIFY(exists && S_ISFIFO(status.st_mode));
    }

    // A symbolic link to a sheet stays a link, and the file it points to gets
    // the new sheet.
    void symbolicLinkKeepsItsTarget()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
        const QString real = dir.filePath(QStringLiteral("real/sheet.pdf"));
        QFile old(real);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier sheet");
        old.close();
        const QString link = dir.filePath(QStringLiteral("link.pdf"));
        QVERIFY(QFile::link(QStringLiteral("real/sheet.pdf"), link));
        const Run run = runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hard"),
                                    QStringLiteral("--pdf"), QStringLiteral("link.pdf")},
                                   dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), real);
        QCOMPARE(pdfPageCount(real), 1);
    }

    // A sheet and its answer sheet are one pair: saved together or not at
    // all, and a sheet saved alone takes the earlier answer sheet with it.
    // out/ holds an earlier pair (problem 1); the command saves problem 4321.
    // Where the pair cannot be saved, exit status 1, one line, and out/
    // exactly as it was.
    void pairTogetherOrNotAtAll_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("answers"); // --answers
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after"); // out/ afterwards, when saved
        const QStringList both{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")};
        QTest::newRow("answer sheet's name too long")
            << "long name" << true << 1 << "名前が長すぎます" << QStringList();
        QTest::newRow("another user's answer sheet in a sticky folder")
            << "sticky" << true << 1 << "「out/sheet-答え.pdf」はほかの人のファイル"
            << QStringList();
        QTest::newRow("sheet alone: the earlier answer sheet removed")
            << "plain" << false << 0 << QString() << QStringList{QStringLiteral("sheet.pdf")};
        QTest::newRow("sheet alone: another user's answer sheet in a sticky folder")
            << "sticky" << false << 1 << "前の答えのプリント「" << QStringList();
        QTest::newRow("over an answer sheet alone")
            << "answers only" << true << 0 << QString() << both;
    }
    void pairTogetherOrNotAtAll()
    {
        QFETCH(QString, situation);
        QFETCH(bool, answers);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        // 248 bytes leave room for ".pdf" but not for "-答え.pdf".
        const QString base = situation == QLatin1String("long name")
                                 ? QString(248, QLatin1Char('s'))
                                 : QStringLiteral("sheet");
        const QString target = QStringLiteral("out/%1.pdf").arg(base);
        const QString sheet = dir.filePath(target);
        const QString answerSheet = dir.filePath(QStringLiteral("out/%1-答え.pdf").arg(base));
        const bool earlierAnswers = situation != QLatin1String("long name");
        const Run earlier = runPelorin(pairArguments(1, target, earlierAnswers), dir.path());
        QCOMPARE(earlier.status, 0);
        if (situation == QLatin1String("answers only"))
            QVERIFY(QFile::remove(sheet));
        Launch launch;
        if (situation == QLatin1String("sticky")) {
            if (::geteuid() != 0 ||
                QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("Needs root and setpriv to run as another user.");
            // A shared folder as /tmp: the command runs as nobody, whose
            // sheet it is; the answer sheet is root's, open to all but not
            // to be replaced by another user.
            const passwd *nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
            QVERIFY(::chmod(QFile::encodeName(out).constData(), 01777) == 0);
            QVERIFY(::chown(QFile::encodeName(sheet).constData(), nobody->pw_uid, nobody->pw_gid) ==
                    0);
            QVERIFY(::chmod(QFile::encodeName(answerSheet).constData(), 0666) == 0);
            launch.asNobody = true;
        }
        const QStringList before = folderEntries(out);

        const Run run = runPelorin(pairArguments(4321, target, answers), dir.path(),
                                   QStringLiteral("a4"), launch);
        QCOMPARE(run.status, status);
        if (status == 0) {
            QCOMPARE(run.errorLines, QStringList());
            QCOMPARE(folderEntries(out), after);
            QCOMPARE(problemNumberOf(sheet), 4321);
            if (answers)
                QCOMPARE(problemNumberOf(answerSheet), 4321);
            return;
        }
        QCOMPARE(run.errorLines.size(), 1);
        QVERIFY2(run.errorLines[0].startsWith(QStringLiteral("pelorin: ")) &&
                     run.errorLines[0].contains(message),
                 qPrintable(run.errorLines[0]));
        QCOMPARE(folderEntries(out), before);
        QCOMPARE(problemNumberOf(sheet), 1);
        if (earlierAnswers)
            QCOMPARE(problemNumberOf(answerSheet), 1);
    }

    // Commands saving the same pair at once: each round leaves one
    // command's sheet and answer sheet, and nothing else.
    void parallelWritersLeaveOnePair()
    {
        constexpr int writers = 10;
        constexpr int rounds = 5;
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        const QString answerSheet = dir.filePath(QStringLiteral("sheet-答え.pdf"));
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::unique_ptr<QProcess>> commands;
            QSet<qint64> numbers;
            for (int writer = 0; writer < writers; ++writer) {
                const std::uint32_t number = 1000 * (round + 1) + writer;
                numbers.insert(number);
                startPelorin(*commands.emplace_back(std::make_unique<QProcess>()),
                             pairArguments(number, QStringLiteral("sheet.pdf")), dir.path());
            }
            for (const auto &command : commands) {
                QVERIFY(command->waitForFinished(120000));
                QCOMPARE(command->exitStatus(), QProcess::NormalExit);
                QVERIFY2(command->exitCode() == 0, command->readAllStandardError().constData());
            }
            const qint64 number = problemNumberOf(sheet);
            QVERIFY2(numbers.contains(number), qPrintable(QString::number(number)));
            QCOMPARE(problemNumberOf(answerSheet), number);
            QCOMPARE(folderEntries(dir.path()),
                     (QStringList{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")}));
        }
    }

    // SIGTERM and SIGINT while a pair is saved over an earlier one, sent as
    // the command starts or right after its first, second, third or fifth
    // change in the folder (inotify; the renames are the changes): the folder
    // holds the earlier pair or the new one, never one of each, and no other
    // file. A class set of 50 takes longer to make before its files are put
    // in place the same way.
    void signalsWhileSaving_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("runs");
        QTest::newRow("one sheet") << 1 << 60;
        QTest::newRow("class set of 50") << 50 << 10;
    }
    void signalsWhileSaving()
    {
        QFETCH(int, count);
        QFETCH(int, runs);
        const QStringList set{QStringLiteral("--count"), QString::number(count)};
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        const QString answerSheet = dir.filePath(QStringLiteral("sheet-答え.pdf"));
        QCOMPARE(runPelorin(pairArguments(1, QStringLiteral("sheet.pdf")), dir.path()).status, 0);
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(),
                                    IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE) >= 0);
        constexpr int changesBeforeSignal[] = {0, 1, 2, 3, 5};
        int replaced = 0;
        int kept = 0;
        qint64 earlier = 1;
        for (int run = 0; run < runs; ++run) {
            const int signal = run % 2 ? SIGINT : SIGTERM;
            const int changes = changesBeforeSignal[(run / 2) % std::size(changesBeforeSignal)];
            char events[4096];
            while (::read(watch, events, sizeof events) > 0) {
            }
            QProcess command;
            startPelorin(command, pairArguments(100 + run, QStringLiteral("sheet.pdf")) + set,
                         dir.path());
            QVERIFY(command.waitForStarted());
            int seen = 0;
            for (int wait = 0; wait < 500 && seen < changes; ++wait) {
                pollfd ready{watch, POLLIN, 0};
                if (::poll(&ready, 1, 20) == 1) {
                    const ssize_t got = ::read(watch, events, sizeof events);
                    for (ssize_t at = 0; at < got;) {
                        const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                        ++seen;
                    }
                } else if (command.state() == QProcess::NotRunning || command.waitForFinished(0)) {
                    break;
                }
            }
            ::kill(static_cast<pid_t>(command.processId()), signal);
            QVERIFY(command.waitForFinished(60000));
            const qint64 number = problemNumberOf(sheet);
            // Ended by the signal once the new pair was saved: one line says
            // so.
            const QStringList lines = QString::fromUtf8(command.readAllStandardError())
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (number == 100 + run && command.exitStatus() == QProcess::CrashExit)
                QCOMPARE(lines, QStringList{QStringLiteral("pelorin: %1 を受けたので終わります。"
                                                           "プリントは保存しました。")
                                                .arg(signal == SIGINT ? "SIGINT" : "SIGTERM")});
            QVERIFY2(number == 100 + run || number == earlier,
                     qPrintable(QStringLiteral("run %1: %2").arg(run).arg(number)));
            QCOMPARE(problemNumberOf(answerSheet), number);
            earlier = number;
            QCOMPARE(folderEntries(dir.path()),
                     (QStringList{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")}));
            (number == 100 + run ? replaced : kept) += 1;
        }
        ::close(watch);
        qInfo("%d runs: %d saved the new pair, %d kept the earlier one", runs, replaced, kept);
        if (count > 1)
            QCOMPARE(pdfPageCount(sheet), replaced > 0 ? count : 1);
    }

    // A class set and its answers for a queue, the command ended while lp
    // has the sheet (a stand-in lp on the PATH, which says it has started
    // and waits to be let go before it reads its document). SIGTERM: the
    // pair is finished (the answers' lp starts only once the sheet's has
    // ended), the command then ends by the signal with one line saying the
    // sheets went to the print system. kill -9: lp still reads the whole
    // sheet, not the part a pipe would have held. No spool file is left.
    void signalWhilePrinting_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("documents");
        QTest::newRow("SIGTERM") << int(SIGTERM) << 2;
        QTest::newRow("SIGKILL") << int(SIGKILL) << 1;
    }
    void signalWhilePrinting()
    {
        QFETCH(int, signal);
        QFETCH(int, documents);
        // Run in a process of its own (ctest's tst_sheet_command_signal):
        // after the tests before it in this process, the stand-in lp's note
        // sometimes never comes, a fault of this harness not yet understood.
        if (qEnvironmentVariableIsSet("PELORIN_SIGNAL_TEST_APART"))
            QSKIP("run on its own as tst_sheet_command_signal");
        if (!pdfQueueExists())
            QSKIP("No CUPS queue named PDF (the command checks that the queue exists).");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bin")) &&
                QDir(dir.path()).mkdir(QStringLiteral("tmp")) &&
                QDir(dir.path()).mkdir(QStringLiteral("run")));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner));
        const QString ready = dir.filePath(QStringLiteral("ready"));
        const QString hold = dir.filePath(QStringLiteral("hold"));
        QVERIFY(::mkfifo(QFile::encodeName(ready).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(hold).constData(), 0600) == 0);
        // Both ends held open here: the stand-in's reads wait, never its
        // opens.
        const int readyEnd = ::open(QFile::encodeName(ready).constData(), O_RDWR | O_NONBLOCK);
        const int holdEnd = ::open(QFile::encodeName(hold).constData(), O_RDWR);
        QVERIFY(readyEnd >= 0 && holdEnd >= 0);
        QFile lp(dir.filePath(QStringLiteral("bin/lp")));
        QVERIFY(lp.open(QIODevice::WriteOnly));
        // Each lp numbers its document by the documents received before it.
        lp.write("#!/bin/bash\n"
                 "n=$(ls \"$STANDIN\"/received-*.pdf 2>/dev/null | wc -l)\n"
                 "echo \"$n\" > \"$STANDIN/ready\"\n"
                 "read -r line < \"$STANDIN/hold\"\n"
                 "cat > \"$STANDIN/received-$n.pdf\"\n"
                 "touch \"$STANDIN/done-$n\"\n"
                 "echo \"request id is PDF-$((900 + n)) (0 file(s))\"\n");
        lp.close();
        QVERIFY(lp.setPermissions(lp.permissions() | QFileDevice::ExeOwner));

        QProcess command;
        startPelorin(command,
                     {QStringLiteral("--worksheet"), QStringLiteral("products"),
                      QStringLiteral("--count"), QStringLiteral("30"), QStringLiteral("--answers"),
                      QStringLiteral("--printer"), pdfQueue},
                     dir.path(),
                     {QStringLiteral("PATH=") + dir.filePath(QStringLiteral("bin")) + u':' +
                          qEnvironmentVariable("PATH"),
                      QStringLiteral("TMPDIR=") + dir.filePath(QStringLiteral("tmp")),
                      // Qt's runtime folder would otherwise be made in TMPDIR.
                      QStringLiteral("XDG_RUNTIME_DIR=") + dir.filePath(QStringLiteral("run")),
                      QStringLiteral("STANDIN=") + dir.path()});
        // Each lp, once it says it has started, is let go.
        auto letNextLpGo = [&] {
            pollfd standin{readyEnd, POLLIN, 0};
            if (::poll(&standin, 1, 20000) != 1)
                return false;
            char note[16];
            [[maybe_unused]] const ssize_t got = ::read(readyEnd, note, sizeof note);
            return ::write(holdEnd, "go\n", 3) == 3;
        };
        pollfd standin{readyEnd, POLLIN, 0};
        QCOMPARE(::poll(&standin, 1, 20000), 1);
        ::kill(static_cast<pid_t>(command.processId()), signal);
        for (int n = 0; n < documents; ++n)
            QVERIFY(letNextLpGo());
        QVERIFY(command.waitForFinished(60000));
        for (int n = 0; n < documents; ++n)
            QTRY_VERIFY_WITH_TIMEOUT(
                QFileInfo::exists(dir.filePath(QStringLiteral("done-%1").arg(n))), 20000);
        ::close(readyEnd);
        ::close(holdEnd);

        QCOMPARE(command.exitStatus(), QProcess::CrashExit); // ended by the signal
        for (int n = 0; n < documents; ++n) {
            const QString received = dir.filePath(QStringLiteral("received-%1.pdf").arg(n));
            QCOMPARE(pdfPageCount(received), 30);
            QCOMPARE(
                pdfInfo(received).value(QStringLiteral("Title")).contains(QStringLiteral("の答え")),
                n == 1);
        }
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("received-%1.pdf").arg(documents))));
        const QStringList lines = QString::fromUtf8(command.readAllStandardError())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (signal == SIGTERM)
            QCOMPARE(lines, QStringList{QStringLiteral("pelorin: SIGTERM を受けたので終わります。"
                                                       "プリントは印刷システムに渡しました。")});
        else
            QCOMPARE(lines, QStringList());
        QCOMPARE(folderEntries(dir.filePath(QStringLiteral("tmp"))), QStringList());
        QCOMPARE(folderEntries(dir.filePath(QStringLiteral("run"))), QStringList());
    }

    // The system's paper read from a configuration file that is empty,
    // missing, endless (/dev/zero) or a FIFO: A4, at once (the command's CPU
    // time is bounded so that a regression fails instead of hanging).
    void systemPaperConfiguration_data()
    {
        QTest::addColumn<QString>("paperconf");
        QTest::addColumn<QString>("size");
        const QString a4 = QStringLiteral("595.3 x 841.9");
        QTest::newRow("names letter") << "letter"
                                      << "612.0 x 792.0";
        QTest::newRow("empty") << "empty" << a4;
        QTest::newRow("missing") << "missing" << a4;
        QTest::newRow("/dev/zero") << "/dev/zero" << a4;
        QTest::newRow("FIFO") << "fifo" << a4;
    }
    void systemPaperConfiguration()
    {
        QFETCH(QString, paperconf);
        QFETCH(QString, size);
        QTemporaryDir dir;
        QString file = paperconf;
        if (paperconf == QLatin1String("letter") || paperconf == QLatin1String("empty")) {
            file = dir.filePath(QStringLiteral("papersize"));
            QFile conf(file);
            QVERIFY(conf.open(QIODevice::WriteOnly));
            if (paperconf == QLatin1String("letter"))
                conf.write("# the school's printers\n\n  letter  \n");
        } else if (paperconf == QLatin1String("missing")) {
            file = dir.filePath(QStringLiteral("no-such-papersize"));
        } else if (paperconf == QLatin1String("fifo")) {
            file = dir.filePath(QStringLiteral("papersize"));
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        }
        const Run run = runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hard"),
                                    QStringLiteral("--pdf"), QStringLiteral("sheet.pdf")},
                                   dir.path(), QString(),
                                   Launch{{QStringLiteral("PAPERCONF=") + file},
                                          QStringLiteral("unset PAPERSIZE; ulimit -t 20;"),
                                          false});
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join(u'\n')));
        QCOMPARE(pdfPageSize(dir.filePath(QStringLiteral("sheet.pdf"))), size);
    }

    // A file name that is not UTF-8 is refused, not written under another
    // name.
    void fileNameNotUtf8()
    {
        QTemporaryDir dir;
        Launch launch;
        launch.shellPrefix = QStringLiteral("set -- \"$@\" --pdf $'sheet\\xff.pdf';");
        const Run run = runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hard")},
                                   dir.path(), QStringLiteral("a4"), launch);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.errorLines.size(), 1);
        QVERIFY2(run.errorLines[0].contains(QStringLiteral("UTF-8 でない文字")),
                 qPrintable(run.errorLines[0]));
        QCOMPARE(folderEntries(dir.path()), QStringList());
    }

    // --printer PDF: the sheet and its answer sheet arrive through the real
    // cups-pdf queue as the pages the same command writes to a file.
    void printedThroughTheQueue()
    {
        if (!pdfQueueExists())
            QSKIP("No CUPS queue named PDF: start cupsd and create the queue as scripts/setup.sh "
                  "does.");
        QTemporaryDir dir;
        const QStringList sheet{QStringLiteral("--worksheet"), QStringLiteral("multiplication"),
                                QStringLiteral("--rows"),      QStringLiteral("2,3,7"),
                                QStringLiteral("--answers"),   QStringLiteral("--seed"),
                                QStringLiteral("77")};
        QCOMPARE(runPelorin(sheet + QStringList{QStringLiteral("--pdf"), QStringLiteral("a.pdf")},
                            dir.path())
                     .status,
                 0);
        const QImage worksheetPage = pdfRaster(dir.filePath(QStringLiteral("a.pdf")), rasterDpi);
        const QImage answerPage = pdfRaster(dir.filePath(QStringLiteral("a-答え.pdf")), rasterDpi);
        // The comparison tells the two sheets apart.
        QVERIFY(difference(worksheetPage, answerPage) > samePage);

        const QSet<QString> before = pdfFiles(pdfQueueDirectory());
        const Run run =
            runPelorin(sheet + QStringList{QStringLiteral("--printer"), pdfQueue}, dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errorLines.join('\n')));
        QCOMPARE(run.errorLines, QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no file of its own

        QSet<QString> taken;
        QString worksheetJob;
        QString answerJob;
        auto arrived = [&] {
            if (worksheetJob.isEmpty())
                worksheetJob = arrivedPage(before, worksheetPage, taken);
            if (answerJob.isEmpty())
                answerJob = arrivedPage(before, answerPage, taken);
            return !worksheetJob.isEmpty() && !answerJob.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(arrived(), 120000);
        QFile::remove(worksheetJob);
        QFile::remove(answerJob);
    }

    // A queue that refuses the job: the command waits for lp's answer, says
    // it in one line and exits with status 1.
    void refusedByTheQueue()
    {
        if (!pdfQueueExists())
            QSKIP("No CUPS queue named PDF.");
        const RefusingPdfQueue refusing;
        if (!refusing.refusing())
            QSKIP("Not allowed to stop the PDF queue from accepting jobs.");

        QTemporaryDir dir;
        const Run run = runPelorin({QStringLiteral("--worksheet"), QStringLiteral("hard"),
                                    QStringLiteral("--printer"), pdfQueue},
                                   dir.path());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.errorLines.size(), 1);
        QVERIFY2(run.errorLines[0].startsWith(QStringLiteral("pelorin: 印刷できませんでした: ")) &&
                     run.errorLines[0].contains(pdfQueue),
                 qPrintable(run.errorLines[0]));
    }

    // With neither --pdf nor --printer the print dialog asks; cancelling it
    // prints nothing, accepting it prints where it points.
    void printDialog()
    {
        // Answers the dialog once it shows, and closes (and records) any
        // message box the command shows.
        QStringList messages;
        QStringList buttons; // the dialog's, as the parent sees them
        // Who the dialog says it belongs to, once it shows.
        QString desktopFile;
        QIcon icon;
        auto command = [&](const QStringList &arguments, bool accept, QString *title) {
            QCommandLineParser parser;
            app::addSheetOptions(parser);
            parser.parse(QStringList{QStringLiteral("pelorin")} + arguments);
            QTimer answering;
            answering.setInterval(10);
            QObject::connect(&answering, &QTimer::timeout, [&] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (!w->isVisible())
                        continue;
                    if (auto *dialog = qobject_cast<QPrintDialog *>(w)) {
                        *title = dialog->windowTitle();
                        desktopFile = QGuiApplication::desktopFileName();
                        icon = dialog->windowIcon();
                        for (const QAbstractButton *button :
                             dialog->findChildren<QAbstractButton *>())
                            buttons << button->text();
                        accept ? dialog->accept() : dialog->reject();
                    } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
                        messages << box->text();
                        box->reject();
                    }
                }
            });
            answering.start();
            int argc = 1;
            char name[] = "pelorin";
            char *argv[] = {name, nullptr};
            return app::runWorksheetCommand(app::readSheetRequest(parser), argc, argv);
        };
        const QStringList sheet{QStringLiteral("--worksheet"), QStringLiteral("exact-division"),
                                QStringLiteral("--seed"), QStringLiteral("9")};
        QString title;
        const QSet<QString> before = pdfFiles(pdfQueueDirectory());
        // The test's own application has no identity of its own …
        QVERIFY(QGuiApplication::desktopFileName().isEmpty() &&
                QApplication::windowIcon().isNull());
        QCOMPARE(command(sheet, false, &title), app::worksheetNotPrinted);
        QCOMPARE(title, QStringLiteral("わり算プリント（あまりなし）"));
        // … and the dialog, when it shows, is Pelorin's: its desktop entry
        // and its icon.
        QCOMPARE(desktopFile, app::applicationId());
        QVERIFY(icon.availableSizes().contains(QSize(48, 48)));
        // Qt's own texts in the dialog are Japanese too.
        QVERIFY2(buttons.contains(QStringLiteral("印刷(&P)")), qPrintable(buttons.join(u' ')));

        if (!pdfQueueExists())
            QSKIP("No CUPS queue named PDF to print on from the dialog.");
        QTemporaryDir dir;
        QCOMPARE(runPelorin(sheet + QStringList{QStringLiteral("--pdf"), QStringLiteral("a.pdf")},
                            dir.path())
                     .status,
                 0);
        const QImage expected = pdfRaster(dir.filePath(QStringLiteral("a.pdf")), rasterDpi);
        title.clear();
        const int status = command(sheet, true, &title);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        QCOMPARE(status, app::worksheetPrinted);
        QVERIFY(!title.isEmpty());
        QSet<QString> taken;
        QString job;
        auto arrived = [&] {
            if (job.isEmpty())
                job = arrivedPage(before, expected, taken);
            return !job.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(arrived(), 120000);
        QFile::remove(job);
    }
};

QTEST_MAIN(TestSheetCommand)
#include "tst_sheet_command.moc"
