#pragma once
// The program's one random generator, seeded from the clock or from --seed.
#include <cstdint>

void Randomize();                       // seeds from the clock, unless a fixed seed was set
void SetRandomSeed(std::uint32_t seed); // fixes the seed; later Randomize calls keep it
int RandomInt(int range);               // uniform in 0 .. range - 1; 0 when range < 1
