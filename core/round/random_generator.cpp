// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/round/random_generator.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace zibrac {

// Draws numbers from a 32-bit seed that RandomBelow steps forward and ReseedRandom replaces from
// the source given at construction, by default the clock.
RandomGenerator::RandomGenerator()
    : RandomGenerator(HighResolutionSeed)
{ }

RandomGenerator::RandomGenerator(SeedSource source)
    : source_(std::move(source))
{ }

void RandomGenerator::ReseedRandom()
{
    RandomSeed = source_();
}

uint32_t RandomGenerator::RandomBelow(int32_t n)
{
    // Unsigned arithmetic wraps modulo 2^32, as the generator needs.
    RandomSeed = RandomSeed * 134775813u + 1u;
    // The product needs 64 bits: n = 200 with seed 0x80000000 gives 100 in its high half.
    const uint64_t product = uint64_t { static_cast<uint32_t>(n) } * RandomSeed;
    return static_cast<uint32_t>(product >> 32);
}

uint32_t HighResolutionSeed()
{
    timespec now {};
    if (clock_gettime(CLOCK_MONOTONIC, &now) == 0)
        return static_cast<uint32_t>(uint64_t(now.tv_sec) * 1'000'000'000u + uint64_t(now.tv_nsec));
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace zibrac
