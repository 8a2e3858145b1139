// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh working directory for each test of the picture files, and small helpers to look
// at what the test left there.
#include "core/base/errors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

namespace zibrac {

namespace fs = std::filesystem;

// Each test runs in a fresh working directory of its own.
class InWorkingDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        char pattern[] = "/tmp/zibrac-files-XXXXXX";
        directory_ = mkdtemp(pattern);
        fs::current_path(directory_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }

    static std::string Read(const std::string& name)
    {
        std::ifstream file(name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void Write(const std::string& name, const std::string& content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }
    // Every entry of the directory, hidden temporary files included.
    static std::vector<std::string> Entries()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path previous_;
    fs::path directory_;
};

} // namespace zibrac
