// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/errors.h"

#include <cerrno>

namespace zibrac {
namespace {

// Turns failure causes into GameError exceptions whose French messages are UTF-8. Most raisers
// throw a fixed text, while RaiseFileError takes its text from FileErrorMessage. RaiseConversion
// quotes the rejected input, so it first checks the bytes with IsValidUtf8 and passes them through
// Latin1ToUtf8 when the check fails.
bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6          ? 2
            : (lead >> 4) == 0xE          ? 3
            : (lead >> 3) == 0x1E         ? 4
                                          : 0;
        // Must come before the loop below, which would otherwise read past the end. A lone Latin-1
        // 0xE9 announces 3 bytes, finds 1 and is refused; a stray continuation byte such as 0x80
        // has length 0.
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // The top two bits go in the first byte and the low six in the second: 0xE9 becomes
            // 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

} // namespace

void RaiseOverflow()
{
    throw GameError("Débordement d'entier");
}

void RaiseRange()
{
    throw GameError("Erreur de vérification d'étendue");
}

void RaiseConversion(std::string_view text)
{
    // One malformed sequence makes the whole text count as Latin-1, its well-formed sequences
    // included.
    const std::string shown = IsValidUtf8(text) ? std::string(text) : Latin1ToUtf8(text);
    throw GameError("'" + shown + "' n'est pas une valeur entière correcte");
}

std::string FileErrorMessage(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
        return "Fichier introuvable";
    case ENAMETOOLONG:
    case EILSEQ:
    case ENOTDIR:
    case ELOOP:
        return "Nom de fichier incorrect";
    case EMFILE:
    case ENFILE:
        return "Trop de fichiers ouverts";
    // A directory standing where the file should go refuses access as well.
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        return "Accès au fichier refusé";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Disque plein";
    // Opening a socket, or a device that is not there.
    case ENXIO:
    case ENODEV:
        return "Périphérique introuvable";
    default:
        // Keeps the number so that an unlisted cause can still be identified.
        return "Erreur E/S " + std::to_string(errnoValue);
    }
}

void RaiseNotAPlainFile()
{
    throw GameError("Pas un fichier ordinaire");
}

void RaiseFileTooLarge()
{
    throw GameError("Fichier trop volumineux");
}

void RaiseFileReplaced()
{
    throw GameError("Fichier remplacé pendant l'écriture");
}

void RaiseFileError(int errnoValue)
{
    throw GameError(FileErrorMessage(errnoValue));
}

} // namespace zibrac
