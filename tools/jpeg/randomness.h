// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The pictures must come out the same on every run and machine, and the standard
// distributions differ between libraries; this generator (splitmix64) does not.
class Randomness {
public:
    explicit Randomness(uint64_t seed)
        : state_(seed)
    { }

    uint64_t NextBits()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double Unit() { return double(NextBits() >> 11) * (1.0 / 9007199254740992.0); }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int count) { return int(NextBits() % uint64_t(count)); }
    bool Chance(double probability) { return Unit() < probability; }

private:
    uint64_t state_;
};
