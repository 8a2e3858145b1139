// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zibrac {

// The folder part of a file name, with its closing slash; empty for a name in the working
// directory.
inline std::string DirectoryPrefix(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The folder itself, as a name that can be opened: "." for the working directory.
inline std::string DirectoryOf(const std::string& name)
{
    const std::string prefix = DirectoryPrefix(name);
    return prefix.empty() ? std::string(".") : prefix;
}

// The file name without its folder.
inline std::string BaseName(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace zibrac
