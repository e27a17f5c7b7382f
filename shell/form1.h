// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pelorin, a times-table drill for young pupils: one green window in which a
// child ticks the rows to practise, answers problems on a picture keypad or
// the keyboard and sees praise, a history of the answers and the results;
// and worksheets of the same problems printed for paper. This header is the
// map of the whole program; each unit's own header states its contract.
//
// The program, from the outside in (each layer a library that links only
// what it needs, so a layer cannot reach the one above it):
//   application  app/: main(), the command line (command_line.h: --help,
//                --version and Qt's own options answered before any window
//                exists, display_check.h: a missing display explained
//                instead of aborting), the worksheet command
//                (worksheet_command.h: "--worksheet KIND" prints a sheet and
//                exits), the worksheet window (worksheet_window.h:
//                "--worksheets", a preview and the choices of a sheet), the
//                one print job both print through (print_job.h, on the one
//                call of sheet_job.h) and the program's name and icon
//                (application.h). The command line, the print job and the
//                names are a library of their own below the window
//                (pelorin_command).
//   the window   TForm1 below: shell/ builds it from the control inventory
//                (inventory.cpp) on the control layer (controls/: Form,
//                Label, Image, Edit, Button, Timer, Canvas as the handlers
//                use them),
//                and its handlers live beside it, one file a subject:
//                form1_problem_sets.cpp, form1_division_sets.cpp and
//                form1_hard_set.cpp (Button5Click, Button13Click …),
//                form1_drill.cpp and form1_keypad.cpp (starts, presentation,
//                entry, check, results and clock; the keypad's one table),
//                form1_selection.cpp and form1_tiles.cpp, and
//                form1_worksheet.cpp (layout settings, print jobs and the
//                one-click worksheet commands).
//   printing     printing/: the worksheets' printer made real, on paper or
//                in PDF files through the print system (system_printer.h)
//                and on the screen (preview_printer.h), both painting a
//                page alike (page_painting.h); the system's paper (paper.h);
//                the sentences of the rules' refusals (reasons.h).
//   the rules    logic that the handlers call and unit tests check on their
//                own, a library that links Qt Core alone: problems/ (set
//                generators and shuffles), drill/drill_rules.h (judging,
//                history positions, elapsed time), selection/ (row
//                selection, tile visibility) and worksheet/: the page layout,
//                the print jobs, the printer interface they draw through
//                (printer.h), the kinds' and papers' tables (sheet_kinds.h)
//                and the worksheet engine (engine.h), which prints a
//                request's sheet with no window.
//
// TForm1 owns the window and the window's whole state: the problem tables,
// the drill state (drill_state.h names its values), the row selection count
// and the worksheet layout. There is no other state in the process, so each
// TForm1 is independent.
//
// Handlers are named after their control and event (Button32Click,
// Image41MouseDown, Timer1Timer …) and call one another directly, as the
// window's many hidden buttons are only ever reached that way; shell/form1.cpp
// wires each event to its handler.
//
// The controls keep their designer names (Image64, Label13 …), which are the
// window's names; the groups the handlers work with are reached by what they
// are: keypad(), keypadCover(), digitGlyphs(), blankGlyph(), praisePictures(),
// operandSlots(), answerSlots(), tileGrid(), rowBoxes() and the results'
// resultBoxes(), resultCaptions(), timeBoxes() and timeUnits().
#pragma once

#include "controls/controls.h"
#include "drill/drill_state.h"
#include "problems/problem.h"
#include "problems/random_source.h"
#include "problems/sets.h"
#include "selection/selection_state.h"
#include "worksheet/page_metrics.h"

#include <QChar>

class QFont;

#include <array>
#include <memory>

class QWidget;

namespace worksheet {
class Printer;
struct GridRecipe;
} // namespace worksheet

namespace ctl {
class Form;
class Timer;
} // namespace ctl

class TForm1 : public problems::ProblemTables,
               public drill::DrillState,
               public selection::SelectionState,
               public worksheet::WorksheetState {
public:
    // Builds the window from its description, hidden. random defaults to the
    // clock-seeded generator.
    explicit TForm1(std::unique_ptr<problems::RandomSource> random = {});
    ~TForm1();
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    ctl::Form &form() { return *form_; }
    void show();

    // The tile of the tile grid in row r and column c (1 … 9 each).
    ctl::Image *tile(int r, int c) const;
    static QString tileName(int r, int c);

    // ---- named controls ----
#define PELORIN_CONTROL(Kind, Name) ctl::Kind *Name = nullptr;
#include "shell/form1_controls.def"
#undef PELORIN_CONTROL
    ctl::Timer *Timer1 = nullptr;
    ctl::Timer *Timer2 = nullptr;

    // ---- the window's groups ----
    // One key of the keypad: the hidden button whose click handler is the
    // key's operation, the pad picture the child clicks with its three
    // handlers, the picture the pad shows while pressed, and the keyboard
    // character that reaches the same operation.
    struct KeypadKey {
        ctl::Button *TForm1::*button;
        void (TForm1::*operation)();
        ctl::Image *TForm1::*picture;
        ctl::Image *TForm1::*pressedPicture;
        char character;
        void (TForm1::*mouseDown)(ctl::MouseButton);
        void (TForm1::*click)();
        void (TForm1::*mouseUp)(ctl::MouseButton);
    };
    // The keypad's eleven keys: the digits 0 … 9 in order, then clear. This
    // table drives the wiring, the keyboard and the locking of the pad.
    static const std::array<KeypadKey, 11> &keypad();
    std::array<ctl::Image *, 11> padPictures() const;    // in keypad() order
    std::array<ctl::Button *, 11> keypadButtons() const; // in keypad() order
    // The dimmed picture lying over the pad while it is locked.
    ctl::Image *keypadCover() const { return Image64; }
    // The pictures of the digits 0 … 9, indexed by digit, and the blank one.
    std::array<ctl::Image *, 10> digitGlyphs() const;
    ctl::Image *blankGlyph() const { return Image23; }
    // The nineteen pictures one of which praises a correct answer.
    std::array<ctl::Image *, 19> praisePictures() const;
    // The problem line's operands: the tens and ones of the left operand, the
    // right operand.
    std::array<ctl::Image *, 3> operandSlots() const;
    // The answer: the first digit, the latest digit once there are two, and a
    // third slot that entry never fills.
    std::array<ctl::Image *, 3> answerSlots() const;
    // The 81 tiles of the tile panel, row by row.
    std::array<ctl::Image *, 81> tileGrid() const;
    // The row boxes in the order rows 1 … 9, then row 0 (CheckBox1 … CheckBox10).
    std::array<ctl::CheckBox *, 10> rowBoxes() const;
    // The results: the boxes of the problems, first-time answers, mistakes
    // and first-time ratio with their captions, in that order; the elapsed
    // time's minutes and seconds with their units.
    std::array<ctl::Edit *, 4> resultBoxes() const;
    std::array<ctl::Label *, 4> resultCaptions() const;
    std::array<ctl::Edit *, 2> timeBoxes() const;
    std::array<ctl::Label *, 2> timeUnits() const;

    // ---- start-up ----
    void FormCreate();

    // ---- problem sets ----
    void Button5Click();  // multiplication set of the ticked rows
    void Button12Click(); // the same without zeros, rows 1 … 9
    void Button6Click();  // shuffle of WorkSet
    void Button13Click(); // divisions with a remainder
    void Button27Click(); // exact divisions, twice
    void Button14Click(); // load the hard set
    void Button16Click(); // shuffle of HardSet

    // ---- drill ----
    // Opens the window ready for another drill than the multiplication drill:
    // the start button carries that drill's caption and starts it. Called
    // before the window is shown; this caption is all that changes.
    void openForDrill(drill::StartDrill kind);
    drill::StartDrill startButtonDrill() const { return startButtonDrill_; }
    static QString startButtonCaption(drill::StartDrill kind);

    void BitBtn1Click();  // start the drill of the start button
    void BitBtn2Click();  // stop midway
    void Button29Click(); // division drill with remainders
    void Button30Click(); // hard drill
    void Button31Click(); // exact division drill
    void Button32Click(); // present the next problem
    void Button33Click(); // answer check
    void Button34Click(); // results
    void Timer1Timer();   // end of the correct-answer feedback
    void Timer2Timer();   // drill clock

    // Keypad operations: digits and clear.
    void Button17Click(); // 7
    void Button18Click(); // 8
    void Button19Click(); // 9
    void Button20Click(); // 4
    void Button21Click(); // 5
    void Button22Click(); // 6
    void Button23Click(); // 1
    void Button24Click(); // 2
    void Button25Click(); // 3
    void Button26Click(); // 0
    void Button28Click(); // clear
    void FormKeyPress(QChar key);

    // Keypad pictures: each reaches its key in keypad() by its picture.
#define PELORIN_PAD_PICTURE(Name)                                                                  \
    void Name##MouseDown(ctl::MouseButton button) { padMouseDown(&TForm1::Name, button); }         \
    void Name##Click() { padClick(&TForm1::Name); }                                                \
    void Name##MouseUp(ctl::MouseButton) { padMouseUp(&TForm1::Name); }
    PELORIN_PAD_PICTURE(Image41)
    PELORIN_PAD_PICTURE(Image44)
    PELORIN_PAD_PICTURE(Image45)
    PELORIN_PAD_PICTURE(Image46)
    PELORIN_PAD_PICTURE(Image47)
    PELORIN_PAD_PICTURE(Image48)
    PELORIN_PAD_PICTURE(Image49)
    PELORIN_PAD_PICTURE(Image50)
    PELORIN_PAD_PICTURE(Image51)
    PELORIN_PAD_PICTURE(Image52)
    PELORIN_PAD_PICTURE(Image62)
#undef PELORIN_PAD_PICTURE
    void Image63MouseUp(ctl::MouseButton button);

    // ---- row selection and tiles ----
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void CheckBox7Click();
    void CheckBox8Click();
    void CheckBox9Click();
    void CheckBox10Click();
    void CheckBox11Click(); // "ぜんぶ"
    void Button8Click();    // "クリア"
    void BitBtn3Click();    // show the tile panel
    void UpdateTiles();

    // ---- worksheets ----
    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpinEdit3Change();
    void SpinEdit4Change();
    void Button1Click();  // layout computation
    void Button3Click();  // printer set-up dialog
    void Button2Click();  // multiplication worksheet
    void Button11Click(); // division worksheet from WorkSet
    void Button15Click(); // division worksheet from HardSet
    void Button4Click();  // one-click commands
    void Button7Click();
    void Button9Click();
    void Button10Click();

    problems::RandomSource &random() { return *random_; }

    // The printer shared by every worksheet job, the system's printer unless
    // another was put in its place (tests print to PDF files or record).
    worksheet::Printer &printer();
    void setPrinter(std::unique_ptr<worksheet::Printer> printer);

private:
    // The steps that build the window, in their order.
    void createControls(const QFont &windowFont);
    void createTileGrid();
    void attachPictures();
    void bindControls();
    void writeCredits();
    void createTimers();
    void setFocusOrder();
    void createSecondWindow(const QFont &windowFont);

    QWidget *Panel1Widget() const;
    void wireEvents();
    // Each subsystem wires the events of the handlers it defines.
    void wireProblemSets();
    void wireDrill();
    void wireKeypad();
    void wireSelection();
    void wireWorksheet();

    // Shared steps of the drill.
    ctl::Image *digitGlyph(int digit) const;
    void showDigit(ctl::Image *slot, int digit);
    void blankAnswerSlots();
    bool keypadLocked() const;
    void correctSteps();
    void wrongSteps();
    void endFeedback();
    void markHistoryLine(ctl::Image *mark);
    void fillTileGrid();
    void presetGrid(const worksheet::GridRecipe &recipe);
    void finishJob(worksheet::LayoutSetting fault);
    void enterDigit(int digit);
    void setKeypadEnabled(bool enabled);
    void lockKeypad();
    void unlockKeypad();
    void wipeHistory();
    void hideResults();
    void writeHistoryLine();
    void startDrillClock();
    void beginDrill();
    void askFirstProblem();
    std::int32_t expectedAnswer(const problems::Problem &problem) const;
    int drillLengthFromChoice() const;
    problems::TickedRows tickedRows() const;
    void rowBoxClick(ctl::CheckBox *box);

    static const KeypadKey &keyOfPicture(ctl::Image *TForm1::*picture);
    void padMouseDown(ctl::Image *TForm1::*picture, ctl::MouseButton button);
    void padClick(ctl::Image *TForm1::*picture);
    void padMouseUp(ctl::Image *TForm1::*picture);

    std::unique_ptr<problems::RandomSource> random_;
    drill::StartDrill startButtonDrill_ = drill::StartDrill::multiplication;
    std::unique_ptr<ctl::Form> form_;
    std::unique_ptr<ctl::Form> form2_;
    std::unique_ptr<worksheet::Printer> printer_;
};
