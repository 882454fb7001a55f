#pragma once
// Sound info with a few fields set, for movies that tests write.
#include "movie/Sound.h"

template <class Set> movie::SoundInfo SoundInfoOf(Set set) {
    movie::SoundInfo info;
    set(info);
    return info;
}
