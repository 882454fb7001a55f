#pragma once
// The properties of clips, by the index GetProperty and SetProperty use and by name.
#include "movie/actions/Value.h"

#include <string_view>

namespace movie::actions {

class Scene;
struct Clip;

enum Property {
    kX,
    kY,
    kXScale,
    kYScale,
    kCurrentFrame,
    kTotalFrames,
    kAlpha,
    kVisible,
    kWidth,
    kHeight,
    kRotation,
    kTarget,
    kFramesLoaded,
    kName,
    kDropTarget,
    kUrl,
    kHighQuality,
    kFocusRect,
    kSoundBufTime,
    kQuality,
    kXMouse,
    kYMouse,
    kPropertyCount
};

// The property of a name ("_x", any case), or -1.
int PropertyIndex(std::string_view name);
Value GetProperty(Scene& scene, const Clip& clip, int index);
// Properties that cannot be set are left alone.
void SetProperty(Scene& scene, Clip& clip, int index, const Value& value);

} // namespace movie::actions
