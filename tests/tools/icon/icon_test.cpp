// SPDX-License-Identifier: GPL-3.0-or-later
// The committed icons are the round target at every size, and the generator, run afresh,
// draws exactly them.

#include "support/carrier_text.h"
#include "support/scratch_directory.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace test_support {
namespace {

// Checks the committed icon of each size for its dimensions, clear corners and opaque middle, then
// compares it pixel by pixel with one freshly drawn. The generator runs once for the suite, into a
// static scratch directory that the cases share. Only the comparison asks for its exit status, so
// the shape checks still count when the generator fails. IconName serves both directories, which
// therefore have to use the same file names.
std::string IconName(int size)
{
    return "zibrac-" + std::to_string(size) + ".png";
}

std::filesystem::path CommittedIcon(int size)
{
    return std::filesystem::path(ZIBRAC_ICONS_DIR) / IconName(size);
}

class Icon : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        output = new ScratchDirectory;
        exitStatus = RunProgram(MAKE_ICON, { output->Path().string() });
    }

    static void TearDownTestSuite()
    {
        delete output;
        output = nullptr;
    }

    static inline ScratchDirectory* output = nullptr;
    // Stays at -1 until the generator has run, which the comparison takes as a failure.
    static inline int exitStatus = -1;
};

TEST_P(Icon, IsARoundPictureOfItsSize)
{
    const int size = GetParam();
    const QImage icon(QString::fromStdString(CommittedIcon(size).string()));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), size);
    EXPECT_EQ(icon.height(), size);
    // Pixels count from 0, so the far corner of a 16 pixel icon is at 15, 15.
    for (const auto& [x, y] :
        { std::pair { 0, 0 }, { size - 1, 0 }, { 0, size - 1 }, { size - 1, size - 1 } })
        EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << "corner " << x << ", " << y;
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    // Integer division puts this point near the top edge: 8, 1 at size 16 and 128, 25 at size 256.
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 10)), 255) << "the target nearly fills the icon";
}

TEST_P(Icon, GeneratorDrawsTheCommittedFile)
{
    ASSERT_EQ(exitStatus, 0) << "make_icon failed";
    // The pixels, not the PNG bytes, which another encoder version may lay out otherwise.
    const std::string name = IconName(GetParam());
    // Both images go to the same format, so a PNG stored with another colour layout still compares
    // by its colours. A null image stays null through the conversion and is caught below.
    const QImage made = QImage(QString::fromStdString((output->Path() / name).string()))
                            .convertToFormat(QImage::Format_ARGB32);
    const QImage committed = QImage(QString::fromStdString(CommittedIcon(GetParam()).string()))
                                 .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(made.isNull()) << name << " was not made";
    // The loops use the made image's bounds for both, so the sizes have to agree first. A
    // committed icon that did not load has size 0 by 0 and fails here.
    ASSERT_EQ(made.size(), committed.size()) << name;
    // Counts every differing pixel instead of stopping at the first, so that the message tells a
    // stray pixel from a different drawing.
    int differing = 0;
    for (int y = 0; y < made.height(); ++y) {
        for (int x = 0; x < made.width(); ++x)
            differing += made.pixel(x, y) != committed.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << name << " differs in " << differing << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, ::testing::Values(16, 32, 48, 64, 128, 256));

} // namespace
} // namespace test_support
