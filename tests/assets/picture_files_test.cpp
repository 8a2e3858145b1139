// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the pictures into the working directory: a file is there whole or not at all,
// never through a link planted under its name, and only when it is not a whole picture.
#include "committed_pictures.h"
#include "core/base/errors.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_unpacking.h"
#include "support/error_message.h"
#include "working_directory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zibrac {
namespace {

using test_support::ErrorMessageOf;

// "GIF" in hex, as carried text.
const std::string kGifText = CarriedText("474\n946\n");
const std::string kOtherText = CarriedText("4142\n43\n");

using AtomicWrite = InWorkingDirectory;

TEST_F(AtomicWrite, PutsTheWholeFileInPlaceAndLeavesNoTemporary)
{
    UnpackPosition position { 1, 1 };
    // The carried digits 474 and 946 join across the line break into 47 49 46, so the middle byte
    // has one digit on each line.
    UnpackToFile(kGifText, "picture.gif", position);
    EXPECT_EQ(Read("picture.gif"), "GIF");
    // The whole directory is compared, not just the one name, so a temporary left behind would
    // show up as a second entry.
    EXPECT_EQ(Entries(), std::vector<std::string> { "picture.gif" });
}

TEST_F(AtomicWrite, AFailureHalfWayLeavesTheOldFileUntouched)
{
    Write("picture.gif", "old");
    UnpackPosition position { 1, 1 };
    // Two good pairs, 47 and 49, come before G1, so the failure strikes when part of the picture
    // has already been unpacked.
    EXPECT_EQ(
        ErrorMessageOf([&] { UnpackToFile(CarriedText("4749G1\n"), "picture.gif", position); }),
        "'0xG1' n'est pas une valeur entière correcte");
    EXPECT_EQ(Read("picture.gif"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string> { "picture.gif" });
}

TEST_F(AtomicWrite, AFailureLeavesNoFileWhereThereWasNone)
{
    UnpackPosition position { 1, 1 };
    // Three digits make one whole pair and a lone 4. The missing second digit raises the range
    // error rather than being dropped or padded.
    EXPECT_EQ(ErrorMessageOf([&] { UnpackToFile(CarriedText("474\n"), "picture.gif", position); }),
        "Erreur de vérification d'étendue");
    EXPECT_TRUE(Entries().empty());
}

TEST_F(AtomicWrite, ReplacesALinkPlantedUnderTheNameNotWhatItPointsAt)
{
    Write("precious.txt", "keep me");
    fs::create_symlink("precious.txt", "picture.gif");
    UnpackPosition position { 1, 1 };
    UnpackToFile(kGifText, "picture.gif", position);
    // Reading picture.gif alone proves little, since a write through the link would give the same
    // bytes there. The link must be gone and precious.txt must be unchanged as well.
    EXPECT_FALSE(fs::is_symlink("picture.gif"));
    EXPECT_EQ(Read("picture.gif"), "GIF");
    EXPECT_EQ(Read("precious.txt"), "keep me");
}

TEST_F(AtomicWrite, ADirectoryInTheWayRefusesAccess)
{
    fs::create_directory("picture.gif");
    UnpackPosition position { 1, 1 };
    // A file cannot be renamed over a directory, so the write has to fail. The entries checked
    // below show that it also takes its temporary away.
    EXPECT_EQ(ErrorMessageOf([&] { UnpackToFile(kGifText, "picture.gif", position); }),
        "Accès au fichier refusé");
    EXPECT_TRUE(fs::is_directory("picture.gif"));
    EXPECT_EQ(Entries(), std::vector<std::string> { "picture.gif" });
}

TEST_F(AtomicWrite, AMissingDirectoryIsAMissingFile)
{
    UnpackPosition position { 1, 1 };
    EXPECT_EQ(ErrorMessageOf([&] { UnpackToFile(kGifText, "gone/picture.gif", position); }),
        "Fichier introuvable");
}

using PlainFiles = InWorkingDirectory;

TEST_F(PlainFiles, OnlyAFileOrALinkToOneExists)
{
    Write("file", "");
    fs::create_directory("directory");
    fs::create_symlink("file", "link");
    // The link itself is there but leads to nothing, so the answer has to come from what a link
    // points at and not from the name being taken.
    fs::create_symlink("nowhere", "dangling");
    EXPECT_TRUE(PlainFileExists("file"));
    EXPECT_TRUE(PlainFileExists("link"));
    EXPECT_FALSE(PlainFileExists("directory"));
    EXPECT_FALSE(PlainFileExists("dangling"));
    EXPECT_FALSE(PlainFileExists("absent"));
}

TEST_F(PlainFiles, ReadWholeFileRaisesTheCausesText)
{
    Write("file", "abc");
    EXPECT_EQ(ReadWholeFile("file"), (std::vector<uint8_t> { 'a', 'b', 'c' }));
    EXPECT_EQ(ErrorMessageOf([] { ReadWholeFile("absent"); }), "Fichier introuvable");
}

// The pictures as committed, as the game carries them.
const std::string kCommittedTarget = CarriedText(CommittedCarrier("balgreen.gif.hex"));
// Both carriers are read while the program starts, before a fixture has set up its directory.
const std::string kCommittedBanner = CarriedText(CommittedCarrier("Animation1.gif.hex"));

std::string AsText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The expected bytes are kept as strings so that they compare directly with what Read gives back.
const std::string kTargetBytes = AsText(CommittedPicture("balgreen.gif.hex"));
const std::string kBannerBytes = AsText(CommittedPicture("Animation1.gif.hex"));

// Handed over as a function rather than as a value, so that WritePicturesIfMissing calls it only
// when it has something to write.
CarriedPictures CommittedPictures()
{
    return { kCommittedTarget, kCommittedBanner };
}

using PicturesIfMissing = InWorkingDirectory;

TEST_F(PicturesIfMissing, AFreshDirectoryGetsBoth)
{
    UnpackPosition position;
    WritePicturesIfMissing(CommittedPictures, position);
    EXPECT_EQ(Read(kTargetPictureFile), kTargetBytes);
    EXPECT_EQ(Read(kBannerPictureFile), kBannerBytes);
    EXPECT_EQ(position.PairIndex, 1);
    EXPECT_EQ(position.ByteIndex, 1);
    // Entries are in sorted order, and the capital A of the banner's name comes before the small b
    // of the target's.
    EXPECT_EQ(Entries(), (std::vector<std::string> { kBannerPictureFile, kTargetPictureFile }));
}

// What stands under a picture's name before the activation.
enum class Found { Nothing, Whole, OtherWholeGif, Empty, CutShort, NotAGif, Pipe, DanglingLink };

// Sets up one starting state under the name. The caller passes the picture's own bytes as whole
// and the other picture's as other. A failed ASSERT_EQ in here leaves only this function, not the
// test that called it.
void Put(const std::string& name, Found found, const std::string& whole, const std::string& other)
{
    switch (found) {
    case Found::Nothing:
        break;
    case Found::Whole:
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the test goes on.
        std::ofstream(name, std::ios::binary) << whole;
        break;
    case Found::OtherWholeGif:
        std::ofstream(name, std::ios::binary) << other;
        break;
    case Found::Empty:
        // Opening for output is enough to create the file with no bytes in it.
        std::ofstream(name, std::ios::binary);
        break;
    case Found::CutShort:
        // Only the last byte is missing, so the signature and nearly all the data are good. This
        // is the hardest cut to notice.
        std::ofstream(name, std::ios::binary) << whole.substr(0, whole.size() - 1);
        break;
    case Found::NotAGif:
        std::ofstream(name, std::ios::binary) << "not a picture";
        break;
    case Found::Pipe:
        ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);
        break;
    case Found::DanglingLink:
        fs::create_symlink("nowhere", name);
        break;
    }
}

struct HealingCase {
    Found target;
    Found banner;
};

// InWorkingDirectory is already a test fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class Healing : public InWorkingDirectory, public testing::WithParamInterface<HealingCase> { };

// Each picture on its own: a whole GIF stays as it is, whoever put it there, and anything
// else is written again, so the next activation finds both whole.
TEST_P(Healing, EachPictureThatIsNotAWholeGifIsWrittenAgain)
{
    const HealingCase found = GetParam();
    Put(kTargetPictureFile, found.target, kTargetBytes, kBannerBytes);
    // The two byte strings change places here: for OtherWholeGif the banner's name holds the
    // target's picture, and the other way round.
    Put(kBannerPictureFile, found.banner, kBannerBytes, kTargetBytes);
    UnpackPosition position;
    WritePicturesIfMissing(CommittedPictures, position);
    // Plain files first: reading a pipe left in place would hang the test.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(kTargetPictureFile)));
    // The status is taken without following links, so a dangling link left in place fails here
    // too.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(kBannerPictureFile)));
    // With OtherWholeGif the target's name held the banner's bytes and must still hold them, since
    // a whole GIF is kept whichever picture it is. In all other cases the target's own bytes are
    // expected.
    EXPECT_EQ(Read(kTargetPictureFile),
        found.target == Found::OtherWholeGif ? kBannerBytes : kTargetBytes);
    EXPECT_EQ(Read(kBannerPictureFile),
        found.banner == Found::OtherWholeGif ? kTargetBytes : kBannerBytes);
    // The position ends at 1 and 1 however many pictures were written, even none, as when both
    // names hold another whole GIF.
    EXPECT_EQ(position.PairIndex, 1);
    EXPECT_EQ(position.ByteIndex, 1);
    // Exactly two entries also means that nothing was created at the far end of the dangling link.
    EXPECT_EQ(Entries(), (std::vector<std::string> { kBannerPictureFile, kTargetPictureFile }));
}

INSTANTIATE_TEST_SUITE_P(Pictures, Healing,
    testing::Values(HealingCase { Found::Whole, Found::Nothing },
        HealingCase { Found::Nothing, Found::Whole }, HealingCase { Found::Whole, Found::Empty },
        HealingCase { Found::Empty, Found::Whole }, HealingCase { Found::Whole, Found::CutShort },
        HealingCase { Found::CutShort, Found::CutShort },
        HealingCase { Found::NotAGif, Found::Whole }, HealingCase { Found::Whole, Found::Pipe },
        HealingCase { Found::DanglingLink, Found::Whole },
        HealingCase { Found::OtherWholeGif, Found::Nothing },
        HealingCase { Found::OtherWholeGif, Found::OtherWholeGif }));

TEST_F(PicturesIfMissing, WhereBothAreWholeNothingIsWrittenNorAskedFor)
{
    Write(kTargetPictureFile, kTargetBytes);
    Write(kBannerPictureFile, kBannerBytes);
    struct stat before { };
    // The inode number is noted first because a rewrite puts a new file under the name. Equal
    // bytes alone could not tell a kept file from one written again.
    ASSERT_EQ(stat(kBannerPictureFile, &before), 0);
    UnpackPosition position;
    bool asked = false;
    WritePicturesIfMissing(
        [&] {
            asked = true;
            return CommittedPictures();
        },
        position);
    EXPECT_FALSE(asked);
    struct stat after { };
    ASSERT_EQ(stat(kBannerPictureFile, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // the same file, not written again
}

// The target is written before the banner, so its failure ends the work and the banner's file is
// not created.
TEST_F(PicturesIfMissing, ADirectoryNamedLikeTheTargetCountsAsAbsentAndFails)
{
    fs::create_directory(kTargetPictureFile);
    UnpackPosition position;
    EXPECT_EQ(ErrorMessageOf([&] { WritePicturesIfMissing(CommittedPictures, position); }),
        "Accès au fichier refusé");
    EXPECT_FALSE(fs::exists(kBannerPictureFile));
    EXPECT_EQ(Entries(), std::vector<std::string> { kTargetPictureFile });
}

} // namespace
} // namespace zibrac
