// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window's class list and two sheets a page, driven as a
// teacher would: 「名簿…」 answered with a Shift_JIS list shows how many
// pupils it holds and their first names, sets まい数 to them and puts the
// first pupil's name on the preview of the sheet and of its answer sheet;
// a bad list (one with a name the fonts lack too) is refused with its
// reason in the window, the earlier list kept; 「名簿をはずす」 drops it.
// 「2まいを1まいに」 previews a landscape page with the first two sheets,
// and is refused on a paper that cannot hold two.
#include "app/phrase_breaks.h"
#include "app/worksheet_window.h"
#include "worksheet/sheet_kinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

const QString dataDir = QStringLiteral(PELORIN_TEST_DATA);

template <typename T> T *child(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Every text the preview shows on the first page of that document.
QStringList previewTexts(const app::WorksheetWindow &window, worksheet::Document document)
{
    QStringList texts;
    if (const printing::Preview::Page *page = window.preview().page(document))
        for (const printing::Preview::Item &item : page->items)
            if (item.kind == printing::Preview::Item::Kind::Text)
                texts << item.text;
    return texts;
}

struct Window {
    app::WorksheetWindow window{[] { return 4242u; }};
    QString answer;
    Window()
    {
        window.askClassList = [this](QWidget *) { return answer; };
        window.show();
    }
    void chooseList(const QString &file)
    {
        answer = file;
        QTest::mouseClick(child<QPushButton>(window, "classList"), Qt::LeftButton);
    }
    QString message() const
    {
        return app::withoutPhraseBreaks(child<QLabel>(window, "message")->text());
    }
    QString summary() const { return child<QLabel>(window, "classListSummary")->text(); }
    QSpinBox *count() const { return child<QSpinBox>(window, "count"); }
    void choosePaper(worksheet::Paper paper)
    {
        auto *papers = child<QComboBox>(window, "paper");
        papers->setCurrentIndex(papers->findData(static_cast<int>(paper)));
    }
};

} // namespace

class TestSheetWindowClassList : public QObject {
    Q_OBJECT

private slots:
    void classList()
    {
        Window w;
        w.chooseList(dataDir + "/class-list-sjis.csv");
        QCOMPARE(w.summary(), QStringLiteral("5人（髙橋 一郎、山﨑 花子、佐藤　次郎、…）"));
        QCOMPARE(w.count()->value(), 5);
        // Fewer sheets than pupils cannot be chosen; spares can.
        QCOMPARE(w.count()->minimum(), 5);
        w.count()->setValue(8);
        QCOMPARE(w.count()->value(), 8);
        const QString first = worksheet::pupilLabel({1, QStringLiteral("髙橋 一郎")});
        QVERIFY(previewTexts(w.window, worksheet::Document::Worksheet).contains(first));
        QVERIFY(previewTexts(w.window, worksheet::Document::Answers).contains(first));
        QCOMPARE(w.window.request().pupils.size(), std::size_t(5));

        // A bad list: its reason in the window, the list before it kept.
        QTemporaryDir dir;
        const QString bad = dir.filePath("bad.csv");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1,山田\n1,佐藤\n");
        file.close();
        w.chooseList(bad);
        QCOMPARE(w.message(),
                 QStringLiteral("名簿 %1 の 2行目: 番号 1 は 1行目にもあります。").arg(bad));
        QCOMPARE(w.count()->value(), 8);
        QCOMPARE(w.window.request().pupils.size(), std::size_t(5));

        // Cancelled: nothing changes.
        w.chooseList({});
        QCOMPARE(w.window.request().pupils.size(), std::size_t(5));

        auto *drop = child<QPushButton>(w.window, "dropClassList");
        QVERIFY(drop->isEnabled());
        QTest::mouseClick(drop, Qt::LeftButton);
        QVERIFY(w.summary().isEmpty());
        QVERIFY(!drop->isEnabled());
        QCOMPARE(w.count()->minimum(), 1);
        QVERIFY(w.window.request().pupils.empty());
        QVERIFY(
            previewTexts(w.window, worksheet::Document::Worksheet).filter("番\u3000").isEmpty());
    }

    // A name with a character no installed font has (𠮷, on a system
    // without one) is refused by its line, in the window; one the fonts
    // have (髙, 﨑) is not.
    void nameTheFontsLack()
    {
        const QStringList families = QFontDatabase::families();
        if (std::any_of(families.begin(), families.end(), [](const QString &family) {
                return QFontMetricsF(QFont(family)).inFontUcs4(0x20BB7);
            }))
            QSKIP("a font here has 𠮷");
        Window w;
        QTemporaryDir dir;
        const QString list = dir.filePath("yoshi.csv");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("# 3年2組\n1,髙橋 一郎\n\n2,𠮷田 花子\n3,山﨑\n").toUtf8());
        file.close();
        w.chooseList(list);
        QCOMPARE(w.message(), QStringLiteral("名簿 %1 の 4行目: 名前「𠮷田 花子」の「𠮷」"
                                             "（U+20BB7）は、プリントの字体にないので印刷できま"
                                             "せん。ほかの書き方にしてください（たとえば「𠮷」は"
                                             "「吉」に）。")
                                  .arg(list));
        QVERIFY(w.window.request().pupils.empty());
        QVERIFY(w.summary().isEmpty());

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("1,髙橋 一郎\n2,吉田 花子\n3,山﨑\n").toUtf8());
        file.close();
        w.chooseList(list);
        QCOMPARE(w.summary(), QStringLiteral("3人（髙橋 一郎、吉田 花子、山﨑）"));
    }

    void twoUp()
    {
        Window w;
        w.choosePaper(worksheet::Paper::B4);
        w.count()->setValue(3);
        child<QCheckBox>(w.window, "twoUp")->click();
        QVERIFY(w.message().isEmpty());
        QCOMPARE(w.window.preview().layout.orientation(), QPageLayout::Landscape);
        // The first page holds sheets 4242 and 4243, each on its half.
        const QStringList texts = previewTexts(w.window, worksheet::Document::Worksheet);
        QCOMPARE(texts.filter(QStringLiteral("No. 4242")).size(), 1);
        QCOMPARE(texts.filter(QStringLiteral("No. 4243")).size(), 1);
        const printing::Preview::Page *page =
            w.window.preview().page(worksheet::Document::Worksheet);
        int left = 0, right = 0;
        const int middle =
            w.window.preview().layout.paintRectPixels(w.window.preview().resolution).width() / 2;
        for (const printing::Preview::Item &item : page->items)
            if (item.kind == printing::Preview::Item::Kind::Text)
                (item.x1 < middle ? left : right) += 1;
        QCOMPARE(left, right);

        w.choosePaper(worksheet::Paper::B5);
        QVERIFY2(w.message().contains(QStringLiteral("B4")), qPrintable(w.message()));
        QVERIFY(w.window.preview().pages.empty());
        child<QCheckBox>(w.window, "twoUp")->click();
        QVERIFY(w.message().isEmpty());
        QCOMPARE(w.window.preview().layout.orientation(), QPageLayout::Portrait);
    }
};

QTEST_MAIN(TestSheetWindowClassList)
#include "tst_sheet_window_class_list.moc"
