// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/print_dialog.h"

#include "app/sheet_job.h"
#include "worksheet/sheet_kinds.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

#include <optional>

namespace app {

namespace {

// Watches the print dialog for its printer properties (a dialog of its own,
// made when first opened, with the paper in a combo box): each time they
// show, they show the sheet's paper; once accepted, their paper is the
// user's choice. Choosing another printer starts again from the sheet's
// paper.
class PaperKeeper : public QObject {
public:
    PaperKeeper(QPrintDialog &dialog, QPageSize paper) : dialog_(dialog), paper_(std::move(paper))
    {
        if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers")))
            connect(printers, &QComboBox::currentIndexChanged, this,
                    [this] { chosenInDialog_ = false; });
        qApp->installEventFilter(this);
    }
    ~PaperKeeper() override { qApp->removeEventFilter(this); }
    PaperKeeper(const PaperKeeper &) = delete;
    PaperKeeper &operator=(const PaperKeeper &) = delete;

    bool chosenInDialog() const { return chosenInDialog_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched != &dialog_)
            if (auto *properties = qobject_cast<QDialog *>(watched);
                properties && ownedByDialog(*properties))
                showSheetPaper(*properties);
        return false;
    }

private:
    // Whether widget is one of the print dialog's own (a window of its own,
    // so not "within" it for QWidget::isAncestorOf).
    bool ownedByDialog(const QWidget &widget) const
    {
        for (const QObject *up = widget.parent(); up; up = up->parent())
            if (up == &dialog_)
                return true;
        return false;
    }

    void showSheetPaper(QDialog &properties)
    {
        auto *sizes = properties.findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
        if (!sizes)
            return;
        if (!chosenInDialog_)
            for (int i = 0; i < sizes->count(); ++i)
                if (sizes->itemData(i).value<QPageSize>().isEquivalentTo(paper_)) {
                    sizes->setCurrentIndex(i);
                    break;
                }
        if (!watched_.contains(&properties)) {
            watched_ << &properties;
            connect(&properties, &QDialog::accepted, this, [this] { chosenInDialog_ = true; });
        }
    }

    QPrintDialog &dialog_;
    QPageSize paper_;
    bool chosenInDialog_ = false;
    QList<QPointer<QDialog>> watched_;
};

} // namespace

bool runSheetPrintDialog(QWidget *parent, QPrinter &printer, worksheet::Paper paper,
                         worksheet::SheetKind kind, const QString &title)
{
    // The dialog opens on the sides the printer is set to; a printer chosen
    // in it starts on that queue's own setting (mostly one side) and is set
    // to both sides again below, where it can print them.
    chooseSides(printer, kind);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The printer's own paper is whatever the dialog starts the printer on.
    const std::optional<QPageSize> sheetPaper = pageSizeOf(paper);
    std::optional<PaperKeeper> keeper;
    if (sheetPaper)
        keeper.emplace(dialog, *sheetPaper);
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
    if (worksheet::kindRow(kind).twoSided && printers)
        QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog, [&dialog] {
            auto *longEdge = dialog.findChild<QRadioButton *>(QStringLiteral("duplexLong"));
            if (longEdge && longEdge->isEnabled())
                longEdge->setChecked(true);
        });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (keeper && !keeper->chosenInDialog())
        printer.setPageSize(*sheetPaper);
    return true;
}

} // namespace app
