// SPDX-License-Identifier: GPL-3.0-or-later
// The codes as the main window drives them: the answer to a text typed, what it unlocks once
// its message is dismissed, slow motion's start and end, and what each level's button does.
#include "core/rewards/unlocking.h"
#include "support/game_constants.h"

#include <gtest/gtest.h>
#include <string>

namespace zibrac {
namespace {

using test_support::kCheater;
using test_support::kIncorrect;
using test_support::kLocked;
using test_support::kSlowMotion;

// Types a text and dismisses its answer; true when slow motion started.
bool Enter(Unlocking& codes, std::string_view typed)
{
    return codes.AnswerRead(codes.EnterCode(typed));
}

struct CodeCase {
    const char* Typed;
    std::string_view Message;
    int32_t Unlocked;
};

class EachTextGetsOneAnswer : public ::testing::TestWithParam<CodeCase> { };

TEST_P(EachTextGetsOneAnswer, AndUnlocksUpToItsLevelOnceRead)
{
    Unlocking codes;
    const CodeAnswer answer = codes.EnterCode(GetParam().Typed);
    EXPECT_EQ(answer.Message, GetParam().Message);
    EXPECT_EQ(codes.UnlockedLevel(), 0); // nothing is unlocked while the message is open
    (void)codes.AnswerRead(answer);
    EXPECT_EQ(codes.UnlockedLevel(), GetParam().Unlocked);
}

INSTANTIATE_TEST_SUITE_P(Codes, EachTextGetsOneAnswer,
    ::testing::Values(CodeCase { "Lune grise", "Niveau 1 débloqué", 1 },
        CodeCase { "fête flambé", "Niveau 1 et 2 débloqués", 2 },
        CodeCase { "sur mer", "Niveau 1 à 3 débloqués", 3 },
        CodeCase { "le vent", "Niveau 1 à 4 débloqués", 4 },
        CodeCase { "trois chandelle", "Niveau 1 à 5 débloqués", 5 },
        CodeCase { "Vortex sombre", kSlowMotion, -1 },
        // Exact comparison: spaces, case and accents count, and so does the length.
        CodeCase { "Lune grise ", kIncorrect, 0 }, CodeCase { " Lune grise", kIncorrect, 0 },
        CodeCase { "lune grise", kIncorrect, 0 }, CodeCase { "fete flambe", kIncorrect, 0 },
        CodeCase { "Lune gris", kIncorrect, 0 }, CodeCase { "", kIncorrect, 0 }));

TEST(CodeEntry, AWrongCodeLocksWhatWasUnlockedAtOnce)
{
    Unlocking codes;
    (void)Enter(codes, "trois chandelle");
    ASSERT_EQ(codes.UnlockedLevel(), 5);
    const CodeAnswer answer = codes.EnterCode("trois chandelles");
    EXPECT_EQ(codes.UnlockedLevel(), 0);
    EXPECT_EQ(answer.Message, kIncorrect);
    EXPECT_FALSE(codes.AnswerRead(answer));
    EXPECT_EQ(codes.UnlockedLevel(), 0);
}

TEST(CodeEntry, TheSameCodeAgainGivesTheSameAnswerAndState)
{
    Unlocking codes;
    (void)Enter(codes, "sur mer");
    const CodeAnswer again = codes.EnterCode("sur mer");
    EXPECT_EQ(again.Message, "Niveau 1 à 3 débloqués");
    (void)codes.AnswerRead(again);
    EXPECT_EQ(codes.UnlockedLevel(), 3);
}

TEST(SlowMotion, StartsOnceTheMessageIsReadAndLocksEveryLevel)
{
    Unlocking codes;
    (void)Enter(codes, "trois chandelle");
    const CodeAnswer answer = codes.EnterCode("Vortex sombre");
    EXPECT_FALSE(codes.SlowMotion()); // not while its message is open
    EXPECT_TRUE(codes.AnswerRead(answer));
    EXPECT_TRUE(codes.SlowMotion());
    EXPECT_EQ(codes.UnlockedLevel(), -1);
}

TEST(SlowMotion, TypedAgainWhileSlowIsNotExtendedButLocksAgain)
{
    Unlocking codes;
    ASSERT_TRUE(Enter(codes, "Vortex sombre"));
    (void)Enter(codes, "le vent");
    EXPECT_FALSE(Enter(codes, "Vortex sombre"));
    EXPECT_TRUE(codes.SlowMotion());
    EXPECT_EQ(codes.UnlockedLevel(), -1);
}

TEST(SlowMotion, ALevelCodeUnlocksAndLeavesItRunning)
{
    Unlocking codes;
    ASSERT_TRUE(Enter(codes, "Vortex sombre"));
    (void)Enter(codes, "fête flambé");
    EXPECT_TRUE(codes.SlowMotion());
    EXPECT_EQ(codes.UnlockedLevel(), 2);
}

TEST(SlowMotion, ItsEndUnlocksNothingAndTheCodeStartsItAgain)
{
    Unlocking codes;
    ASSERT_TRUE(Enter(codes, "Vortex sombre"));
    codes.EndSlowMotion();
    EXPECT_FALSE(codes.SlowMotion());
    EXPECT_EQ(codes.UnlockedLevel(), -1);
    EXPECT_TRUE(Enter(codes, "Vortex sombre"));
}

struct OpeningCase {
    const char* Codes; // typed in turn, each answer read
    int32_t Level;
    std::string_view Message;
    bool Opens;
};

class EachLevelsButton : public ::testing::TestWithParam<OpeningCase> { };

TEST_P(EachLevelsButton, OpensOnlyAnUnlockedLevelAndWarnsAtTheFifth)
{
    Unlocking codes;
    const std::string typed = GetParam().Codes;
    if (!typed.empty())
        (void)Enter(codes, typed);
    const int32_t unlocked = codes.UnlockedLevel();
    const LevelOpening opening = codes.OpenLevel(GetParam().Level);
    EXPECT_EQ(opening.Message, GetParam().Message);
    EXPECT_EQ(opening.Opens, GetParam().Opens);
    EXPECT_EQ(codes.UnlockedLevel(), unlocked); // a button never changes what is unlocked
}

INSTANTIATE_TEST_SUITE_P(Levels, EachLevelsButton,
    ::testing::Values(OpeningCase { "", 1, kLocked, false }, OpeningCase { "", 5, kLocked, false },
        OpeningCase { "Lune grise", 1, "", true }, OpeningCase { "Lune grise", 2, kLocked, false },
        OpeningCase { "sur mer", 3, "", true }, OpeningCase { "sur mer", 4, kLocked, false },
        // The locked fifth level is not warned about.
        OpeningCase { "le vent", 5, kLocked, false },
        OpeningCase { "trois chandelle", 4, "", true },
        OpeningCase { "trois chandelle", 5, kCheater, true },
        // -1 is below every level.
        OpeningCase { "Vortex sombre", 1, kLocked, false }));

} // namespace
} // namespace zibrac
