// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drills: the multiplication drill and the three division drills (exact,
// with remainders, hard problems; the start button starts one only in a
// window opened for it, openForDrill),
// presentation, answer check with its feedback and history, results and the
// drill clock.
#include "controls/form.h"
#include "drill/drill_rules.h"
#include "shell/form1.h"

#include <algorithm>
#include <utility>

namespace {
const QString multiplicationSign = QStringLiteral("×");
const QString equalsSign = QStringLiteral("＝");
const QString divisionSign = QStringLiteral("÷");
} // namespace

// ---- shared steps ----------------------------------------------------------

std::array<ctl::Image *, 10> TForm1::digitGlyphs() const
{
    return {Image22, Image11, Image14, Image15, Image16,
            Image17, Image18, Image19, Image20, Image21};
}

std::array<ctl::Image *, 19> TForm1::praisePictures() const
{
    return {Image4,  Image5,  Image6,  Image7,  Image8,  Image9,  Image10,
            Image39, Image29, Image30, Image31, Image32, Image33, Image34,
            Image35, Image36, Image37, Image38, Image40};
}

std::array<ctl::Image *, 3> TForm1::operandSlots() const { return {Image24, Image25, Image26}; }

std::array<ctl::Image *, 3> TForm1::answerSlots() const { return {Image27, Image68, Image28}; }

std::array<ctl::Edit *, 4> TForm1::resultBoxes() const { return {Edit7, Edit2, Edit3, Edit4}; }

std::array<ctl::Label *, 4> TForm1::resultCaptions() const
{
    return {Label22, Label15, Label16, Label17};
}

std::array<ctl::Edit *, 2> TForm1::timeBoxes() const { return {Edit5, Edit6}; }

std::array<ctl::Label *, 2> TForm1::timeUnits() const { return {Label14, Label19}; }

ctl::Image *TForm1::digitGlyph(int digit) const
{
    return digit >= 0 && digit <= 9 ? digitGlyphs()[static_cast<std::size_t>(digit)] : blankGlyph();
}

void TForm1::showDigit(ctl::Image *slot, int digit)
{
    slot->setPicture(digitGlyph(digit)->picture());
}

void TForm1::blankAnswerSlots()
{
    for (ctl::Image *slot : answerSlots())
        slot->setPicture(blankGlyph()->picture());
}

bool TForm1::keypadLocked() const { return keypadCover()->visible(); }

// The eleven hidden keypad buttons and the eleven pad pictures are enabled
// and disabled together.
void TForm1::setKeypadEnabled(bool enabled)
{
    for (ctl::Button *button : keypadButtons())
        button->setEnabled(enabled);
    for (ctl::Image *pad : padPictures())
        pad->setEnabled(enabled);
}

void TForm1::lockKeypad()
{
    setKeypadEnabled(false);
    keypadCover()->setVisible(true);
    keypadCover()->bringToFront();
}

void TForm1::unlockKeypad()
{
    setKeypadEnabled(true);
    keypadCover()->setVisible(false);
}

void TForm1::startDrillClock()
{
    clockState = drill::clockRunning;
    clockTicks = 0;
    Timer2->start(); // ticks counted from now
}

void TForm1::wipeHistory()
{
    ctl::Canvas &canvas = form().canvas();
    canvas.setPenColor(ctl::clGreen);
    canvas.setBrushColor(form().color());
    canvas.rectangle(10, 150, 440, 660);
}

void TForm1::hideResults()
{
    for (ctl::Edit *box : resultBoxes())
        box->setVisible(false);
    for (ctl::Label *caption : resultCaptions())
        caption->setVisible(false);
    for (ctl::Edit *box : timeBoxes())
        box->setVisible(false);
    for (ctl::Label *unit : timeUnits())
        unit->setVisible(false);
}

int TForm1::drillLengthFromChoice() const
{
    return drill::drillLengthForItem(RadioGroup1->itemIndex());
}

void TForm1::fillTileGrid()
{
    const auto tiles = tileGrid();
    ctl::Image *const first = tiles.front(); // row 1, column 1: Image69
    const QImage tilePicture = first->picture();
    for (ctl::Image *t : tiles)
        if (t != first)
            t->setPicture(tilePicture);
}

// ---- starts ----------------------------------------------------------------

// The first steps of every drill start: the clock restarts, the history and
// the results of the last drill go. The last drill's correct-answer feedback
// ends here as its last tick would end it, but without presenting anything:
// whether its count still runs or a further digit stopped it, "ＯＫ!" goes
// and the new drill's first answer starts in blank slots.
void TForm1::beginDrill()
{
    endFeedback();
    startDrillClock();
    wipeHistory();
    drillPos = 0;
    hideResults();
}

// The last steps of every drill start, once WorkSet holds the drill.
void TForm1::askFirstProblem()
{
    drillLength = drillLengthFromChoice();
    for (int slot = 1; slot <= drillLength; ++slot)
        WorkSet[slot].mark = drill::markReset;
    // The results report this drill only.
    missCount = 0;
    checkedPos = 0;

    drillPos = 0;
    Button32Click();
    unlockKeypad();
}

QString TForm1::startButtonCaption(drill::StartDrill kind)
{
    switch (kind) {
    case drill::StartDrill::divisionWithRemainders:
    case drill::StartDrill::exactDivision:
        return QStringLiteral("わり算れんしゅう");
    case drill::StartDrill::hard:
        return QStringLiteral("むずかしいわり算");
    case drill::StartDrill::multiplication:
        break;
    }
    return QStringLiteral("九九れんしゅう");
}

void TForm1::openForDrill(drill::StartDrill kind)
{
    startButtonDrill_ = kind;
    BitBtn1->setCaption(startButtonCaption(kind));
}

// The start button starts the drill the window was opened for: in a window
// opened for a division drill, that drill's start; otherwise the
// multiplication drill of the ticked rows.
void TForm1::BitBtn1Click()
{
    switch (startButtonDrill_) {
    case drill::StartDrill::divisionWithRemainders:
        Button29Click();
        return;
    case drill::StartDrill::exactDivision:
        Button31Click();
        return;
    case drill::StartDrill::hard:
        Button30Click();
        return;
    case drill::StartDrill::multiplication:
        break;
    }

    const problems::TickedRows rows = tickedRows();
    if (std::none_of(rows.begin(), rows.end(), [](bool ticked) { return ticked; }))
        return; // no row to practise: nothing starts, nothing changes

    beginDrill();
    divisionDrill = false;
    Button5Click();
    const int passes = drill::passCount(workCount, drillLengthFromChoice());
    for (int pass = 0; pass < passes; ++pass) {
        Button6Click();
        std::copy_n(WorkSet.begin() + 1, workCount, DrillSequence.begin() + 1 + pass * workCount);
    }
    std::copy_n(DrillSequence.begin() + 1, passes * workCount, WorkSet.begin() + 1);
    askFirstProblem();
    fillTileGrid();
}

void TForm1::Button31Click()
{
    beginDrill();
    divisionDrill = true;
    Button27Click();
    Button6Click();
    askFirstProblem();
}

void TForm1::Button29Click()
{
    beginDrill();
    divisionDrill = true;
    Button13Click();
    Button6Click();
    askFirstProblem();
}

void TForm1::Button30Click()
{
    beginDrill();
    divisionDrill = true;
    Button14Click();
    Button16Click();
    for (int slot = 1; slot <= problems::hardSetSlots; ++slot) {
        const problems::Problem &hard = HardSet[slot];
        problems::Problem &asked = WorkSet[slot];
        asked.first = hard.first;
        asked.second = hard.second;
        asked.product = hard.product;
        asked.extra = hard.extra;
    }
    askFirstProblem();
}

std::int32_t TForm1::expectedAnswer(const problems::Problem &problem) const
{
    return divisionDrill ? problem.second : problem.product;
}

// ---- presentation ----------------------------------------------------------

void TForm1::Button32Click()
{
    Image1->setVisible(false);
    Label12->setVisible(false);
    entryValue = 0;
    ++drillPos;
    Edit1->setText(QString::number(drillPos));

    problems::Problem &problem = WorkSet[drillPos];
    problem.mark = drill::markAsked;

    for (ctl::Label *sign : {Label6, Label8}) {
        sign->setVisible(true);
        sign->setFontSize(36);
    }
    Label6->setCaption(divisionDrill ? divisionSign : multiplicationSign);
    Label8->setCaption(equalsSign);
    Label10->setFontSize(36);
    Label5->setCaption(QString::number(problem.product));
    Label7->setCaption(QString::number(problem.first));
    Label9->setCaption(QString());
    Label11->setCaption(QString());

    // A multiplication shows first × second, a division dividend ÷ divisor.
    const int left = divisionDrill ? problem.product : problem.first;
    const int right = divisionDrill ? problem.first : problem.second;
    const auto [leftTens, leftOnes, rightSlot] = operandSlots();
    if (left >= 0 && left <= 99) {
        const int tens = left / 10;
        leftTens->setPicture(tens == 0 ? blankGlyph()->picture() : digitGlyph(tens)->picture());
        showDigit(leftOnes, left % 10);
    }
    if (right >= 0 && right <= 9)
        showDigit(rightSlot, right);

    UpdateTiles();
}

// ---- answer check and feedback ---------------------------------------------

void TForm1::Button33Click()
{
    Image2->setVisible(false);
    checkedPos = drillPos;
    feedbackActive = drill::feedbackOff;
    Timer1->stop();
    if (drillPos < 1 || drillPos > drillLength)
        return; // no problem on screen: nothing to judge

    const std::int32_t answer = expectedAnswer(WorkSet[drillPos]);
    switch (drill::judge(answer, entryValue)) {
    case drill::Judgement::Correct:
        correctSteps();
        break;
    case drill::Judgement::Wrong:
        wrongSteps();
        break;
    case drill::Judgement::None:
        break;
    }
    if (drillPos == drillLength && entryValue == answer)
        Button34Click();
}

void TForm1::correctSteps()
{
    Panel1->setVisible(false);
    const auto praise = praisePictures();
    const int drawn = random().below(static_cast<int>(praise.size()));
    Image1->setVisible(false);
    Image2->setVisible(true);
    Image2->setPicture(praise[static_cast<std::size_t>(drawn)]->picture());

    Label13->setVisible(true);
    Label13->setFontSize(20);
    Label13->setFontColor(ctl::clYellow);
    Label13->setCaption(QStringLiteral("ＯＫ!"));

    writeHistoryLine();
    feedbackActive = drill::feedbackOn;
    feedbackTicks = 0;
    // The sixth tick from now ends the feedback. Its first tick comes half
    // an interval from now, so the sixth comes 550 ms after the answer: more
    // than half a second, and at most 600 ms even when ticks come late.
    Timer1->start(Timer1->interval() / 2);

    const std::int32_t mark = WorkSet[drillPos].mark;
    if (mark == drill::markAsked)
        markHistoryLine(Image12);
    else if (mark == drill::markMissed)
        markHistoryLine(Image13);
}

void TForm1::wrongSteps()
{
    Image1->setVisible(true);
    Image1->setPicture(Image3->picture());
    Label12->setVisible(true);
    Label12->setFontColor(ctl::clWhite);
    Label12->setFontSize(20);
    Label12->setCaption(QStringLiteral("ちがうよ"));
    WorkSet[drillPos].mark = drill::markMissed;
    ++missCount;
}

void TForm1::writeHistoryLine()
{
    const QString line = drill::historyLine(WorkSet[drillPos], divisionDrill);
    const QPoint at = drill::historyTextPosition(drillPos - 1);
    form().canvas().textOut(at.x(), at.y(), line);
}

void TForm1::markHistoryLine(ctl::Image *mark)
{
    const QPoint at = drill::historyMarkPosition(drillPos - 1);
    form().canvas().draw(at.x(), at.y(), mark->picture());
}

// The end of the correct-answer feedback: "ＯＫ!" goes, the count stops and
// the answer slots are blank again. The praise picture stays until the next
// check.
void TForm1::endFeedback()
{
    Timer1->stop();
    Label13->setVisible(false);
    feedbackActive = drill::feedbackOff;
    feedbackTicks = 0;
    blankAnswerSlots();
    Label10->setCaption(QString());
}

void TForm1::Timer1Timer()
{
    if (feedbackActive == drill::feedbackOn)
        ++feedbackTicks;
    if (feedbackTicks < drill::feedbackEndTick) {
        if (feedbackActive != drill::feedbackOn)
            Timer1->stop(); // no feedback to end
        return;
    }
    endFeedback();
    // A drill ended by its results stays ended.
    if (drillPos >= 1 && drillPos < drillLength && !keypadLocked() &&
        expectedAnswer(WorkSet[drillPos]) == entryValue)
        Button32Click();
}

// ---- results and clock -----------------------------------------------------

void TForm1::Button34Click()
{
    const int checked = std::min<int>(checkedPos, problems::workSetSlots);
    firstTryCount = 0;
    for (int slot = 1; slot <= checked; ++slot)
        if (WorkSet[slot].mark == drill::markAsked)
            ++firstTryCount;

    Panel1->setVisible(false);
    Label22->setCaption(QStringLiteral("もんだいの数"));
    Label15->setCaption(QStringLiteral("１回で正解した数\u3000"));
    Label16->setCaption(QStringLiteral("まちがった回数\u3000"));
    Label17->setCaption(QStringLiteral("１発正解の割合\u3000"));
    for (ctl::Label *caption : resultCaptions())
        caption->setVisible(true);
    clockState = drill::clockShowTime;
    if (!Timer2->active())
        Timer2->start(); // to show the time at its next tick

    for (ctl::Edit *box : resultBoxes()) {
        box->setFontSize(18);
        box->setFontColor(ctl::clYellow);
        box->setVisible(true);
    }
    Edit2->setText(QString::number(firstTryCount));
    Edit3->setText(QString::number(missCount));
    Edit7->setText(QString::number(checkedPos));
    Edit4->setText(drill::ratioText(firstTryCount, checkedPos));
    firstTryCount = 0;
    missCount = 0;

    for (const auto &group : {operandSlots(), answerSlots()})
        for (ctl::Image *slot : group)
            slot->setPicture(blankGlyph()->picture());
    for (ctl::Label *sign : {Label6, Label8, Label10})
        sign->setCaption(QString());
    lockKeypad();
}

void TForm1::BitBtn2Click() { Button34Click(); }

void TForm1::Timer2Timer()
{
    if (clockState == drill::clockRunning)
        ++clockTicks;
    if (clockState != drill::clockShowTime) {
        if (clockState != drill::clockRunning)
            Timer2->stop(); // no clock to count or show
        return;
    }
    const drill::ElapsedTime elapsed = drill::elapsedTime(clockTicks);
    Edit5->setText(QString::number(elapsed.minutes));
    Edit6->setText(QString::number(elapsed.seconds));
    for (ctl::Edit *box : timeBoxes()) {
        box->setVisible(true);
        box->setFontSize(18);
        box->setFontColor(ctl::clYellow);
    }
    Label14->setCaption(QStringLiteral("分"));
    Label19->setCaption(QStringLiteral("秒"));
    for (ctl::Label *unit : timeUnits()) {
        unit->setVisible(true);
        unit->setFontSize(14);
    }
    clockState = drill::clockIdle;
    Timer2->stop();
}

void TForm1::wireDrill()
{
    // The drill's buttons, each clicked into its handler; the keypad wires
    // itself from its table.
    const std::pair<ctl::Button *, void (TForm1::*)()> clicks[] = {
        {BitBtn1, &TForm1::BitBtn1Click},   {BitBtn2, &TForm1::BitBtn2Click},
        {BitBtn3, &TForm1::BitBtn3Click},   {Button32, &TForm1::Button32Click},
        {Button33, &TForm1::Button33Click}, {Button34, &TForm1::Button34Click},
        {Button29, &TForm1::Button29Click}, {Button30, &TForm1::Button30Click},
        {Button31, &TForm1::Button31Click}};
    for (const auto &click : clicks) {
        const auto handler = click.second;
        click.first->onClick = [this, handler] { (this->*handler)(); };
    }
    wireKeypad();
}
