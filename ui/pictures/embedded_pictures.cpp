// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/embedded_pictures.h"

#include <QFile>
#include <string>

namespace {

// Reads hex texts from Qt resources and unpacks them into GIF bytes in memory, ending the program
// if a resource cannot be opened. Function-local statics hold both stages, so the first request
// for a picture's bytes loads both texts but unpacks only that picture.
std::string CarriedTextOf(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The picture carrier %s is missing from the program", qPrintable(resource));
    const QByteArray lines = file.readAll();
    return zibrac::CarriedText(std::string_view(lines.constData(), size_t(lines.size())));
}

class MemorySink : public zibrac::ByteSink {
public:
    void WriteByteAt(int64_t offset, uint8_t value) override
    {
        // Grows the array just far enough for the offset: writing at 5 into an empty array makes
        // it 6 bytes long, while a lower offset overwrites in place.
        if (offset >= bytes.size())
            bytes.resize(qsizetype(offset) + 1);
        bytes[qsizetype(offset)] = char(value);
    }
    QByteArray bytes;
};

QByteArray Unpacked(std::string_view text)
{
    MemorySink sink;
    zibrac::UnpackPosition position { 1, 1 };
    zibrac::UnpackHexText(text, position, sink);
    return sink.bytes;
}

} // namespace

zibrac::CarriedPictures EmbeddedPictures()
{
    static const std::string target = CarriedTextOf(QStringLiteral(":/pictures/balgreen.gif.hex"));
    static const std::string banner
        = CarriedTextOf(QStringLiteral(":/pictures/Animation1.gif.hex"));
    return { target, banner };
}

const QByteArray& EmbeddedTargetBytes()
{
    static const QByteArray bytes = Unpacked(EmbeddedPictures().Target);
    return bytes;
}

const QByteArray& EmbeddedBannerBytes()
{
    static const QByteArray bytes = Unpacked(EmbeddedPictures().Banner);
    return bytes;
}
