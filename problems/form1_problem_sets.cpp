// The hidden buttons that build and shuffle problem sets.
#include "problems/sets.h"
#include "shell/form1.h"

problems::TickedRows TForm1::tickedRows() const
{
    problems::TickedRows rows{};
    // CheckBox10 stands for row 0 and comes first, so that an index into this array is the row
    // itself; sorting the boxes by name would shift every row.
    ctl::CheckBox *boxes[] = {CheckBox10, CheckBox1, CheckBox2, CheckBox3, CheckBox4,
                              CheckBox5,  CheckBox6, CheckBox7, CheckBox8, CheckBox9};
    for (int row = 0; row <= 9; ++row)
        rows[row] = boxes[row]->checked();
    return rows;
}

void TForm1::Button5Click() { problems::generateMultiplication(*this, tickedRows()); }

void TForm1::Button12Click() { problems::generateMultiplicationWithoutZero(*this, tickedRows()); }

// Shuffles only the slots the last generator filled; with workCount 0 the generator is re-seeded
// and nothing moves.
void TForm1::Button6Click() { problems::shuffle(WorkSet, workCount, random()); }

// Assigns through the button pointers, so bindControls must have run before this.
void TForm1::wireProblemSets()
{
    Button5->onClick = [this] { Button5Click(); };
    Button12->onClick = [this] { Button12Click(); };
    Button6->onClick = [this] { Button6Click(); };
    Button13->onClick = [this] { Button13Click(); };
    Button27->onClick = [this] { Button27Click(); };
    Button14->onClick = [this] { Button14Click(); };
    Button16->onClick = [this] { Button16Click(); };
}
