// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/fact_readings.h"

#include <array>

namespace worksheet {

namespace {

// The 81 readings as children learn them in Japanese primary schools (2nd
// grade): the chant printed in the arithmetic textbooks and on the wall charts
// of the times tables, in its commonest form where spoken variants exist
// (4 × 7 「ししちにじゅうはち」 rather than 「しなな…」, 8 × 4 「はっし」,
// 3 × 8 「さんぱ」). A product below ten is joined by 「が」; the irregular
// sounds (さざんがく, さぶろく, ごっく, ろっく, はっぱ, はっく) are written as
// they are chanted. Row by row, multipliers 1 to 9.
constexpr std::array<const char *, 81> readings = {
    // 1 のだん
    "いんいちがいち", "いんにがに", "いんさんがさん", "いんしがし", "いんごがご", "いんろくがろく",
    "いんしちがしち", "いんはちがはち", "いんくがく",
    // 2 のだん
    "にいちがに", "ににんがし", "にさんがろく", "にしがはち", "にごじゅう", "にろくじゅうに",
    "にしちじゅうし", "にはちじゅうろく", "にくじゅうはち",
    // 3 のだん
    "さんいちがさん", "さんにがろく", "さざんがく", "さんしじゅうに", "さんごじゅうご",
    "さぶろくじゅうはち", "さんしちにじゅういち", "さんぱにじゅうし", "さんくにじゅうしち",
    // 4 のだん
    "しいちがし", "しにがはち", "しさんじゅうに", "ししじゅうろく", "しごにじゅう",
    "しろくにじゅうし", "ししちにじゅうはち", "しはさんじゅうに", "しくさんじゅうろく",
    // 5 のだん
    "ごいちがご", "ごにじゅう", "ごさんじゅうご", "ごしにじゅう", "ごごにじゅうご",
    "ごろくさんじゅう", "ごしちさんじゅうご", "ごはしじゅう", "ごっくしじゅうご",
    // 6 のだん
    "ろくいちがろく", "ろくにじゅうに", "ろくさんじゅうはち", "ろくしにじゅうし",
    "ろくごさんじゅう", "ろくろくさんじゅうろく", "ろくしちしじゅうに", "ろくはしじゅうはち",
    "ろっくごじゅうし",
    // 7 のだん
    "しちいちがしち", "しちにじゅうし", "しちさんにじゅういち", "しちしにじゅうはち",
    "しちごさんじゅうご", "しちろくしじゅうに", "しちしちしじゅうく", "しちはごじゅうろく",
    "しちくろくじゅうさん",
    // 8 のだん
    "はちいちがはち", "はちにじゅうろく", "はちさんにじゅうし", "はっしさんじゅうに",
    "はちごしじゅう", "はちろくしじゅうはち", "はちしちごじゅうろく", "はっぱろくじゅうし",
    "はっくしちじゅうに",
    // 9 のだん
    "くいちがく", "くにじゅうはち", "くさんにじゅうしち", "くしさんじゅうろく", "くごしじゅうご",
    "くろくごじゅうし", "くしちろくじゅうさん", "くはしちじゅうに", "くくはちじゅういち"};

} // namespace

QString factReading(int row, int multiplier)
{
    if (row < 1 || row > 9 || multiplier < 1 || multiplier > 9)
        return {};
    return QString::fromUtf8(readings[static_cast<std::size_t>((row - 1) * 9 + multiplier - 1)]);
}

} // namespace worksheet
