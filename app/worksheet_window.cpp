// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/worksheet_window.h"

#include "app/phrase_breaks.h"
#include "app/print_dialog.h"
#include "app/print_job.h"
#include "app/sheet_job.h"
#include "controls/controls.h"
#include "printing/page_painting.h"
#include "printing/paper.h"
#include "printing/reasons.h"
#include "worksheet/chosen_facts.h"
#include "worksheet/class_list.h"
#include "worksheet/engine.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/two_up.h"
#include "worksheet/typed_numbers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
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
        // The window shrinks the page first on a small screen.
        setMinimumSize(160, 200);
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

// The window's message, in the room between the choices and the buttons: its
// text wraps at the column's width, between words where it can and anywhere
// inside a word longer than a line (a file's path), and sits just above the
// buttons. However long a reason, it never widens or lengthens the window,
// so the preview and the buttons keep their places.
class MessageLabel : public QLabel {
public:
    explicit MessageLabel(QWidget *parent) : QLabel(parent)
    {
        setWordWrap(true);
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // As tall as its lines at the width it is given, never wider than that.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QMargins margins = contentsMargins();
        return paragraphs(width - margins.left() - margins.right(), nullptr) + margins.top() +
               margins.bottom();
    }
    QSize sizeHint() const override { return {0, heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect room = contentsRect();
        const int height = paragraphs(room.width(), nullptr);
        painter.translate(room.left(), room.top() + std::max(0, room.height() - height));
        paragraphs(room.width(), &painter);
    }

private:
    // Lays the text out in width, paragraph by paragraph, drawing it if
    // painter is given; returns its height.
    int paragraphs(int width, QPainter *painter) const
    {
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        qreal y = 0;
        for (const QString &paragraph : text().split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(wrapping);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(std::max(1, width));
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
            layout.endLayout();
            if (painter)
                layout.draw(painter, QPointF(0, 0));
        }
        return static_cast<int>(std::ceil(y));
    }
};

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

// The style draws a spin box's arrows in the window's caption colour, white,
// which vanishes on the light buttons they sit on: the box's own are the
// buttons' text colour.
void darkArrows(QSpinBox &box)
{
    QPalette arrows = box.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        arrows.setColor(group, QPalette::WindowText, arrows.color(group, QPalette::ButtonText));
    box.setPalette(arrows);
}

// The window itself asks about every earlier file the save replaces, the
// answer sheet's too (replaceQuestion).
QString defaultFileName(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDFで保存"), suggested,
                                        QStringLiteral("PDF (*.pdf)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool defaultReplaceQuestion(QWidget *parent, const QString &question)
{
    return QMessageBox::question(parent, QStringLiteral("PDFで保存"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// What saving a sheet as file (with its answer sheet or without) does to
// earlier files, as a question; empty when it touches none. A sheet and its
// answer sheet are one pair: a sheet saved alone removes the answer sheet of
// the earlier pair.
QString replaceQuestion(const QString &file, bool answerSheet)
{
    auto present = [](const QString &path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    };
    auto quoted = [](const QString &path) {
        return QStringLiteral("「%1」").arg(QFileInfo(path).fileName());
    };
    const QString answers = worksheet::answerSheetFileName(file);
    QStringList replaced;
    if (present(file))
        replaced << quoted(file);
    if (answerSheet && present(answers))
        replaced << quoted(answers);
    QString question;
    if (!replaced.isEmpty())
        question += QStringLiteral("%1はもうあります。新しいプリントで置きかえます。")
                        .arg(replaced.join(QStringLiteral("と")));
    if (!answerSheet && present(answers))
        question += QStringLiteral("前の答えのプリント%1は、新しいプリントと合わないので消し"
                                   "ます。")
                        .arg(quoted(answers));
    if (question.isEmpty())
        return {};
    return question + QStringLiteral("\n保存しますか？");
}

// Captions of disabled controls: dark on the green, plainly not the white of
// enabled ones, and still 3.4 : 1 against it.
const QColor disabledCaption{0, 32, 0};
// The mark of the control with the keyboard focus: yellow, 4.8 : 1 against
// the green.
const QColor focusMark{255, 255, 0};

// The window's style: its own focus mark, solid and plain on the green,
// wherever a control has the keyboard focus.
class WindowStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameFocusRect) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(focusMark, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
};

// The message of a file saved: where the sheet and its answers went.
QString savedMessage(const QString &file, bool answers, int count)
{
    QString saved = count > 1
                        ? QStringLiteral("%1 まいを %2 に保存しました。")
                              .arg(count)
                              .arg(QDir::toNativeSeparators(file))
                        : QStringLiteral("%1 に保存しました。").arg(QDir::toNativeSeparators(file));
    if (answers)
        saved += QStringLiteral("答えは %1 です。")
                     .arg(QDir::toNativeSeparators(worksheet::answerSheetFileName(file)));
    return saved;
}

// Gives the focus back to a button once the dialog it opened is done with
// (or to another control the button was replaced with).
struct FocusBack {
    QPointer<QWidget> button;
    ~FocusBack()
    {
        if (button && button->isEnabled())
            button->setFocus(Qt::OtherFocusReason);
    }
};

} // namespace

WorksheetWindow::WorksheetWindow(std::function<std::uint32_t()> newNumber, QWidget *parent)
    : QWidget(parent), askFileName(defaultFileName), askReplace(defaultReplaceQuestion),
      newNumber_(newNumber ? std::move(newNumber) : newProblemNumber)
{
    askClassList = [](QWidget *dialogParent) {
        return QFileDialog::getOpenFileName(
            dialogParent, QStringLiteral("名簿をえらぶ"), QString(),
            QStringLiteral("名簿（*.csv *.txt）;;すべてのファイル（*）"));
    };
    askPrinter = [this](QWidget *dialogParent, QPrinter &printer) {
        return runSheetPrintDialog(dialogParent, printer, request().paper, request().kind,
                                   QStringLiteral("印刷"));
    };
    setObjectName(QStringLiteral("WorksheetWindow"));
    setWindowTitle(QStringLiteral("プリントをつくる"));
    buildControls();
    fitScreen();
    number_->setText(QString::number(newNumber_()));
    refreshPreview();
}

void WorksheetWindow::fitScreen()
{
    // Room for a page that can be read and for every choice without
    // scrolling, within the screen's free area less a frame (not known
    // before the window is shown): a title bar and thin edges. On a smaller
    // screen the page shrinks first, then the choices scroll, and the
    // buttons and the message stay in sight.
    constexpr int titleBar = 32;
    constexpr int edge = 8;
    const QRect room = screen()->availableGeometry();
    const QSize fits(room.width() - 2 * edge, room.height() - titleBar - edge);
    int tall = 700;
    if (const auto *scroll = findChild<QScrollArea *>(QStringLiteral("choices"));
        scroll && layout())
        tall = std::max(tall, layout()->sizeHint().height() - scroll->sizeHint().height() +
                                  scroll->widget()->sizeHint().height());
    resize(QSize(920, tall).boundedTo(fits).expandedTo(minimumSizeHint()));
    move(room.x() + std::max(0, (room.width() - width()) / 2 - edge),
         room.y() + std::max(0, (room.height() - height() - titleBar - edge) / 2));
}

WorksheetWindow::~WorksheetWindow() = default;

void WorksheetWindow::buildControls()
{
    applyLook();
    // The choices down the left, top to bottom, scrolled when the screen is
    // too small for them, and the message under them, as tall as its lines
    // (the choices give it room); the page on the right; the buttons across
    // the bottom, always in sight.
    auto *choices = new QWidget;
    auto *controls = new QVBoxLayout(choices);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(makeKindChoice());
    controls->addWidget(makeRowChoice());
    controls->addWidget(makeFactChoice());
    addSheetChoices(*controls);
    controls->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("choices"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Its controls take the focus, not the area itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(choices);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setMinimumWidth(choices->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    scroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    message_ = new MessageLabel(this);
    message_->setObjectName(QStringLiteral("message"));

    auto *left = new QVBoxLayout;
    left->addWidget(scroll, 1);
    left->addWidget(message_);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(makePageSide(), 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(makeCommandButtons());
    auto *whole = new QVBoxLayout(this);
    whole->addLayout(top, 1);
    whole->addLayout(bottom);

    setTabOrderTopToBottom();
    wireControls();
    addKeys();
}

void WorksheetWindow::addKeys()
{
    // Enter presses the button with the focus, as in a dialog.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(true);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The focus mark drawn by the window's own style, on every control.
    style_ = new WindowStyle;
    style_->setParent(this);
    setStyle(style_);
    for (QWidget *child : findChildren<QWidget *>())
        child->setStyle(style_);
}

void WorksheetWindow::applyLook()
{
    // The program's look: green, with white captions.
    QPalette look = palette();
    look.setColor(QPalette::Window, ctl::clGreen);
    look.setColor(QPalette::WindowText, ctl::clWhite);
    look.setColor(QPalette::Disabled, QPalette::WindowText, disabledCaption);
    look.setColor(QPalette::Disabled, QPalette::Text, disabledCaption);
    look.setColor(QPalette::Disabled, QPalette::Base, ctl::clGreen.lighter(130));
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
    for (int row = 1; row <= 9; ++row) {
        const QString caption = QString(QChar(u'０' + row)) + QStringLiteral("のだん");
        QCheckBox *box = captioned<QCheckBox>(caption, QStringLiteral("row%1").arg(row), rowBox);
        box->setChecked(true);
        rows_[static_cast<std::size_t>(row)] = box;
        rowLayout->addWidget(box, (row - 1) / 3, (row - 1) % 3);
    }
    allRows_ = captioned<QPushButton>(QStringLiteral("ぜんぶ"), QStringLiteral("allRows"), rowBox);
    clearRows_ =
        captioned<QPushButton>(QStringLiteral("クリア"), QStringLiteral("clearRows"), rowBox);
    rowLayout->addWidget(allRows_, 3, 0);
    rowLayout->addWidget(clearRows_, 3, 1);
    // Row 0 is taught a year later: ticked on its own, never by ぜんぶ. One
    // box serves every kind that takes it, each kind keeping its own tick: the
    // products sheet leaves row 0 out unless asked, 百ます計算 has it.
    zeroRow_ = captioned<QCheckBox>(QStringLiteral("０のだん"), QStringLiteral("zeroRow"), rowBox);
    rowLayout->addWidget(zeroRow_, 3, 2);
    rows_[0] = zeroRow_;
    for (const worksheet::KindRow &row : worksheet::kindRows())
        zeroTicked_[row.kind] = row.takesRows && row.lowestRow == 0;
    return rowBox;
}

QGroupBox *WorksheetWindow::makeFactChoice()
{
    // The times table as a grid, a row a だん: the number × is down the left,
    // the number it is multiplied by across the top. Each box is named by its
    // fact, as a screen reader says it.
    factBox_ = new QGroupBox(QStringLiteral("苦手な九九"), this);
    auto *grid = new QGridLayout(factBox_);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("×"), factBox_), 0, 0, Qt::AlignCenter);
    for (int n = 1; n <= 9; ++n) {
        grid->addWidget(new QLabel(QString::number(n), factBox_), 0, n, Qt::AlignCenter);
        grid->addWidget(new QLabel(QString::number(n), factBox_), n, 0, Qt::AlignCenter);
    }
    for (int first = 1; first <= 9; ++first)
        for (int second = 1; second <= 9; ++second) {
            const QString fact = QStringLiteral("%1×%2").arg(first).arg(second);
            auto *box = named(new QCheckBox(factBox_),
                              QStringLiteral("fact%1x%2").arg(first).arg(second), fact);
            box->setToolTip(fact);
            facts_[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second - 1)] = box;
            grid->addWidget(box, first, second, Qt::AlignCenter);
        }
    commonFacts_ = captioned<QCheckBox>(QStringLiteral("まちがえやすい九九"),
                                        QStringLiteral("commonFacts"), factBox_);
    QStringList common;
    for (const worksheet::Fact &fact : worksheet::commonlyMissedFacts())
        common << QStringLiteral("%1×%2").arg(fact.first).arg(fact.second);
    commonFacts_->setToolTip(common.join(QStringLiteral("、")));
    grid->addWidget(commonFacts_, 10, 0, 1, 10);
    factBox_->hide();
    return factBox_;
}

QCheckBox *WorksheetWindow::factTick(int first, int second) const
{
    return facts_[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second - 1)];
}

void WorksheetWindow::tickFact(int first, int second, bool on)
{
    for (const auto &[a, b] : {std::pair(first, second), std::pair(second, first)}) {
        QCheckBox *box = factTick(a, b);
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    const auto &common = worksheet::commonlyMissedFacts();
    const QSignalBlocker quiet(commonFacts_);
    commonFacts_->setChecked(std::all_of(common.begin(), common.end(), [this](worksheet::Fact f) {
        return factTick(f.first, f.second)->isChecked();
    }));
}

void WorksheetWindow::tickCommonFacts(bool on)
{
    for (const worksheet::Fact &fact : worksheet::commonlyMissedFacts())
        tickFact(fact.first, fact.second, on);
}

void WorksheetWindow::addSheetChoices(QVBoxLayout &controls)
{
    auto *orderRow = new QHBoxLayout;
    auto *orderLabel = new QLabel(QStringLiteral("ならべかた"), this);
    order_ = named(new QComboBox(this), QStringLiteral("order"), QStringLiteral("ならべかた"));
    for (const worksheet::OrderRow &order : worksheet::factOrders())
        order_->addItem(QString::fromUtf8(order.caption), static_cast<int>(order.order));
    orderLabel->setBuddy(order_);
    readings_ = captioned<QCheckBox>(QStringLiteral("よみかた"), QStringLiteral("readings"), this);
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(order_);
    orderRow->addWidget(readings_);
    controls.addLayout(orderRow);

    // The other grid form of the kinds that offer one (百ます計算's 81 cells).
    QString otherForm;
    for (const worksheet::KindRow &row : worksheet::kindRows())
        if (row.takesCells() && otherForm.isEmpty())
            otherForm = QString::fromUtf8(row.forms[1].caption);
    eightyOneCells_ = captioned<QCheckBox>(otherForm, QStringLiteral("eightyOneCells"), this);
    controls.addWidget(eightyOneCells_);

    answers_ =
        captioned<QCheckBox>(QStringLiteral("答えのプリントも"), QStringLiteral("answers"), this);
    answers_->setChecked(true);
    nameField_ =
        captioned<QCheckBox>(QStringLiteral("名前らん"), QStringLiteral("nameField"), this);
    nameField_->setChecked(true);
    controls.addWidget(answers_);
    controls.addWidget(nameField_);

    // The time to beat of the kinds that print one: unticked, none.
    auto *targetRow = new QHBoxLayout;
    target_ =
        captioned<QCheckBox>(QStringLiteral("もくひょうタイム"), QStringLiteral("target"), this);
    targetSeconds_ = named(new QSpinBox(this), QStringLiteral("targetSeconds"),
                           QStringLiteral("もくひょうタイムのびょう数"));
    targetSeconds_->setRange(worksheet::minTargetSeconds, worksheet::maxTargetSeconds);
    targetSeconds_->setSingleStep(10);
    // Every row recited within 100 seconds: the usual test of the whole 九九.
    targetSeconds_->setValue(100);
    targetSeconds_->setSuffix(QStringLiteral(" びょう"));
    darkArrows(*targetSeconds_);
    targetRow->addWidget(target_);
    targetRow->addWidget(targetSeconds_);
    targetRow->addStretch(1);
    controls.addLayout(targetRow);

    auto *form = new QGridLayout;
    auto *paperLabel = new QLabel(QStringLiteral("用紙"), this);
    paper_ = named(new QComboBox(this), QStringLiteral("paper"), QStringLiteral("用紙"));
    for (const worksheet::PaperRow &row : worksheet::paperRows())
        paper_->addItem(QString::fromUtf8(row.caption), static_cast<int>(row.paper));
    paperLabel->setBuddy(paper_);
    auto *numberLabel = new QLabel(QStringLiteral("問題番号"), this);
    number_ =
        named(new QLineEdit(this), QStringLiteral("problemNumber"), QStringLiteral("問題番号"));
    // Plain or full-width digits, as a Japanese input method types them.
    number_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\s*[0-9０-９]{0,10}\\s*")), number_));
    numberLabel->setBuddy(number_);
    newProblem_ = captioned<QPushButton>(QStringLiteral("ほかの問題にする"),
                                         QStringLiteral("newProblem"), this);
    form->addWidget(paperLabel, 0, 0);
    form->addWidget(paper_, 0, 1);
    form->addWidget(numberLabel, 1, 0);
    form->addWidget(number_, 1, 1);
    form->addWidget(newProblem_, 2, 1);
    // A class set: that many sheets, numbered on from the problem number.
    auto *countLabel = new QLabel(QStringLiteral("まい数"), this);
    count_ = named(new QSpinBox(this), QStringLiteral("count"), QStringLiteral("まい数"));
    count_->setRange(1, worksheet::maxSetCount);
    count_->setSuffix(QStringLiteral(" まい"));
    darkArrows(*count_);
    countLabel->setBuddy(count_);
    setNumbers_ = new QLabel(this);
    setNumbers_->setObjectName(QStringLiteral("setNumbers"));
    form->addWidget(countLabel, 3, 0);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(count_);
    countRow->addStretch(1);
    form->addLayout(countRow, 3, 1);
    form->addWidget(setNumbers_, 4, 1);
    // A class list: a sheet a pupil, each with the pupil's number and name.
    classList_ = captioned<QPushButton>(QStringLiteral("名簿…"), QStringLiteral("classList"), this);
    classListSummary_ = new QLabel(this);
    classListSummary_->setObjectName(QStringLiteral("classListSummary"));
    classListSummary_->setWordWrap(true);
    dropClassList_ = captioned<QPushButton>(QStringLiteral("名簿をはずす"),
                                            QStringLiteral("dropClassList"), this);
    dropClassList_->setEnabled(false);
    form->addWidget(classList_, 5, 0);
    form->addWidget(classListSummary_, 5, 1);
    form->addWidget(dropClassList_, 6, 1);
    twoUp_ = captioned<QCheckBox>(QStringLiteral("2まいを1まいに"), QStringLiteral("twoUp"), this);
    twoUp_->setToolTip(
        QStringLiteral("B4 に B5 を2まい、A4 に A5 を2まい、横にならべて印刷します。"));
    form->addWidget(twoUp_, 7, 0, 1, 2);
    controls.addLayout(form);
}

QHBoxLayout *WorksheetWindow::makeCommandButtons()
{
    auto *buttons = new QHBoxLayout;
    print_ = captioned<QPushButton>(QStringLiteral("印刷…"), QStringLiteral("print"), this);
    save_ = captioned<QPushButton>(QStringLiteral("PDFで保存…"), QStringLiteral("save"), this);
    close_ = captioned<QPushButton>(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    // While a class set is written: how far it has got, and a way to stop.
    setProgress_ = new QProgressBar(this);
    setProgress_->setObjectName(QStringLiteral("setProgress"));
    setProgress_->setFormat(QStringLiteral("%v / %m まい"));
    stop_ = captioned<QPushButton>(QStringLiteral("とめる"), QStringLiteral("stop"), this);
    setProgress_->hide();
    stop_->hide();
    buttons->addWidget(setProgress_);
    buttons->addWidget(stop_);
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
    for (int row = 1; row <= 9; ++row)
        order << rows_[static_cast<std::size_t>(row)];
    order << allRows_ << clearRows_ << zeroRow_;
    for (const auto &line : facts_)
        for (QCheckBox *box : line)
            order << box;
    order << commonFacts_ << order_ << readings_ << eightyOneCells_ << answers_ << nameField_
          << target_ << targetSeconds_ << paper_ << number_ << newProblem_ << count_ << classList_
          << dropClassList_ << twoUp_ << showSheet_ << showAnswers_ << stop_ << print_ << save_
          << close_;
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
    connect(zeroRow_, &QCheckBox::toggled, this,
            [this](bool on) { zeroTicked_[request().kind] = on; });
    for (QCheckBox *box : rows_)
        connect(box, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    for (int first = 1; first <= 9; ++first)
        for (int second = 1; second <= 9; ++second)
            connect(factTick(first, second), &QCheckBox::toggled, this,
                    [this, first, second](bool on) {
                        tickFact(first, second, on);
                        refreshPreview();
                    });
    connect(commonFacts_, &QCheckBox::toggled, this, [this](bool on) {
        tickCommonFacts(on);
        refreshPreview();
    });
    connect(order_, &QComboBox::currentIndexChanged, this, [this] { refreshPreview(); });
    connect(readings_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(eightyOneCells_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(answers_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(nameField_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(target_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(targetSeconds_, &QSpinBox::valueChanged, this, [this] { refreshPreview(); });
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { refreshPreview(); });
    connect(number_, &QLineEdit::textChanged, this, [this] { refreshPreview(); });
    connect(count_, &QSpinBox::valueChanged, this, [this] { refreshPreview(); });
    connect(stop_, &QPushButton::clicked, this, [this] { stopClick(); });
    connect(classList_, &QPushButton::clicked, this, [this] { classListClick(); });
    connect(dropClassList_, &QPushButton::clicked, this, [this] { dropClassListClick(); });
    connect(twoUp_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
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
    if (const worksheet::KindRow &kind = worksheet::kindRow(request.kind);
        kind.takesCells() && eightyOneCells_->isChecked())
        request.cells = kind.forms[1].cells;
    if (worksheet::kindRow(request.kind).takesRows) {
        problems::TickedRows rows{};
        for (int row = worksheet::lowestRow(request); row <= 9; ++row)
            rows[static_cast<std::size_t>(row)] = rows_[static_cast<std::size_t>(row)]->isChecked();
        request.rows = rows;
    }
    if (worksheet::kindRow(request.kind).takesFactChoices) {
        request.withZero = zeroRow_->isChecked();
        request.order = static_cast<worksheet::FactOrder>(order_->currentData().toInt());
        request.readings = readings_->isChecked();
    }
    // A fact and its twin are ticked together: each once.
    if (worksheet::kindRow(request.kind).takesFacts)
        for (int first = 1; first <= 9; ++first)
            for (int second = 1; second <= first; ++second)
                if (factTick(first, second)->isChecked())
                    request.facts.push_back({first, second});
    if (worksheet::kindRow(request.kind).takesZero)
        request.withZero = zeroRow_->isChecked();
    request.answerSheet = answers_->isChecked() && worksheet::kindRow(request.kind).hasAnswerSheet;
    request.nameField = nameField_->isChecked();
    if (worksheet::kindRow(request.kind).takesTarget && target_->isChecked())
        request.targetSeconds = targetSeconds_->value();
    request.paper = static_cast<Paper>(paper_->currentData().toInt());
    if (const std::optional<std::uint32_t> number = worksheet::typedProblemNumber(number_->text()))
        request.seed = *number;
    request.count = count_->value();
    request.pupils = pupils_;
    // Cards are printed on both sides, one card sheet a page, never two up.
    request.twoUp = twoUp_->isChecked() && !worksheet::kindRow(request.kind).twoSided;
    return request;
}

QString WorksheetWindow::refusal()
{
    const SheetRequest sheet = request();
    if (!sheet.seed)
        return QStringLiteral("問題番号を 0〜4294967295 の数で書いてください。");
    if (sheet.twoUp && !worksheet::twoUpSheetPaper(sheet.paper))
        return QStringLiteral("「2まいを1まいに」は、用紙が B4（B5 を2まい）か A4（A5 を2まい）の"
                              "ときに使えます。");
    return printing::refusalText(worksheet::requestRefusal(sheet));
}

void WorksheetWindow::showMessage(const QString &text, bool error)
{
    QPalette look = message_->palette();
    look.setColor(QPalette::WindowText, error ? QColor(255, 255, 0) : ctl::clWhite);
    message_->setPalette(look);
    message_->setText(withPhraseBreaks(text));
}

void WorksheetWindow::showApplies(QCheckBox *box, bool applies)
{
    const auto aside = setAside_.find(box);
    if (!applies && aside == setAside_.end()) {
        setAside_[box] = box->isChecked();
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    } else if (applies && aside != setAside_.end()) {
        const QSignalBlocker quiet(box);
        box->setChecked(aside->second);
        setAside_.erase(aside);
    }
    box->setEnabled(applies);
}

void WorksheetWindow::refreshPreview()
{
    // The boxes show what applies to the kind and form chosen, each in
    // turn: the form first, as the rows depend on it.
    const worksheet::KindRow &kind =
        worksheet::kindRow(static_cast<SheetKind>(std::max(0, kindGroup_->checkedId())));
    showApplies(eightyOneCells_, kind.takesCells());
    const int lowest = worksheet::lowestRow(request());
    for (int row = 1; row <= 9; ++row)
        showApplies(rows_[static_cast<std::size_t>(row)], kind.takesRows && row >= lowest);
    // Row 0: the products sheet's by --zero, 百ます計算's among its rows
    // (not in the 81-cell form), with each kind's own tick.
    const bool zeroApplies =
        kind.takesFactChoices || kind.takesZero || (kind.takesRows && lowest == 0);
    {
        const QSignalBlocker quiet(zeroRow_);
        zeroRow_->setChecked(zeroApplies && zeroTicked_[kind.kind]);
    }
    zeroRow_->setEnabled(zeroApplies);
    showApplies(readings_, kind.takesFactChoices);
    allRows_->setEnabled(kind.takesRows);
    clearRows_->setEnabled(kind.takesRows);
    order_->setEnabled(kind.takesFactChoices);

    factBox_->setVisible(kind.takesFacts);
    showApplies(answers_, kind.hasAnswerSheet);
    showApplies(nameField_, kind.hasNameField);
    showApplies(target_, kind.takesTarget);
    targetSeconds_->setEnabled(kind.takesTarget && target_->isChecked());
    showApplies(twoUp_, !kind.twoSided);

    const bool answerSheet = request().answerSheet;
    if (!answerSheet && showAnswers_->isChecked())
        showSheet_->setChecked(true);
    showAnswers_->setEnabled(answerSheet);

    const QString why = refusal();
    showMessage(why, true);
    if (!why.isEmpty()) {
        setNumbers_->clear();
        preview_ = {};
        surface_->show(nullptr, worksheet::Document::Worksheet, why);
        return;
    }
    // Laid out on the page a PDF of the sheet is written on.
    if (!pdfPage_)
        pdfPage_ = std::make_unique<PdfPage>();
    // A class set's preview is its first sheet, or its first page of two.
    SheetRequest sheet = request();
    showSetNumbers(sheet);
    sheet.count = sheet.twoUp ? std::min(sheet.count, 2) : 1;
    sheet.pupils.resize(std::min(sheet.pupils.size(), static_cast<std::size_t>(sheet.count)));
    printing::PreviewPrinter page(pdfPage_->layout(sheet.paper, printerPaper(), sheet.twoUp),
                                  pdfPage_->resolution());
    printRequest(sheet, page);
    preview_ = page.takePreview();
    surface_->show(&preview_,
                   showAnswers_->isChecked() ? worksheet::Document::Answers
                                             : worksheet::Document::Worksheet,
                   {});
}

QPageSize WorksheetWindow::printerPaper()
{
    // Asking the print system reads its queues and their descriptions: done
    // once, not at every change of the preview.
    if (!printerPaper_)
        printerPaper_ = printing::printerPaperSize();
    return *printerPaper_;
}

void WorksheetWindow::newProblemClick() { number_->setText(QString::number(newNumber_())); }

void WorksheetWindow::allRowsClick()
{
    for (int row = 1; row <= 9; ++row)
        rows_[static_cast<std::size_t>(row)]->setChecked(true);
}

void WorksheetWindow::clearRowsClick()
{
    for (int row = 1; row <= 9; ++row)
        rows_[static_cast<std::size_t>(row)]->setChecked(false);
}

PrintOutcome WorksheetWindow::printThrough(PrintJob &job, int count, const QString &failure)
{
    // A class set: its progress shown after every sheet, the window kept
    // answering meanwhile, with only 「とめる」 and 「閉じる」 to press.
    std::vector<QPointer<QWidget>> locked;
    auto unlock = [&locked] {
        for (const QPointer<QWidget> &control : locked)
            if (control)
                control->setEnabled(true);
        locked.clear();
    };
    if (count > 1)
        job.progress = [this, &locked](int done, int total) {
            if (!writingSet_)
                lockForSet(locked, total);
            setProgress_->setRange(0, total);
            setProgress_->setValue(done);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return !stopAsked_;
        };
    auto endSet = [this, &unlock] {
        if (!writingSet_)
            return;
        writingSet_ = false;
        setProgress_->hide();
        stop_->hide();
        unlock();
        refreshPreview();
    };
    // lp takes the sheets in the background, the window answering meanwhile:
    // it says so, and nothing can be started again before the print system
    // has them; 「閉じる」 closes the window once it has.
    job.waiting = [this, &endSet, &locked] {
        endSet();
        handingOver_ = true;
        lockChoices(locked);
        // Not on 「閉じる」, where a stray Enter would close the window.
        setFocus(Qt::OtherFocusReason);
        showMessage(QStringLiteral("印刷しています…"), false);
    };
    const PrintOutcome outcome = job.run();
    endSet();
    handingOver_ = false;
    unlock();
    if (outcome.end == PrintOutcome::End::Stopped)
        showMessage(printing::refusalText({worksheet::Refusal::Cause::Stopped}), false);
    if (outcome.end == PrintOutcome::End::Failed)
        showMessage(failure + QLatin1Char('\n') + outcome.errors.join(QLatin1Char('\n')), true);
    // Closed while the set was written or handed over: closed now, once.
    if (closeAfterSet_) {
        closeAfterSet_ = false;
        close();
    }
    return outcome;
}

void WorksheetWindow::lockChoices(std::vector<QPointer<QWidget>> &locked)
{
    for (QWidget *control : findChildren<QWidget *>()) {
        const bool choice =
            qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control) ||
            qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractSpinBox *>(control);
        if (choice && control != stop_ && control != close_ && control->isEnabled()) {
            locked.emplace_back(control);
            control->setEnabled(false);
        }
    }
}

void WorksheetWindow::lockForSet(std::vector<QPointer<QWidget>> &locked, int count)
{
    lockChoices(locked);
    writingSet_ = true;
    stopAsked_ = false;
    setProgress_->show();
    stop_->show();
    stop_->setEnabled(true);
    setProgress_->setRange(0, count);
    setProgress_->setValue(0);
    stop_->setFocus();
}

void WorksheetWindow::stopClick()
{
    if (writingSet_)
        stopAsked_ = true;
}

void WorksheetWindow::closeEvent(QCloseEvent *event)
{
    if (writingSet_ || handingOver_) {
        if (writingSet_)
            stopAsked_ = true;
        closeAfterSet_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void WorksheetWindow::classListClick()
{
    const FocusBack focusBack{classList_};
    const QString file = askClassList(this);
    if (file.isEmpty())
        return;
    worksheet::ClassListReading list = worksheet::readClassList(file);
    worksheet::refuseUndrawable(
        list, [](char32_t c) { return printing::namesFontDraws(worksheet::sheetFonts(), c); });
    if (!list.ok()) {
        showMessage(list.error, true);
        return;
    }
    pupils_ = list.pupils;
    const int pupils = static_cast<int>(pupils_.size());
    classListSummary_->setText(worksheet::classListSummary(pupils_));
    classListSummary_->setToolTip(QDir::toNativeSeparators(file));
    dropClassList_->setEnabled(true);
    {
        // One refresh for the whole change.
        const QSignalBlocker quiet(count_);
        count_->setMinimum(pupils);
        count_->setValue(pupils);
    }
    refreshPreview();
}

void WorksheetWindow::dropClassListClick()
{
    pupils_.clear();
    classListSummary_->clear();
    classListSummary_->setToolTip({});
    dropClassList_->setEnabled(false);
    {
        const QSignalBlocker quiet(count_);
        count_->setMinimum(1);
    }
    refreshPreview();
    classList_->setFocus(Qt::OtherFocusReason);
}

void WorksheetWindow::showSetNumbers(const SheetRequest &request)
{
    if (request.count <= 1 || !request.seed) {
        setNumbers_->clear();
        return;
    }
    setNumbers_->setText(worksheet::problemRangeText(*request.seed, request.count));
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

QWidget *WorksheetWindow::harmlessFocus() const
{
    // Enter does nothing on a radio button; the kind chosen is always one.
    QAbstractButton *kind = kindGroup_->checkedButton();
    return kind ? kind : kinds_.front();
}

void WorksheetWindow::printClick()
{
    FocusBack focusBack{print_};
    std::optional<SheetRequest> printable = printableRequest();
    if (!printable)
        return;
    // Without a print queue the dialog could only write a file somewhere;
    // saving does that, asking where.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        showMessage(QStringLiteral("プリンタがありません。「PDFで保存…」で PDF に保存できます。"),
                    true);
        return;
    }
    SheetRequest &sheet = *printable;
    sheet.destination = worksheet::Destination::PrintDialog;
    PrintJob job(sheet);
    // The dialog starts on the queue chosen last in this window, while it is
    // there; the queue chosen now is remembered (a file is not a queue).
    job.askPrinter = [this](QPrinter &printer) {
        if (!lastPrinter_.isEmpty() && QPrinterInfo::availablePrinterNames().contains(lastPrinter_))
            printer.setPrinterName(lastPrinter_);
        if (!askPrinter(this, printer))
            return false;
        if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
            lastPrinter_ = printer.printerName();
        return true;
    };
    // A file chosen in the print dialog is not asked about as 「PDFで保存…」
    // asks, so an earlier answer sheet beside it is left alone.
    job.replacesPair = false;
    const PrintOutcome outcome =
        printThrough(job, sheet.count, QStringLiteral("印刷できませんでした。"));
    if (outcome.end == PrintOutcome::End::Cancelled)
        showMessage(QStringLiteral("印刷を取り消しました。"), false);
    if (outcome.end != PrintOutcome::End::Printed)
        return;
    // Printed: a stray Enter on 「印刷…」 would print it all again.
    focusBack.button = harmlessFocus();
    // The dialog's "print to file" writes PDF files: the user is told where.
    showMessage(outcome.file.isEmpty()
                    ? (sheet.count > 1 ? QStringLiteral("%1 まいを印刷しました。").arg(sheet.count)
                                       : QStringLiteral("印刷しました。"))
                    : savedMessage(outcome.file, sheet.answerSheet, sheet.count),
                false);
}

void WorksheetWindow::saveClick()
{
    FocusBack focusBack{save_};
    std::optional<SheetRequest> printable = printableRequest();
    if (!printable)
        return;
    SheetRequest &sheet = *printable;
    // The folder saved in last, in this run; at first the documents folder.
    QString folder = lastFolder_;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString file =
        askFileName(this, QDir(folder).filePath(worksheet::suggestedFileName(sheet)));
    if (file.isEmpty()) {
        // What the window said before is not about this.
        showMessage({}, false);
        return;
    }
    lastFolder_ = QFileInfo(file).absolutePath();
    if (const QString question = replaceQuestion(file, sheet.answerSheet);
        !question.isEmpty() && !askReplace(this, question)) {
        showMessage(QStringLiteral("保存をやめました。"), false);
        return;
    }
    sheet.destination = worksheet::Destination::PdfFile;
    sheet.target = file;
    // Saved on the paper the preview shows.
    PrintJob job(sheet);
    job.ownPaper = printerPaper();
    if (printThrough(job, sheet.count, QStringLiteral("保存できませんでした。")).end !=
        PrintOutcome::End::Printed)
        return;
    focusBack.button = harmlessFocus();
    showMessage(savedMessage(file, sheet.answerSheet, sheet.count), false);
}

} // namespace app
