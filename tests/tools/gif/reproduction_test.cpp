// SPDX-License-Identifier: GPL-3.0-or-later
// The generator, run afresh, writes exactly the committed carriers, and its GIF files are
// what those carriers hold.

#include "support/carrier_text.h"
#include "support/picture_cases.h"
#include "support/scratch_directory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace test_support {
namespace {

// Runs the picture generator once into a scratch directory and checks what it wrote for each
// picture. One case compares the fresh hex carrier with the committed one line by line; the other
// decodes the fresh carrier and compares it with the fresh GIF file. The directory and the exit
// status are static so that the cases share that single run, and SetUp fails each case when the
// run did not succeed.
class PictureReproduction : public ::testing::TestWithParam<PictureCase> {
protected:
    static void SetUpTestSuite()
    {
        output = new ScratchDirectory;
        exitStatus = RunProgram(MAKE_GIF_PICTURES, { output->Path().string() });
    }

    static void TearDownTestSuite()
    {
        // Deleting the object removes the made files too, so this has to wait until the last case
        // has read them.
        delete output;
        output = nullptr;
    }

    void SetUp() override { ASSERT_EQ(exitStatus, 0) << "make_gif_pictures failed"; }

    // The suffix follows the whole file name: ".hex" gives balgreen.gif.hex, and an empty suffix
    // gives the GIF itself.
    std::filesystem::path Made(const std::string& suffix) const
    {
        return output->Path() / (GetParam().fileName + suffix);
    }

    static inline ScratchDirectory* output = nullptr;
    // Starts as a failure, so only a completed run can let the cases through.
    static inline int exitStatus = -1;
};

// Where two texts first part, by line, or nothing when they are the same.
std::string FirstDifference(const std::string& made, const std::string& committed)
{
    const std::vector<std::string> madeLines = LinesOf(made);
    const std::vector<std::string> committedLines = LinesOf(committed);
    // Goes on to the end of the longer text, so a line that only one side has is reported against
    // "(none)".
    for (std::size_t i = 0; i < std::max(madeLines.size(), committedLines.size()); ++i) {
        const std::string madeLine = i < madeLines.size() ? madeLines[i] : "(none)";
        const std::string committedLine = i < committedLines.size() ? committedLines[i] : "(none)";
        if (madeLine != committedLine)
            return "line " + std::to_string(i + 1) + ": made " + madeLine + ", committed "
                + committedLine;
    }
    // Equal lines do not prove equal texts, so the whole strings are compared as well.
    return made == committed ? "" : "the line ends differ";
}

TEST_P(PictureReproduction, CarrierMatchesTheCommittedOne)
{
    EXPECT_EQ(
        FirstDifference(FileText(Made(".hex")), FileText(CommittedCarrierPath(GetParam()))), "");
}

TEST_P(PictureReproduction, GifFileIsWhatTheCarrierHolds)
{
    const std::string gif = FileText(Made(""));
    const std::vector<std::uint8_t> carried = HexBytes(FileText(Made(".hex")));
    // The copy turns each char into an unsigned byte, so values from 128 up compare correctly
    // where char is signed.
    EXPECT_EQ(std::vector<std::uint8_t>(gif.begin(), gif.end()), carried);
}

INSTANTIATE_TEST_SUITE_P(GamePictures, PictureReproduction, ::testing::ValuesIn(kPictureCases));

} // namespace
} // namespace test_support
