// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace zibrac {

// What one live label was last given, known by the values its text was made of. A tick
// makes the text again only when those values changed: a label that already shows the
// text keeps it, and a hundred ticks a second cost no formatting while nothing changes.
template <class Values> class ShownText {
public:
    // Gives `text` what the label is to show for `values`: nothing when it shows that
    // already; otherwise what `make` makes of them. Should `make` fail, `text` gets
    // `fallback` first (the label's default text, or nothing), the label is taken to show
    // something else from then on, and the failure goes on.
    template <class Make>
    void Give(std::optional<std::string>& text, const Values& values, Make make,
        const char* fallback = nullptr)
    {
        if (shown_ && *shown_ == values)
            return;
        shown_.reset();
        try {
            text = make();
        } catch (...) {
            if (fallback)
                text = fallback;
            throw;
        }
        shown_ = values;
    }

private:
    std::optional<Values> shown_;
};

} // namespace zibrac
