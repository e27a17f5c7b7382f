// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet and its answer sheet put into place together or not at all: the
// folder holds the earlier files or the new ones, never one of each, and no
// hidden file is left behind. The real program's cases (long names, sticky
// folders, parallel writers, signals) are in tst_worksheet_command.
#include "printing/sheet_pair.h"

#include "printing/interruption.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

bool write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Everything in folder, hidden names too.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// While it lives, the commit's renames go through the system's call for the
// first `allowed` of them, and every later one fails with EIO.
int renamesLeft = 0;
int failingRename(int folder, const char *from, const char *to, unsigned flags)
{
    if (renamesLeft-- <= 0) {
        errno = EIO;
        return -1;
    }
    return ::renameat2(folder, from, folder, to, flags);
}
struct FailingRenames {
    explicit FailingRenames(int allowed)
    {
        renamesLeft = allowed;
        printing::SheetPair::setRenameForTesting(failingRename);
    }
    ~FailingRenames() { printing::SheetPair::setRenameForTesting(nullptr); }
    FailingRenames(const FailingRenames &) = delete;
    FailingRenames &operator=(const FailingRenames &) = delete;
};

} // namespace

class TestSheetPair : public QObject {
    Q_OBJECT
private slots:
    // New files, and files replacing an earlier pair (keeping their access).
    void bothInPlace_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("new") << false;
        QTest::newRow("over an earlier pair") << true;
    }
    void bothInPlace()
    {
        QFETCH(bool, earlier);
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        const QString answers = dir.filePath(QStringLiteral("sheet-答え.pdf"));
        if (earlier) {
            QVERIFY(write(sheet, "old sheet") && write(answers, "old answers"));
            QVERIFY(QFile::setPermissions(sheet, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        printing::SheetPair pair;
        QCOMPARE(pair.add(sheet, "new sheet"), QString());
        QCOMPARE(pair.add(answers, "new answers"), QString());
        // Nothing is in place before the commit.
        QCOMPARE(contents(sheet), earlier ? QByteArray("old sheet") : QByteArray("(missing)"));
        QCOMPARE(pair.commit(), QString());
        QCOMPARE(contents(sheet), QByteArray("new sheet"));
        QCOMPARE(contents(answers), QByteArray("new answers"));
        QCOMPARE(entries(dir.path()),
                 (QStringList{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")}));
        if (earlier)
            QCOMPARE(QFile::permissions(sheet) & 0x7077, // owner, group, others
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The answer sheet's folder is gone when its turn comes, after every name
    // was checked (its path leads to a new, empty folder): the sheet already
    // swapped is swapped back.
    void secondFileFailingPutsTheFirstBack()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a")) &&
                QDir(dir.path()).mkdir(QStringLiteral("b")));
        const QString sheet = dir.filePath(QStringLiteral("a/sheet.pdf"));
        const QString answers = dir.filePath(QStringLiteral("b/sheet-答え.pdf"));
        QVERIFY(write(sheet, "old sheet"));
        printing::SheetPair pair;
        QCOMPARE(pair.add(sheet, "new sheet"), QString());
        QCOMPARE(pair.add(answers, "new answers"), QString());
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("b")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("b")));
        const QString failure = pair.commit();
        QVERIFY2(failure.contains(QStringLiteral("「%1」に保存できません。").arg(answers)),
                 qPrintable(failure));
        QCOMPARE(contents(sheet), QByteArray("old sheet"));
        QCOMPARE(entries(dir.filePath(QStringLiteral("a"))),
                 QStringList{QStringLiteral("sheet.pdf")});
        QCOMPARE(entries(dir.filePath(QStringLiteral("b"))), QStringList());
    }

    // The answer sheet's swap fails and so does swapping the sheet back (a
    // disk failing): nothing is deleted, the earlier sheet keeps a name of
    // its own beside the new one, and the message says where each is.
    void rollbackThatCannotFinish()
    {
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        const QString answers = dir.filePath(QStringLiteral("sheet-答え.pdf"));
        const QString kept = dir.filePath(QStringLiteral("sheet-前.pdf"));
        QVERIFY(write(sheet, "old sheet") && write(answers, "old answers"));
        printing::SheetPair pair;
        QCOMPARE(pair.add(sheet, "new sheet"), QString());
        QCOMPARE(pair.add(answers, "new answers"), QString());
        QString failure;
        {
            const FailingRenames failing(1);
            failure = pair.commit();
        }
        QVERIFY2(failure.contains(QStringLiteral("「%1」に保存できません。").arg(answers)) &&
                     failure.contains(QStringLiteral("「%1」は新しいファイルになり、前のファイル"
                                                     "は「%2」にあります。")
                                          .arg(sheet, kept)),
                 qPrintable(failure));
        QCOMPARE(contents(sheet), QByteArray("new sheet"));
        QCOMPARE(contents(kept), QByteArray("old sheet"));
        QCOMPARE(contents(answers), QByteArray("old answers"));
        QCOMPARE(entries(dir.path()),
                 (QStringList{QStringLiteral("sheet-前.pdf"), QStringLiteral("sheet-答え.pdf"),
                              QStringLiteral("sheet.pdf")}));
    }

    // Hidden files a killed run left are removed by the next commit in their
    // folder: only names of this program's form, only plain files, and none
    // that a run still holds (locks).
    void leftoversOfKilledRunsRemoved()
    {
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        for (const char *name :
             {".pelorin-3k9x2a", ".pelorin-held", ".pelorin-Upper", ".pelorin-", "pelorin-7q"})
            QVERIFY(write(dir.filePath(QString::fromLatin1(name)), "left"));
        QVERIFY(QFile::link(sheet, dir.filePath(QStringLiteral(".pelorin-link"))));
        const int held = ::open(QFile::encodeName(dir.filePath(QStringLiteral(".pelorin-held"))),
                                O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        printing::SheetPair pair;
        QCOMPARE(pair.add(sheet, "new sheet"), QString());
        QCOMPARE(pair.commit(), QString());
        ::close(held);
        QStringList left = entries(dir.path());
        left.sort();
        QCOMPARE(left,
                 (QStringList{QStringLiteral(".pelorin-"), QStringLiteral(".pelorin-Upper"),
                              QStringLiteral(".pelorin-held"), QStringLiteral(".pelorin-link"),
                              QStringLiteral("pelorin-7q"), QStringLiteral("sheet.pdf")}));
    }

    // A program asked to end (a watched signal noted) before the renames
    // begins none of them.
    void askedToEndBeforeTheRenames()
    {
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        QVERIFY(write(sheet, "old sheet"));
        printing::SheetPair pair;
        QCOMPARE(pair.add(sheet, "new sheet"), QString());
        int noted = 0;
        printing::InterruptWatch watch([&noted](int signal) { noted = signal; });
        QCOMPARE(::raise(SIGTERM), 0);
        QVERIFY(printing::InterruptWatch::pending());
        QVERIFY(!pair.commit().isEmpty());
        QCOMPARE(contents(sheet), QByteArray("old sheet"));
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("sheet.pdf")});
        watch.deliver();
        QCOMPARE(noted, SIGTERM);
    }

    // A name checked again at the commit: refused, nothing renamed.
    void nameTakenBeforeTheCommit()
    {
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        const QString answers = dir.filePath(QStringLiteral("sheet-答え.pdf"));
        QVERIFY(write(sheet, "old sheet"));
        printing::SheetPair pair;
        QCOMPARE(pair.add(sheet, "new sheet"), QString());
        QCOMPARE(pair.add(answers, "new answers"), QString());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sheet-答え.pdf")));
        QVERIFY(pair.commit().contains(QStringLiteral("はフォルダです")));
        QCOMPARE(contents(sheet), QByteArray("old sheet"));
        QCOMPARE(entries(dir.path()),
                 (QStringList{QStringLiteral("sheet-答え.pdf"), QStringLiteral("sheet.pdf")}));
    }

    // A sheet saved alone over an earlier pair removes the earlier answer
    // sheet with it; when that answer sheet cannot be removed, nothing
    // changes.
    void earlierAnswerSheetRemoved_data()
    {
        QTest::addColumn<QString>("answersAre"); // what the earlier answer sheet is
        QTest::addColumn<bool>("saved");
        QTest::newRow("a file") << "file" << true;
        QTest::newRow("a symbolic link (removed, its target kept)") << "link" << true;
        QTest::newRow("none") << "none" << true;
        QTest::newRow("a folder") << "folder" << false;
    }
    void earlierAnswerSheetRemoved()
    {
        QFETCH(QString, answersAre);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        const QString answers = dir.filePath(QStringLiteral("sheet-答え.pdf"));
        const QString elsewhere = dir.filePath(QStringLiteral("kept.pdf"));
        QVERIFY(write(sheet, "old sheet"));
        if (answersAre == QLatin1String("file"))
            QVERIFY(write(answers, "old answers"));
        if (answersAre == QLatin1String("link"))
            QVERIFY(write(elsewhere, "kept") && QFile::link(elsewhere, answers));
        if (answersAre == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sheet-答え.pdf")));
        const QStringList before = entries(dir.path());

        printing::SheetPair pair;
        QCOMPARE(pair.add(sheet, "new sheet"), QString());
        pair.removeWithCommit(answers);
        const QString failure = pair.commit();
        QCOMPARE(failure.isEmpty(), saved);
        if (saved) {
            QCOMPARE(contents(sheet), QByteArray("new sheet"));
            QVERIFY(!QFileInfo(answers).exists() && !QFileInfo(answers).isSymLink());
            QStringList left{QStringLiteral("sheet.pdf")};
            if (answersAre == QLatin1String("link"))
                left.prepend(QStringLiteral("kept.pdf"));
            QCOMPARE(entries(dir.path()), left);
            if (answersAre == QLatin1String("link"))
                QCOMPARE(contents(elsewhere), QByteArray("kept"));
        } else {
            QVERIFY2(failure.contains(QStringLiteral("前の答えのプリント")), qPrintable(failure));
            QCOMPARE(contents(sheet), QByteArray("old sheet"));
            QCOMPARE(entries(dir.path()), before);
        }
    }

    // Files dropped without a commit leave nothing behind.
    void droppedLeavesNothing()
    {
        QTemporaryDir dir;
        {
            printing::SheetPair pair;
            QCOMPARE(pair.add(dir.filePath(QStringLiteral("sheet.pdf")), "new sheet"), QString());
        }
        QCOMPARE(entries(dir.path()), QStringList());
    }

    // Names that cannot be written are refused before anything is written.
    void namesCheckedFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('x')) << QString();
        QTest::newRow("256 bytes") << QString(256, QLatin1Char('x')) << "名前が長すぎます";
        QTest::newRow("86 three-byte characters")
            << QString(86, QChar(u'答')) << "名前が長すぎます";
        QTest::newRow("missing folder") << "missing/sheet.pdf"
                                        << "フォルダ「";
    }
    void namesCheckedFirst()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString problem = printing::targetProblem(dir.filePath(name));
        QVERIFY2(why.isEmpty() ? problem.isEmpty() : problem.contains(why), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestSheetPair)
#include "tst_sheet_pair.moc"
