// SPDX-License-Identifier: GPL-3.0-or-later
#include "ball_shading.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zibrac::pictures {
namespace {

struct Vector3 {
    double x, y, z;
};

double Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Divides by the length, so the vector must not be zero.
Vector3 Normalised(const Vector3& v)
{
    const double length = std::sqrt(Dot(v, v));
    return { v.x / length, v.y / length, v.z / length };
}

// With y growing downwards and z pointing at the viewer, the negative x and y put the light at the
// upper left. The halfway vector is computed from this one and must stay below it.
const Vector3 toLight = Normalised({ -0.55, -0.65, 0.75 });
// Halfway between the light and the eye, which looks straight at the screen.
const Vector3 halfway = Normalised({ toLight.x, toLight.y, toLight.z + 1.0 });

double Shine(double cosine)
{
    // Negative cosines are cut to 0 first, as an even power would turn them into a false highlight
    // on the far side.
    double power = std::max(cosine, 0.0);
    for (int i = 0; i < 4; ++i)
        power *= power; // to the 16th power: a small highlight with a soft edge
    return power;
}

struct ToneStop {
    double tone;
    Rgb colour;
};

// BallColour needs the tones strictly rising from 0 to 1; two equal neighbours would make it
// divide by zero.
constexpr std::array<ToneStop, 10> kRamp = { {
    { 0.00, { 76, 36, 14 } },
    { 0.18, { 134, 64, 20 } },
    { 0.33, { 192, 100, 26 } },
    { 0.44, { 218, 136, 30 } },
    { 0.54, { 204, 168, 36 } },
    { 0.63, { 152, 192, 42 } },
    { 0.73, { 92, 202, 46 } },
    { 0.85, { 114, 226, 74 } },
    { 0.93, { 186, 244, 150 } },
    { 1.00, { 248, 255, 240 } },
} };

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, double share)
{
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

} // namespace

std::optional<double> BallTone(double u, double v)
{
    const double squared = u * u + v * v;
    // Also keeps the square root below from receiving a negative number.
    if (squared > 1.0)
        return std::nullopt;
    const Vector3 normal { u, v, std::sqrt(1.0 - squared) };
    const double diffuse = std::max(Dot(normal, toLight), 0.0);
    // The diagonal term keeps the lower right brown even where some light still reaches it.
    const double diagonal = (1.0 - (u + v) / 2.0) / 2.0;
    // The weights add up to 1, which keeps the body within 0 to 1.
    const double body = 0.10 + 0.50 * diffuse + 0.40 * diagonal;
    const double shine = Shine(Dot(normal, halfway));
    // The highlight closes up to 90% of the gap to 1: a body of 0.6 under full shine gives 0.96.
    return std::clamp(body + (1.0 - body) * 0.9 * shine, 0.0, 1.0);
}

Rgb BallColour(double tone)
{
    tone = std::clamp(tone, 0.0, 1.0);
    for (std::size_t i = 1; i < kRamp.size(); ++i) {
        if (tone <= kRamp[i].tone) {
            const ToneStop& low = kRamp[i - 1];
            const ToneStop& high = kRamp[i];
            // Tone 0.5 lies between the stops 0.44 and 0.54, so the share is 0.6 and red goes from
            // 218 towards 204, giving 210.
            const double share = (tone - low.tone) / (high.tone - low.tone);
            return { Mix(low.colour.red, high.colour.red, share),
                Mix(low.colour.green, high.colour.green, share),
                Mix(low.colour.blue, high.colour.blue, share) };
        }
    }
    return kRamp.back().colour;
}

} // namespace zibrac::pictures
