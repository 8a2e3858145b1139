// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the pictures into the working directory: a file is there whole or not at all,
// never through a link planted under its name, and only when it is not a whole picture.
#include "core/base/errors.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_unpacking.h"
#include "support/committed_pictures.h"
#include "support/error_message.h"
#include "support/watchdog.h"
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
    UnpackToFile(kGifText, "picture.gif", position);
    EXPECT_EQ(Read("picture.gif"), "GIF");
    EXPECT_EQ(Entries(), std::vector<std::string> { "picture.gif" });
}

TEST_F(AtomicWrite, AFailureHalfWayLeavesTheOldFileUntouched)
{
    Write("picture.gif", "old");
    UnpackPosition position { 1, 1 };
    EXPECT_EQ(
        ErrorMessageOf([&] { UnpackToFile(CarriedText("4749G1\n"), "picture.gif", position); }),
        "'0xG1' n'est pas une valeur entière correcte");
    EXPECT_EQ(Read("picture.gif"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string> { "picture.gif" });
}

TEST_F(AtomicWrite, AFailureLeavesNoFileWhereThereWasNone)
{
    UnpackPosition position { 1, 1 };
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
    EXPECT_FALSE(fs::is_symlink("picture.gif"));
    EXPECT_EQ(Read("picture.gif"), "GIF");
    EXPECT_EQ(Read("precious.txt"), "keep me");
}

TEST_F(AtomicWrite, ADirectoryInTheWayRefusesAccess)
{
    fs::create_directory("picture.gif");
    UnpackPosition position { 1, 1 };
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
const std::string kCommittedBanner = CarriedText(CommittedCarrier("Animation1.gif.hex"));

std::string AsText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

const std::string kTargetBytes = AsText(CommittedPicture("balgreen.gif.hex"));
const std::string kBannerBytes = AsText(CommittedPicture("Animation1.gif.hex"));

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
    EXPECT_EQ(Entries(), (std::vector<std::string> { kBannerPictureFile, kTargetPictureFile }));
}

// What stands under a picture's name before the activation.
enum class Found {
    Nothing,
    Whole,
    OtherWholeGif,
    Empty,
    CutShort,
    NotAGif,
    Pipe,
    DanglingLink,
    WholeThenJunk, // a whole picture, then more than the game reads of anything
    LargeWholeGif, // a whole GIF larger than the game reads
    LargeJunk, // more than the game reads, and no GIF
};

// More bytes than the game reads of a picture file.
constexpr size_t kTooLarge = kMaximumPictureFileBytes + (1u << 20);

// The picture with a comment as long as the bytes given put in before its trailer.
std::string WithLongComment(const std::string& whole, size_t length)
{
    std::string bytes = whole.substr(0, whole.size() - 1) + "\x21\xFE";
    for (size_t done = 0; done < length; done += 255)
        bytes += char(255) + std::string(255, 'c');
    return bytes + std::string(1, '\0') + "\x3B";
}

void Put(const std::string& name, Found found, const std::string& whole, const std::string& other)
{
    switch (found) {
    case Found::Nothing:
        break;
    case Found::Whole:
        std::ofstream(name, std::ios::binary) << whole;
        break;
    case Found::OtherWholeGif:
        std::ofstream(name, std::ios::binary) << other;
        break;
    case Found::Empty:
        std::ofstream(name, std::ios::binary);
        break;
    case Found::CutShort:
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
    case Found::WholeThenJunk:
        std::ofstream(name, std::ios::binary) << whole << std::string(kTooLarge, 'j');
        break;
    case Found::LargeWholeGif:
        std::ofstream(name, std::ios::binary) << WithLongComment(whole, kTooLarge);
        break;
    case Found::LargeJunk:
        std::ofstream(name, std::ios::binary) << std::string(kTooLarge, 'j');
        break;
    }
}

// What the activation does with a picture's file.
enum class Then { Stays, Written };

struct HealingCase {
    Found target;
    Found banner;
    Then targetThen;
    Then bannerThen;
};

// A plain file under the name, as found: its inode and its bytes.
struct Standing {
    bool plain = false;
    ino_t inode = 0;
    std::string bytes;
};

Standing StandingAt(const std::string& name)
{
    struct stat status { };
    if (::lstat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return { true, status.st_ino, bytes.str() };
}

// Whether what stands under the name now is what the activation was to leave there: the
// file as it was, the very same; or the game's picture, written anew.
testing::AssertionResult Left(
    const std::string& name, const Standing& before, Then then, const std::string& picture)
{
    const Standing now = StandingAt(name);
    if (!now.plain)
        return testing::AssertionFailure() << name << " is no plain file";
    if (then == Then::Stays && (now.inode != before.inode || now.bytes != before.bytes))
        return testing::AssertionFailure() << name << " did not stay as it was";
    if (then == Then::Written
        && (now.bytes != picture || (before.plain && now.inode == before.inode)))
        return testing::AssertionFailure() << name << " was not written anew";
    return testing::AssertionSuccess();
}

const char* NameOf(Found found)
{
    constexpr const char* kNames[]
        = { "nothing", "whole", "another whole GIF", "empty", "cut short", "no GIF", "a pipe",
              "a dangling link", "whole then junk", "a large whole GIF", "large junk" };
    return kNames[static_cast<int>(found)];
}

void PrintTo(const HealingCase& found, std::ostream* out)
{
    *out << "target " << NameOf(found.target) << ", banner " << NameOf(found.banner);
}

class Healing : public InWorkingDirectory, public testing::WithParamInterface<HealingCase> { };

// Without the target's file, both pictures are written, whatever stands as the banner. With
// it, each picture on its own: a whole GIF stays as it is, whoever put it there, and so
// does a sound GIF too large to read, and anything else is written again.
TEST_P(Healing, EachPictureThatIsNotAWholeGifIsWrittenAgain)
{
    const HealingCase found = GetParam();
    Put(kTargetPictureFile, found.target, kTargetBytes, kBannerBytes);
    Put(kBannerPictureFile, found.banner, kBannerBytes, kTargetBytes);
    const Standing target = StandingAt(kTargetPictureFile);
    const Standing banner = StandingAt(kBannerPictureFile);
    UnpackPosition position;
    // A pipe as a picture, opened as one waits for a writer that never comes.
    EXPECT_TRUE(ReturnedWithinASecond("the activation's pictures",
        { kTargetPictureFile, kBannerPictureFile },
        [&] { WritePicturesIfMissing(CommittedPictures, position); }))
        << "the activation's pictures waited for a writer";
    // Plain files first: reading a pipe left in place would hang the test.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(kTargetPictureFile)));
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(kBannerPictureFile)));
    EXPECT_TRUE(Left(kTargetPictureFile, target, found.targetThen, kTargetBytes));
    EXPECT_TRUE(Left(kBannerPictureFile, banner, found.bannerThen, kBannerBytes));
    EXPECT_EQ(position.PairIndex, 1);
    EXPECT_EQ(position.ByteIndex, 1);
    EXPECT_EQ(Entries(), (std::vector<std::string> { kBannerPictureFile, kTargetPictureFile }));
}

INSTANTIATE_TEST_SUITE_P(Pictures, Healing,
    testing::Values(HealingCase { Found::Whole, Found::Nothing, Then::Stays, Then::Written },
        HealingCase { Found::Nothing, Found::Whole, Then::Written, Then::Written },
        HealingCase { Found::Whole, Found::Empty, Then::Stays, Then::Written },
        HealingCase { Found::Empty, Found::Whole, Then::Written, Then::Stays },
        HealingCase { Found::Whole, Found::CutShort, Then::Stays, Then::Written },
        HealingCase { Found::CutShort, Found::CutShort, Then::Written, Then::Written },
        HealingCase { Found::NotAGif, Found::Whole, Then::Written, Then::Stays },
        HealingCase { Found::Whole, Found::Pipe, Then::Stays, Then::Written },
        HealingCase { Found::DanglingLink, Found::Whole, Then::Written, Then::Written },
        HealingCase { Found::OtherWholeGif, Found::Nothing, Then::Stays, Then::Written },
        HealingCase { Found::OtherWholeGif, Found::OtherWholeGif, Then::Stays, Then::Stays },
        // No target, no picture of the user's kept as the banner: both are the game's.
        HealingCase { Found::Nothing, Found::OtherWholeGif, Then::Written, Then::Written },
        HealingCase { Found::Pipe, Found::OtherWholeGif, Then::Written, Then::Written },
        HealingCase { Found::Nothing, Found::WholeThenJunk, Then::Written, Then::Written },
        // Too large to read, and judged by what is read.
        HealingCase { Found::WholeThenJunk, Found::Whole, Then::Stays, Then::Stays },
        HealingCase { Found::Whole, Found::WholeThenJunk, Then::Stays, Then::Stays },
        HealingCase { Found::LargeWholeGif, Found::Whole, Then::Stays, Then::Stays },
        HealingCase { Found::LargeJunk, Found::Whole, Then::Written, Then::Stays },
        HealingCase { Found::Whole, Found::LargeJunk, Then::Stays, Then::Written }));

TEST_F(PicturesIfMissing, WhereBothAreWholeNothingIsWrittenNorAskedFor)
{
    Write(kTargetPictureFile, kTargetBytes);
    Write(kBannerPictureFile, kBannerBytes);
    struct stat before { };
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
