// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/child_game.h"

#include "support/ends_with_the_test.h"
#include "support/game_session.h"
#include "ui/startup.h"

#include <QDir>
#include <unistd.h>

void StartChild(QProcess& process, const ChildCase& child, const QStringList& arguments)
{
    const pid_t test = getpid();
    process.setChildProcessModifier([test] { test_support::EndWithTheTest(test); });
    process.start(QCoreApplication::applicationFilePath(),
        QStringList { QLatin1String(child.flag) } + arguments);
}

QString ChildEndedWithin(QProcess& process, int seconds, const QString& waitedFor)
{
    if (process.waitForFinished(seconds * 1000))
        return {};
    process.kill();
    process.waitForFinished();
    return QStringLiteral("%1 did not happen within %2 s; the child wrote: %3")
        .arg(waitedFor)
        .arg(seconds)
        .arg(
            QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError())
                .trimmed());
}

ChildGame::ChildGame(int& argc, char** argv, const QString& directory)
    : qtApplication_(argc, argv)
{
    QuietenPlatformWarnings();
    if (!directory.isEmpty()) {
        entered_ = QDir::setCurrent(directory);
    } else {
        ownDirectory_ = std::make_unique<QTemporaryDir>();
        entered_ = ownDirectory_->isValid() && QDir::setCurrent(ownDirectory_->path());
    }
    // Made before Start, so boxes opened while the game starts are answered too.
    boxes_ = std::make_unique<BoxAnswerer>();
}

void ChildGame::Start()
{
    application_ = std::make_unique<TApplication>();
    StartGame(*application_);
}
