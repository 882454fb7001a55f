#pragma once
// The values of movie scripts: undefined, null, booleans, numbers (doubles), strings, movie
// clips (by the scene's id, so a removed clip reads as undefined), text fields (by their clip
// and depth) and simple objects (by the scene's id; objects live as long as the scene, a bounded
// number of them).
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace movie::actions {

struct Undefined {
    bool operator==(const Undefined&) const = default;
};
struct Null {
    bool operator==(const Null&) const = default;
};
struct ClipRef {
    uint32_t Id = 0;
    bool operator==(const ClipRef&) const = default;
};
struct ObjectRef {
    uint32_t Id = 0;
    bool operator==(const ObjectRef&) const = default;
};

// A text field placed on a clip's timeline, by its depth there.
struct FieldRef {
    uint32_t Clip = 0;
    uint16_t Depth = 0;
    bool operator==(const FieldRef&) const = default;
};

using Value =
    std::variant<Undefined, Null, bool, double, std::string, ClipRef, ObjectRef, FieldRef>;

// The conversions of the movie's script version (a movie of version 7 or later reads undefined
// as NaN and "undefined"; earlier ones as 0 and "").
struct Conversions {
    int Version = 8;
    // The target path of a clip ("_level0.ball"), or "" for one that is gone.
    std::function<std::string(uint32_t)> ClipPath;
    // The target path of a text field ("_level0.name"), or "" for one that is gone.
    std::function<std::string(const FieldRef&)> FieldPath;

    double Number(const Value& v) const;
    bool Boolean(const Value& v) const;
    std::string String(const Value& v) const;
    static std::string NumberText(double d);

    // + of the later versions: strings join when either side is one, numbers add otherwise.
    Value Add(const Value& a, const Value& b) const;
    // a < b: strings compare by their bytes when both are strings; undefined when a number is NaN.
    Value Less(const Value& a, const Value& b) const;
    // The loose == of the later versions.
    bool Equals(const Value& a, const Value& b) const;
    // Strings are UTF-8 (an older movie's were read from its code page, 1250); the character
    // codes of an older movie are that code page's bytes.
    // The length of a string in characters.
    size_t Length(const std::string& s) const;
    // count characters from a character index (both from 0); count < 0 to the end.
    std::string Substring(const std::string& s, int64_t from, int64_t count) const;
    std::string FromCode(uint32_t code) const;
    uint32_t FirstCode(const std::string& s) const;
};

// A 32-bit integer of a number, as the bit operators see it.
int32_t ToInt32(double d);

} // namespace movie::actions
