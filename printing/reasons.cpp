// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/reasons.h"

namespace printing {

using worksheet::LayoutSetting;
using worksheet::Refusal;

// Each setting only picks the name put into one shared sentence: Rows gives 「行数」. None returns
// early, so that sentence is not built without a name.
QString noRoomText(LayoutSetting setting)
{
    QString name;
    switch (setting) {
    case LayoutSetting::None:
        return {};
    case LayoutSetting::Rows:
        name = QStringLiteral("行数");
        break;
    case LayoutSetting::Columns:
        name = QStringLiteral("列数");
        break;
    case LayoutSetting::VerticalChars:
        name = QStringLiteral("縦文字数");
        break;
    case LayoutSetting::HorizontalChars:
        name = QStringLiteral("横文字数");
        break;
    case LayoutSetting::Page:
        name = QStringLiteral("用紙の大きさ");
        break;
    }
    return QStringLiteral("レイアウトの設定「%1」では問題を置く場所がありません。").arg(name);
}

// Causes with a sentence return from inside the switch; None falls out to the empty string at the
// end. NoRoom with the setting None is empty too, so an empty result alone does not prove that
// nothing was refused.
QString refusalText(const Refusal &refusal)
{
    switch (refusal.cause) {
    case Refusal::Cause::None:
        break;
    case Refusal::Cause::NoRowTicked:
        return QStringLiteral("かけ算のだんを1つ以上えらんでください。");
    case Refusal::Cause::NoRoom:
        return noRoomText(refusal.setting);
    case Refusal::Cause::SetCount:
        // The limit shown comes from the worksheet rules' own constant, so the sentence follows
        // when it changes.
        return QStringLiteral("まい数は 1〜%1 にしてください。").arg(worksheet::maxSetCount);
    case Refusal::Cause::PastLastNumber:
        return QStringLiteral("最後のプリントの問題番号が %1 をこえます。問題番号を小さくするか、"
                              "まい数をへらしてください。")
            .arg(worksheet::maxProblemNumber);
    case Refusal::Cause::Stopped:
        return QStringLiteral("とちゅうでやめました。何も印刷・保存していません。");
    }
    return {};
}

} // namespace printing
