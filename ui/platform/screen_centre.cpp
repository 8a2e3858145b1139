#include "ui/platform/screen_centre.h"

#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window)
{
    const QRect available = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    window.move(available.center() - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2));
}
