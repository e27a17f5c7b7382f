// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/inventory.h"

namespace shell {

namespace {

using Kind = ctl::Form::Kind;
using FC = FontColour;

// Fills in only the kind, the name and the rectangle; text, font, parent and visibility are added
// by the calls chained onto the result. The four integers go left, top, width, height, and a
// swapped pair would still compile.
ControlEntry make(Kind kind, const char *name, int left, int top, int width, int height)
{
    return ControlEntry{kind, name, left, top, width, height};
}
// This helper and the six after it each fix one kind, to keep the table below short. The radio
// group, the group box and the panel occur once each and call make() directly.
ControlEntry label(const char *n, int l, int t, int w, int h)
{
    return make(Kind::Label, n, l, t, w, h);
}
ControlEntry image(const char *n, int l, int t, int w, int h)
{
    return make(Kind::Image, n, l, t, w, h);
}
ControlEntry edit(const char *n, int l, int t, int w, int h)
{
    return make(Kind::Edit, n, l, t, w, h);
}
ControlEntry button(const char *n, int l, int t, int w, int h)
{
    return make(Kind::Button, n, l, t, w, h);
}
ControlEntry bitBtn(const char *n, int l, int t, int w, int h)
{
    return make(Kind::BitBtn, n, l, t, w, h);
}
ControlEntry checkBox(const char *n, int l, int t, int w, int h)
{
    return make(Kind::CheckBox, n, l, t, w, h);
}
ControlEntry spinEdit(const char *n, int l, int t, int w, int h)
{
    return make(Kind::SpinEdit, n, l, t, w, h);
}

// A narrow literal that titleLine() decodes with fromUtf8(), so its bytes have to be UTF-8 in the
// built program.
const char *const creditLine = "つくった人：Pelorin開発チーム";

// Other code finds a control by its name, so a renamed or mistyped entry here no longer matches
// its handlers. The entries keep the order of the push_back calls.
std::vector<ControlEntry> buildInventory()
{
    std::vector<ControlEntry> c;

    // ---- the problem line ----
    c.push_back(edit("Edit1", 8, 8, 49, 27).font(19));
    // The picture slots of the problem line are 55 by 73, the same size as the digit pictures
    // stored further down, so that a digit fills its slot.
    c.push_back(image("Image24", 56, 47, 55, 73));
    c.push_back(image("Image25", 112, 47, 55, 73));
    c.push_back(label("Label6", 176, 56, 33, 12).text("Label6").font(12).hidden());
    c.push_back(image("Image26", 240, 47, 55, 73));
    c.push_back(label("Label8", 304, 56, 33, 12).text("Label8").font(12).hidden());
    // Image27 and Image68 show the typed answer. Typing 4 puts it in Image27; typing 2 next makes
    // the value 42 and puts the 2 in Image68, 52 pixels to the right.
    c.push_back(image("Image27", 388, 47, 55, 73));
    c.push_back(image("Image68", 440, 47, 55, 73));
    c.push_back(label("Label10", 464, 56, 4, 12).font(12));
    c.push_back(image("Image28", 544, 47, 55, 73));
    // Labels that receive texts but are never shown.
    c.push_back(label("Label5", 616, 8, 40, 87).text("8").font(72).family(digitFont).hidden());
    c.push_back(label("Label7", 616, 96, 40, 12).text("Label7").hidden());
    c.push_back(label("Label9", 656, 96, 40, 12).text("Label9").hidden());
    c.push_back(label("Label11", 656, 112, 40, 12).text("Label11").hidden());

    // ---- feedback ----
    c.push_back(image("Image1", 688, 8, 100, 100).stretched().hidden());
    c.push_back(image("Image2", 696, 8, 100, 100).stretched().hidden());
    // The clear key hides this label together with Image1, whatever else it takes back.
    c.push_back(label("Label12", 688, 96, 4, 12).hidden());
    c.push_back(label("Label13", 720, 112, 39, 12).text("Label13").hidden());

    // ---- inert pictures behind the bitmap buttons ----
    c.push_back(image("Image65", 440, 152, 113, 41));
    c.push_back(image("Image66", 440, 200, 113, 41));
    c.push_back(image("Image67", 440, 248, 113, 41));

    // ---- keypad, its pressed looks and its cover ----
    c.push_back(image("Image50", 560, 152, 73, 65));
    // The pads follow a grid with steps of 80 across and 72 down. At 73 by 65 each, they leave
    // gaps of 7 pixels both ways. The rows read 7 8 9, 4 5 6, 1 2 3, then 0 and clear.
    c.push_back(image("Image51", 640, 152, 73, 65));
    c.push_back(image("Image52", 720, 152, 73, 65));
    c.push_back(image("Image47", 560, 224, 73, 65));
    c.push_back(image("Image48", 640, 224, 73, 65));
    c.push_back(image("Image49", 720, 224, 73, 65));
    c.push_back(image("Image44", 560, 296, 73, 65));
    c.push_back(image("Image45", 640, 296, 73, 65));
    c.push_back(image("Image46", 720, 296, 73, 65));
    c.push_back(image("Image41", 560, 368, 73, 65));
    // The clear pad takes two columns: 73 + 7 + 73 = 153.
    c.push_back(image("Image62", 640, 368, 153, 65));
    // The pressed looks stay hidden and serve as picture sources: padMouseDown() copies one onto
    // the pad, so where they lie does not matter. This one belongs to the 0 key.
    c.push_back(image("Image42", 560, 440, 73, 65).hidden());
    // Not a pressed look but the place where padMouseDown() keeps the pad's normal picture until
    // the mouse-up handler puts it back. All pads share it, so it holds the picture of one press
    // at a time.
    c.push_back(image("Image43", 560, 440, 73, 65).hidden());
    // In the order of the digits 1 to 9: Image53 is the pressed 1 and Image61 the pressed 9, as
    // paired in TForm1::keypad().
    for (const char *name : {"Image53", "Image54", "Image55", "Image56", "Image57", "Image58",
                             "Image59", "Image60", "Image61"})
        c.push_back(image(name, 560, 440, 73, 65).hidden());
    c.push_back(image("Image63", 640, 440, 153, 65).hidden());
    // Covers the keypad exactly: three columns make 3 * 73 + 2 * 7 = 233 and four rows make 4 * 65
    // + 3 * 7 = 281. A change to the pad grid has to be carried over here.
    c.push_back(image("Image64", 560, 152, 233, 281));

    // ---- picture store: digits, characters, history marks ----
    for (const char *name : {"Image11", "Image14", "Image15", "Image16", "Image17", "Image18",
                             "Image19", "Image20", "Image21", "Image22", "Image23"})
        c.push_back(image(name, 616, 8, 55, 73).hidden());
    for (const char *name :
         {"Image3",  "Image4",  "Image5",  "Image6",  "Image7",  "Image8",  "Image9",
          "Image10", "Image29", "Image30", "Image31", "Image32", "Image33", "Image34",
          "Image35", "Image36", "Image37", "Image38", "Image39", "Image40"})
        c.push_back(image(name, 600, 8, 81, 81).hidden());
    c.push_back(image("Image12", 16, 664, 25, 22).hidden());
    c.push_back(image("Image13", 48, 664, 33, 22).hidden());

    // ---- results ----
    c.push_back(label("Label22", 440, 520, 68, 21).text("Label22").font(21).hidden());
    // The four result labels share their tops, 520 to 640 in steps of 40, with Edit7, Edit2, Edit3
    // and Edit4, listed later among the windowed controls. Move a label and its edit together.
    c.push_back(label("Label15", 440, 560, 68, 21).text("Label15").font(21).hidden());
    c.push_back(label("Label16", 440, 600, 68, 21).text("Label16").font(21).hidden());
    c.push_back(label("Label17", 440, 640, 68, 21).text("Label17").font(21).hidden());
    // Label14 and Label19 stand 7 pixels to the right of Edit5 and Edit6: 432 + 41 + 7 = 480 and
    // 528 + 41 + 7 = 576.
    c.push_back(label("Label14", 480, 472, 39, 12).text("Label14").hidden());
    c.push_back(label("Label19", 576, 472, 39, 12).text("Label19").hidden());

    // ---- texts under the keypad and at the bottom ----
    c.push_back(label("Label18", 440, 440, 354, 12)
                    .text("キーボードの数字キーからも入力できます。消すときはＣのキーです。"));
    c.push_back(label("Label21", 392, 680, 359, 12)); // the title line, set by the shell
    c.push_back(label("Label20", 760, 680, 120, 12)); // the artwork credit, set by the shell

    // ---- worksheet settings (never shown) ----
    c.push_back(label("Label1", 216, 128, 60, 12).text("行数(G)").hidden());
    c.push_back(label("Label2", 216, 176, 60, 12).text("列数(L)").hidden());
    c.push_back(label("Label3", 216, 224, 80, 12).text("縦文字数(TA)").hidden());
    c.push_back(label("Label4", 216, 272, 80, 12).text("横文字数(YO)").hidden());

    // ---- windowed controls: they lie above the labels and pictures ----
    c.push_back(edit("Edit7", 592, 520, 57, 20).text("Edit7").hidden());
    c.push_back(edit("Edit2", 592, 560, 57, 20).text("Edit2").hidden());
    c.push_back(edit("Edit3", 592, 600, 57, 20).text("Edit3").hidden());
    c.push_back(edit("Edit4", 592, 640, 57, 20).text("Edit4").hidden());
    c.push_back(edit("Edit5", 432, 472, 41, 20).text("Edit5").hidden());
    c.push_back(edit("Edit6", 528, 472, 41, 20).text("Edit6").hidden());

    c.push_back(
        bitBtn("BitBtn1", 432, 152, 121, 57).text("九九れんしゅう").font(12, FC::Green).boldFace());
    c.push_back(bitBtn("BitBtn2", 432, 216, 121, 57)
                    .text("とちゅうでやめる")
                    .font(12, FC::Green)
                    .boldFace());
    c.push_back(bitBtn("BitBtn3", 432, 280, 121, 57)
                    .text("タイルを見たいよ")
                    .font(12, FC::Green)
                    .boldFace());
    // The four choices are passed as one string, parted by '|'.
    c.push_back(make(Kind::RadioGroup, "RadioGroup1", 432, 344, 121, 89)
                    .text("もんだいの数")
                    .font(16)
                    .choices("１０だい|２０だい|５０だい|１００だい", 3));

    // The entries marked in("GroupBox1") are placed relative to this box, not to the window:
    // CheckBox1 at 8, 16 appears near 808, 160.
    c.push_back(make(Kind::GroupBox, "GroupBox1", 800, 144, 81, 313));
    // Captions and names are parallel arrays: the same index has to mean the same row in both,
    // since tickedRows() takes the row number from the box's name.
    const char *rowCaptions[] = {"１のだん", "２のだん", "３のだん", "４のだん", "５のだん",
                                 "６のだん", "７のだん", "８のだん", "９のだん"};
    const char *rowNames[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                              "CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9"};
    // Tops run from 16 for row 1 to 16 + 24 * 8 = 208 for row 9. The three entries after the loop
    // go on in the same step at 232, 256 and 280.
    for (int k = 1; k <= 9; ++k)
        c.push_back(checkBox(rowNames[k - 1], 8, 16 + 24 * (k - 1), 65, 17)
                        .in("GroupBox1")
                        .text(rowCaptions[k - 1])
                        .ticked());
    c.push_back(checkBox("CheckBox10", 8, 232, 65, 17).in("GroupBox1").text("０のだん").ticked());
    // Starts ticked because all ten rows do, which is the state rowBoxClick() keeps: "ぜんぶ" is
    // unticked as soon as one row is. Ten ticked rows correspond to a rowWeight of 100.
    c.push_back(checkBox("CheckBox11", 8, 256, 65, 17).in("GroupBox1").text("ぜんぶ").ticked());
    c.push_back(button("Button8", 8, 280, 65, 25).in("GroupBox1").text("クリア"));

    // The tile panel; its 81 tiles are added by the shell.
    c.push_back(make(Kind::Panel, "Panel1", 40, 152, 369, 313).hidden());

    // ---- hidden buttons whose handlers other handlers call ----
    struct PadButton {
        const char *name, *caption;
        int left, top;
    };
    // Each caption has to agree with the digit its click handler enters, as Button17Click() enters
    // 7, and each place is that of the matching pad picture. Only the first element names its
    // type; the loop's list type is deduced from it, and the plain braces after it rely on that.
    for (const PadButton &b : {PadButton{"Button17", "7", 560, 152},
                               {"Button18", "8", 640, 152},
                               {"Button19", "9", 720, 152},
                               {"Button20", "4", 560, 224},
                               {"Button21", "5", 640, 224},
                               {"Button22", "6", 720, 224},
                               {"Button23", "1", 560, 296},
                               {"Button24", "2", 640, 296},
                               {"Button25", "3", 720, 296},
                               {"Button26", "0", 560, 368}})
        c.push_back(button(b.name, b.left, b.top, 73, 65)
                        .text(b.caption)
                        .font(48)
                        .family(digitFont)
                        .hidden());
    // Has the rectangle of the clear pad, Image62, and the window font where the digit buttons use
    // the digit font.
    c.push_back(
        button("Button28", 640, 368, 153, 65).text("C").font(48).family(windowFont).hidden());

    struct HiddenButton {
        const char *name, *caption;
    };
    int top = 8;
    // The order here only sets the position: tops start at 8 and grow by 32, so the eighteenth
    // button lies at 8 + 17 * 32 = 552. Being hidden does not stop the handlers, which are called
    // directly, as when Button4Click() runs Button12Click(), Button6Click(), Button1Click() and
    // Button2Click().
    for (const HiddenButton &b : {HiddenButton{"Button32", "問題表示"},
                                  {"Button33", "答え合わせ"},
                                  {"Button34", "Button34"},
                                  {"Button5", "問題作成"},
                                  {"Button6", "問題列撹拌"},
                                  {"Button12", "問題０なし"},
                                  {"Button13", "問題余りあり"},
                                  {"Button27", "問題余りなし"},
                                  {"Button14", "問題難"},
                                  {"Button16", "難撹拌"},
                                  {"Button1", "ＰＲＩＮＴ準備"},
                                  {"Button2", "ＰＲＩＮＴ実行１"},
                                  {"Button11", "PRINT実行２"},
                                  {"Button15", "PRINT実行３"},
                                  {"Button3", "ＰＲＩＮＴＥＲ設定"},
                                  {"Button29", "あまりのあるわり算"},
                                  {"Button30", "むずかしい問題だけ"},
                                  {"Button31", "わりきれるわり算"}}) {
        c.push_back(button(b.name, 216, top, 121, 25).text(b.caption).hidden());
        top += 32;
    }

    // ---- the one-click worksheet commands ----
    c.push_back(
        button("Button9", 40, 128, 153, 41).text("余りのないわり算９０題").dragging().hidden());
    // The number of problems in these captions is fixed text, while the handlers take theirs from
    // the sheet recipe or, for Button4, from 9 * 9 = 81. Change both together.
    c.push_back(
        button("Button7", 40, 184, 153, 41).text("余りのあるわり算１００題").dragging().hidden());
    // Unlike the other three commands, this one is not enabled or disabled by rowBoxClick(): the
    // hard set does not depend on the ticked rows.
    c.push_back(
        button("Button10", 40, 240, 153, 41).text("難しいのだけ１００題").dragging().hidden());
    c.push_back(button("Button4", 40, 304, 153, 41).text("かけ算九九逆８１題").dragging().hidden());

    // ---- worksheet settings ----
    c.push_back(spinEdit("SpinEdit1", 304, 128, 57, 22).text("33").hidden());
    // The starting texts of the spin edits give 33 rows and 3 columns, with 1 and 8 for the
    // character counts. A one-click command replaces all four through presetGrid() before
    // Button1Click() reads them.
    c.push_back(spinEdit("SpinEdit2", 304, 176, 57, 22).text("3").hidden());
    c.push_back(spinEdit("SpinEdit3", 304, 224, 57, 22).text("1").hidden());
    c.push_back(spinEdit("SpinEdit4", 304, 272, 57, 22).text("8").hidden());
    // sheetOptions() reads this box and the next for every print job, even while they are hidden,
    // so their starting ticks act as the defaults: "名前欄" on, "答え" off.
    c.push_back(checkBox("CheckBox12", 216, 320, 97, 17).text("名前欄").font(16).ticked().hidden());
    c.push_back(checkBox("CheckBox13", 216, 344, 97, 17).text("答え").font(16).hidden());

    return c;
}

} // namespace

// Differs from titleLine() by one trailing space, so the two strings do not compare equal.
QString windowCaption() { return titleLine() + QLatin1Char(' '); }

QString titleLine()
{
    return QStringLiteral("Pelorin Verβ1.03\u30002004.6.13 ") + QString::fromUtf8(creditLine);
}

QString artworkCredit() { return QStringLiteral("(Noto Emoji/Apache2)"); }

// The list is built on the first call and kept until the program ends, so the reference stays
// valid and later calls return the same entries.
const std::vector<ControlEntry> &mainWindowInventory()
{
    static const std::vector<ControlEntry> inventory = buildInventory();
    return inventory;
}

} // namespace shell
