#pragma once

#include "ui/rewards/reward_form.h"
#include "ui_reward_form2.h"
#include "ui_reward_form3.h"
#include "ui_reward_form4.h"
#include "ui_reward_form5.h"
#include "ui_reward_form6.h"

#include <QPointer>

// The five reward windows, levels 1 to 5, alike but for the picture their stored definition
// names. Each class has one reference to its current window, empty until a window of the
// class is created; destroying the window clears it.

// Level 1.
class TForm2 : public TRewardForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

protected:
    TRewardForm* Designated() const override;

private:
    Ui::TForm2 ui;
};
extern QPointer<TForm2> Form2;

// Level 2.
class TForm3 : public TRewardForm {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

protected:
    TRewardForm* Designated() const override;

private:
    Ui::TForm3 ui;
};
extern QPointer<TForm3> Form3;

// Level 3.
class TForm4 : public TRewardForm {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

protected:
    TRewardForm* Designated() const override;

private:
    Ui::TForm4 ui;
};
extern QPointer<TForm4> Form4;

// Level 4.
class TForm5 : public TRewardForm {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);

protected:
    TRewardForm* Designated() const override;

private:
    Ui::TForm5 ui;
};
extern QPointer<TForm5> Form5;

// Level 5.
class TForm6 : public TRewardForm {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);

protected:
    TRewardForm* Designated() const override;

private:
    Ui::TForm6 ui;
};
extern QPointer<TForm6> Form6;
