// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the game says and where it keeps things, as several tests read them: the game's
// own texts (typos and all), the level buttons and the codes that unlock them, the
// pictures it writes in its working directory, and the user a test run as root becomes.
#include <string_view>
#include <sys/types.h>

namespace test_support {

inline constexpr std::string_view kIncorrect = "Le code tappé est incorrect";
inline constexpr std::string_view kSlowMotion = "Le jeu va 10 fois mois vite pendant 40 secondes";
inline constexpr std::string_view kLocked = "Désolé mais ce niveau n'a pas été débloqué...";
inline constexpr std::string_view kCheater = "Vous avez forcément triché pour finir se niveau !!!";

// The buttons that open the reward windows of levels 1 to 5, and each level's code.
inline constexpr const char* kLevelButtons[]
    = { "Button4", "Button5", "Button7", "Button8", "Button9" };
inline constexpr const char* kLevelCodes[]
    = { "Lune grise", "fête flambé", "sur mer", "le vent", "trois chandelle" };

// The pictures the game writes: the target's and the banner's.
inline constexpr const char* kTargetFile = "balgreen.gif";
inline constexpr const char* kBannerFile = "Animation1.gif";

// Root may write anywhere: a test that must be refused plays as nobody.
inline constexpr uid_t kNobody = 65534;

} // namespace test_support
