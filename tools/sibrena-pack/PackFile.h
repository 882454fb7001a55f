#pragma once
// One file through sibrena-pack: read, transform, write beside the target and rename over it.
#include <string>

// ToCp1250 converts a text saved as UTF-8 into code page 1250, which titles are stored in.
enum class PackDirection { Scramble, Unscramble, ToCp1250 };
enum class PackLayout { WholeFile, Lines };

struct PackRequest {
    PackDirection direction = PackDirection::Scramble;
    PackLayout layout = PackLayout::WholeFile;
    std::string input;
    std::string output; // the input itself when empty
};

// Carries out a request. Returns an empty string on success, else the reason it was refused;
// a refused request leaves every file as it was.
std::string PackFile(const PackRequest& request);
