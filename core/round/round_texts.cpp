// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/round/round_texts.h"

#include "core/rewards/level_codes.h"

namespace zibrac::texts {

using std::to_string;

// Puts the round's counts into the wording of their labels. Numbers go through to_string, with no
// digit grouping, and the rate's decimal point is a literal, so 1 whole and 3 tenths read "1.3".
// Callers keep the divisors and ranges right; only the award tests its argument.
std::string Clock(int32_t seconds)
{
    return "Temps : " + to_string(seconds) + " secondes";
}

std::string ReportShots(int32_t shots)
{
    return "Tirs : " + to_string(shots);
}

std::string ReportHits(int32_t hits)
{
    return "Gagnés : " + to_string(hits);
}

std::string Success(int32_t percent)
{
    return "Réussite : " + to_string(percent) + "%";
}

std::string Score(int64_t score)
{
    return "Score : " + to_string(score) + " points";
}

std::string Rate(const ShootingRate& rate)
{
    return "Cadence : " + to_string(rate.Whole) + "." + to_string(rate.Tenths) + " tirs/sec.";
}

std::string LiveShots(int32_t shots)
{
    return "Vous avez effectues " + to_string(shots) + " tirs...";
}

std::string LiveHits(int32_t hits)
{
    return "Vous avez eu " + to_string(hits) + " fois la cible...";
}

std::string Award(int32_t difficulty)
{
    // The size is cast to signed so that the comparison stays signed. The test must precede the
    // indexing, which has no bounds check of its own.
    if (difficulty < 0 || difficulty >= static_cast<int32_t>(kLevelCodes.size()))
        return {};
    return "Code : '" + std::string(kLevelCodes[difficulty]) + "'";
}

} // namespace zibrac::texts
