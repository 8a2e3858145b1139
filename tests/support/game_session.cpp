// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_session.h"

#include "ui/startup.h"

#include <QAbstractButton>
#include <QDir>

// Brings up one complete game inside the test process and takes it down again. The constructor
// enters the temporary directory before it creates the application, since the game writes to the
// current directory. The lookups and the seed setter then reach the game through the global Form1,
// so they need a living session.
GameSession::GameSession(bool show)
    : previous_(QDir::currentPath())
{
    QuietenPlatformWarnings();
    if (!directory_.isValid() || !QDir::setCurrent(directory_.path()))
        test_support::FailCheck(QStringLiteral("Cannot make a working directory for the game"));
    application_ = std::make_unique<TApplication>();
    StartGame(*application_);
    if (show) {
        application_->ShowMainForm();
        if (!QTest::qWaitForWindowExposed(Form1))
            test_support::FailCheck(QStringLiteral("The main window never showed"));
    }
}

GameSession::~GameSession()
{
    // The game ends while its directory is still current; directory_ is destroyed after this body,
    // once the process has left it.
    application_.reset();
    QDir::setCurrent(previous_);
}

void GameSession::Click(const char* buttonName, Qt::MouseButton button, std::source_location where)
{
    QTest::mouseClick(Find<QAbstractButton>(buttonName, where), button);
}

GameTimer& FindTimer(QWidget& window, const char* name, std::source_location where)
{
    if (auto* timer = window.findChild<GameTimer*>(QLatin1String(name)))
        return *timer;
    test_support::FailCheck(
        QStringLiteral("No timer named %1 in %2").arg(QLatin1String(name), window.objectName()),
        where);
    // Reached only inside a test function; elsewhere FailCheck has already ended the process.
    return *new GameTimer(QString(), 0, false, &window);
}

void GameSession::SetTargetSeedSource(zibrac::RandomGenerator::SeedSource source)
{
    Form1->Random = zibrac::RandomGenerator(std::move(source));
}

namespace {

// The handler that was installed before ours, which receives every message that is not dropped.
QtMessageHandler defaultHandler = nullptr;

void DropOpacityWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Opacity and stacking are the window system's business, which offscreen has none of;
    // random text in the code box meets scripts no installed font covers; the closing
    // shrink's size limits have no window system to reach.
    for (const char* noise :
        { "opacity", "raise()", "OpenType support missing", "propagateSizeHints" }) {
        if (message.contains(QLatin1String(noise)))
            return;
    }
    defaultHandler(type, context, message);
}

} // namespace

void QuietenPlatformWarnings()
{
    // Installing twice could save our own handler here, and it would then call itself without end.
    if (!defaultHandler)
        defaultHandler = qInstallMessageHandler(DropOpacityWarnings);
}
