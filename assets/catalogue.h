// The picture catalogue: which picture each picture control of the main
// window holds when the window is created.
//
// The pictures are JPEG files embedded in the program as Qt resources under
// ":/pictures/"; tools/make-pictures.sh in this folder regenerates them. Most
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
// The same for a catalogue row, carrying the row's description as the
// picture's "Description" text.
QImage loadPicture(const CatalogueEntry &entry);

// The holders of the digit pictures 0 … 9, and of the blank.
inline constexpr const char *digitGlyphs[10] = {"Image22", "Image11", "Image14", "Image15",
                                                "Image16", "Image17", "Image18", "Image19",
                                                "Image20", "Image21"};
inline constexpr const char *blankGlyph = "Image23";

// The nineteen praise pictures in the order they are drawn at random.
inline constexpr const char *praisePictures[19] = {
    "Image4",  "Image5",  "Image6",  "Image7",  "Image8",  "Image9",  "Image10",
    "Image39", "Image29", "Image30", "Image31", "Image32", "Image33", "Image34",
    "Image35", "Image36", "Image37", "Image38", "Image40"};

} // namespace assets
