// SPDX-License-Identifier: GPL-3.0-or-later
// The game's base rules: checked arithmetic and its French messages, and the texts of
// file errors.
#include "core/base/checked.h"
#include "core/base/errors.h"
#include "support/error_message.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace zibrac {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr const char* kOverflow = "Débordement d'entier";
constexpr const char* kRange = "Erreur de vérification d'étendue";

using test_support::ErrorMessageOf;

// Each limit is tried from both sides: a result exactly on it is returned, and one step further
// raises. ErrorMessageOf gives a different text when nothing is raised, so a missing error fails
// the comparison too.
TEST(CheckedArithmetic, RaisesOverflowJustPastTheLimits)
{
    EXPECT_EQ(checked::Add(kMax - 1, 1), kMax);
    EXPECT_EQ(ErrorMessageOf([] { checked::Add(kMax, 1); }), kOverflow);
    EXPECT_EQ(checked::Sub(kMin + 1, 1), kMin);
    EXPECT_EQ(ErrorMessageOf([] { checked::Sub(kMin, 1); }), kOverflow);
    // The result would be 2147483648, one more than the largest 32-bit value, although neither
    // operand looks out of place.
    EXPECT_EQ(ErrorMessageOf([] { checked::Sub(0, kMin); }), kOverflow);
    EXPECT_EQ(checked::Mul(46340, 46340), 2147395600);
    // 46341 squared is 2147488281, which is 4634 above the limit, while 46340 squared still fits.
    EXPECT_EQ(ErrorMessageOf([] { checked::Mul(46341, 46341); }), kOverflow);
    // The division rounds down, so the factor is 922337203685477581, and ten times that is 3 above
    // the 64-bit maximum.
    EXPECT_EQ(
        ErrorMessageOf([] { checked::Mul64(std::numeric_limits<int64_t>::max() / 10 + 1, 10); }),
        kOverflow);
}

TEST(CheckedArithmetic, Narrowing64BitsIsRangeTested)
{
    EXPECT_EQ(checked::NarrowTo32(kMax), kMax);
    EXPECT_EQ(checked::NarrowTo32(kMin), kMin);
    // The limit is widened before 1 is added. In 32 bits the addition itself would overflow before
    // NarrowTo32 saw the value.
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

// Several causes share one text, such as the two limits on open files. The last two have no text
// of their own and show their number, which is 5 for EIO and 18 for EXDEV on Linux.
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

} // namespace
} // namespace zibrac
