// SPDX-License-Identifier: GPL-3.0-or-later
#include "banner_picture.h"

#include "pen_distances.h"
#include "plain_math.h"
#include "word_layout.h"

#include <algorithm>
#include <limits>

namespace zibrac::pictures {
namespace {

constexpr int kScreenWidth = 370;
constexpr int kScreenHeight = 80;
constexpr int kFrameCount = 30;
constexpr int kDelayHundredths = 10;

constexpr std::uint8_t kGreenIndex = 0;
constexpr std::uint8_t kTransparentIndex = 2;

// About 12 degrees at the far end of the sway.
constexpr double kFullSlant = 0.21;
// The room a drawn outline once took around the letters; the letters keep their size and
// place, and that room is now clear, so the play area shows through right up to the green.
constexpr double kOutlinePixels = 1.8;
constexpr double kSideMargin = 3.0;
constexpr double kTopMargin = 6.0;

constexpr double kPivotY = kLetterMetrics.ascender / 2.0;

// One cosine cycle, full slant at the first frame and upright halfway, so that the last
// frame leads back into the first without a jump.
double SlantOfFrame(int frame)
{
    return kFullSlant * (1.0 + PlainCosine(2.0 * kPi * frame / kFrameCount)) / 2.0;
}

struct Extent {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
};

// How far the ink reaches left and right, in design units, over every slant of the sway.
// Each end moves in one direction as the slant grows, so upright and full slant bound it.
Extent InkExtent(const LaidOutWord& word)
{
    Extent extent;
    for (const double slant : { 0.0, kFullSlant }) {
        for (const PenLine& line : word.penLines) {
            for (const Point& point : line) {
                const double x = point.x + slant * (point.y - kPivotY);
                extent.left = std::min(extent.left, x - kLetterMetrics.penRadius);
                extent.right = std::max(extent.right, x + kLetterMetrics.penRadius);
            }
        }
    }
    return extent;
}

// As large as the screen allows, with the outline inside the margins, and centred.
Placement PlaceWord(const LaidOutWord& word)
{
    const Extent extent = InkExtent(word);
    const double widthScale
        = (kScreenWidth - 2 * kSideMargin - 2 * kOutlinePixels) / (extent.right - extent.left);
    const double heightScale
        = (kScreenHeight - 2 * kTopMargin - 2 * kOutlinePixels) / kLetterMetrics.ascender;
    Placement placement;
    placement.scale = std::min(widthScale, heightScale);
    const double inkPixels = placement.scale * (extent.right - extent.left);
    placement.originX = (kScreenWidth - inkPixels) / 2.0 - placement.scale * extent.left;
    placement.baselineY = (kScreenHeight + placement.scale * kLetterMetrics.ascender) / 2.0;
    placement.pivotY = kPivotY;
    return placement;
}

// Green under the pen, and transparent right next to it: any other colour there would
// show as a halo on the grey play area.
std::uint8_t IndexAtDistance(double distance, double penPixels)
{
    return distance <= penPixels ? kGreenIndex : kTransparentIndex;
}

GifFrame Frame(const LaidOutWord& word, Placement placement, int frame)
{
    placement.slant = SlantOfFrame(frame);
    const double penPixels = kLetterMetrics.penRadius * placement.scale;
    const std::vector<double> distances
        = PenDistances(word.penLines, placement, kScreenWidth, kScreenHeight, penPixels);
    GifFrame gifFrame;
    gifFrame.pixels.reserve(distances.size());
    for (const double distance : distances)
        gifFrame.pixels.push_back(IndexAtDistance(distance, penPixels));
    gifFrame.delayHundredths = kDelayHundredths;
    // The last frame stays up while the loop starts over.
    gifFrame.disposal
        = frame + 1 < kFrameCount ? Disposal::RestoreBackground : Disposal::LeaveInPlace;
    gifFrame.transparentIndex = kTransparentIndex;
    return gifFrame;
}

} // namespace

GifDescription BannerPicture()
{
    const Rgb green { 24, 150, 44 };
    const Rgb white { 255, 255, 255 };
    GifDescription banner;
    banner.width = kScreenWidth;
    banner.height = kScreenHeight;
    banner.colourResolutionBits = 2;
    banner.backgroundIndex = kTransparentIndex;
    banner.palette = { green, white, white, white };
    banner.loopsForever = true;
    const LaidOutWord word = LayOutWord("Grimbalou");
    const Placement placement = PlaceWord(word);
    for (int frame = 0; frame < kFrameCount; ++frame)
        banner.frames.push_back(Frame(word, placement, frame));
    return banner;
}

} // namespace zibrac::pictures
