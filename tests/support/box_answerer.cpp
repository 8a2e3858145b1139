// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/box_answerer.h"

#include "ui/platform/message_box.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Watches the whole application for message dialogs being shown and, for each one, queues an
// answer that records its text, runs the test's hook and presses the key. The filter sits on qApp,
// so the QApplication must exist before this object and outlive it.
BoxAnswerer::BoxAnswerer()
    : key_(Qt::Key_Return)
{
    qApp->installEventFilter(this);
}

BoxAnswerer::~BoxAnswerer()
{
    qApp->removeEventFilter(this);
}

QStringList BoxAnswerer::TakeTexts()
{
    QStringList taken;
    taken.swap(texts_);
    return taken;
}

bool BoxAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<MessageDialog*>(watched)) {
            // The box may be gone before the timer fires; the pointer is then null and nothing is
            // recorded.
            QPointer<MessageDialog> shown(box);
            // Answered from the box's own event loop, as a player would.
            QTimer::singleShot(0, this, [this, shown] {
                if (shown)
                    Answer(shown);
            });
        }
    }
    return false;
}

void BoxAnswerer::Answer(MessageDialog* box)
{
    const QString prefix
        = box->objectName() == QLatin1String("ErrorBox") ? QStringLiteral("[error] ") : QString();
    texts_ << prefix + box->Text();
    if (whileOpen_)
        whileOpen_(*box);
    QTest::keyClick(box, Qt::Key(key_));
}
