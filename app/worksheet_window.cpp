// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/worksheet_window.h"

#include "app/sheet_job.h"
#include "controls/controls.h"
#include "controls/reasons.h"
#include "printing/page_painting.h"
#include "printing/system_printer.h"
#include "worksheet/sheet_kinds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace app {

using worksheet::Paper;
using worksheet::SheetKind;
using worksheet::SheetRequest;

// The page of the preview, scaled to fit, or the reason there is none.
class PreviewSurface : public QWidget {
public:
    explicit PreviewSurface(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("preview"));
        setAccessibleName(QStringLiteral("プレビュー"));
        setMinimumSize(300, 400);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    void show(const printing::Preview *preview, worksheet::Document document, const QString &reason)
    {
        preview_ = preview;
        document_ = document;
        reason_ = reason;
        cache_ = QImage();
        setAccessibleDescription(reason);
        update();
    }

    // The page as the surface shows it now.
    QImage page()
    {
        if (!preview_)
            return {};
        const QSizeF paper = printing::paperPoints(preview_->layout);
        if (paper.isEmpty())
            return {};
        const qreal ratio = devicePixelRatioF();
        const qreal fit = std::min((width() - 2 * margin) / paper.width(),
                                   (height() - 2 * margin) / paper.height());
        const double dpi = std::max(1.0, 72 * fit * ratio);
        if (cache_.isNull() || std::abs(cacheDpi_ - dpi) > 0.01) {
            cache_ = preview_->render(document_, dpi);
            cache_.setDevicePixelRatio(ratio);
            cacheDpi_ = dpi;
        }
        return cache_;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QImage image = page();
        if (image.isNull()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect().adjusted(margin, margin, -margin, -margin),
                             Qt::AlignCenter | Qt::TextWordWrap, reason_);
            return;
        }
        const QSizeF size = image.deviceIndependentSize();
        const QPointF at((width() - size.width()) / 2, (height() - size.height()) / 2);
        painter.fillRect(QRectF(at + QPointF(3, 3), size), QColor(0, 0, 0, 90));
        painter.drawImage(at, image);
    }

private:
    static constexpr int margin = 8;
    const printing::Preview *preview_ = nullptr;
    worksheet::Document document_ = worksheet::Document::Worksheet;
    QString reason_;
    QImage cache_;
    double cacheDpi_ = 0;
};

namespace {

// A control named after its caption, for tests and screen readers alike.
template <class W> W *named(W *widget, const QString &objectName, const QString &caption)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(caption);
    return widget;
}

// A button, check box or radio button with its caption, named after it.
template <class W> W *captioned(const QString &caption, const QString &objectName, QWidget *parent)
{
    return named(new W(caption, parent), objectName, caption);
}

QString defaultFileName(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDFで保存"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
}

bool defaultPrintDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<std::uint32_t> numberOf(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok);
    if (!ok || value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

WorksheetWindow::WorksheetWindow(std::function<std::uint32_t()> newNumber, QWidget *parent)
    : QWidget(parent), askFileName(defaultFileName), askPrinter(defaultPrintDialog),
      newNumber_(newNumber ? std::move(newNumber) : newProblemNumber)
{
    setObjectName(QStringLiteral("WorksheetWindow"));
    setWindowTitle(QStringLiteral("プリントをつくる"));
    buildControls();
    // Room for a page that can be read; smaller screens shrink it.
    resize(920, 700);
    number_->setText(QString::number(newNumber_()));
    refreshPreview();
}

WorksheetWindow::~WorksheetWindow() = default;

void WorksheetWindow::buildControls()
{
    applyLook();
    // The choices down the left, top to bottom, over the message and the
    // buttons; the page on the right.
    auto *controls = new QVBoxLayout;
    controls->addWidget(makeKindChoice());
    controls->addWidget(makeRowChoice());
    addSheetChoices(*controls);
    controls->addStretch();
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    controls->addWidget(message_);
    controls->addLayout(makeCommandButtons());

    auto *whole = new QHBoxLayout(this);
    whole->addLayout(controls);
    whole->addLayout(makePageSide(), 1);

    setTabOrderTopToBottom();
    wireControls();
}

void WorksheetWindow::applyLook()
{
    // The program's look: green, with white captions.
    QPalette look = palette();
    look.setColor(QPalette::Window, ctl::clGreen);
    look.setColor(QPalette::WindowText, ctl::clWhite);
    setPalette(look);
    setAutoFillBackground(true);
}

QGroupBox *WorksheetWindow::makeKindChoice()
{
    auto *kindBox = new QGroupBox(QStringLiteral("プリントのしゅるい"), this);
    auto *kindLayout = new QVBoxLayout(kindBox);
    kindGroup_ = new QButtonGroup(this);
    for (const worksheet::KindRow &row : worksheet::kindRows()) {
        auto *choice = captioned<QRadioButton>(QString::fromUtf8(row.caption),
                                               QString::fromLatin1(row.objectName), kindBox);
        kindGroup_->addButton(choice, static_cast<int>(row.kind));
        kindLayout->addWidget(choice);
        kinds_.push_back(choice);
    }
    kinds_[0]->setChecked(true);
    return kindBox;
}

QGroupBox *WorksheetWindow::makeRowChoice()
{
    auto *rowBox = new QGroupBox(QStringLiteral("かけ算のだん"), this);
    auto *rowLayout = new QGridLayout(rowBox);
    // 1 to 9 in three lines, 0 below them: only 百ます計算 takes it.
    for (int row = 0; row <= 9; ++row) {
        const QString caption = QString(QChar(u'０' + row)) + QStringLiteral("のだん");
        QCheckBox *box = captioned<QCheckBox>(caption, QStringLiteral("row%1").arg(row), rowBox);
        box->setChecked(true);
        rows_[static_cast<std::size_t>(row)] = box;
        if (row == 0)
            rowLayout->addWidget(box, 3, 0);
        else
            rowLayout->addWidget(box, (row - 1) / 3, (row - 1) % 3);
    }
    allRows_ = captioned<QPushButton>(QStringLiteral("ぜんぶ"), QStringLiteral("allRows"), rowBox);
    clearRows_ =
        captioned<QPushButton>(QStringLiteral("クリア"), QStringLiteral("clearRows"), rowBox);
    rowLayout->addWidget(allRows_, 4, 0);
    rowLayout->addWidget(clearRows_, 4, 1);
    return rowBox;
}

void WorksheetWindow::addSheetChoices(QVBoxLayout &controls)
{
    eightyOneCells_ = captioned<QCheckBox>(QStringLiteral("81ます（1〜9）"),
                                           QStringLiteral("eightyOneCells"), this);
    controls.addWidget(eightyOneCells_);
    answers_ =
        captioned<QCheckBox>(QStringLiteral("答えのプリントも"), QStringLiteral("answers"), this);
    answers_->setChecked(true);
    nameField_ =
        captioned<QCheckBox>(QStringLiteral("名前らん"), QStringLiteral("nameField"), this);
    nameField_->setChecked(true);
    controls.addWidget(answers_);
    controls.addWidget(nameField_);

    auto *form = new QGridLayout;
    auto *paperLabel = new QLabel(QStringLiteral("用紙"), this);
    paper_ = named(new QComboBox(this), QStringLiteral("paper"), QStringLiteral("用紙"));
    for (const worksheet::PaperRow &row : worksheet::paperRows())
        paper_->addItem(QString::fromUtf8(row.caption), static_cast<int>(row.paper));
    paperLabel->setBuddy(paper_);
    auto *numberLabel = new QLabel(QStringLiteral("問題番号"), this);
    number_ =
        named(new QLineEdit(this), QStringLiteral("problemNumber"), QStringLiteral("問題番号"));
    number_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,10}")), number_));
    numberLabel->setBuddy(number_);
    newProblem_ = captioned<QPushButton>(QStringLiteral("ほかの問題にする"),
                                         QStringLiteral("newProblem"), this);
    form->addWidget(paperLabel, 0, 0);
    form->addWidget(paper_, 0, 1);
    form->addWidget(numberLabel, 1, 0);
    form->addWidget(number_, 1, 1);
    form->addWidget(newProblem_, 2, 1);
    controls.addLayout(form);
}

QHBoxLayout *WorksheetWindow::makeCommandButtons()
{
    auto *buttons = new QHBoxLayout;
    print_ = captioned<QPushButton>(QStringLiteral("印刷…"), QStringLiteral("print"), this);
    save_ = captioned<QPushButton>(QStringLiteral("PDFで保存…"), QStringLiteral("save"), this);
    close_ = captioned<QPushButton>(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    buttons->addWidget(print_);
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    return buttons;
}

QVBoxLayout *WorksheetWindow::makePageSide()
{
    auto *pageSide = new QVBoxLayout;
    auto *pageChoice = new QHBoxLayout;
    showSheet_ =
        captioned<QRadioButton>(QStringLiteral("プリント"), QStringLiteral("showSheet"), this);
    showAnswers_ =
        captioned<QRadioButton>(QStringLiteral("答え"), QStringLiteral("showAnswers"), this);
    showSheet_->setChecked(true);
    pageChoice->addWidget(showSheet_);
    pageChoice->addWidget(showAnswers_);
    pageChoice->addStretch();
    surface_ = new PreviewSurface(this);
    pageSide->addLayout(pageChoice);
    pageSide->addWidget(surface_, 1);
    return pageSide;
}

void WorksheetWindow::setTabOrderTopToBottom()
{
    // The choices from top to bottom, the page, then the buttons.
    QList<QWidget *> order{kinds_[0]};
    for (int row = 1; row <= 10; ++row)
        order << rows_[static_cast<std::size_t>(row % 10)];
    order << allRows_ << clearRows_ << eightyOneCells_ << answers_ << nameField_ << paper_
          << number_ << newProblem_ << showSheet_ << showAnswers_ << print_ << save_ << close_;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void WorksheetWindow::wireControls()
{
    // Every choice shows its page at once.
    for (QRadioButton *kind : kinds_)
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                refreshPreview();
        });
    for (QCheckBox *box : rows_)
        connect(box, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(eightyOneCells_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(answers_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(nameField_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { refreshPreview(); });
    connect(number_, &QLineEdit::textChanged, this, [this] { refreshPreview(); });
    connect(showAnswers_, &QRadioButton::toggled, this, [this] { refreshPreview(); });
    connect(allRows_, &QPushButton::clicked, this, [this] { allRowsClick(); });
    connect(clearRows_, &QPushButton::clicked, this, [this] { clearRowsClick(); });
    connect(newProblem_, &QPushButton::clicked, this, [this] { newProblemClick(); });
    connect(print_, &QPushButton::clicked, this, [this] { printClick(); });
    connect(save_, &QPushButton::clicked, this, [this] { saveClick(); });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

SheetRequest WorksheetWindow::request() const
{
    SheetRequest request;
    request.kind = static_cast<SheetKind>(std::max(0, kindGroup_->checkedId()));
    request.eightyOneCells = request.kind == SheetKind::Hyakumasu && eightyOneCells_->isChecked();
    if (worksheet::kindRow(request.kind).takesRows) {
        problems::TickedRows rows{};
        for (int row = worksheet::lowestRow(request); row <= 9; ++row)
            rows[static_cast<std::size_t>(row)] = rows_[static_cast<std::size_t>(row)]->isChecked();
        request.rows = rows;
    }
    request.answerSheet = answers_->isChecked();
    request.nameField = nameField_->isChecked();
    request.paper = static_cast<Paper>(paper_->currentData().toInt());
    if (const std::optional<std::uint32_t> number = numberOf(number_->text()))
        request.seed = *number;
    return request;
}

QString WorksheetWindow::refusal()
{
    const SheetRequest sheet = request();
    if (!sheet.seed)
        return QStringLiteral("問題番号を 0〜4294967295 の数で書いてください。");
    return ctl::refusalText(worksheet::requestRefusal(sheet));
}

void WorksheetWindow::showMessage(const QString &text, bool error)
{
    QPalette look = message_->palette();
    look.setColor(QPalette::WindowText, error ? QColor(255, 255, 0) : ctl::clWhite);
    message_->setPalette(look);
    message_->setText(text);
}

void WorksheetWindow::refreshPreview()
{
    const SheetRequest asked = request();
    const bool takesRows = worksheet::kindRow(asked.kind).takesRows;
    const int lowest = worksheet::lowestRow(asked);
    for (int row = 0; row <= 9; ++row)
        rows_[static_cast<std::size_t>(row)]->setEnabled(takesRows && row >= lowest);
    eightyOneCells_->setEnabled(asked.kind == SheetKind::Hyakumasu);
    allRows_->setEnabled(takesRows);
    clearRows_->setEnabled(takesRows);
    if (!answers_->isChecked() && showAnswers_->isChecked())
        showSheet_->setChecked(true);
    showAnswers_->setEnabled(answers_->isChecked());

    const QString why = refusal();
    showMessage(why, true);
    if (!why.isEmpty()) {
        preview_ = {};
        surface_->show(nullptr, worksheet::Document::Worksheet, why);
        return;
    }
    // Laid out on the page a PDF of the sheet is written on.
    if (!pdfPage_) {
        pdfPage_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdfPage_->setOutputFormat(QPrinter::PdfFormat);
    }
    const SheetRequest sheet = request();
    choosePaper(*pdfPage_, sheet.paper);
    QPageLayout layout = pdfPage_->pageLayout();
    layout.setMode(pdfPage_->fullPage() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
    printing::PreviewPrinter page(layout, pdfPage_->resolution());
    printRequest(sheet, page);
    preview_ = page.takePreview();
    surface_->show(&preview_,
                   showAnswers_->isChecked() ? worksheet::Document::Answers
                                             : worksheet::Document::Worksheet,
                   {});
}

void WorksheetWindow::newProblemClick() { number_->setText(QString::number(newNumber_())); }

void WorksheetWindow::allRowsClick()
{
    for (QCheckBox *box : rows_)
        box->setChecked(true);
}

void WorksheetWindow::clearRowsClick()
{
    for (QCheckBox *box : rows_)
        box->setChecked(false);
}

bool WorksheetWindow::printThrough(const SheetRequest &request,
                                   std::unique_ptr<printing::SystemPrinter> printer,
                                   const QString &failure)
{
    QStringList errors;
    printer->onError = [&errors](const QString &message) {
        if (!errors.contains(message))
            errors << message;
    };
    printRequest(request, *printer);
    // The print system answers in the background; nothing else is started
    // meanwhile.
    setEnabled(false);
    printer->waitForSubmissions();
    setEnabled(true);
    printer.reset();
    if (errors.isEmpty())
        return true;
    showMessage(failure + QLatin1Char('\n') + errors.join(QLatin1Char('\n')), true);
    return false;
}

std::optional<SheetRequest> WorksheetWindow::printableRequest()
{
    const QString why = refusal();
    if (!why.isEmpty()) {
        showMessage(why, true);
        return std::nullopt;
    }
    return request();
}

void WorksheetWindow::printClick()
{
    std::optional<SheetRequest> printable = printableRequest();
    if (!printable)
        return;
    SheetRequest &sheet = *printable;
    sheet.destination = worksheet::Destination::PrintDialog;
    auto printer = std::make_unique<printing::SystemPrinter>();
    aimPrinter(printer->qprinter(), sheet);
    if (!askPrinter(this, printer->qprinter())) {
        showMessage(QStringLiteral("印刷を取り消しました。"), false);
        return;
    }
    if (printThrough(sheet, std::move(printer), QStringLiteral("印刷できませんでした。")))
        showMessage(QStringLiteral("印刷しました。"), false);
}

void WorksheetWindow::saveClick()
{
    std::optional<SheetRequest> printable = printableRequest();
    if (!printable)
        return;
    SheetRequest &sheet = *printable;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString file =
        askFileName(this, QDir(folder).filePath(worksheet::suggestedFileName(sheet)));
    if (file.isEmpty())
        return;
    sheet.destination = worksheet::Destination::PdfFile;
    sheet.target = file;
    auto printer = std::make_unique<printing::SystemPrinter>();
    aimPrinter(printer->qprinter(), sheet);
    if (!printThrough(sheet, std::move(printer), QStringLiteral("保存できませんでした。")))
        return;
    QString saved = QStringLiteral("%1 に保存しました。").arg(QDir::toNativeSeparators(file));
    if (sheet.answerSheet)
        saved += QStringLiteral("答えは %1 です。")
                     .arg(QDir::toNativeSeparators(worksheet::answerSheetFileName(file)));
    showMessage(saved, false);
}

} // namespace app
