// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window on a machine without any print queue (the test runs
// with CUPS_SERVER naming a scheduler that does not exist): 「印刷…」 opens no
// print dialog, writes nothing and says that there is no printer, pointing
// to 「PDFで保存…」; 「プリンタの用紙」 is then the system's paper.
#include "app/phrase_breaks.h"
#include "app/worksheet_window.h"
#include "printing/paper.h"

#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

class TestNoPrintQueue : public QObject {
    Q_OBJECT
private slots:
    void printSaysThereIsNoPrinter()
    {
        QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(),
                 "this test needs a machine whose print system has no queue");
        QTemporaryDir home;
        qputenv("HOME", home.path().toLocal8Bit());
        app::WorksheetWindow window([] { return 4242u; });
        int dialogs = 0;
        window.askPrinter = [&dialogs](QWidget *, QPrinter &) {
            ++dialogs;
            return true;
        };
        window.printClick();
        QCOMPARE(dialogs, 0);
        const QString message = app::withoutPhraseBreaks(
            window.findChild<QLabel *>(QStringLiteral("message"))->text());
        QVERIFY2(message.contains(QStringLiteral("プリンタがありません")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("PDFで保存")), qPrintable(message));
        QVERIFY(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

        // The printer's own paper, with no printer, is the system's.
        const QSizeF shown = window.preview().layout.fullRectPoints().size();
        const QSizeF system = printing::systemPaperSize().size(QPageSize::Point);
        QVERIFY2(std::abs(shown.width() - system.width()) < 1 &&
                     std::abs(shown.height() - system.height()) < 1,
                 qPrintable(QStringLiteral("%1×%2 pt").arg(shown.width()).arg(shown.height())));
    }
};

QTEST_MAIN(TestNoPrintQueue)
#include "tst_no_print_queue.moc"
