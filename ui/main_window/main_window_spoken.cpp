// SPDX-License-Identifier: GPL-3.0-or-later
// What a player who cannot see the screen hears of the round, besides the controls he
// reaches: the difficulty by its name, the start of a round and its report. Nothing here
// changes what the screen shows; the live figures are never said, they change too often.
#include "core/round/spoken_texts.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/announcer.h"
#include "ui/platform/spoken_positions.h"
#include "ui_main_window.h"

void TForm1::SayDifficultyByName()
{
    SayPositionsByName(*ui->TrackBar1, [](int position) {
        return QString::fromStdString(zibrac::texts::SpokenDifficulty(position));
    });
}

// The clock's first text, as the start writes it.
void TForm1::SayRoundStart()
{
    Announcer::Of(*this).Announce(ui->Label12->text());
}

// The report as the screen shows it, in the order it is written.
void TForm1::SayReport()
{
    std::vector<std::string> texts;
    for (const ReportLine& line : ReportLines())
        texts.push_back(line.Label->text().toStdString());
    Announcer::Of(*this).Announce(QString::fromStdString(zibrac::texts::SpokenReport(texts)));
}
