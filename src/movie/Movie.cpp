/*
 * Implements the small operations on the movie model: applying and composing colour transforms,
 * finding a frame by its label and a character by its id, and naming tag codes for the info
 * report. Colour transforms work on straight (unpremultiplied) channels, so the premultiplied form
 * unpremultiplies the pixel first and premultiplies the result again.
 */
#include "movie/Movie.h"

#include <algorithm>
#include <cmath>

namespace movie {

// Identity only when all four channels have a multiplier of exactly 1 and an addend of exactly 0;
// the float comparison is exact, so a multiplier of 0.999 counts as a change.
bool ColorTransform::IsIdentity() const {
    for (int i = 0; i < 4; ++i)
        if (Mul[i] != 1 || Add[i] != 0) return false;
    return true;
}

namespace {
// Rounds to the nearest integer, then clamps: 200 with mul 1.5 gives 300, clamped to 255; 10 with
// add -20 gives -10, clamped to 0.
int Channel(int value, float mul, float add) {
    return std::clamp(static_cast<int>(std::lround(value * mul + add)), 0, 255);
}
} // namespace

QColor ColorTransform::Apply(QColor c) const {
    return QColor(Channel(c.red(), Mul[0], Add[0]), Channel(c.green(), Mul[1], Add[1]),
                  Channel(c.blue(), Mul[2], Add[2]), Channel(c.alpha(), Mul[3], Add[3]));
}

// The transform is defined on straight colour, so the pixel is unpremultiplied, transformed
// through Apply and premultiplied again.
QRgb ColorTransform::ApplyPremultiplied(QRgb p) const {
    const QColor c = Apply(QColor::fromRgba(qUnpremultiply(p)));
    return qPremultiply(c.rgba());
}

// Applying inner then this gives (c*mi+ai)*mo+ao = c*(mi*mo) + (ai*mo+ao); for example inner mul
// 0.5 add 10 and outer mul 2 add 5 make mul 1 add 25. The composed transform clamps only once, at
// the end, where applying the two in turn clamps between them.
ColorTransform ColorTransform::After(const ColorTransform& inner) const {
    ColorTransform out;
    for (int i = 0; i < 4; ++i) {
        out.Mul[i] = Mul[i] * inner.Mul[i];
        out.Add[i] = inner.Add[i] * Mul[i] + Add[i];
    }
    return out;
}

// Labels are stored lowercased, so the lookup lowers ASCII A to Z the same way; any other byte,
// including UTF-8, has to match exactly.
int Timeline::FrameOfLabel(const std::string& label) const {
    std::string key = label;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto it = Labels.find(key);
    return it == Labels.end() ? -1 : it->second;
}

// Null for an id that has no definition in the dictionary.
const Character* Movie::Find(uint16_t id) const {
    const auto it = Dictionary.find(id);
    return it == Dictionary.end() ? nullptr : it->second.get();
}

// A std::map built on the first call, so the order of the entries does not matter; code 72 is
// listed after 78 and is still found by its key.
std::string TagName(int code) {
    static const std::map<int, const char*> names = {
        {0, "End"},
        {1, "ShowFrame"},
        {2, "DefineShape"},
        {4, "PlaceObject"},
        {5, "RemoveObject"},
        {6, "DefineBits"},
        {7, "DefineButton"},
        {8, "JPEGTables"},
        {9, "SetBackgroundColor"},
        {10, "DefineFont"},
        {11, "DefineText"},
        {12, "DoAction"},
        {13, "DefineFontInfo"},
        {14, "DefineSound"},
        {15, "StartSound"},
        {17, "DefineButtonSound"},
        {18, "SoundStreamHead"},
        {19, "SoundStreamBlock"},
        {20, "DefineBitsLossless"},
        {21, "DefineBitsJPEG2"},
        {22, "DefineShape2"},
        {23, "DefineButtonCxform"},
        {24, "Protect"},
        {26, "PlaceObject2"},
        {28, "RemoveObject2"},
        {32, "DefineShape3"},
        {33, "DefineText2"},
        {34, "DefineButton2"},
        {35, "DefineBitsJPEG3"},
        {36, "DefineBitsLossless2"},
        {37, "DefineEditText"},
        {39, "DefineSprite"},
        {41, "ProductInfo"},
        {43, "FrameLabel"},
        {45, "SoundStreamHead2"},
        {46, "DefineMorphShape"},
        {48, "DefineFont2"},
        {56, "ExportAssets"},
        {57, "ImportAssets"},
        {58, "EnableDebugger"},
        {59, "DoInitAction"},
        {60, "DefineVideoStream"},
        {61, "VideoFrame"},
        {62, "DefineFontInfo2"},
        {63, "DebugID"},
        {64, "EnableDebugger2"},
        {65, "ScriptLimits"},
        {66, "SetTabIndex"},
        {69, "FileAttributes"},
        {70, "PlaceObject3"},
        {71, "ImportAssets2"},
        {73, "DefineFontAlignZones"},
        {74, "CSMTextSettings"},
        {75, "DefineFont3"},
        {76, "SymbolClass"},
        {77, "Metadata"},
        {78, "DefineScalingGrid"},
        {72, "DoABC"},
        {82, "DoABC2"},
        {83, "DefineShape4"},
        {84, "DefineMorphShape2"},
        {86, "DefineSceneAndFrameLabelData"},
        {87, "DefineBinaryData"},
        {88, "DefineFontName"},
        {89, "StartSound2"},
        {90, "DefineBitsJPEG4"},
        {91, "DefineFont4"},
    };
    const auto it = names.find(code);
    // A code that is not in the map still gets a printable name, "Tag N", so every counted tag can
    // be listed.
    return it != names.end() ? it->second : "Tag " + std::to_string(code);
}

} // namespace movie
