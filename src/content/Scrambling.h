#pragma once
// The content scrambling of title files, both ways: the loader undoes it, sibrena-pack and the
// demo-title generator apply it. Every scrambled file ends with the marker "<%C#>".
//
// Pictures (the name contains .jpg, .jpeg, .bmp, .gif or .png, folders included): the first
// kPictureBlock bytes are replaced by filler and appended after the picture, then the marker.
// Other files: every byte is stored kScrambleOffset higher (modulo 256), then the marker.
// Definition files may in addition be line-scrambled: every byte of every line is stored
// kScrambleOffset higher, line breaks stay, and the file's first byte is then "$".
#include "content/MemoryStream.h"

#include <cstddef>
#include <string>
#include <string_view>

// K. A space scrambles to "$", the mark of a line-scrambled definition file, so a line-scrambled
// file is one whose plain first line begins with a space; ParseTagLine skips leading spaces, so
// that space changes nothing.
inline constexpr unsigned char kScrambleOffset = 4;
// B: the bytes of a picture that scrambling moves behind it.
inline constexpr std::size_t kPictureBlock = 64;
inline constexpr std::string_view kScrambleMarker = "<%C#>";
inline constexpr char kLineScrambleMark = '$';
// Files above this size get a warning when loaded (they are still loaded).
inline constexpr std::size_t kLargeFileLimit = 3'000'000;
// The most a scrambled text file may hold, marker included; larger ones are refused.
inline constexpr std::size_t kWorkingBufferSize = kLargeFileLimit + 65'536;

// Whether a name selects the picture layout.
bool IsPictureName(std::string_view name);
bool HasScrambleMarker(std::string_view bytes);
// Whether a definition file is line-scrambled: its first byte is "$".
bool IsLineScrambled(std::string_view bytes);

// The loader's side. Undoes file scrambling in place when the stream ends with the marker; the
// name (a content name, "buffer:" allowed) picks the layout and is shown in the warning for
// files above kLargeFileLimit. A picture keeps its moved block at its end, where decoders ignore
// it. Throws SibrenaError for a scrambled picture shorter than block and marker and for a
// scrambled text larger than kWorkingBufferSize; the stream is then unchanged.
void UnscrambleStream(std::string_view name, MemoryStream& stream);
// The text with kScrambleOffset subtracted from every byte.
std::string UnscrambleLine(std::string_view text);

// The author's side; each is the exact inverse of the loader's.
// Throws SibrenaError for a picture shorter than kPictureBlock and for a text that would not fit
// the loader's working buffer.
std::string ScrambleContent(std::string_view name, std::string_view plain);
// The original file back, without the picture's moved block. Throws SibrenaError when the
// bytes carry no marker or a picture is too short.
std::string UnscrambleContent(std::string_view name, std::string_view scrambled);
std::string ScrambleLine(std::string_view text);
// Line-scrambles a definition file: a space is put before the first line unless it begins with
// one, and every byte but line breaks is raised by kScrambleOffset. Throws SibrenaError naming
// the line of a byte that would turn into a line break or a zero byte (tab among them), or of a
// zero byte, which ends a definition text.
std::string ScrambleDefinitionLines(std::string_view plain);
// Lowers every byte but line breaks by kScrambleOffset; the leading space stays.
std::string UnscrambleDefinitionLines(std::string_view scrambled);
