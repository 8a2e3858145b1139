// SPDX-License-Identifier: GPL-3.0-or-later
#include "pen_distances.h"

#include <algorithm>
#include <cmath>

namespace zibrac::pictures {
namespace {

// Measures how far each pixel centre lies from the nearest pen line. PenDistances splits lines
// into segments, and MarkSegment visits only the pixels in a box around each one, maps their
// centres back to unslanted design units and keeps the smallest distance. Because a minimum is
// kept, the order of lines and segments does not affect the result.
double DistanceToSegment(Point p, Point a, Point b)
{
    const double abX = b.x - a.x;
    const double abY = b.y - a.y;
    const double lengthSquared = abX * abX + abY * abY;
    // For a segment of no length t stays 0, which measures to the point itself and avoids dividing
    // by zero.
    double t = 0.0;
    if (lengthSquared > 0.0)
        t = std::clamp(((p.x - a.x) * abX + (p.y - a.y) * abY) / lengthSquared, 0.0, 1.0);
    const double dx = p.x - (a.x + t * abX);
    const double dy = p.y - (a.y + t * abY);
    return std::sqrt(dx * dx + dy * dy);
}

// Undoes the placement; y comes first because the slant's shift in x depends on it. With scale 2,
// originX 10, baselineY 100, pivotY 20 and slant 0.2, screen (28, 20) gives y = 40 and x = 9 - 4 =
// 5.
Point ToDesign(const Placement& placement, double screenX, double screenY)
{
    const double y = (placement.baselineY - screenY) / placement.scale;
    const double x = (screenX - placement.originX) / placement.scale
        - placement.slant * (y - placement.pivotY);
    return { x, y };
}

double ScreenX(const Placement& placement, Point p)
{
    return placement.originX + placement.scale * (p.x + placement.slant * (p.y - placement.pivotY));
}

struct PixelBox {
    int left, top, right, bottom; // right and bottom excluded
};

// The pixels whose centres may lie within reach of the segment.
PixelBox BoxAround(
    const Placement& placement, Point a, Point b, double reach, int width, int height)
{
    const double margin = reach / placement.scale + 1.0;
    const double low = std::min(a.y, b.y) - margin;
    const double high = std::max(a.y, b.y) + margin;
    const double leftmost = std::min(a.x, b.x) - margin;
    const double rightmost = std::max(a.x, b.x) + margin;
    // Slanting turns the box into a parallelogram, so all four corners are needed to find its
    // extent for either sign of slant.
    const double xs[]
        = { ScreenX(placement, { leftmost, low }), ScreenX(placement, { leftmost, high }),
              ScreenX(placement, { rightmost, low }), ScreenX(placement, { rightmost, high }) };
    const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto clampTo = [](double value, int limit) {
        // Clamping before the cast keeps the value within int, and a box wholly off the screen
        // becomes empty.
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit)));
    };
    // Screen y grows downwards, so the highest design y gives the top row.
    return { clampTo(std::floor(*minX), width),
        clampTo(std::floor(placement.baselineY - placement.scale * high), height),
        clampTo(std::ceil(*maxX) + 1, width),
        clampTo(std::ceil(placement.baselineY - placement.scale * low) + 1, height) };
}

void MarkSegment(std::vector<double>& distances, const Placement& placement, Point a, Point b,
    int width, int height, double reach)
{
    const PixelBox box = BoxAround(placement, a, b, reach, width, height);
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Point centre = ToDesign(placement, x + 0.5, y + 0.5);
            const double distance = DistanceToSegment(centre, a, b) * placement.scale;
            double& nearest = distances[static_cast<std::size_t>(y) * width + x];
            nearest = std::min(nearest, distance);
        }
    }
}

} // namespace

std::vector<double> PenDistances(const std::vector<PenLine>& lines, const Placement& placement,
    int width, int height, double reach)
{
    // Pixels that no box covers keep this value, which marks them as out of reach.
    std::vector<double> distances(static_cast<std::size_t>(width) * height, reach + 1.0);
    for (const PenLine& line : lines) {
        if (line.size() == 1)
            MarkSegment(distances, placement, line.front(), line.front(), width, height, reach);
        for (std::size_t i = 1; i < line.size(); ++i)
            MarkSegment(distances, placement, line[i - 1], line[i], width, height, reach);
    }
    return distances;
}

} // namespace zibrac::pictures
