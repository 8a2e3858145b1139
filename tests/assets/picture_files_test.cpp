// Writing the pictures into the working directory: a file is there whole or not at all,
// never through a link planted under its name, and only when the target's file is missing.
#include "core/base/errors.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_unpacking.h"
#include "support/error_message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zibrac {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh working directory of its own.
class InWorkingDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        char pattern[] = "/tmp/zibrac-files-XXXXXX";
        directory_ = mkdtemp(pattern);
        fs::current_path(directory_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }

    static std::string Read(const std::string& name)
    {
        std::ifstream file(name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void Write(const std::string& name, const std::string& content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }
    // Every entry of the directory, hidden temporary files included.
    static std::vector<std::string> Entries()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path previous_;
    fs::path directory_;
};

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
    EXPECT_EQ(ErrorMessageOf([&] { UnpackToFile(CarriedText("4749G1\n"), "picture.gif", position); }),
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

using PicturesIfMissing = InWorkingDirectory;

const CarriedPictures kPictures { kGifText, kOtherText };
CarriedPictures Carried()
{
    return kPictures;
}

TEST_F(PicturesIfMissing, AFreshDirectoryGetsBoth)
{
    UnpackPosition position;
    WritePicturesIfMissing(Carried, position);
    EXPECT_EQ(Read(kTargetPictureFile), "GIF");
    EXPECT_EQ(Read(kBannerPictureFile), "ABC");
    EXPECT_EQ(position.PairIndex, 1);
    EXPECT_EQ(position.ByteIndex, 1);
}

TEST_F(PicturesIfMissing, ATargetFileEvenEmptyMeansNothingIsWritten)
{
    Write(kTargetPictureFile, "");
    UnpackPosition position;
    WritePicturesIfMissing(Carried, position);
    EXPECT_EQ(Read(kTargetPictureFile), "");
    EXPECT_FALSE(fs::exists(kBannerPictureFile));
}

TEST_F(PicturesIfMissing, ALoneBannerIsReplacedWhole)
{
    Write(kBannerPictureFile, "a much longer old banner");
    UnpackPosition position;
    WritePicturesIfMissing(Carried, position);
    EXPECT_EQ(Read(kBannerPictureFile), "ABC");
}

TEST_F(PicturesIfMissing, ADirectoryNamedLikeTheTargetCountsAsAbsentAndFails)
{
    fs::create_directory(kTargetPictureFile);
    UnpackPosition position;
    EXPECT_EQ(ErrorMessageOf([&] { WritePicturesIfMissing(Carried, position); }),
              "Accès au fichier refusé");
    EXPECT_FALSE(fs::exists(kBannerPictureFile));
}

} // namespace
} // namespace zibrac
