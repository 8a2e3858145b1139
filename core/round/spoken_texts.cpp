// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/round/spoken_texts.h"

#include <array>

namespace zibrac::texts {

namespace {

// Turns a difficulty into a name and a report's texts into one sentence. The two in-between names
// are built from the three constants, so a changed word changes in both places.
constexpr const char* kEasy = "Facile";
constexpr const char* kMiddle = "Intermédiaire";
constexpr const char* kHardest = "Malade de la gachette";

std::string Between(const char* left, const char* right)
{
    return std::string("Entre ") + left + " et " + right;
}

} // namespace

std::string SpokenDifficulty(int32_t difficulty)
{
    const std::array<std::string, 5> names
        = { kEasy, Between(kEasy, kMiddle), kMiddle, Between(kMiddle, kHardest), kHardest };
    // Tested before the cast to size_t, which would turn -1 into a huge index.
    if (difficulty < 0 || difficulty >= int32_t(names.size()))
        return {};
    return names[size_t(difficulty)];
}

std::string SpokenReport(const std::vector<std::string>& reportTexts)
{
    std::string sentence;
    for (const std::string& text : reportTexts) {
        if (text.empty())
            continue;
        // Asks whether anything was written yet, not the position, so skipped texts leave no
        // leading or doubled comma.
        if (!sentence.empty())
            sentence += ", ";
        sentence += text;
    }
    return sentence;
}

} // namespace zibrac::texts
