// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Japanese messages wrapped where a reader expects a line to end. Text lines
// may break between any two Japanese characters, so a message could break
// inside a word (「くださ」「い。」). Here a line may end only after a
// phrase: after 「、」「。」 and other closing punctuation (but not between a
// closing bracket and the kana that follows it, 「…」を), before an opening
// bracket (but not after a Latin word, hard（むずかしいわり算）), at a space,
// after を, and after another particle (に・で・か …) that is followed by a
// new word outside hiragana; elsewhere between Japanese characters a word
// joiner (U+2060) holds the characters together. Runs of other text (paths,
// numbers) are left to the usual rules.
//
// For a terminal, which breaks nowhere by itself, phrases() cuts a text at
// the same places, and there a space between a Latin word or number and the
// Japanese that belongs to it (「FILE の拡張子」「KIND は」「N まい」), or
// between Latin words in brackets (「（182×257 mm）」), is not a place to end
// a line either.
#pragma once

#include <QString>
#include <QStringList>

namespace app {

// text with a word joiner wherever a line must not end between two of its
// characters.
QString withPhraseBreaks(const QString &text);

// text without the word joiners withPhraseBreaks put in.
QString withoutPhraseBreaks(const QString &text);

// text cut where a line may end, each phrase with the spaces that follow it:
// joined, they are text again.
QStringList phrases(const QString &text);

} // namespace app
