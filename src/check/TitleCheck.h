#pragma once
// The authoring check (`sibrena --check DIR`): reads a title as the player would, without a
// window, and lists what an author should mend, each finding at the file and line to edit.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Finding {
    std::string File; // relative to the title folder, "/" between components
    int Line = 1;     // from 1
    std::string Message;
};

// The findings of a title folder, in file and line order, each once.
std::vector<Finding> CheckTitle(const std::filesystem::path& titleDir);

// "FILE:LINE: message", the form editors jump from.
std::string FindingLine(const Finding& finding);

// "N findings in M files", or "no findings".
std::string SummaryLine(const std::vector<Finding>& findings);

// Prints the findings of a title, one per line, and the summary line on err, and gives the exit
// status: 0 when there are none, 1 when there are, 2 when the folder does not exist.
int PrintTitleCheck(const std::filesystem::path& titleDir, std::FILE* out, std::FILE* err);

} // namespace check
