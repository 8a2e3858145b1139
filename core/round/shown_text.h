// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace zibrac {

// What one live label was last given, known by the values its text was made of. A tick
// makes the text again only when those values changed: a label that shows the text
// already keeps it, and a hundred ticks a second cost no formatting while nothing changes.
template <class Values> class ShownText {
public:
    // Gives `text` what the label is to show: nothing when the values `work` comes to are
    // those of the text the label shows; otherwise what `make` makes of them. Should `work`
    // or `make` fail, `text` gets `fallback` first (the label's default text, or nothing),
    // the label is taken to show something else from then on, and the failure goes on.
    template <class Work, class Make>
    void Give(
        std::optional<std::string>& text, Work work, Make make, const char* fallback = nullptr)
    {
        try {
            const Values values = work();
            if (shown_ && *shown_ == values)
                return;
            shown_.reset();
            text = make(values);
            shown_ = values;
        } catch (...) {
            shown_.reset();
            if (fallback)
                text = fallback;
            throw;
        }
    }

private:
    std::optional<Values> shown_;
};

} // namespace zibrac
