// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences that tell a parent or teacher why a sheet was not printed,
// one for each reason the worksheet rules give as a value. The worksheet
// command, the worksheet window and the drill window's print jobs all say
// them from here, so none of them needs the others' libraries to say why.
#pragma once

#include "worksheet/sheet_request.h"

#include <QString>

namespace printing {

// "レイアウトの設定「行数」では問題を置く場所がありません。" and the like; empty
// for LayoutSetting::None.
QString noRoomText(worksheet::LayoutSetting setting);

// The one sentence for a refusal; empty for none.
QString refusalText(const worksheet::Refusal &refusal);

} // namespace printing
