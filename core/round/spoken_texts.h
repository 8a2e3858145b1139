// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a player who cannot see the screen hears of the round, in UTF-8: the same words as
// the screen, put into sentences for a screen reader.
namespace zibrac::texts {

// The difficulty by its name: at 0, 2 and 4 the words of the labels under the track bar,
// at 1 and 3 where the thumb lies between two of them; empty outside 0 to 4.
std::string SpokenDifficulty(int32_t difficulty);

// The report as one sentence, its texts in the order they are written, joined by commas.
// A text the round left empty (no score before the first second) is left out.
std::string SpokenReport(const std::vector<std::string>& reportTexts);

} // namespace zibrac::texts
