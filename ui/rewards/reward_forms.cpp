#include "ui/rewards/reward_forms.h"

QPointer<TForm2> Form2;

TForm2::TForm2(QWidget* parent)
    : TRewardForm(parent)
{
    ui.setupUi(this);
    Attach(ui.Image1);
}

TRewardForm* TForm2::Designated() const
{
    return Form2;
}

QPointer<TForm3> Form3;

TForm3::TForm3(QWidget* parent)
    : TRewardForm(parent)
{
    ui.setupUi(this);
    Attach(ui.Image1);
}

TRewardForm* TForm3::Designated() const
{
    return Form3;
}

QPointer<TForm4> Form4;

TForm4::TForm4(QWidget* parent)
    : TRewardForm(parent)
{
    ui.setupUi(this);
    Attach(ui.Image1);
}

TRewardForm* TForm4::Designated() const
{
    return Form4;
}

QPointer<TForm5> Form5;

TForm5::TForm5(QWidget* parent)
    : TRewardForm(parent)
{
    ui.setupUi(this);
    Attach(ui.Image1);
}

TRewardForm* TForm5::Designated() const
{
    return Form5;
}

QPointer<TForm6> Form6;

TForm6::TForm6(QWidget* parent)
    : TRewardForm(parent)
{
    ui.setupUi(this);
    Attach(ui.Image1);
}

TRewardForm* TForm6::Designated() const
{
    return Form6;
}
