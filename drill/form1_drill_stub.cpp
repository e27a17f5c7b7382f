/*
 * Empty bodies, so wiring, key presses and timer ticks do nothing.
 */
#include "shell/form1.h"
void TForm1::wireDrill() {}
void TForm1::FormKeyPress(QChar) {}
void TForm1::Timer1Timer() {}
void TForm1::Timer2Timer() {}
