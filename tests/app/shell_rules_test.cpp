// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's rules that need no display: checked arithmetic and its French messages, the
// texts of file errors, and the closing animation's geometry.
#include "core/base/checked.h"
#include "core/base/errors.h"
#include "core/closing/shrink_animation.h"
#include "support/error_message.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace zibrac {
namespace {

// Pins down exact results at the edges where behaviour changes: the last value that fits and the
// first that does not, one error cause after another, and single changes of the closing animation.
// Failing calls run inside a lambda handed to ErrorMessageOf, and the message it returns is
// compared whole, accents included. The animation tests share one starting frame and differ in the
// minimum sizes they pass.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr const char* kOverflow = "Débordement d'entier";
constexpr const char* kRange = "Erreur de vérification d'étendue";

using test_support::ErrorMessageOf;

TEST(CheckedArithmetic, RaisesOverflowJustPastTheLimits)
{
    EXPECT_EQ(checked::Add(kMax - 1, 1), kMax);
    EXPECT_EQ(ErrorMessageOf([] { checked::Add(kMax, 1); }), kOverflow);
    EXPECT_EQ(checked::Sub(kMin + 1, 1), kMin);
    EXPECT_EQ(ErrorMessageOf([] { checked::Sub(kMin, 1); }), kOverflow);
    // The result would be 2^31, one more than kMax, because the negative range is one longer than
    // the positive.
    EXPECT_EQ(ErrorMessageOf([] { checked::Sub(0, kMin); }), kOverflow);
    // 46340 is the largest number whose square fits in 32 bits; 46341 squared is 2147488281, past
    // 2147483647.
    EXPECT_EQ(checked::Mul(46340, 46340), 2147395600);
    EXPECT_EQ(ErrorMessageOf([] { checked::Mul(46341, 46341); }), kOverflow);
    // The division truncates, so adding 1 gives the smallest factor whose product with 10 passes
    // the 64-bit limit.
    EXPECT_EQ(
        ErrorMessageOf([] { checked::Mul64(std::numeric_limits<int64_t>::max() / 10 + 1, 10); }),
        kOverflow);
}

TEST(CheckedArithmetic, Narrowing64BitsIsRangeTested)
{
    EXPECT_EQ(checked::NarrowTo32(kMax), kMax);
    EXPECT_EQ(checked::NarrowTo32(kMin), kMin);
    // Widened before the 1 is added; in 32 bits the sum itself would overflow before NarrowTo32
    // saw it. The message is the range one, not the overflow one.
    EXPECT_EQ(ErrorMessageOf([] { checked::NarrowTo32(int64_t { kMax } + 1); }), kRange);
    EXPECT_EQ(ErrorMessageOf([] { checked::NarrowTo32(int64_t { kMin } - 1); }), kRange);
}

TEST(Errors, ConversionShowsTheTextAsItWas)
{
    EXPECT_EQ(ErrorMessageOf([] { RaiseConversion("0xG1"); }),
        "'0xG1' n'est pas une valeur entière correcte");
    // A byte that is no UTF-8 is shown as the Latin-1 letter it stands for.
    EXPECT_EQ(ErrorMessageOf([] { RaiseConversion("0x\xe9"); }),
        "'0xé' n'est pas une valeur entière correcte");
}

struct FileErrorCase {
    int errnoValue;
    const char* message;
};

class FileErrors : public testing::TestWithParam<FileErrorCase> { };

TEST_P(FileErrors, CarryTheSystemsTextForTheirCause)
{
    EXPECT_EQ(FileErrorMessage(GetParam().errnoValue), GetParam().message);
}

// Several causes share one text. The last two have no text of their own and show their number, 5
// for EIO and 18 for EXDEV on Linux.
INSTANTIATE_TEST_SUITE_P(Causes, FileErrors,
    testing::Values(FileErrorCase { ENOENT, "Fichier introuvable" },
        FileErrorCase { ENAMETOOLONG, "Nom de fichier incorrect" },
        FileErrorCase { EMFILE, "Trop de fichiers ouverts" },
        FileErrorCase { ENFILE, "Trop de fichiers ouverts" },
        FileErrorCase { EACCES, "Accès au fichier refusé" },
        FileErrorCase { EROFS, "Accès au fichier refusé" },
        FileErrorCase { EISDIR, "Accès au fichier refusé" },
        FileErrorCase { ENOSPC, "Disque plein" }, FileErrorCase { EDQUOT, "Disque plein" },
        FileErrorCase { EIO, "Erreur E/S 5" }, FileErrorCase { EXDEV, "Erreur E/S 18" }));

TEST(ShrinkAnimation, IsFiftyOneStepsOfFourChangesInOrder)
{
    const FrameGeometry start { 100, 50, 710, 530 };
    const auto steps = ShrinkAnimation(start, 8, 30);
    // 51 steps × 4 changes. It is an ASSERT because the indexing below needs these elements.
    ASSERT_EQ(steps.size(), 204u);
    const FrameChange order[]
        = { FrameChange::Top, FrameChange::Height, FrameChange::Width, FrameChange::Left };
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].Change, order[i % 4]) << "change " << i;
    // Each entry holds the whole frame after its one change. In a step the top moves 5 and the
    // height loses 10, the width loses 12 and the left moves 6: half of each loss, which keeps the
    // centre in place.
    EXPECT_EQ(steps[0].After, (FrameGeometry { 100, 55, 710, 530 }));
    EXPECT_EQ(steps[1].After, (FrameGeometry { 100, 55, 710, 520 }));
    EXPECT_EQ(steps[2].After, (FrameGeometry { 100, 55, 698, 520 }));
    EXPECT_EQ(steps[3].After, (FrameGeometry { 106, 55, 698, 520 }));
}

TEST(ShrinkAnimation, ShrinksTowardsItsCentre)
{
    const FrameGeometry start { 100, 50, 710, 530 };
    // With minimums of 0 nothing stops the shrinking: 51 steps take 510 off the height and 612 off
    // the width, leaving 20 and 98.
    const FrameGeometry end = ShrinkAnimation(start, 0, 0).back().After;
    EXPECT_EQ(end, (FrameGeometry { 406, 305, 98, 20 }));
    EXPECT_EQ(end.Left + end.Width / 2, start.Left + start.Width / 2);
    EXPECT_EQ(end.Top + end.Height / 2, start.Top + start.Height / 2);
}

TEST(ShrinkAnimation, StepsGoOnFromTheSizeTheMinimumKept)
{
    // The height reaches its minimum of 30 at the 50th step (530 − 50 × 10) and keeps it at
    // the 51st; the width keeps shrinking.
    const auto steps = ShrinkAnimation({ 100, 50, 710, 530 }, 8, 30);
    // The index is 4 × (step - 1) + 1, the height being the second change of a step; this is the
    // 49th step, 530 - 490 = 40.
    EXPECT_EQ(steps[4 * 48 + 1].After.Height, 40);
    EXPECT_EQ(steps[4 * 49 + 1].After.Height, 30);
    EXPECT_EQ(steps[4 * 50 + 1].After.Height, 30);
    // The top still reaches 305 as it does without a minimum, so a height held at 30 does not hold
    // back the frame's movement.
    EXPECT_EQ(steps.back().After, (FrameGeometry { 406, 305, 98, 30 }));
}

} // namespace
} // namespace zibrac
