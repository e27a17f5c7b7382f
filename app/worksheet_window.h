// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window ("pelorin --worksheets"): a parent or teacher chooses
// a kind of worksheet, the rows of a multiplication sheet, the answer sheet,
// the name field, the time to beat, the paper and the problem number, sees
// the page in a live preview, and prints it or saves it as PDF files.
//
// Every change fills one worksheet request and prints it through the
// worksheet engine (sheet_job.h) into a preview printer, so the preview is the page the same
// job prints; printing and saving run the same request as one print job
// (print_job.h), saving exactly as "--pdf" does, and the window says what
// came of it. The window holds its state in
// itself and keeps nothing between runs. The file and print dialogs can be
// replaced (tests answer them), and so can the source of new problem numbers.
#pragma once

#include "app/print_job.h"
#include "printing/preview_printer.h"
#include "worksheet/sheet_request.h"

#include <QPageSize>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QStyle;
class QVBoxLayout;

namespace app {

class PreviewSurface;

class WorksheetWindow : public QWidget {
public:
    explicit WorksheetWindow(std::function<std::uint32_t()> newNumber = {},
                             QWidget *parent = nullptr);
    ~WorksheetWindow() override;

    // Asks where to save the sheet, suggesting a file; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &suggested)> askFileName;
    // Asks whether to go on when saving replaces or removes earlier files
    // (question says which); false to save nothing.
    std::function<bool(QWidget *parent, const QString &question)> askReplace;
    // Lets the user choose a printer (and paper) for printer; false when
    // cancelled.
    std::function<bool(QWidget *parent, QPrinter &printer)> askPrinter;
    // Asks for a class list file (名簿); empty when cancelled.
    std::function<QString(QWidget *parent)> askClassList;

    // The request the controls describe now.
    worksheet::SheetRequest request() const;
    // The pages the preview shows, as the last change drew them.
    const printing::Preview &preview() const { return preview_; }

    // Handlers of the window's controls.
    void refreshPreview();
    void newProblemClick();
    void allRowsClick();
    void clearRowsClick();
    void printClick();
    void saveClick();
    // Stops the class set being written: nothing of it is saved or printed.
    void stopClick();
    // 「名簿…」: reads a class list; the set gets a sheet a pupil (まい数 is
    // set to the pupils and cannot go below them), the count and the first
    // names show beside the button. A list that cannot be read is refused
    // with the reason in the window, the list before it kept.
    void classListClick();
    // 「名簿をはずす」: the sheets go without names again.
    void dropClassListClick();
    // Whether a class set is being written (its progress shown, 「とめる」
    // enabled, the other choices locked).
    bool writingSet() const { return writingSet_; }
    // Whether the print system is being handed the sheets (the window says
    // so, and only 「閉じる」 can be pressed).
    bool handingOver() const { return handingOver_; }

protected:
    // Closing while a class set is written stops it first; closing while the
    // sheets are handed to the print system closes the window once they are
    // (lp is never stopped half-way).
    void closeEvent(QCloseEvent *event) override;

private:
    // The window's controls, built in these steps: the look, the kind, the
    // rows, the sheet's other choices, the buttons, the page with its choice
    // of sheet or answers, the Tab order and the wiring.
    void buildControls();
    void applyLook();
    QGroupBox *makeKindChoice();
    QGroupBox *makeRowChoice();
    // The 苦手プリント's facts: a 9 × 9 table of boxes to tick, and
    // 「まちがえやすい九九」, which ticks the facts children miss most.
    QGroupBox *makeFactChoice();
    // Ticks or unticks a fact and its twin together, and shows whether the
    // commonly missed facts are all ticked.
    void tickFact(int first, int second, bool on);
    void tickCommonFacts(bool on);
    QCheckBox *factTick(int first, int second) const;
    void addSheetChoices(QVBoxLayout &controls);
    QHBoxLayout *makeCommandButtons();
    QVBoxLayout *makePageSide();
    void setTabOrderTopToBottom();
    void wireControls();
    // Enter presses the focused button, Escape closes the window, and the
    // focus mark is the window's own.
    void addKeys();
    // The window's size and place on the screen it opens on.
    void fitScreen();
    void showMessage(const QString &text, bool error);
    // The numbers a class set of the request would carry, beside 「まい数」.
    void showSetNumbers(const worksheet::SheetRequest &request);
    // Why the sheet cannot be printed now; empty when it can.
    QString refusal();
    // The request to print, or none when it cannot be printed (the user is
    // told why).
    std::optional<worksheet::SheetRequest> printableRequest();
    // Runs job for a request of count sheets, a class set's progress shown
    // meanwhile; says when the set was stopped or what went wrong, headed by
    // failure, and returns what came of it.
    PrintOutcome printThrough(PrintJob &job, int count, const QString &failure);
    // Locks every choice but 「とめる」 and 「閉じる」, adding them to locked.
    void lockChoices(std::vector<QPointer<QWidget>> &locked);
    // Locks the choices and shows the progress of a set of count sheets.
    void lockForSet(std::vector<QPointer<QWidget>> &locked, int count);
    // Shows box ticked as it was set when applies, unticked and disabled
    // when it does not apply; its setting is kept meanwhile and comes back
    // when it applies again.
    void showApplies(QCheckBox *box, bool applies);
    // Where the focus goes once a sheet is printed or saved: a control on
    // which a stray Enter does nothing (the kind chosen).
    QWidget *harmlessFocus() const;

    std::function<std::uint32_t()> newNumber_;
    printing::Preview preview_;
    std::unique_ptr<PdfPage> pdfPage_; // the page a PDF is laid out on
    // The paper of the printer 「印刷…」 starts on, asked for once.
    QPageSize printerPaper();
    std::optional<QPageSize> printerPaper_;
    QString lastFolder_; // where the last sheet was saved
    // The print queue chosen in the print dialog last, which the dialog
    // starts on next time; empty before the first print.
    QString lastPrinter_;
    QStyle *style_ = nullptr;

    std::vector<QRadioButton *> kinds_;
    QButtonGroup *kindGroup_ = nullptr;
    std::array<QCheckBox *, 10> rows_{};  // by row: 「０のだん」 … 「９のだん」
    QCheckBox *eightyOneCells_ = nullptr; // 百ます計算's 81-cell form
    QPushButton *allRows_ = nullptr;
    QPushButton *clearRows_ = nullptr;
    // 「０のだん」 (rows_[0]): the products sheet's and 百ます計算's, and
    // whether each kind has it ticked.
    QCheckBox *zeroRow_ = nullptr;
    std::map<worksheet::SheetKind, bool> zeroTicked_;
    // The settings of the boxes that do not apply now, kept while they are
    // shown unticked.
    std::map<QCheckBox *, bool> setAside_;
    // The products sheet's choices: the order, the readings.
    QComboBox *order_ = nullptr;
    QCheckBox *readings_ = nullptr;
    // The 苦手プリント's boxes, facts_[first - 1][second - 1] for first ×
    // second, in a box shown for that kind alone.
    QGroupBox *factBox_ = nullptr;
    std::array<std::array<QCheckBox *, 9>, 9> facts_{};
    QCheckBox *commonFacts_ = nullptr;
    QCheckBox *answers_ = nullptr;
    QCheckBox *nameField_ = nullptr;
    // The time to beat (--target) of the kinds that print one: ticked, its
    // seconds; unticked, none.
    QCheckBox *target_ = nullptr;
    QSpinBox *targetSeconds_ = nullptr;
    QComboBox *paper_ = nullptr;
    QLineEdit *number_ = nullptr;
    QPushButton *newProblem_ = nullptr;
    // A class set: how many sheets, their numbers, and while it is written
    // its progress and the button that stops it.
    QSpinBox *count_ = nullptr;
    QLabel *setNumbers_ = nullptr;
    QProgressBar *setProgress_ = nullptr;
    QPushButton *stop_ = nullptr;
    bool writingSet_ = false;
    bool stopAsked_ = false;
    bool closeAfterSet_ = false;
    bool handingOver_ = false;
    // The class list (名簿) and two sheets a page.
    std::vector<worksheet::Pupil> pupils_;
    QPushButton *classList_ = nullptr;
    QLabel *classListSummary_ = nullptr;
    QPushButton *dropClassList_ = nullptr;
    QCheckBox *twoUp_ = nullptr;
    QRadioButton *showSheet_ = nullptr;
    QRadioButton *showAnswers_ = nullptr;
    PreviewSurface *surface_ = nullptr;
    QLabel *message_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *close_ = nullptr;
};

} // namespace app
