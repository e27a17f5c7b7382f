// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A plain start (no options, or only Qt's own) skips the command-line parser.
// The quick look at the arguments must never take for plain what the parser
// would answer otherwise, and must pass on the same window system to the
// display check.
#include "app/application.h"
#include "app/command_line.h"

#include <QTest>

// A row holds the arguments after the program name and whether the quick look should accept them.
// Refused rows end at that check. Accepted ones also go through the full parser, which must
// neither exit nor ask for a worksheet, and must report the same platform and display.
class TestPlainStart : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first row, so the application has its name before any
    // arguments are read.
    void initTestCase() { app::nameApplication(); }

    void agreesWithTheParser_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("plain");
        const auto row = [](const char *name, QStringList arguments, bool plain) {
            QTest::newRow(name) << arguments << plain;
        };
        row("none", {}, true);
        row("-platform offscreen", {"-platform", "offscreen"}, true);
        row("--platform=offscreen", {"--platform=offscreen"}, true);
        // An equals sign with nothing after it still gives a value; the bare -platform further
        // down does not and is left to the parser.
        row("-platform= (empty value)", {"-platform="}, true);
        row("-display :9 -platform xcb", {"-display", ":9", "-platform", "xcb"}, true);
        row("last -platform wins", {"-platform", "a", "--platform=b"}, true);
        // Alone, -reverse is a flag, but straight after -style it is consumed as the value, so
        // nothing is missing.
        row("-style takes -reverse as its value", {"-style", "-reverse"}, true);
        row("flags and values", {"-reverse", "--widgetcount", "-session", "1a2b", "-nograb"}, true);
        row("-session=", {"-session=x=y"}, true);
        // For the parser: its own options, errors and worksheets.
        row("-h", {"-h"}, false);
        row("--version", {"--version"}, false);
        row("--worksheet", {"--worksheet", "hard", "--pdf", "x.pdf"}, false);
        row("Qt option then --help", {"-reverse", "--help"}, false);
        row("value missing", {"-platform"}, false);
        row("value missing after others", {"-reverse", "-style"}, false);
        row("flag with a value", {"-reverse=1"}, false);
        row("unknown", {"-frobnicate"}, false);
        row("three dashes", {"---platform", "xcb"}, false);
        row("-name (the worksheet's)", {"-name", "x"}, false);
        row("argument", {"sheet.pdf"}, false);
        row("the worksheet window", {"--worksheets"}, false);
        row("empty argument", {""}, false);
        row("lone dash", {"-"}, false);
        row("end of options", {"--"}, false);
        // -reverse passes on its own, but after -- it is no longer an option.
        row("end of options, then an argument", {"--", "-reverse"}, false);
        row("-=x", {"-=x"}, false);
    }

    void agreesWithTheParser()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, plain);
        // The rows leave out the program name, which comes first in the list.
        arguments.prepend(QStringLiteral("pelorin"));
        const std::optional<app::WindowSystemOptions> quick = app::qtOptionsOnly(arguments);
        QCOMPARE(quick.has_value(), plain);
        // A refusal has no options to compare, and reading through the empty optional below would
        // be undefined.
        if (!quick)
            return;
        const app::CommandLine parsed = app::readCommandLine(arguments);
        QVERIFY2(!parsed.exit, qPrintable(parsed.error));
        QVERIFY(!parsed.worksheet && !parsed.worksheetWindow);
        QCOMPARE(quick->platform, parsed.windowSystem.platform);
        QCOMPARE(quick->display, parsed.windowSystem.display);
    }
};

QTEST_GUILESS_MAIN(TestPlainStart)
#include "tst_plain_start.moc"
