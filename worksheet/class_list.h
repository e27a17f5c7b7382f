// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A class list (名簿), read from a file a teacher wrote or a spreadsheet saved,
// into the pupils of a class set.
//
// One pupil a line, "番号,名前" or the name alone, whose number is then its
// line's (the first line is 1). The number may be in full-width digits and
// the comma 「，」 or 「、」; a field in double quotes (as spreadsheets write
// them) is read without them, and spaces around a field are dropped. Blank
// lines and lines beginning with "#" (or 「＃」) are skipped. The file is
// UTF-8, with or without a byte-order mark, or Shift_JIS as Windows writes it
// (CP932, with its extra characters: 髙, 﨑, ①); a name is kept exactly as
// written, its characters unchanged.
//
// The list is untrusted: at most maxClassListBytes are read, and every line
// is checked. A list is refused, with one Japanese line that names the file
// and, where there is one, the line, when: the file is missing, unreadable,
// not a regular file or larger than maxClassListBytes; it is neither UTF-8
// nor Shift_JIS (the line named is the first that is neither, or where the
// file goes from one to the other); a line holds a control or other
// unprintable character, a number that is not 1 … maxPupilNumber, no name,
// more than two fields, or a name wider than maxNameUnits; a number is given
// twice; it names no pupil; or it names more than maxPupils. A name or number
// quoted in the line is cut at 16 characters. A name holding a character that
// no font the sheets print in has (it would print blank) is refused once the
// fonts are known: refuseUndrawable.
#pragma once

#include "worksheet/sheet_heading.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace worksheet {

// As many pupils as a class set has sheets.
inline constexpr int maxPupils = 50;
// Far more than 50 lines of names and comments need.
inline constexpr qsizetype maxClassListBytes = 64 * 1024;
inline constexpr int maxPupilNumber = 999;
// The widest name, in the units of widestTextUnits (sheet_text.h): twelve
// full-width characters (kanji, kana, 「　」), or about seventeen ASCII
// letters. Every kind's なまえ field prints "50番　" and a name this wide on
// every paper.
inline constexpr double maxNameUnits = 12;

struct ClassListReading {
    std::vector<Pupil> pupils;
    std::vector<int> lines; // the line of the file each pupil was read from
    QString file;           // the file as the messages name it
    // Why the list was refused, in one line; empty when it was read.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The class list in the file at path, named path in the messages.
ClassListReading readClassList(const QString &path);

// The class list in bytes, as read from the file named fileName.
ClassListReading parseClassList(const QByteArray &bytes, const QString &fileName);

// Refuses a list that was read when a name holds a character that draws
// says the sheets cannot print (no font they print names in, nor one they
// fall back on, has it), naming the file, the line and the character. The
// fonts are the printing layer's to know.
void refuseUndrawable(ClassListReading &list, const std::function<bool(char32_t)> &draws);

// "12人（山田 太郎、佐藤 花子、…）": how many pupils and the first few names,
// as the worksheet window shows a list it has read.
QString classListSummary(const std::vector<Pupil> &pupils, int names = 3);

} // namespace worksheet
