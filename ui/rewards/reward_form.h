// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/form.h"

#include <QElapsedTimer>
#include <cstdint>
#include <memory>

class GameTimer;
namespace Ui {
class TRewardForm;
}

// A reward window, one class for the five levels, TForm2 to TForm6 (reward_forms.h) for
// levels 1 to 5: a borderless window exactly the size of
// its level's picture, centred, that fades in once when it is created and fades out on every
// close request, after which it is hidden, not destroyed. A click or a double click on the
// picture, a double click on the window, or Escape, closes it.
//
// The fades run straight through inside one event, and every opacity setting is announced
// by AlphaBlendValueSet. A window on screen lets its timer's events pass until its picture
// has been painted and handed to the window system, as a timer's message waits behind the
// painting of its window: the fade-in climbs on a picture, not on an empty window. A hidden
// window lets its picture and its place in the window system go.
//
// Its parts keep the names of its stored definition (resources/reward_form.ui): Image1 is
// the picture, Timer1 the one-shot timer of the fade-in.
class TRewardForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(int AlphaBlendValue READ AlphaBlendValue WRITE SetAlphaBlendValue)

public:
    // The window of a level, 1 to 5, from its stored definition.
    explicit TRewardForm(int32_t level, QWidget* parent = nullptr);
    ~TRewardForm() override;

    // Opacity on the scale 0 (transparent) to 255 (opaque).
    int AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(int value);

    // Decodes the picture and shows the window centred, in front, not modal.
    void Open();

signals:
    void AlphaBlendValueSet(int value);

protected:
    void FormCloseQuery() override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Image1Click();
    void Image1DblClick();
    void FormDblClick();
    void Timer1Timer();

    // What the fade-in waits for, until Timer1 stops after it.
    enum class FadeIn {
        Unseen, // the window is not on screen, never shown or hidden again: nothing
        AwaitingPicture, // it is shown, its picture not yet painted and handed over
        PictureOnScreen, // nothing: the fade-in climbs on the picture
    };
    bool FadeInMayBegin() const;

    void Timer1Event();
    void PicturePainted();
    void LetGoWhileHidden();

    std::unique_ptr<Ui::TRewardForm> ui;
    GameTimer* Timer1;
    int alphaBlendValue_;
    FadeIn fadeIn_ = FadeIn::Unseen;
    QElapsedTimer shown_; // since the window was last shown
};

// The class of one level's window, under the name the game knows it by.
template <int32_t Level> class TRewardLevel final : public TRewardForm {
public:
    explicit TRewardLevel(QWidget* parent = nullptr)
        : TRewardForm(Level, parent)
    { }
};
