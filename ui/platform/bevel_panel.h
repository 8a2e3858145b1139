// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A panel with a raised outer and a lowered inner bevel; the play area. A press on its bare surface
// is reported by OnMouseDown, whatever the button.
//
// Disabling it keeps presses from it and from the pictures inside it, but nothing in it is
// drawn greyed: the play area looks the same between rounds.
class BevelPanel : public QWidget {
    Q_OBJECT

public:
    explicit BevelPanel(QWidget* parent = nullptr);

signals:
    void OnMouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
