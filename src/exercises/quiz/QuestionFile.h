#pragma once
// The question file of the team question game, read from its bytes (code page 1250).
//
// Line 0 is the header "name:N" with N options per question (3 when N is not a number). Blocks
// follow: the question (its lines up to the next "v:" line, joined, first two characters
// dropped), then N options (a line plus its continuation lines up to the next "v:" or "o:" line,
// joined, first two characters dropped; "*" first marks the correct one). A line containing
// "o:konec" after a block (or in place of the first one) ends the file.
#include <string>
#include <string_view>
#include <vector>

struct QuestionFile {
    int OptionsPerQuestion = 3;
    int QuestionCount = 0;
    // For question q (0-based): entry q * (N + 1) is the question, the N entries after it its
    // options in file order, the "*" mark kept.
    std::vector<std::string> QuestionList;
};

// Throws SibrenaError naming the file (fileName, code page 1250) and the line at fault when the
// header has no colon, the count is not 1 to 8, a block is cut short, a question is missing, the
// "o:konec" line is missing, or no question is given.
QuestionFile ParseQuestionFile(std::string_view bytes, std::string_view fileName);
