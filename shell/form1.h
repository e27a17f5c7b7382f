// TForm1, the main window of Pelorin.
//
// The program is one window whose controls and event handlers carry all of
// its behaviour. TForm1 owns the window (built by the shell from the control
// inventory in inventory.cpp) and the window's whole state: the problem
// tables, the drill state, the row selection count and the worksheet layout.
// There is no other state in the process, so each TForm1 is independent.
//
// Handlers are named after their control and event (Button32Click,
// Image41MouseDown, Timer1Timer …) and call one another directly, as the
// window's many hidden buttons are only ever reached that way. Their bodies
// live beside the subsystem they belong to:
//   problems/   set generators and shuffles (Button5Click, Button13Click …)
//   drill/      drill starts, presentation, entry, check, results and clock
//   selection/  row selection and the tile view
//   worksheet/  page layout and the worksheet print jobs
// and shell/ builds the window and wires each event to its handler.
#pragma once

#include "controls/controls.h"
#include "drill/drill_state.h"
#include "problems/problem.h"
#include "problems/random_source.h"
#include "problems/sets.h"
#include "selection/selection_state.h"
#include "worksheet/page_metrics.h"

#include <QChar>

#include <array>
#include <memory>

class QWidget;

namespace ctl {
class Form;
class Printer;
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
    void BitBtn1Click();  // start a multiplication drill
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

    // Keypad pictures.
#define PELORIN_PAD_PICTURE(Name)                                                                  \
    void Name##MouseDown(ctl::MouseButton button);                                                 \
    void Name##Click();                                                                            \
    void Name##MouseUp(ctl::MouseButton button);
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
    // Button4Click's worksheet over the given rows 1 … 9 instead of all nine,
    // with as many problems as they have facts.
    void printMultiplicationOfRows(const problems::TickedRows &rows);

    problems::RandomSource &random() { return *random_; }

    // The printer shared by every worksheet job, the system's printer unless
    // another was put in its place (tests print to PDF files or record).
    ctl::Printer &printer();
    void setPrinter(std::unique_ptr<ctl::Printer> printer);

private:
    QWidget *Panel1Widget() const;
    void bindControls();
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
    void multiplicationSheet();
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
    // The row boxes in the order rows 1 … 9, then row 0 (CheckBox1 … CheckBox10).
    std::array<ctl::CheckBox *, 10> rowBoxes() const;
    problems::TickedRows tickedRows() const;
    void rowBoxClick(ctl::CheckBox *box);

public:
    struct PadKey;

private:
    void padMouseDown(const PadKey &key, ctl::MouseButton button);
    void padMouseUp(const PadKey &key);

    std::unique_ptr<problems::RandomSource> random_;
    std::unique_ptr<ctl::Form> form_;
    std::unique_ptr<ctl::Form> form2_;
    std::unique_ptr<ctl::Printer> printer_;
};
