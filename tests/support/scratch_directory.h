// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// A fresh, empty directory under the system's temporary directory, removed with its contents
// when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs a program with the given arguments, without a shell, and returns its exit status
// (127 when the program could not be run), or -1 when no process could be made or the
// program did not exit normally. The program ends with the test, should the test be killed.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

} // namespace test_support
