#include "banner_picture.h"

#include "pen_distances.h"
#include "plain_math.h"
#include "word_layout.h"

#include <algorithm>
#include <limits>

namespace zibrac::pictures {
namespace {

constexpr int screenWidth = 370;
constexpr int screenHeight = 80;
constexpr int frameCount = 30;
constexpr int delayHundredths = 10;

constexpr std::uint8_t greenIndex = 0;
constexpr std::uint8_t transparentIndex = 2;

// About 12 degrees at the far end of the sway.
constexpr double fullSlant = 0.21;
// The room a drawn outline once took around the letters; the letters keep their size and
// place, and that room is now clear, so the play area shows through right up to the green.
constexpr double outlinePixels = 1.8;
constexpr double sideMargin = 3.0;
constexpr double topMargin = 6.0;

constexpr double pivotY = letterMetrics.ascender / 2.0;

// One cosine cycle, full slant at the first frame and upright halfway, so that the last
// frame leads back into the first without a jump.
double SlantOfFrame(int frame)
{
    return fullSlant * (1.0 + PlainCosine(2.0 * Pi * frame / frameCount)) / 2.0;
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
    for (const double slant : { 0.0, fullSlant }) {
        for (const PenLine& line : word.penLines) {
            for (const Point& point : line) {
                const double x = point.x + slant * (point.y - pivotY);
                extent.left = std::min(extent.left, x - letterMetrics.penRadius);
                extent.right = std::max(extent.right, x + letterMetrics.penRadius);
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
        = (screenWidth - 2 * sideMargin - 2 * outlinePixels) / (extent.right - extent.left);
    const double heightScale
        = (screenHeight - 2 * topMargin - 2 * outlinePixels) / letterMetrics.ascender;
    Placement placement;
    placement.scale = std::min(widthScale, heightScale);
    const double inkPixels = placement.scale * (extent.right - extent.left);
    placement.originX = (screenWidth - inkPixels) / 2.0 - placement.scale * extent.left;
    placement.baselineY = (screenHeight + placement.scale * letterMetrics.ascender) / 2.0;
    placement.pivotY = pivotY;
    return placement;
}

// Green under the pen, and transparent right next to it: any other colour there would
// show as a halo on the grey play area.
std::uint8_t IndexAtDistance(double distance, double penPixels)
{
    return distance <= penPixels ? greenIndex : transparentIndex;
}

GifFrame Frame(const LaidOutWord& word, Placement placement, int frame)
{
    placement.slant = SlantOfFrame(frame);
    const double penPixels = letterMetrics.penRadius * placement.scale;
    const std::vector<double> distances = PenDistances(
        word.penLines, placement, screenWidth, screenHeight, penPixels);
    GifFrame gifFrame;
    gifFrame.pixels.reserve(distances.size());
    for (const double distance : distances)
        gifFrame.pixels.push_back(IndexAtDistance(distance, penPixels));
    gifFrame.delayHundredths = delayHundredths;
    // The last frame stays up while the loop starts over.
    gifFrame.disposal
        = frame + 1 < frameCount ? Disposal::RestoreBackground : Disposal::LeaveInPlace;
    gifFrame.transparentIndex = transparentIndex;
    return gifFrame;
}

} // namespace

GifDescription BannerPicture()
{
    const Rgb green { 24, 150, 44 };
    const Rgb white { 255, 255, 255 };
    GifDescription banner;
    banner.width = screenWidth;
    banner.height = screenHeight;
    banner.colourResolutionBits = 2;
    banner.backgroundIndex = transparentIndex;
    banner.palette = { green, white, white, white };
    banner.loopsForever = true;
    const LaidOutWord word = LayOutWord("Grimbalou");
    const Placement placement = PlaceWord(word);
    for (int frame = 0; frame < frameCount; ++frame)
        banner.frames.push_back(Frame(word, placement, frame));
    return banner;
}

} // namespace zibrac::pictures
