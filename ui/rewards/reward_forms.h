// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/rewards/reward_form.h"

#include <QPointer>

// The five reward windows, levels 1 to 5, by the names the game knows them by. Each name
// has one reference to its current window, empty until a window of the level is created;
// destroying the window clears it.
using TForm2 = TRewardLevel<1>;
using TForm3 = TRewardLevel<2>;
using TForm4 = TRewardLevel<3>;
using TForm5 = TRewardLevel<4>;
using TForm6 = TRewardLevel<5>;

extern QPointer<TForm2> Form2;
extern QPointer<TForm3> Form3;
extern QPointer<TForm4> Form4;
extern QPointer<TForm5> Form5;
extern QPointer<TForm6> Form6;
