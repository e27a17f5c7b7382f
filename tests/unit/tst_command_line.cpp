// The command line is answered before any window exists: help and version
// on standard output, a wrong option or argument as one line with status 2,
// and no option at all opens the window. Qt's own options open it too.
#include "shell/application.h"
#include "shell/command_line.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// Qt's options as Qt 6 takes them out of the command line: the name, and
// whether the next word is its value.
const QList<std::pair<QString, bool>> qtOptions = {
    {QStringLiteral("platform"), true},      {QStringLiteral("platformpluginpath"), true},
    {QStringLiteral("platformtheme"), true}, {QStringLiteral("plugin"), true},
    {QStringLiteral("qmljsdebugger"), true}, {QStringLiteral("qwindowgeometry"), true},
    {QStringLiteral("qwindowicon"), true},   {QStringLiteral("qwindowtitle"), true},
    {QStringLiteral("reverse"), false},      {QStringLiteral("session"), true},
    {QStringLiteral("style"), true},         {QStringLiteral("stylesheet"), true},
    {QStringLiteral("widgetcount"), false},  {QStringLiteral("display"), true},
    {QStringLiteral("geometry"), true},      {QStringLiteral("title"), true},
    {QStringLiteral("icon"), true},          {QStringLiteral("visual"), true},
    {QStringLiteral("nograb"), false},       {QStringLiteral("dograb"), false},
};
} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::nameApplication(); }

    // Without an option, or with any of Qt's own options in each way Qt's
    // options are written, the window opens.
    void noOptionOpensTheWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{};
        const QString value = QStringLiteral("v1");
        for (const auto &[name, takesValue] : qtOptions) {
            for (const QString &dashes : {QStringLiteral("-"), QStringLiteral("--")}) {
                const QString option = dashes + name;
                if (!takesValue) {
                    QTest::newRow(qPrintable(option)) << QStringList{option};
                    continue;
                }
                QTest::addRow("%s value", qPrintable(option)) << QStringList{option, value};
                QTest::addRow("%s=value", qPrintable(option))
                    << QStringList{option + QLatin1Char('=') + value};
            }
        }
        QTest::newRow("several, some twice")
            << QStringList{QStringLiteral("-style"),   QStringLiteral("fusion"),
                           QStringLiteral("-reverse"), QStringLiteral("-plugin"),
                           QStringLiteral("a"),        QStringLiteral("-plugin"),
                           QStringLiteral("b"),        QStringLiteral("--session=1a2b")};
    }

    void noOptionOpensTheWindow()
    {
        QFETCH(QStringList, arguments);
        const shell::CommandLine commandLine =
            shell::readCommandLine(QStringList{QStringLiteral("pelorin")} + arguments);
        QVERIFY2(!commandLine.exit, qPrintable(commandLine.error));
        QVERIFY(!commandLine.worksheet);
        QVERIFY(commandLine.output.isEmpty());
        QVERIFY(commandLine.error.isEmpty());
    }

    // -platform and -display reach the display check, the last one given as
    // in Qt; the other options say nothing about the window system.
    void windowSystemOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::newRow("none") << QStringList{} << QString() << QString();
        QTest::newRow("-platform")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}
            << QStringLiteral("offscreen") << QString();
        QTest::newRow("--display=")
            << QStringList{QStringLiteral("--display=:77")} << QString() << QStringLiteral(":77");
        QTest::newRow("both, the last wins")
            << QStringList{QStringLiteral("-display"),     QStringLiteral(":1"),
                           QStringLiteral("-platform"),    QStringLiteral("wayland;xcb"),
                           QStringLiteral("-display"),     QStringLiteral(":2"),
                           QStringLiteral("-platform=xcb")}
            << QStringLiteral("xcb") << QStringLiteral(":2");
        QTest::newRow("others") << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"),
                                               QStringLiteral("-qwindowtitle"),
                                               QStringLiteral("-platform")}
                                << QString() << QString();
    }
    void windowSystemOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        const shell::CommandLine commandLine =
            shell::readCommandLine(QStringList{QStringLiteral("pelorin")} + arguments);
        QVERIFY2(!commandLine.exit, qPrintable(commandLine.error));
        QCOMPARE(commandLine.windowSystem.platform, platform);
        QCOMPARE(commandLine.windowSystem.display, display);
    }

    // Qt's options are Qt's business: the help lists only the program's own.
    void helpHidesQtOptions()
    {
        const QString help =
            shell::readCommandLine({QStringLiteral("pelorin"), QStringLiteral("--help")}).output;
        QVERIFY(help.contains(QStringLiteral("--worksheet")));
        for (const auto &option : qtOptions) {
            const QRegularExpression listed(QStringLiteral("(^|[\\s,])--?%1\\b").arg(option.first));
            QVERIFY2(!help.contains(listed), qPrintable(option.first));
        }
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
        QCOMPARE(commandLine.output, QStringLiteral("pelorin 1.04\n"));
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
        QTest::newRow("one dash, one word") << QStringList{QStringLiteral("-bogus")}
                                            << QStringLiteral("'bogus' は未知のオプションです。");
        // X11 options that Qt 6 no longer reads, and Qt's debugging switches.
        for (const char *name : {"sync", "fn", "bg", "cmap", "testability", "qdebug"})
            QTest::addRow("not Qt's: -%s", name)
                << QStringList{QLatin1Char('-') + QLatin1String(name)}
                << QStringLiteral("'%1' は未知のオプションです。").arg(QLatin1String(name));
        QTest::newRow("Qt's option without its value")
            << QStringList{QStringLiteral("-platform")} << QStringLiteral("'-platform' の後の値");
        QTest::newRow("Qt's flag with a value")
            << QStringList{QStringLiteral("--reverse=1")} << QStringLiteral("'--reverse' の後");
        QTest::newRow("word after Qt's flag")
            << QStringList{QStringLiteral("-reverse"), QStringLiteral("offscreen")}
            << QStringLiteral("引数「offscreen」は受け付けません。");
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
