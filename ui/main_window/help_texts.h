// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three messages of "Infos...", shown one after the other. Their line breaks are LF CR,
// as in every message of the game.
namespace zibrac::help {

inline constexpr const char* kLevels = "Ce jeu est composé en 5 niveaux, si pour chacun\n\r"
                                       " de ces niveaux, vous remplissez les conditions\n\r"
                                       "nécessaires, alors vous aurez l'image de fin du \n\r"
                                       "niveau de débloquée...";

inline constexpr const char* kConditions
    = "Les conditions de débloquage sont : \n\r"
      "-remplir les autres conditions en 30 secondes maximum\n\r"
      "-effectuer 40 tirs minimum\n\r"
      "-avoir un taux de réussite > 60 %";

inline constexpr const char* kClosing
    = "Il vous suffit de clicker sur l'image pour la faire disparaître...";

} // namespace zibrac::help
