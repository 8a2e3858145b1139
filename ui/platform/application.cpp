#include "ui/platform/application.h"

#include "core/base/errors.h"
#include "ui/platform/form.h"
#include "ui/platform/handler.h"
#include "ui/platform/message_box.h"

#include <QApplication>
#include <QSessionManager>

namespace {

TApplication* instance = nullptr;

QString MessageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Mémoire insuffisante");
    } catch (const std::exception& known) {
        return QString::fromUtf8(known.what());
    } catch (...) {
        return QStringLiteral("Erreur inattendue");
    }
}

} // namespace

TApplication& Application()
{
    Q_ASSERT(instance);
    return *instance;
}

void zibrac::ShowHandlerError(const std::exception_ptr& error) noexcept
{
    Application().ShowException(error);
}

TApplication::TApplication()
{
    Q_ASSERT(!instance);
    instance = this;
    // The main window's closing ends the program, even with a reward window still open.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { QueryEndSession(); });
}

TApplication::~TApplication()
{
    for (const QPointer<TForm>& form : forms_)
        delete form.data();
    instance = nullptr;
}

QString TApplication::Title() const
{
    return title_;
}

void TApplication::SetTitle(const QString& title)
{
    // Kept here rather than as Qt's display name, which Qt would append to every window's
    // caption on X11.
    title_ = title;
}

void TApplication::Adopt(TForm* form)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), nullptr), forms_.end());
    forms_.emplace_back(form);
    if (!mainForm_)
        mainForm_ = form;
}

int TApplication::Run()
{
    ShowMainForm();
    return QApplication::exec();
}

void TApplication::ShowMainForm()
{
    if (!mainForm_)
        return;
    // The task bar names the program by its title, not by the main window's caption.
    mainForm_->setWindowIconText(title_);
    mainForm_->ShowInFront();
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::exception_ptr& error)
{
    ShowErrorBox(MessageOf(error));
}

void TApplication::FormClosed(TForm* form)
{
    if (form == mainForm_)
        Terminate();
    else if (form == activation_.ActiveForm())
        activation_.Activate(mainForm_);
}

void TApplication::QueryEndSession()
{
    if (mainForm_)
        mainForm_->close();
}
