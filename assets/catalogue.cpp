// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/catalogue.h"
#include "assets/jpeg.h"

#include <QFile>

namespace assets {

namespace {
constexpr CatalogueEntry entries[] = {
    // Digits (54 × 72) and the blank digit; the blank also fills the six
    // slots of the problem line.
    {"Image22", "digit0.jpg", "0"},
    {"Image11", "digit1.jpg", "1"},
    {"Image14", "digit2.jpg", "2"},
    {"Image15", "digit3.jpg", "3"},
    {"Image16", "digit4.jpg", "4"},
    {"Image17", "digit5.jpg", "5"},
    {"Image18", "digit6.jpg", "6"},
    {"Image19", "digit7.jpg", "7"},
    {"Image20", "digit8.jpg", "8"},
    {"Image21", "digit9.jpg", "9"},
    {"Image23", "blank.jpg", "blank"},
    {"Image24", "blank.jpg", "blank"},
    {"Image25", "blank.jpg", "blank"},
    {"Image26", "blank.jpg", "blank"},
    {"Image27", "blank.jpg", "blank"},
    {"Image28", "blank.jpg", "blank"},
    {"Image68", "blank.jpg", "blank"},
    // Keypad keys as they stand, and their pressed looks.
    {"Image41", "key0.jpg", "0"},
    {"Image44", "key1.jpg", "1"},
    {"Image45", "key2.jpg", "2"},
    {"Image46", "key3.jpg", "3"},
    {"Image47", "key4.jpg", "4"},
    {"Image48", "key5.jpg", "5"},
    {"Image49", "key6.jpg", "6"},
    {"Image50", "key7.jpg", "7"},
    {"Image51", "key8.jpg", "8"},
    {"Image52", "key9.jpg", "9"},
    {"Image62", "keyC.jpg", "C"},
    {"Image42", "key0_pressed.jpg", "0"},
    {"Image53", "key1_pressed.jpg", "1"},
    {"Image54", "key2_pressed.jpg", "2"},
    {"Image55", "key3_pressed.jpg", "3"},
    {"Image56", "key4_pressed.jpg", "4"},
    {"Image57", "key5_pressed.jpg", "5"},
    {"Image58", "key6_pressed.jpg", "6"},
    {"Image59", "key7_pressed.jpg", "7"},
    {"Image60", "key8_pressed.jpg", "8"},
    {"Image61", "key9_pressed.jpg", "9"},
    {"Image63", "keyC_pressed.jpg", "C"},
    {"Image64", "keypad_cover.jpg", "keypad (locked)"},
    // Characters: the wrong-answer mouse and the praise pictures.
    {"Image3", "mouse.jpg", "mouse"},
    {"Image4", "sunflower.jpg", "sunflower"},
    {"Image5", "tomato.jpg", "tomato"},
    {"Image6", "tangerine.jpg", "tangerine"},
    {"Image7", "apple.jpg", "apple"},
    {"Image8", "peach.jpg", "peach"},
    {"Image9", "grapes.jpg", "grapes"},
    {"Image10", "chestnut.jpg", "chestnut"},
    {"Image39", "girl.jpg", "girl"},
    {"Image29", "rabbit.jpg", "rabbit"},
    {"Image30", "bear.jpg", "bear"},
    {"Image31", "giraffe.jpg", "giraffe"},
    {"Image32", "mushrooms.jpg", "mushrooms"},
    {"Image33", "crab.jpg", "crab"},
    {"Image34", "horse.jpg", "horse"},
    {"Image35", "cow.jpg", "cow"},
    {"Image36", "lion.jpg", "lion"},
    {"Image37", "chick.jpg", "chick"},
    {"Image38", "monkey.jpg", "monkey"},
    {"Image40", "boy.jpg", "boy"},
    // History marks: first attempt (red) and missed (yellow).
    {"Image12", "mark_red.jpg", "first-try mark"},
    {"Image13", "mark_yellow.jpg", "missed mark"},
    // The tile, in column 1 of rows 1 and 5 to 9 of the tile grid.
    {"Image69", "tile.jpg", "tile"},
    {"Image119", "tile.jpg", "tile"},
    {"Image129", "tile.jpg", "tile"},
    {"Image139", "tile.jpg", "tile"},
    {"Image149", "tile.jpg", "tile"},
    {"Image159", "tile.jpg", "tile"},
};
} // namespace

std::span<const CatalogueEntry> catalogue() { return entries; }

namespace {
QByteArray readResource(const QString &file)
{
    QFile resource(QStringLiteral(":/pictures/") + file);
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return resource.readAll();
}
} // namespace

QImage loadPicture(const QString &file) { return decodeJpeg(readResource(file)); }

QSize pictureSize(const QString &file) { return jpegSize(readResource(file)); }

QImage loadPicture(const CatalogueEntry &entry, qreal devicePixelRatio)
{
    QString file = QString::fromLatin1(entry.file);
    if (devicePixelRatio > 1)
        file.insert(file.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    QImage picture = loadPicture(file);
    if (devicePixelRatio > 1)
        picture.setDevicePixelRatio(2);
    // The description travels with every copy of the picture; the picture
    // controls show it to screen readers as their accessible name.
    picture.setText(QStringLiteral("Description"), QString::fromLatin1(entry.description));
    return picture;
}

} // namespace assets
