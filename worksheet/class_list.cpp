// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/class_list.h"

#include "worksheet/sheet_text.h"
#include "worksheet/typed_numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>

namespace worksheet {

namespace {

// The characters a sheet cannot print or that hide what a line says:
// controls (tab, carriage return inside a line, NUL …), format characters
// (invisible marks, direction overrides), unpaired surrogates, private use
// (a maker's own characters, in no font) and code points not assigned.
bool printable(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// The first character of text that cannot be printed, if any.
std::optional<char32_t> unprintable(const QString &text)
{
    for (const char32_t c : text.toUcs4())
        if (!printable(c))
            return c;
    return std::nullopt;
}

QString codePoint(char32_t c)
{
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

// A field without the spaces around it and the double quotes a spreadsheet
// puts round it.
QString field(const QString &text)
{
    QString f = text.trimmed();
    if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
        f = f.mid(1, f.size() - 2).trimmed();
    return f;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QChar(0xFF0C) || c == QChar(0x3001);
}

// The bytes without a UTF-8 byte-order mark at their start.
QByteArrayView withoutMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

std::optional<QString> utf8Text(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> shiftJisText(QByteArrayView bytes)
{
    QStringDecoder sjis("windows-31j", QStringDecoder::Flag::Stateless);
    if (!sjis.isValid())
        return std::nullopt;
    QString text = sjis.decode(bytes);
    if (sjis.hasError() || text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    // The converter maps three control bytes as IBM does (0x1A to U+001C,
    // 0x1C to U+007F, 0x7F to U+001A); Windows maps every byte below 0x80 to
    // itself, and no other character of the list decodes to these three.
    for (QChar &c : text) {
        if (c == QChar(0x1C))
            c = QChar(0x1A);
        else if (c == QChar(0x7F))
            c = QChar(0x1C);
        else if (c == QChar(0x1A))
            c = QChar(0x7F);
    }
    return text;
}

// The text of the list: UTF-8 (its byte-order mark dropped) or, when it is
// not, Shift_JIS as Windows writes it; none when it is neither.
std::optional<QString> decode(QByteArrayView bytes)
{
    if (std::optional<QString> text = utf8Text(withoutMark(bytes)))
        return text;
    return shiftJisText(bytes);
}

// Where a list that is neither UTF-8 nor Shift_JIS goes wrong (a line from
// 1): the first line that is neither on its own, or, when each line is one
// of them, the first line not in the encoding of all the lines before it
// (the file mixes the two). Neither encoding has a line end inside a
// character, so lines are of one when each of them is.
struct EncodingFault {
    int line = 1;
    bool mixed = false;
};
EncodingFault encodingFault(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    bool allUtf8 = true;
    bool allShiftJis = true;
    std::optional<EncodingFault> mixed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only the file begins with a byte-order mark.
        const bool utf8 = utf8Text(i == 0 ? withoutMark(lines[i]) : lines[i]).has_value();
        const bool shiftJis = shiftJisText(lines[i]).has_value();
        const int line = static_cast<int>(i) + 1;
        if (!utf8 && !shiftJis)
            return {line, false};
        allUtf8 = allUtf8 && utf8;
        allShiftJis = allShiftJis && shiftJis;
        if (!allUtf8 && !allShiftJis && !mixed)
            mixed = EncodingFault{line, true};
    }
    return mixed.value_or(EncodingFault{});
}

// Text of the list quoted in a message: at most 16 characters of it.
QString quoted(const QString &text)
{
    constexpr qsizetype most = 16;
    if (text.size() <= most)
        return text;
    qsizetype kept = most - 1;
    if (text[kept - 1].isHighSurrogate())
        --kept;
    return text.left(kept) + QStringLiteral("…");
}

struct Messages {
    QString file;
    QString atLine(int line, const QString &what) const
    {
        return QStringLiteral("名簿 %1 の %2行目: %3").arg(file).arg(line).arg(what);
    }
    QString whole(const QString &what) const
    {
        return QStringLiteral("名簿 %1: %2").arg(file, what);
    }
};

} // namespace

ClassListReading parseClassList(const QByteArray &bytes, const QString &fileName)
{
    const Messages say{fileName};
    ClassListReading reading;
    reading.file = fileName;
    auto refuse = [&reading](const QString &message) {
        reading.pupils.clear();
        reading.lines.clear();
        reading.error = message;
        return reading;
    };
    if (bytes.size() > maxClassListBytes)
        return refuse(say.whole(QStringLiteral("ファイルが大きすぎます（名簿は %1 KB まで）。")
                                    .arg(maxClassListBytes / 1024)));
    const std::optional<QString> text = decode(bytes);
    if (!text) {
        const EncodingFault fault = encodingFault(bytes);
        return refuse(say.atLine(
            fault.line, fault.mixed ? QStringLiteral("UTF-8 と Shift_JIS がまじっています。"
                                                     "どちらか一方で保存してください。")
                                    : QStringLiteral("UTF-8 でも Shift_JIS でもない文字があります。"
                                                     "UTF-8 か Shift_JIS で保存してください。")));
    }

    std::map<int, int> lineOfNumber;
    const QStringList lines = text->split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (const std::optional<char32_t> c = unprintable(line))
            return refuse(say.atLine(
                lineNumber,
                QStringLiteral("印刷できない文字（%1）があります。").arg(codePoint(*c))));
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) ||
            trimmed.startsWith(QChar(0xFF03)))
            continue;

        Pupil pupil{lineNumber, field(trimmed)};
        if (const qsizetype comma =
                std::find_if(trimmed.begin(), trimmed.end(), isSeparator) - trimmed.begin();
            comma < trimmed.size()) {
            const QString number = field(trimmed.left(comma));
            pupil.name = field(trimmed.mid(comma + 1));
            if (std::any_of(pupil.name.begin(), pupil.name.end(), isSeparator))
                return refuse(say.atLine(lineNumber,
                                         QStringLiteral("「番号,名前」のほかにも区切りがあります。"
                                                        "1行に番号と名前だけを書いてください。")));
            const QString digits = plainTyping(number);
            bool isNumber = !digits.isEmpty() && digits.size() <= 3 &&
                            std::all_of(digits.begin(), digits.end(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
            pupil.number = isNumber ? digits.toInt() : 0;
            if (pupil.number < 1 || pupil.number > maxPupilNumber)
                return refuse(
                    say.atLine(lineNumber, QStringLiteral("番号「%1」は 1〜%2 の数ではありません。")
                                               .arg(quoted(number))
                                               .arg(maxPupilNumber)));
        } else if (const QString digits = plainTyping(pupil.name);
                   std::all_of(digits.begin(), digits.end(),
                               [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            // A number alone: the name was forgotten.
            pupil.name.clear();
        }
        if (pupil.name.isEmpty())
            return refuse(say.atLine(lineNumber, QStringLiteral("名前がありません。")));
        if (widestTextUnits(pupil.name) > maxNameUnits)
            return refuse(say.atLine(lineNumber,
                                     QStringLiteral("名前「%1」が長すぎます（全角 %2 文字まで）。")
                                         .arg(quoted(pupil.name))
                                         .arg(maxNameUnits)));
        if (const auto [at, added] = lineOfNumber.emplace(pupil.number, lineNumber); !added)
            return refuse(say.atLine(lineNumber, QStringLiteral("番号 %1 は %2行目にもあります。")
                                                     .arg(pupil.number)
                                                     .arg(at->second)));
        if (static_cast<int>(reading.pupils.size()) == maxPupils)
            return refuse(say.atLine(lineNumber, QStringLiteral("%1人目です。名簿は %2人までです。")
                                                     .arg(maxPupils + 1)
                                                     .arg(maxPupils)));
        reading.pupils.push_back(std::move(pupil));
        reading.lines.push_back(lineNumber);
    }
    if (reading.pupils.empty())
        return refuse(say.whole(QStringLiteral("名前が1つもありません。")));
    return reading;
}

ClassListReading readClassList(const QString &path)
{
    const Messages say{path};
    ClassListReading reading;
    reading.file = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        reading.error = say.whole(QStringLiteral("ファイルがありません。"));
        return reading;
    }
    // A folder, a device or a pipe is no list, and reading one could block.
    if (!info.isFile()) {
        reading.error = say.whole(QStringLiteral("ふつうのファイルではありません。"));
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.error =
            say.whole(QStringLiteral("ファイルを読めません（%1）。").arg(file.errorString()));
        return reading;
    }
    // One byte more than a list may have tells a list too large.
    const QByteArray bytes = file.read(maxClassListBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        reading.error =
            say.whole(QStringLiteral("ファイルを読めません（%1）。").arg(file.errorString()));
        return reading;
    }
    return parseClassList(bytes, path);
}

void refuseUndrawable(ClassListReading &list, const std::function<bool(char32_t)> &draws)
{
    if (!list.ok())
        return;
    for (std::size_t i = 0; i < list.pupils.size(); ++i)
        for (const char32_t c : list.pupils[i].name.toUcs4())
            if (!draws(c)) {
                list.error = Messages{list.file}.atLine(
                    list.lines.at(i),
                    QStringLiteral("名前「%1」の「%2」（%3）は、プリントの字体にないので"
                                   "印刷できません。ほかの書き方にしてください"
                                   "（たとえば「𠮷」は「吉」に）。")
                        .arg(list.pupils[i].name, QString::fromUcs4(&c, 1), codePoint(c)));
                list.pupils.clear();
                list.lines.clear();
                return;
            }
}

QString classListSummary(const std::vector<Pupil> &pupils, int names)
{
    QStringList shown;
    for (const Pupil &pupil : pupils) {
        if (shown.size() == names) {
            shown << QStringLiteral("…");
            break;
        }
        shown << pupil.name;
    }
    return QStringLiteral("%1人（%2）").arg(pupils.size()).arg(shown.join(QStringLiteral("、")));
}

} // namespace worksheet
