// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a worksheet request that read the kinds' table: the lowest row
// and the grid form its kind takes, the rows it prints, why it cannot be
// printed, its title, its file name and the texts of its problem numbers.
// Above both the request (sheet_request.h, plain data) and the kinds' table
// (sheet_kinds.h); the engine, the command line and the worksheet window all
// judge and name a request through here.
#pragma once

#include "problems/sets.h"
#include "worksheet/sheet_kinds.h"
#include "worksheet/sheet_request.h"

#include <QString>

#include <cstdint>

namespace worksheet {

// The grid form the request asks for: the form of its kind whose cells are
// request.cells, the kind's first when cells is 0 or names none of them;
// none for a kind of one form.
const GridForm *gridForm(const SheetRequest &request);

// The lowest row the request takes: its grid form's, else its kind's (0 for
// 百ます計算 from 0, else 1).
int lowestRow(const SheetRequest &request);

// The rows the request prints: those named from its lowest row to 9, or, when
// none are named, every row from its lowest; and row 0 when a kind with fact
// choices asks for it (withZero).
problems::TickedRows requestRows(const SheetRequest &request);

// Why the request cannot be printed before anything is laid out (a kind that
// takes rows, with none of them from its lowest row; a class set of no sheet
// or too many, or whose numbers would run past the highest), or no refusal.
Refusal requestRefusal(const SheetRequest &request);

// The sheet's title, as its PDF and its print job are called:
// "かけ算プリント（２・３・７のだん）", or the kind's title alone for all rows
// in the usual order.
QString sheetTitle(const SheetRequest &request);

// A file name for the sheet's PDF: "かけ算プリント-2-3-7.pdf" (every row, 0
// with them, "九九プリント-ぜんぶのだん.pdf", as its title says), with its
// problem number when it has one: "かけ算プリント-2-3-7-番号12345.pdf", or
// for a class set its first and last: "かけ算プリント-2-3-7-番号12345-12374.pdf".
QString suggestedFileName(const SheetRequest &request);

// The problem number as the PDF's subject gives it: "問題番号 N".
QString problemNumberText(std::uint32_t seed);

// The numbers of a class set of count sheets from first:
// "問題番号 12345〜12374"; for one sheet, problemNumberText(first).
QString problemRangeText(std::uint32_t first, int count);

// The last number of the request's set: its number + count − 1 (the number
// alone for one sheet). Only for a request with a number and a count that
// requestRefusal accepts.
std::uint32_t lastProblemNumber(const SheetRequest &request);

} // namespace worksheet
