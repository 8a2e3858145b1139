// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/stale_temporaries.h"

#include "core/pictures/file_system_calls.h"
#include "core/pictures/path_parts.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zibrac {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kUniqueDigits = "0123456789abcdef";
constexpr size_t kUniqueLength = 16; // a 64-bit value in hexadecimal

// What every temporary of the named file begins with: ".<name>.".
std::string TemporaryPrefix(const std::string& baseName)
{
    return "." + baseName + ".";
}

bool OnlyOf(std::string_view text, std::string_view alphabet)
{
    return text.find_first_not_of(alphabet) == std::string_view::npos;
}

// The unique part of a temporary's name: 16 lower-case hexadecimal digits.
std::string UniquePart(uint64_t value)
{
    std::string digits(kUniqueLength, '0');
    for (size_t place = kUniqueLength; place-- > 0; value >>= 4)
        digits[place] = kUniqueDigits[value & 0xF];
    return digits;
}

// A process number as the system writes it, or 0 for any other text: decimal digits with
// no leading zero, within the range of process numbers.
pid_t ProcessNumber(std::string_view text)
{
    pid_t process = 0;
    if (text.empty() || text.front() == '0' || !OnlyOf(text, kDecimalDigits))
        return 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), process);
    return error == std::errc() && end == text.data() + text.size() ? process : 0;
}

// The process that wrote a temporary of the given file's naming, or 0 when the entry is
// not one.
pid_t WriterOfTemporary(std::string_view entry, const std::string& baseName)
{
    const std::string prefix = TemporaryPrefix(baseName);
    if (entry.size() < prefix.size() + kUniqueLength + kTemporarySuffix.size() + 2
        || !entry.starts_with(prefix) || !entry.ends_with(kTemporarySuffix))
        return 0;
    std::string_view middle = entry.substr(prefix.size());
    middle.remove_suffix(kTemporarySuffix.size());
    const std::string_view unique = middle.substr(middle.size() - kUniqueLength);
    middle.remove_suffix(kUniqueLength);
    if (!OnlyOf(unique, kUniqueDigits) || !middle.ends_with('-'))
        return 0;
    middle.remove_suffix(1);
    return ProcessNumber(middle);
}

// Whether the process that wrote a temporary may still be writing it: it runs, or it may
// be another user's that runs. Our own earlier temporaries are stale: this game writes one
// file at a time.
bool StillWriting(pid_t writer)
{
    if (writer == getpid())
        return false;
    return FileCalls().Kill(writer, 0) == 0 || errno == EPERM;
}

// Removes the entry when it can be nothing but a file the game wrote: a plain file of the
// user's own, and its only name. A link of that name is somebody else's, and so are a
// folder, another user's file and a second name of a file kept elsewhere.
void RemoveIfTheGamesOwn(const std::string& path)
{
    struct stat status { };
    if (FileCalls().Lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
        && status.st_uid == geteuid() && status.st_nlink == 1)
        FileCalls().Unlink(path.c_str());
}

} // namespace

std::string TemporaryNameFor(const std::string& name, unsigned attempt)
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return DirectoryPrefix(name) + TemporaryPrefix(BaseName(name)) + std::to_string(getpid()) + "-"
        + UniquePart(static_cast<uint64_t>(ticks) + attempt) + std::string(kTemporarySuffix);
}

void RemoveStaleTemporaries(const std::string& name)
{
    DIR* directory = ::opendir(DirectoryOf(name).c_str());
    if (!directory)
        return;
    const std::string prefix = DirectoryPrefix(name);
    const std::string baseName = BaseName(name);
    while (const dirent* entry = ::readdir(directory)) {
        const pid_t writer = WriterOfTemporary(entry->d_name, baseName);
        if (writer > 0 && !StillWriting(writer))
            RemoveIfTheGamesOwn(prefix + entry->d_name);
    }
    ::closedir(directory);
}

} // namespace zibrac
