// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture catalogue: which picture each picture control of the main
// window holds when the window is created.
//
// The pictures are JPEG files embedded in the program as Qt resources under
// ":/pictures/"; tools/make-pictures.sh in this folder regenerates them. Each
// NAME.jpg has a twin NAME@2x.jpg drawn at twice its width and height, for
// windows on screens that scale by more than 1. Most
// holders are hidden and serve as a store from which the drill copies pictures
// into visible controls (digits into the problem line, a praise picture into
// the feedback frame, a pressed key into the keypad, the tile into the grid).
#pragma once

#include <QImage>
#include <QString>

#include <span>

namespace assets {

struct CatalogueEntry {
    const char *holder;      // picture control, e.g. "Image41"
    const char *file;        // file under :/pictures/
    const char *description; // what it shows: a digit, a key's sign, "blank" …
};

// Every holder with its picture, 68 rows (57 distinct files).
std::span<const CatalogueEntry> catalogue();

// The decoded picture of a file under :/pictures/, or a null image.
QImage loadPicture(const QString &file);
// Its size, read without decoding it; empty when the file cannot be read.
QSize pictureSize(const QString &file);
// The picture of a catalogue row for a window of the given device pixel
// ratio, carrying the row's description as the picture's "Description" text.
// Above a ratio of 1 it is the @2x twin with a device pixel ratio of 2, so it
// paints at the same logical size, sharper; otherwise it is the file itself.
QImage loadPicture(const CatalogueEntry &entry, qreal devicePixelRatio = 1);

} // namespace assets
