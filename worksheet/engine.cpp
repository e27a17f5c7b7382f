// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/engine.h"

#include "worksheet/printer.h"
#include "worksheet/sheet_kinds.h"

namespace worksheet {

SheetFonts sheetFonts()
{
    return {QString::fromUtf8(numbersFontName), QString::fromUtf8(signsFontName)};
}

Refusal printSheet(const SheetRequest &request, Printer &printer, problems::RandomSource &random)
{
    if (const Refusal refusal = requestRefusal(request); refusal.refused())
        return refusal;
    printer.setDocumentInfo(sheetTitle(request),
                            request.seed ? problemNumberText(*request.seed) : QString());
    const SheetOptions options{request.nameField, request.answerSheet, sheetFonts()};
    return kindRow(request.kind).recipe({request, printer, random, options});
}

} // namespace worksheet
