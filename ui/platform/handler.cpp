// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/handler.h"

#include "ui/platform/message_box.h"

#include <QString>
#include <new>

namespace {

// Picks the error box's text by rethrowing the stored exception and matching its type.
QString MessageOf(const std::exception_ptr& error)
{
    try {
        // std::bad_alloc derives from std::exception, so its clause must stay first or its own
        // message would never be used.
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

void zibrac::ShowHandlerError(const std::exception_ptr& error) noexcept
{
    ShowErrorBox(MessageOf(error));
}
