// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// Where Qt's own translations are installed (Debian: qt6-translations-l10n).
QString QtTranslationsFolder();

// Has Qt's own texts, such as the code box's context menu ("Annuler", "Tout sélectionner"),
// in French like all of the game's, whatever the locale: from Qt's French translation in the
// folder given. Without it (missing, unreadable), Qt's texts stay English and nothing else
// changes. Returns whether the translation was found.
bool LoadQtFrenchTexts(const QString& folder);
