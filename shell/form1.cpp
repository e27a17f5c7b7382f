// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/form1.h"
#include "assets/catalogue.h"
#include "controls/form.h"
#include "worksheet/printer.h"
#include "shell/inventory.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

namespace {

const QSize clientSize{890, 695};

// The window's fonts are asked for by their own names and mapped onto the
// Japanese fonts Debian installs; without this, fontconfig would pick a Latin
// font and Japanese text would fall back glyph by glyph.
void installFontSubstitutes()
{
    QFont::insertSubstitutions(QString::fromUtf8(shell::windowFont),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QString::fromUtf8(shell::signFont),
                               {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(QString::fromUtf8(shell::digitFont),
                               {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
}

// The installed family that stands for a font asked for by name: the font
// itself when it is installed, else its first installed substitute. The window
// and its controls get this family directly, so that laying out their text
// finds the font at once instead of searching for a font that is missing.
QString installedFamily(const QString &family)
{
    const QStringList candidates = QStringList{family} + QFont::substitutes(family);
    for (const QString &candidate : candidates)
        if (QFontDatabase::hasFamily(candidate))
            return candidate;
    return family;
}

QFont pixelFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

void applyItem(ctl::Control &control, const shell::ControlEntry &item)
{
    QWidget *w = control.widget();
    const QString caption = QString::fromUtf8(item.caption);
    // Hidden first, so that no text is laid out for a control nobody sees.
    w->setVisible(item.visible);

    if (item.fontFamily || item.fontPixels || item.bold) {
        QFont font = w->font();
        if (item.fontFamily)
            font.setFamily(QString::fromUtf8(item.fontFamily));
        if (item.fontPixels)
            font.setPixelSize(item.fontPixels);
        font.setBold(item.bold);
        w->setFont(font);
    }
    switch (item.fontColour) {
    case shell::FontColour::White:
        control.setFontColor(ctl::clWhite);
        break;
    case shell::FontColour::Green:
        control.setFontColor(ctl::clGreen);
        break;
    default:
        break;
    }

    using Kind = ctl::Form::Kind;
    switch (item.kind) {
    case Kind::Label:
        static_cast<ctl::Label &>(control).setCaption(caption);
        break;
    case Kind::Image:
        static_cast<ctl::Image &>(control).setStretch(item.stretch);
        break;
    case Kind::Edit: {
        auto &edit = static_cast<ctl::Edit &>(control);
        edit.setColor(ctl::clGreen);
        edit.setFontColor(ctl::clWhite);
        edit.setText(caption);
        break;
    }
    case Kind::Button:
    case Kind::BitBtn:
        static_cast<ctl::Button &>(control).setCaption(caption);
        break;
    case Kind::CheckBox:
        static_cast<QCheckBox *>(w)->setText(caption);
        static_cast<QCheckBox *>(w)->setChecked(item.checked);
        break;
    case Kind::RadioGroup: {
        auto &group = static_cast<ctl::RadioGroup &>(control);
        static_cast<QGroupBox *>(w)->setTitle(caption);
        group.setItems(QString::fromUtf8(item.items).split(QLatin1Char('|')));
        group.setItemIndex(item.itemIndex);
        break;
    }
    case Kind::SpinEdit:
        static_cast<ctl::SpinEdit &>(control).setValue(caption.toInt());
        break;
    case Kind::Panel:
    case Kind::GroupBox:
        break;
    }
    if (item.dragCursor)
        w->setCursor(Qt::DragMoveCursor);
}

} // namespace

TForm1::TForm1(std::unique_ptr<problems::RandomSource> random) : random_(std::move(random))
{
    if (!random_)
        random_ = std::make_unique<problems::ClockRandom>();
    installFontSubstitutes();

    const QFont windowFont = pixelFont(installedFamily(QString::fromUtf8(shell::windowFont)), 12);
    // Edit boxes lay out their text once in the application's default font
    // before they take their own: with the window's font as the default while
    // the window is built, they load no other font.
    const QFont defaultFont = QApplication::font();
    QApplication::setFont(windowFont);
    createControls(windowFont);
    createTileGrid();
    attachPictures();
    bindControls();
    writeCredits();
    createTimers();
    setFocusOrder();
    createSecondWindow(windowFont);
    QApplication::setFont(defaultFont);

    wireEvents();
    FormCreate();
}

// The window and every control of its description, in the description's order.
void TForm1::createControls(const QFont &windowFont)
{
    form_ = std::make_unique<ctl::Form>(QStringLiteral("Form1"), shell::windowCaption(), clientSize,
                                        ctl::clGreen, windowFont);
    form_->canvas().setTextColors(ctl::clWhite, ctl::clGreen);
    form_->canvas().setBrushColor(ctl::clGreen);

    for (const shell::ControlEntry &item : shell::mainWindowInventory()) {
        ctl::Control *control = form_->create(
            item.kind, QString::fromLatin1(item.name), QString::fromLatin1(item.parent),
            QRect(item.left, item.top, item.width, item.height), !item.visible);
        applyItem(*control, item);
    }
}

// The tile grid: 81 tiles of 33 × 33 on the panel, in a gap-free column but
// for 8 pixels between rows 4 and 5.
void TForm1::createTileGrid()
{
    QPalette panelPalette = Panel1Widget()->palette();
    panelPalette.setColor(QPalette::Window, ctl::clGreen);
    Panel1Widget()->setPalette(panelPalette);
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            const int top = (r <= 4 ? 8 : 16) + 32 * (r - 1);
            form_->create(ctl::Form::Kind::Image, tileName(r, c), QStringLiteral("Panel1"),
                          QRect(8 + 40 * (c - 1), top, 33, 33));
        }
}

// Each picture file is decoded once, when it is first shown or copied;
// holders of the same file share it. A window on a screen that scales by more
// than 1 gets the pictures drawn at twice the size.
void TForm1::attachPictures()
{
    QHash<QString, std::shared_ptr<const ctl::DeferredPicture>> pictures;
    for (const assets::CatalogueEntry &entry : assets::catalogue()) {
        auto &picture = pictures[QString::fromLatin1(entry.file)];
        if (!picture)
            picture = std::make_shared<ctl::DeferredPicture>(
                QString::fromLatin1(entry.description),
                [&entry] { return assets::pictureSize(QString::fromLatin1(entry.file)); },
                [&entry, window = form_->widget()] {
                    return assets::loadPicture(entry, window->devicePixelRatio());
                });
        form_->find<ctl::Image>(QString::fromLatin1(entry.holder))->setPicture(picture);
    }
}

// The title line and the artwork's credit.
void TForm1::writeCredits()
{
    Label21->setCaption(shell::titleLine());
    Label20->setCaption(shell::artworkCredit());
    Label20->widget()->setToolTip(QStringLiteral("Noto Emoji, Apache License 2.0"));
}

void TForm1::createTimers()
{
    Timer1 = form_->createTimer(QStringLiteral("Timer1"), 100);
    Timer2 = form_->createTimer(QStringLiteral("Timer2"), 100);
}

// Focus order of the visible windowed controls. The radio group takes its
// place through its items, of which Tab stops only at the chosen one. The
// window opens with the focus on the first control of that order.
void TForm1::setFocusOrder()
{
    QList<QWidget *> order;
    for (ctl::CheckBox *box : rowBoxes())
        order << box->widget();
    order << CheckBox11->widget() << Button8->widget();
    order << RadioGroup1->itemWidgets();
    order << QList<QWidget *>{Edit1->widget(), BitBtn1->widget(), BitBtn2->widget(),
                              BitBtn3->widget()};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    CheckBox1->widget()->setFocus();
}

// The secondary window: created hidden, never shown.
void TForm1::createSecondWindow(const QFont &windowFont)
{
    form2_ = std::make_unique<ctl::Form>(QStringLiteral("Form2"), QStringLiteral("Form2"),
                                         QSize(401, 480), QColor(240, 240, 240), windowFont);
    form2_->widget()->move(119, 218);
}

TForm1::~TForm1() = default;

QWidget *TForm1::Panel1Widget() const { return form_->find(QStringLiteral("Panel1"))->widget(); }

void TForm1::show() { form_->showCentred(); }

QString TForm1::tileName(int r, int c)
{
    return QStringLiteral("Image%1").arg(r == 1 && c == 1 ? 69 : 68 + 10 * r + c);
}

ctl::Image *TForm1::tile(int r, int c) const { return form_->find<ctl::Image>(tileName(r, c)); }

std::array<ctl::Image *, 81> TForm1::tileGrid() const
{
    std::array<ctl::Image *, 81> tiles{};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            tiles[static_cast<std::size_t>(9 * (r - 1) + c - 1)] = tile(r, c);
    return tiles;
}

void TForm1::bindControls()
{
#define PELORIN_CONTROL(Kind, Name)                                                                \
    Name = form_->find<ctl::Kind>(QStringLiteral(#Name));                                          \
    Q_ASSERT(Name);
#include "shell/form1_controls.def"
#undef PELORIN_CONTROL
}

void TForm1::wireEvents()
{
    form_->onKeyPress = [this](QChar key) { FormKeyPress(key); };
    Timer1->onTimer = [this] { Timer1Timer(); };
    Timer2->onTimer = [this] { Timer2Timer(); };
    wireProblemSets();
    wireDrill();
    wireSelection();
    wireWorksheet();
}

void TForm1::FormCreate() { rowWeight = 100; }
