// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/round/statistics.h"

#include <cstdint>
#include <string>

// The texts of the round's labels, in UTF-8. Every space in them belongs to them, and
// "secondes" stays plural for every count.
namespace zibrac::texts {

// The live clock and the report's duration: "Temps : 12 secondes".
std::string Clock(int32_t seconds);

// The end-of-round report.
std::string ReportShots(int32_t shots); // "Tirs : 40"
std::string ReportHits(int32_t hits); // "Gagnés : 24"
std::string Success(int32_t percent); // "Réussite : 60%" (live read-out too)
std::string Score(int64_t score); // "Score : 16000 points" (live read-out too)
std::string Rate(const ShootingRate& rate); // "Cadence : 1.3 tirs/sec." (live read-out too)

// The live read-out's own texts.
std::string LiveShots(int32_t shots); // "Vous avez effectues 7 tirs..."
std::string LiveHits(int32_t hits); // "Vous avez eu 4 fois la cible..."
inline constexpr const char* kLiveSuccessDefault = "Réussite : 0%";
inline constexpr const char* kLiveScoreDefault = "Score : 0";
inline constexpr const char* kLiveRateDefault = "Cadence : 0 tirs/sec.";

// The message that reveals the level code earned by a qualifying round at this
// difficulty, "Code : 'Lune grise'"; empty outside 0 to 4.
std::string Award(int32_t difficulty);

} // namespace zibrac::texts
