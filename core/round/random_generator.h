// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace zibrac {

// The target's random generator: a 32-bit linear congruential generator that the motion
// tick reseeds from a fast-moving clock at the start of every tick, so no sequence carries
// over from one tick to the next.
class RandomGenerator {
public:
    // Where a reseed takes its value from. The game uses the high-resolution clock; a test
    // hands in a fixed value to get a known path.
    using SeedSource = std::function<uint32_t()>;

    RandomGenerator();
    explicit RandomGenerator(SeedSource source);

    void ReseedRandom();

    // A value from 0 to n − 1, for 0 < n: the high half of n times the next seed, so each
    // value is equally likely to within one part in 2^32.
    uint32_t RandomBelow(int32_t n);

    uint32_t RandomSeed = 0;

private:
    SeedSource source_;
};

// The low 32 bits of the monotonic clock in nanoseconds, which moves on between any two
// ticks; a millisecond clock if the monotonic one cannot be read.
uint32_t HighResolutionSeed();

} // namespace zibrac
