// SPDX-License-Identifier: GPL-3.0-or-later
// Only what can be nothing but a temporary file the game wrote is ever taken for one: a
// name of exactly its naming, a plain file of the user's own with no other name. The
// user's files with names like it stay, whatever they are.
#include "core/pictures/picture_unpacking.h"
#include "core/pictures/stale_temporaries.h"
#include "support/game_constants.h"
#include "working_directory.h"

#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zibrac {
namespace {

constexpr const char* kUnique = "0123456789abcdef";
const std::string kGifText = CarriedText("474\n946\n"); // "GIF"

// A process that has ended: no game of that number is writing anything.
std::string AnEndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return std::to_string(child);
}

// A temporary's name for the ball's picture, of the writer and unique part given.
std::string TemporaryOf(const std::string& writer, const std::string& unique = kUnique)
{
    return std::string(".") + kTargetPictureFile + "." + writer + "-" + unique + ".tmp";
}

using Naming = InWorkingDirectory;

TEST_F(Naming, ATemporaryIsNamedByItsWriterAndSixteenHexadecimalDigits)
{
    const std::regex naming(
        "\\.picture\\.gif\\." + std::to_string(getpid()) + "-[0-9a-f]{16}\\.tmp");
    const std::string first = TemporaryNameFor("picture.gif", 0);
    const std::string second = TemporaryNameFor("picture.gif", 1);
    EXPECT_TRUE(std::regex_match(first, naming)) << first;
    EXPECT_TRUE(std::regex_match(second, naming)) << second;
    EXPECT_NE(first, second);
    EXPECT_EQ(TemporaryNameFor("folder/picture.gif", 0).rfind("folder/.picture.gif.", 0), 0u);
}

// The writer's naming and the hunt's agree: what the game names a temporary is what it
// takes for one (its own earlier temporaries are stale: it writes one file at a time).
TEST_F(Naming, TheGamesOwnTemporaryIsTakenForOne)
{
    const std::string temporary = TemporaryNameFor(kBannerPictureFile, 0);
    Write(temporary, "GIF8");
    Write(TemporaryOf(AnEndedProcess()), "");
    RemoveStaleTemporaries(kBannerPictureFile);
    RemoveStaleTemporaries(kTargetPictureFile);
    const std::vector<std::string> left = Entries();
    EXPECT_TRUE(left.empty()) << left.size() << " entries left, the first " << left.front();
}

struct NearMiss {
    const char* what;
    void (*put)(const std::string& ended); // puts it, for the ended writer's number given
    const char* name; // the entry it leaves, with "%" for the ended writer's number
};

void PrintTo(const NearMiss& nearMiss, std::ostream* out)
{
    *out << nearMiss.what;
}

std::string Named(const char* pattern, const std::string& ended)
{
    std::string name = pattern;
    const size_t mark = name.find('%');
    return mark == std::string::npos ? name : name.replace(mark, 1, ended);
}

const NearMiss* nearMiss = nullptr;

// Puts a file of the user's under the row's name.
void PutFile(const std::string& ended)
{
    std::ofstream(Named(nearMiss->name, ended), std::ios::binary) << "the user's own";
}

class NearMisses : public InWorkingDirectory, public testing::WithParamInterface<NearMiss> { };

TEST_P(NearMisses, Stay)
{
    nearMiss = &GetParam();
    const std::string ended = AnEndedProcess();
    GetParam().put(ended);
    const std::string name = Named(GetParam().name, ended);
    ASSERT_TRUE(fs::exists(fs::symlink_status(name))) << "the row put nothing as " << name;
    UnpackPosition position;
    WritePicturesIfMissing([] { return CarriedPictures { kGifText, kGifText }; }, position);
    EXPECT_TRUE(fs::exists(fs::symlink_status(name))) << name << " was removed";
    EXPECT_EQ(Read("precious"), fs::exists("precious") ? "keep me" : "");
}

INSTANTIATE_TEST_SUITE_P(NamesLikeTheGames, NearMisses,
    testing::Values(NearMiss { "the user's own .tmp", PutFile, "balgreen.gif.tmp" },
        NearMiss { "a hidden .tmp", PutFile, ".balgreen.gif.tmp" },
        NearMiss { "no leading dot", PutFile, "balgreen.gif.%-0123456789abcdef.tmp" },
        NearMiss { "two leading dots", PutFile, "..balgreen.gif.%-0123456789abcdef.tmp" },
        NearMiss { "another picture's name", PutFile, ".balgreen.GIF.%-0123456789abcdef.tmp" },
        NearMiss { "no writer", PutFile, ".balgreen.gif.-0123456789abcdef.tmp" },
        NearMiss { "a writer's number with a leading zero", PutFile,
            ".balgreen.gif.0%-0123456789abcdef.tmp" },
        NearMiss { "a writer's number beyond any process", PutFile,
            ".balgreen.gif.99999999999-0123456789abcdef.tmp" },
        NearMiss { "a writer that is no number", PutFile, ".balgreen.gif.x-0123456789abcdef.tmp" },
        NearMiss { "fifteen digits", PutFile, ".balgreen.gif.%-0123456789abcde.tmp" },
        NearMiss { "seventeen digits", PutFile, ".balgreen.gif.%-0123456789abcdef0.tmp" },
        NearMiss { "upper-case digits", PutFile, ".balgreen.gif.%-0123456789ABCDEF.tmp" },
        NearMiss { "a letter beyond f", PutFile, ".balgreen.gif.%-0123456789abcdeg.tmp" },
        NearMiss { "decimal ticks", PutFile, ".balgreen.gif.%-12345.tmp" },
        NearMiss { "another separator", PutFile, ".balgreen.gif.%_0123456789abcdef.tmp" },
        NearMiss {
            "two unique parts", PutFile, ".balgreen.gif.%-0123456789abcdef-0123456789abcdef.tmp" },
        NearMiss { "an upper-case suffix", PutFile, ".balgreen.gif.%-0123456789abcdef.TMP" },
        NearMiss { "a backup of one", PutFile, ".balgreen.gif.%-0123456789abcdef.tmp~" },
        NearMiss { "a suffix after it", PutFile, ".balgreen.gif.%-0123456789abcdef.tmp.bak" },
        NearMiss { "a folder of the exact name",
            [](const std::string& ended) { fs::create_directory(TemporaryOf(ended)); },
            ".balgreen.gif.%-0123456789abcdef.tmp" },
        NearMiss { "a link of the exact name to the user's file",
            [](const std::string& ended) {
                std::ofstream("precious") << "keep me";
                fs::create_symlink("precious", TemporaryOf(ended));
            },
            ".balgreen.gif.%-0123456789abcdef.tmp" },
        NearMiss { "a second name of the user's file",
            [](const std::string& ended) {
                std::ofstream("precious") << "keep me";
                fs::create_hard_link("precious", TemporaryOf(ended));
            },
            ".balgreen.gif.%-0123456789abcdef.tmp" },
        NearMiss { "a pipe of the exact name",
            [](const std::string& ended) {
                ASSERT_EQ(mkfifo(TemporaryOf(ended).c_str(), 0644), 0);
            },
            ".balgreen.gif.%-0123456789abcdef.tmp" }));

using OtherUsers = InWorkingDirectory;

// A file of the exact name that another user owns: not the game's to take away, even with
// its writer gone.
TEST_F(OtherUsers, AnotherUsersFileOfTheExactNameStays)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const std::string name = TemporaryOf(AnEndedProcess());
    Write(name, "theirs");
    ASSERT_EQ(chown(name.c_str(), test_support::kNobody, test_support::kNobody), 0);
    RemoveStaleTemporaries(kTargetPictureFile);
    EXPECT_EQ(Read(name), "theirs");
}

// The one row that goes: a plain file of the exact name, the user's, its writer ended.
TEST_F(OtherUsers, TheExactNameOfAnEndedWriterGoes)
{
    Write(TemporaryOf(AnEndedProcess()), "GIF8");
    RemoveStaleTemporaries(kTargetPictureFile);
    EXPECT_TRUE(Entries().empty());
}

} // namespace
} // namespace zibrac
