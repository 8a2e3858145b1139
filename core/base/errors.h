// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zibrac {

// An error raised inside an event handler. It ends the handler at the point where it is
// raised (what the handler changed before stays changed); the application then shows its
// message in the error box and the game goes on. Messages are UTF-8.
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Débordement d'entier": a checked integer operation overflowed.
[[noreturn]] void RaiseOverflow();

// "Erreur de vérification d'étendue": a value or an index lies outside its range.
[[noreturn]] void RaiseRange();

// "'<text>' n'est pas une valeur entière correcte": a text that is not an integer.
// The text is shown as it was; its bytes are taken as Latin-1 when they are not UTF-8.
[[noreturn]] void RaiseConversion(std::string_view text);

// A failed file operation, reported with the system's text for its cause.
[[noreturn]] void RaiseFileError(int errnoValue);

// "Pas un fichier ordinaire": a picture is to be read from a pipe, a device or a socket.
[[noreturn]] void RaiseNotAPlainFile();

// "Fichier trop volumineux": a picture file larger than the game reads.
[[noreturn]] void RaiseFileTooLarge();

// "Fichier remplacé pendant l'écriture": once in place, the name did not hold the file
// that was written.
[[noreturn]] void RaiseFileReplaced();

// The French text shown for a failed file operation with the given errno value.
std::string FileErrorMessage(int errnoValue);

} // namespace zibrac
