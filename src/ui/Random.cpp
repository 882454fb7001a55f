/*
 * Keeps one process-wide Mersenne Twister: Randomize reseeds it from the time of day mixed with
 * random_device, unless SetRandomSeed has fixed the seed.
 */
#include "ui/Random.h"

#include "ui/Clock.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(12345u);
    return gen;
}
bool g_fixedSeed = false;
} // namespace

void Randomize() {
    if (g_fixedSeed) return;
    Generator().seed(
        static_cast<std::uint32_t>(Clock::Instance().TimeOfDay().msecsSinceStartOfDay()) ^
        static_cast<std::uint32_t>(std::random_device{}()));
}

void SetRandomSeed(std::uint32_t seed) {
    g_fixedSeed = true;
    Generator().seed(seed);
}

int RandomInt(int range) {
    // uniform_int_distribution needs 0 <= range - 1.
    if (range < 1) return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(Generator());
}
