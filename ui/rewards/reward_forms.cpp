// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rewards/reward_forms.h"

// Shared reward window pointers, null until set and again once their window is destroyed.
QPointer<TForm2> Form2;
QPointer<TForm3> Form3;
QPointer<TForm4> Form4;
QPointer<TForm5> Form5;
QPointer<TForm6> Form6;
