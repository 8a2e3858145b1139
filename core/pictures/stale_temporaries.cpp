// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/stale_temporaries.h"

#include "core/pictures/file_system_calls.h"
#include "core/pictures/path_parts.h"

#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zibrac {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// What every temporary of the named file begins with: ".<name>.".
std::string TemporaryPrefix(const std::string& baseName)
{
    return "." + baseName + ".";
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that wrote a temporary of the given file's naming, or 0 when the entry is
// not one.
pid_t WriterOfTemporary(std::string_view entry, const std::string& baseName)
{
    const std::string prefix = TemporaryPrefix(baseName);
    if (entry.size() <= prefix.size() + kTemporarySuffix.size()
        || entry.substr(0, prefix.size()) != prefix
        || entry.substr(entry.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return 0;
    std::string_view middle = entry.substr(prefix.size());
    middle.remove_suffix(kTemporarySuffix.size());
    const size_t dash = middle.find('-');
    if (dash == std::string_view::npos || !AllDigits(middle.substr(0, dash))
        || !AllDigits(middle.substr(dash + 1)) || dash > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dash))));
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

// Removes the entry when it is a plain file: a link of that name is somebody else's, and
// so is a folder.
void RemoveIfPlainFile(const std::string& path)
{
    struct stat status { };
    if (FileCalls().Lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        FileCalls().Unlink(path.c_str());
}

} // namespace

std::string TemporaryNameFor(const std::string& name, unsigned attempt)
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return DirectoryPrefix(name) + TemporaryPrefix(BaseName(name)) + std::to_string(getpid()) + "-"
        + std::to_string(static_cast<unsigned long long>(ticks) + attempt)
        + std::string(kTemporarySuffix);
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
            RemoveIfPlainFile(prefix + entry->d_name);
    }
    ::closedir(directory);
}

} // namespace zibrac
