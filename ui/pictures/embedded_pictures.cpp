#include "ui/pictures/embedded_pictures.h"

#include <QFile>

#include <string>

namespace {

std::string CarriedTextOf(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The picture carrier %s is missing from the program", qPrintable(resource));
    const QByteArray lines = file.readAll();
    return zibrac::CarriedText(std::string_view(lines.constData(), size_t(lines.size())));
}

} // namespace

zibrac::CarriedPictures EmbeddedPictures()
{
    static const std::string target = CarriedTextOf(QStringLiteral(":/pictures/balgreen.gif.hex"));
    static const std::string banner = CarriedTextOf(QStringLiteral(":/pictures/Animation1.gif.hex"));
    return { target, banner };
}
