// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets read back for tests: the real program run as a command without
// a display (PELORIN_BINARY names it, or PELORIN_TEST_BINARY another build), the problems an answer
// sheet prints, the checks that a sheet holds the right problems and that its worksheet is its
// answer sheet with the answers left out, and a comparison of two renderings of a page.
#pragma once

#include "common/pdf_probe.h"
#include "problems/hard_set.h"
#include "worksheet/sheet_request.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <unistd.h>

// The program built with this test, or the one PELORIN_TEST_BINARY names (to
// hold another build against these checks).
inline const QString program =
    qEnvironmentVariable("PELORIN_TEST_BINARY", QStringLiteral(PELORIN_BINARY));

struct Run {
    int status = -1;
    QStringList errorLines;  // standard error, line by line
    QStringList outputLines; // standard output, line by line
};

// How the program is started: as it is, or through a command that sets its
// limits or its user first and then runs it ("$0" the program, "$@" its
// arguments).
struct Launch {
    QStringList variables; // NAME=value, added to the environment
    QString shellPrefix;   // e.g. "ulimit -f 4;"
    bool asNobody = false; // as the unprivileged user nobody, when run as root
};

// Runs the program with no display at all, on A4 paper unless papersize says
// otherwise.
inline Run runPelorin(const QStringList &arguments, const QString &directory,
                      const QString &papersize = QStringLiteral("a4"), const Launch &launch = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("PAPERSIZE"), papersize);
    for (const QString &variable : launch.variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(directory);
    QString command = program;
    QStringList commandArguments = arguments;
    if (!launch.shellPrefix.isEmpty()) {
        commandArguments =
            QStringList{QStringLiteral("-c"),
                        launch.shellPrefix + QStringLiteral(" exec \"$0\" \"$@\""), command} +
            commandArguments;
        command = QStringLiteral("bash");
    }
    if (launch.asNobody && ::geteuid() == 0) {
        commandArguments =
            QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                        QStringLiteral("--clear-groups"), QStringLiteral("--"), command} +
            commandArguments;
        command = QStringLiteral("setpriv");
    }
    process.start(command, commandArguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.errorLines = QString::fromUtf8(process.readAllStandardError())
                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.outputLines = QString::fromUtf8(process.readAllStandardOutput())
                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

struct Sheets {
    QList<PdfItem> worksheet;
    QList<PdfItem> answers;
};

inline bool isNameField(const PdfItem &item)
{
    return item.text == QStringLiteral("名前（") || item.text == QStringLiteral("）");
}

// A grid sheet read back in two: the heading in the top margin (the sheet's
// title, its problem number and, on an answer sheet, 「こたえ」) and the rest
// (the problems and the name field). The heading's items lie above every
// sign of the problems by more than half their height; a sheet printed
// without a heading has none.
struct HeadedPage {
    QList<PdfItem> heading;
    QList<PdfItem> rest;

    // The heading's words in reading order, run together: "No. 5" is "No.5".
    QString headingText() const
    {
        QList<PdfItem> items = heading;
        std::sort(items.begin(), items.end(), [](const PdfItem &a, const PdfItem &b) {
            return std::make_tuple(std::lround(a.y), a.x) < std::make_tuple(std::lround(b.y), b.x);
        });
        QString text;
        for (const PdfItem &item : items)
            text += item.text;
        return text;
    }
};

inline HeadedPage splitHeading(const QList<PdfItem> &page)
{
    static const QStringList signs{QStringLiteral("×"), QStringLiteral("÷"), QStringLiteral("＝")};
    double firstLine = 1e9;
    for (const PdfItem &item : page)
        if (signs.contains(item.text))
            firstLine = std::min(firstLine, item.y);
    HeadedPage split;
    for (const PdfItem &item : page)
        (item.y + item.em / 2 < firstLine && !isNameField(item) ? split.heading : split.rest)
            << item;
    return split;
}

// The sheets without their headings.
inline Sheets withoutHeadings(const Sheets &sheets)
{
    return {splitHeading(sheets.worksheet).rest, splitHeading(sheets.answers).rest};
}

// A problem as the answer sheet prints it: its numbers in print order
// (factor, factor, product; or dividend, divisor, quotient and the remainder
// if any) and the items that print them.
struct PrintedProblem {
    QList<int> numbers;
    QList<PdfItem> numberItems;
};

// Reads the problems of an answer sheet line by line, left to right.
// Returns nothing if an item does not fit the pattern
// number sign number ＝ number [… number].
inline QList<PrintedProblem> answerProblems(QList<PdfItem> items, const QString &sign)
{
    std::sort(items.begin(), items.end(), [](const PdfItem &a, const PdfItem &b) {
        return std::make_tuple(std::lround(a.y), a.x) < std::make_tuple(std::lround(b.y), b.x);
    });
    QList<PrintedProblem> problems;
    qsizetype i = 0;
    auto number = [&](PrintedProblem &p) {
        bool ok = false;
        const int value = i < items.size() ? items[i].text.toInt(&ok) : 0;
        if (ok) {
            p.numbers << value;
            p.numberItems << items[i++];
        }
        return ok;
    };
    auto is = [&](const QString &text) {
        if (i < items.size() && items[i].text == text) {
            ++i;
            return true;
        }
        return false;
    };
    while (i < items.size()) {
        PrintedProblem p;
        if (!number(p) || !is(sign) || !number(p) || !is(QStringLiteral("＝")) || !number(p))
            return {};
        if (is(QStringLiteral("…")) && !number(p))
            return {};
        problems << p;
    }
    return problems;
}

// The worksheet is its answer sheet with the answers left out, and a name
// field when asked: one factor of every multiplication, the quotient and any
// remainder of every division.
inline void checkWorksheetAgainstAnswers(const Sheets &sheets,
                                         const QList<PrintedProblem> &problems, bool multiplication,
                                         bool nameField)
{
    QSet<QString> worksheet;
    int nameItems = 0;
    for (const PdfItem &item : sheets.worksheet) {
        if (isNameField(item))
            ++nameItems;
        else
            worksheet.insert(item.key());
    }
    QCOMPARE(nameItems, nameField ? 2 : 0);
    QSet<QString> answers;
    for (const PdfItem &item : sheets.answers)
        answers.insert(item.key());
    QVERIFY(worksheet.size() == sheets.worksheet.size() - nameItems);
    QVERIFY((worksheet - answers).isEmpty());
    const QSet<QString> missing = answers - worksheet;

    QSet<QString> expectedMissing;
    for (const PrintedProblem &p : problems) {
        if (multiplication) {
            const bool firstMissing = missing.contains(p.numberItems[0].key());
            const bool secondMissing = missing.contains(p.numberItems[1].key());
            QVERIFY2(firstMissing != secondMissing, qPrintable(p.numberItems[0].key()));
            expectedMissing.insert(p.numberItems[firstMissing ? 0 : 1].key());
        } else {
            for (qsizetype n = 2; n < p.numberItems.size(); ++n)
                expectedMissing.insert(p.numberItems[n].key());
        }
    }
    QCOMPARE(missing, expectedMissing);
}

using Fact = std::tuple<int, int, int>; // first, second, extra

// Checks what the answer sheet answers: every problem right, and the set of
// problems the kind's (and the rows') own.
inline void checkProblems(worksheet::SheetKind kind, const QList<PrintedProblem> &problems,
                          QSet<int> rows = {})
{
    std::set<Fact> facts;
    for (const PrintedProblem &p : problems) {
        const QList<int> &v = p.numbers;
        if (kind == worksheet::SheetKind::Multiplication ||
            kind == worksheet::SheetKind::Products) {
            QCOMPARE(v.size(), 3);
            QCOMPARE(v[2], v[0] * v[1]);
            QVERIFY(rows.contains(v[0]) && v[1] >= 1 && v[1] <= 9);
            facts.insert({v[0], v[1], 0});
            continue;
        }
        const int remainder = v.size() == 4 ? v[3] : 0;
        QCOMPARE(v[0], v[1] * v[2] + remainder);
        QVERIFY(remainder >= 0 && remainder < v[1]);
        QCOMPARE(v.size() == 4, v[0] % v[1] != 0);
        facts.insert({v[1], v[2], remainder});
    }
    QCOMPARE(qsizetype(facts.size()), problems.size()); // no problem twice

    switch (kind) {
    case worksheet::SheetKind::Multiplication:
    case worksheet::SheetKind::Products:
        QCOMPARE(problems.size(), 9 * rows.size());
        break;
    case worksheet::SheetKind::ExactDivision:
        QCOMPARE(problems.size(), 90);
        for (const auto &[divisor, quotient, remainder] : facts)
            QVERIFY(divisor >= 1 && divisor <= 9 && quotient <= 9 && remainder == 0);
        break;
    case worksheet::SheetKind::Division:
        QCOMPARE(problems.size(), 100);
        for (const auto &[divisor, quotient, remainder] : facts)
            QVERIFY(divisor >= 2 && quotient >= 1 && quotient <= 9 && remainder >= 1);
        break;
    case worksheet::SheetKind::Hard: {
        std::set<Fact> hard;
        for (const problems::HardPair &pair : problems::hardPairs())
            hard.insert({pair.divisor, pair.dividend / pair.divisor, pair.dividend % pair.divisor});
        QVERIFY(facts == hard);
        break;
    }
    case worksheet::SheetKind::Hyakumasu:
    case worksheet::SheetKind::Ganbari:
    case worksheet::SheetKind::Cards:
    case worksheet::SheetKind::Certificate:
    case worksheet::SheetKind::Record:
        QFAIL("not a list of problems");
        break;
    case worksheet::SheetKind::Nigate:
        QFAIL("the 苦手プリント mixes multiplications and divisions: read it with nigateProblems");
        break;
    }
}

inline QString signOf(worksheet::SheetKind kind)
{
    return kind == worksheet::SheetKind::Multiplication ? QStringLiteral("×") : QStringLiteral("÷");
}

// The dark pixels of a page, and those within two pixels of one.
struct Ink {
    int width = 0;
    int height = 0;
    QList<bool> dark;
    QList<bool> near;
};

inline Ink inkOf(const QImage &page)
{
    constexpr int reach = 2;
    Ink ink{page.width(), page.height(), {}, {}};
    const qsizetype size = qsizetype(ink.width) * ink.height;
    ink.dark.resize(size);
    for (int y = 0; y < ink.height; ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = 0; x < ink.width; ++x)
            ink.dark[qsizetype(y) * ink.width + x] = line[x] < 128;
    }
    QList<bool> across(size);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            for (int dx = -reach; dx <= reach && !across[qsizetype(y) * ink.width + x]; ++dx)
                across[qsizetype(y) * ink.width + x] = x + dx >= 0 && x + dx < ink.width &&
                                                       ink.dark[qsizetype(y) * ink.width + x + dx];
    ink.near.resize(size);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            for (int dy = -reach; dy <= reach && !ink.near[qsizetype(y) * ink.width + x]; ++dy)
                ink.near[qsizetype(y) * ink.width + x] =
                    y + dy >= 0 && y + dy < ink.height && across[qsizetype(y + dy) * ink.width + x];
    return ink;
}

// How far apart two renderings of a page are: the share of their dark pixels
// with no dark pixel of the other page within two pixels. The same page
// printed two ways (through the queue, to a file) differs only in how its
// glyphs are rasterised and comes out at 0; a worksheet and its answer sheet,
// or sheets of two seeds, are more than 0.05 apart. Pages of different sizes
// are 1 apart.
inline double difference(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return 1;
    const Ink inkA = inkOf(a);
    const Ink inkB = inkOf(b);
    qsizetype dark = 0;
    qsizetype alone = 0;
    for (qsizetype i = 0; i < inkA.dark.size(); ++i) {
        dark += inkA.dark[i] + inkB.dark[i];
        alone += (inkA.dark[i] && !inkB.near[i]) + (inkB.dark[i] && !inkA.near[i]);
    }
    return dark ? double(alone) / double(dark) : 1;
}

constexpr int rasterDpi = 100;
constexpr double samePage = 0.01;
