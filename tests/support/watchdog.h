// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For an operation that a broken game could leave blocked for ever: an open of a pipe
// planted as a picture, which waits for a writer, or a read that never ends. Plain C++, for
// the tests of either framework.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zibrac {

// Runs the operation and tells whether it returned within a second. After that second, the
// pipes named are opened for writing and closed again, which lets an open or a read blocked
// on them return, so that the test goes on to report it and clean up; an operation still
// blocked a second later ends the test program, saying what it waited for, its working
// directory removed first.
inline bool ReturnedWithinASecond(const std::string& what, const std::vector<std::string>& pipes,
    const std::function<void()>& operation)
{
    using namespace std::chrono_literals;
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    bool late = false;
    const std::filesystem::path directory = std::filesystem::current_path();
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (returned.wait_for(lock, 1s, [&] { return done; }))
            return;
        late = true;
        for (const std::string& pipe : pipes) {
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
        if (returned.wait_for(lock, 1s, [&] { return done; }))
            return;
        std::fprintf(stderr, "FAILED: %s did not return within two seconds; the test ends here\n",
            what.c_str());
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(directory, ignored);
        std::_Exit(EXIT_FAILURE);
    });
    const auto finish = [&] {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        returned.notify_one();
        watchdog.join();
    };
    try {
        operation();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return !late;
}

} // namespace zibrac
