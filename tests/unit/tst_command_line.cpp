// The command line is answered before any window exists: help and version
// on standard output, a wrong option or argument as one line with status 2,
// and no option at all opens the window.
#include "shell/application.h"
#include "shell/command_line.h"

#include <QRegularExpression>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::nameApplication(); }

    // Without an option, or restarted by a session manager, the window opens.
    void noOptionOpensTheWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("session") << QStringList{QStringLiteral("-session"), QStringLiteral("1a2b")};
    }

    void noOptionOpensTheWindow()
    {
        QFETCH(QStringList, arguments);
        const shell::CommandLine commandLine =
            shell::readCommandLine(QStringList{QStringLiteral("pelorin")} + arguments);
        QVERIFY(!commandLine.exit);
        QVERIFY(commandLine.output.isEmpty());
        QVERIFY(commandLine.error.isEmpty());
    }

    void helpInJapanese_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")};
        QTest::newRow("help wins over version")
            << QStringList{QStringLiteral("--version"), QStringLiteral("--help")};
    }
    void helpInJapanese()
    {
        QFETCH(QStringList, arguments);
        arguments.prepend(QStringLiteral("pelorin"));
        const shell::CommandLine commandLine = shell::readCommandLine(arguments);
        QVERIFY(commandLine.exit);
        QCOMPARE(commandLine.exitStatus, 0);
        QVERIFY(commandLine.error.isEmpty());
        const QString &help = commandLine.output;
        // Qt's own headings in Japanese, the options' names in English.
        QVERIFY2(help.startsWith(QStringLiteral("使い方: ")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("[オプション]")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("かけ算九九")), qPrintable(help));
        for (const char *option :
             {"-h, --help +この説明を表示して終了します。",
              "-v, --version +バージョンを表示して終了します。", "--worksheet <KIND> +"})
            QVERIFY2(help.contains(QRegularExpression(QString::fromUtf8(option))),
                     qPrintable(help));
        QVERIFY(help.endsWith(QLatin1Char('\n')));
    }

    void version_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--version") << QStringLiteral("--version");
        QTest::newRow("-v") << QStringLiteral("-v");
    }
    void version()
    {
        QFETCH(QString, option);
        const shell::CommandLine commandLine =
            shell::readCommandLine({QStringLiteral("pelorin"), option});
        QVERIFY(commandLine.exit);
        QCOMPARE(commandLine.exitStatus, 0);
        QCOMPARE(commandLine.output, QStringLiteral("pelorin 1.03\n"));
        QVERIFY(commandLine.error.isEmpty());
    }

    void wrongArgumentsAreOneLineAndStatusTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named"); // what the error must name
        QTest::newRow("long option") << QStringList{QStringLiteral("--bogus")}
                                     << QStringLiteral("'bogus' は未知のオプションです。");
        QTest::newRow("short option")
            << QStringList{QStringLiteral("-x")} << QStringLiteral("'x' は未知のオプションです。");
        QTest::newRow("one dash, one word")
            << QStringList{QStringLiteral("-platform")}
            << QStringLiteral("'platform' は未知のオプションです。");
        QTest::newRow("two options") << QStringList{QStringLiteral("--bogus"), QStringLiteral("-q")}
                                     << QStringLiteral("bogus, q");
        QTest::newRow("before help")
            << QStringList{QStringLiteral("--bogus"), QStringLiteral("--help")}
            << QStringLiteral("'bogus'");
        QTest::newRow("value given to a flag")
            << QStringList{QStringLiteral("--version=2")} << QStringLiteral("'--version' の後");
        QTest::newRow("argument") << QStringList{QStringLiteral("drill")}
                                  << QStringLiteral("引数「drill」は受け付けません。");
    }
    void wrongArgumentsAreOneLineAndStatusTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        arguments.prepend(QStringLiteral("/usr/bin/pelorin"));
        const shell::CommandLine commandLine = shell::readCommandLine(arguments);
        QVERIFY(commandLine.exit);
        QCOMPARE(commandLine.exitStatus, 2);
        QVERIFY(commandLine.output.isEmpty());
        const QString &error = commandLine.error;
        QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));
        QVERIFY2(error.startsWith(QStringLiteral("pelorin: ")), qPrintable(error));
        QVERIFY2(error.contains(named), qPrintable(error));
        QVERIFY2(
            error.endsWith(QStringLiteral("使い方は「/usr/bin/pelorin --help」で表示できます。")),
            qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
