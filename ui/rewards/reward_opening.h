// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rewards/unlocking.h"
#include "ui/platform/application.h"
#include "ui/platform/message_box.h"

#include <QPointer>

// Opens a level's reward window from its button as the codes allow: a message first, if
// there is one to say, then, for an open level, the class's current window, shown or
// hidden, is destroyed at once, without fading out, and a fresh one is created and shown in
// front, where it fades in.
template <class Form>
void OpenRewardLevel(const zibrac::LevelOpening& opening, QPointer<Form>& reference)
{
    if (!opening.Message.empty())
        ShowMessage(opening.Message);
    if (!opening.Opens)
        return;
    delete reference.data();
    Application().CreateForm(reference);
    reference->Open();
}
