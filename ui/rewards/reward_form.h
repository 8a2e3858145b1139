#pragma once

#include "ui/platform/form.h"

class GameTimer;
class PictureView;

// What the five reward windows share: a borderless window exactly the size of its picture,
// centred, that fades in once when it is created and fades out on every close request,
// after which it is hidden, not destroyed. A click or a double click on the picture, or a
// double click on the window, closes it.
//
// The fades run straight through inside one event, on the window that the class's
// reference designates, and every opacity setting is announced by AlphaBlendValueSet.
class TRewardForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(int AlphaBlendValue READ AlphaBlendValue WRITE SetAlphaBlendValue)

public:
    // Opacity on the scale 0 (transparent) to 255 (opaque).
    int AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(int value);

    // Decodes the picture and shows the window centred, in front, not modal.
    void Open();

signals:
    void AlphaBlendValueSet(int value);

protected:
    explicit TRewardForm(QWidget* parent);

    // Called by each window class once its stored definition is set up.
    void Attach(PictureView* image);

    // The window that the class's reference designates.
    virtual TRewardForm* Designated() const = 0;

    void FormCloseQuery(bool& CanClose) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Image1Click();
    void Image1DblClick();
    void FormDblClick();
    void Timer1Timer();

    PictureView* Image1 = nullptr;
    GameTimer* Timer1;
    int alphaBlendValue_;
};
