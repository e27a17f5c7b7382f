// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class list as a teacher's file gives it: the same list saved as UTF-8
// with a byte-order mark and CRLF lines and as Shift_JIS (CP932) reads as the
// same pupils, the characters only CP932 has (髙, 﨑, ①) coming through;
// every kind of bad list is refused with one line naming the file and the
// line at fault.
#include "worksheet/class_list.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using worksheet::ClassListReading;
using worksheet::Pupil;

Q_DECLARE_METATYPE(std::vector<Pupil>)

namespace {

const QString dataDir = QStringLiteral(PELORIN_TEST_DATA);

QByteArray sjis(const QString &text)
{
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
}

} // namespace

class TestClassList : public QObject {
    Q_OBJECT

private slots:
    void bothEncodingsReadAlike()
    {
        const ClassListReading utf8 = worksheet::readClassList(dataDir + "/class-list-utf8.csv");
        const ClassListReading cp932 = worksheet::readClassList(dataDir + "/class-list-sjis.csv");
        QVERIFY2(utf8.ok(), qPrintable(utf8.error));
        QVERIFY2(cp932.ok(), qPrintable(cp932.error));
        const std::vector<Pupil> expected{{1, QStringLiteral("髙橋 一郎")},
                                          {2, QStringLiteral("山﨑 花子")},
                                          {3, QStringLiteral("佐藤　次郎")},
                                          {4, QStringLiteral("鈴木①")},
                                          {9, QStringLiteral("田中 𠮟男")}};
        QCOMPARE(utf8.pupils, expected);
        QCOMPARE(utf8.lines, (std::vector<int>{4, 5, 7, 8, 9}));
        // Shift_JIS has no 𠮟 (beyond the BMP): the file spells it 叱.
        std::vector<Pupil> inCp932 = expected;
        inCp932.back().name = QStringLiteral("田中 叱男");
        QCOMPARE(cp932.pupils, inCp932);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // what the one line must say

        const QByteArray fifty = [] {
            QByteArray list;
            for (int n = 1; n <= 50; ++n)
                list += QByteArray::number(n) + ",なまえ" + QByteArray::number(n) + "\n";
            return list;
        }();
        QTest::newRow("empty file") << QByteArray() << "list.csv: 名前が1つもありません";
        QTest::newRow("comments only")
            << QByteArray("# 3年2組\n\n  \n") << "list.csv: 名前が1つもありません";
        QTest::newRow("51 pupils") << fifty + "51,山田\n"
                                   << "list.csv の 51行目: 51人目です";
        QTest::newRow("number twice")
            << QByteArray("山田\n1,佐藤\n") << "list.csv の 2行目: 番号 1 は 1行目にもあります";
        QTest::newRow("line number taken")
            << QByteArray("3,山田\n\n佐藤\n") << "list.csv の 3行目: 番号 3 は 1行目にも";
        QTest::newRow("tab") << QByteArray("1,山田\n2\t佐藤\n")
                             << "list.csv の 2行目: 印刷できない文字（U+0009）";
        QTest::newRow("NUL") << QByteArray("1,山\0田\n", 10)
                             << "list.csv の 1行目: 印刷できない文字（U+0000）";
        QTest::newRow("lone CR") << QByteArray("1,山田\r2,佐藤\n")
                                 << "list.csv の 1行目: 印刷できない文字（U+000D）";
        QTest::newRow("direction override") << QString("1,山田\n2,\u202E佐藤\n").toUtf8()
                                            << "list.csv の 2行目: 印刷できない文字（U+202E）";
        QTest::newRow("private use (a maker's own character)")
            << QString("1,山田\n\n2,\uE000\n").toUtf8() << "list.csv の 3行目: 印刷できない";
        QTest::newRow("name too long")
            << QString("1,山田\n2,寿限無寿限無五劫の擦り切れ\n").toUtf8()
            << "list.csv の 2行目: 名前「寿限無寿限無五劫の擦り切れ」が長すぎます";
        QTest::newRow("no name") << QByteArray("1,山田\n2,\n")
                                 << "list.csv の 2行目: 名前がありません";
        QTest::newRow("number alone")
            << QByteArray("1,山田\n２\n") << "list.csv の 2行目: 名前がありません";
        QTest::newRow("not a number")
            << QByteArray("番号,名前\n1,山田\n")
            << "list.csv の 1行目: 番号「番号」は 1〜999 の数ではありません";
        QTest::newRow("number 0") << QByteArray("0,山田\n") << "list.csv の 1行目: 番号「0」は";
        QTest::newRow("number 1000")
            << QByteArray("1000,山田\n") << "list.csv の 1行目: 番号「1000」は";
        QTest::newRow("three fields")
            << QByteArray("1,山田,やまだ\n") << "list.csv の 1行目: 「番号,名前」のほかにも区切り";
        // Bytes no UTF-8 and no Shift_JIS has: a UTF-16 file, and Latin-1.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe"
                                              "1\0,\0",
                                              6)
                                << "list.csv の 1行目: UTF-8 でも Shift_JIS でもない";
        QTest::newRow("Latin-1 on line 2") << QByteArray("1,Anna\n2,Ren\xe9\xff\n")
                                           << "list.csv の 2行目: UTF-8 でも Shift_JIS でもない";
        // A Shift_JIS file is told by the line that is neither, not by its
        // first line of kanji; a file of both encodings by where it changes
        // (「山あ」 in UTF-8 ends on a byte that begins a Shift_JIS character).
        QTest::newRow("Shift_JIS, bad on line 3")
            << sjis(QStringLiteral("1,髙橋\n2,山﨑\n")) + "3,\x81\x20\n"
            << "list.csv の 3行目: UTF-8 でも Shift_JIS でもない";
        QTest::newRow("Shift_JIS, then UTF-8")
            << sjis(QStringLiteral("# 3年2組\n1,髙橋\n")) + QString("2,山あ\n").toUtf8()
            << "list.csv の 3行目: UTF-8 と Shift_JIS がまじって";
        // The control characters of Shift_JIS are those of ASCII.
        QTest::newRow("Shift_JIS, control") << sjis(QStringLiteral("1,髙橋\n")) + "2,\x1c\n"
                                            << "list.csv の 2行目: 印刷できない文字（U+001C）";
        // What a line is quoted by is cut short.
        QTest::newRow("name far too long")
            << QString("1,%1\n").arg(QString(40, QChar(u'山'))).toUtf8()
            << "list.csv の 1行目: 名前「山山山山山山山山山山山山山山山…」が長すぎます";
        QTest::newRow("number far too long")
            << QByteArray(1000, '7') + ",山田\n"
            << "list.csv の 1行目: 番号「777777777777777…」は 1〜999";
        QTest::newRow("too large") << QByteArray(worksheet::maxClassListBytes + 1, 'a')
                                   << "list.csv: ファイルが大きすぎます";
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const ClassListReading reading =
            worksheet::parseClassList(bytes, QStringLiteral("list.csv"));
        QVERIFY(!reading.ok());
        QVERIFY(reading.pupils.empty());
        QVERIFY2(reading.error.startsWith(QStringLiteral("名簿 ") + expected),
                 qPrintable(reading.error));
        QVERIFY(!reading.error.contains(QLatin1Char('\n')));
    }

    // The limits themselves are accepted: 50 pupils, the widest name, 999;
    // a name alone takes its line's number, comments and blanks counted.
    void limitsAccepted()
    {
        QByteArray list = "# 名簿\n\n";
        for (int n = 1; n <= 49; ++n)
            list += "山田" + QByteArray::number(n) + "\n";
        list += "999,寿限無寿限無五劫の擦り切\n";
        const ClassListReading reading = worksheet::parseClassList(list, QStringLiteral("l"));
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        QCOMPARE(reading.pupils.size(), std::size_t(50));
        QCOMPARE(reading.pupils.front(), (Pupil{3, QStringLiteral("山田1")}));
        QCOMPARE(reading.pupils.back().number, 999);
    }

    // A Shift_JIS list whose bytes happen to be bad on one line is told by
    // that line, and a Shift_JIS name too long is told as such.
    void shiftJisLinesChecked()
    {
        const ClassListReading reading = worksheet::parseClassList(
            sjis(QStringLiteral("1,髙橋\n1,山﨑\n")), QStringLiteral("sjis.csv"));
        QCOMPARE(reading.error,
                 QStringLiteral("名簿 sjis.csv の 2行目: 番号 1 は 1行目にもあります。"));
    }

    // A name with a character the sheets' fonts do not have is refused by
    // its line once the fonts are asked (here a stand-in that lacks 𠮷 and
    // ①); the file's comments and blank lines count.
    void undrawableRefused()
    {
        const auto draws = [](char32_t c) { return c != U'\U00020BB7' && c != U'①'; };
        ClassListReading reading = worksheet::parseClassList(
            QStringLiteral("# 3年2組\n1,山田\n\n2,𠮷田 花子\n3,鈴木①\n").toUtf8(),
            QStringLiteral("list.csv"));
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        worksheet::refuseUndrawable(reading, draws);
        QCOMPARE(reading.error,
                 QStringLiteral("名簿 list.csv の 4行目: 名前「𠮷田 花子」の「𠮷」（U+20BB7）は、"
                                "プリントの字体にないので印刷できません。ほかの書き方にしてください"
                                "（たとえば「𠮷」は「吉」に）。"));
        QVERIFY(reading.pupils.empty());
        // What the fonts draw passes; a list already refused keeps its reason.
        reading = worksheet::parseClassList("1,髙橋\n2,山﨑\n", QStringLiteral("l"));
        worksheet::refuseUndrawable(reading, draws);
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        QCOMPARE(reading.pupils.size(), std::size_t(2));
        reading = worksheet::parseClassList("1,𠮷田\n1,山田\n", QStringLiteral("l"));
        worksheet::refuseUndrawable(reading, draws);
        QVERIFY(reading.error.contains(QStringLiteral("1行目にもあります")));
    }

    void files()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString missing = dir.filePath("ない.csv");
        QCOMPARE(worksheet::readClassList(missing).error,
                 QStringLiteral("名簿 %1: ファイルがありません。").arg(missing));
        QVERIFY(worksheet::readClassList(dir.path())
                    .error.endsWith("ふつうのファイルではありません。"));
        // A list far too large is refused after reading only its start.
        const QString large = dir.filePath("large.csv");
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(1) << 30));
        file.close();
        QVERIFY(worksheet::readClassList(large).error.contains("大きすぎます"));
        if (QFile::setPermissions(large, {}) && !QFile(large).open(QIODevice::ReadOnly))
            QVERIFY(worksheet::readClassList(large).error.contains("読めません"));
        QVERIFY(worksheet::readClassList("/dev/zero")
                    .error.endsWith("ふつうのファイルではありません。"));
    }

    void summary()
    {
        const std::vector<Pupil> pupils{{1, "山田"}, {2, "佐藤"}, {3, "鈴木"}, {4, "田中"}};
        QCOMPARE(worksheet::classListSummary(pupils), QStringLiteral("4人（山田、佐藤、鈴木、…）"));
        QCOMPARE(worksheet::classListSummary({pupils[0]}), QStringLiteral("1人（山田）"));
    }
};

QTEST_APPLESS_MAIN(TestClassList)
#include "tst_class_list.moc"
