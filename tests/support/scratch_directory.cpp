// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scratch_directory.h"

#include <spawn.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/wait.h>

// Makes and removes temporary directories and runs child programs to their end, through POSIX
// calls. A test can hand the directory's path to a program as an argument and read what it wrote,
// as long as the directory object lives.
extern char** environ;

namespace test_support {

ScratchDirectory::ScratchDirectory()
{
    std::string pattern
        = (std::filesystem::temp_directory_path() / "zibrac-pictures-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words { program.string() };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // The array ends with a null, and its pointers lead into words, which must stay unchanged
    // until the spawn.
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, words.front().c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace test_support
