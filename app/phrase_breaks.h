// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Japanese messages wrapped where a reader expects a line to end. Text lines
// may break between any two Japanese characters, so a message could break
// inside a word (「くださ」「い。」). Here a line may end only after a
// phrase: after 「、」「。」 and other closing punctuation, before an opening
// bracket, at a space, and after a particle (を・に・で …) that is followed
// by a new word; elsewhere between Japanese characters a word joiner (U+2060)
// holds the characters together. Runs of other text (paths, numbers) are left
// to the usual rules.
#pragma once

#include <QString>

namespace app {

// text with a word joiner wherever a line must not end between two of its
// characters.
QString withPhraseBreaks(const QString &text);

// text without the word joiners withPhraseBreaks put in.
QString withoutPhraseBreaks(const QString &text);

} // namespace app
