#pragma once
// The command interpreter: runs the command of an event attribute of a definition line, or a
// command text given directly (line < 0).
//
// A command text is split at every "-" into fields: field 0 is the command word, the rest are its
// arguments (no quoting; one attribute value holds one command). The word is compared with every
// row of the command table, in table order, as a whole case-sensitive string; every comparison is
// made, also after a match, and a match runs that row's command at once. Unknown words, empty and
// missing attributes do nothing. Errors in title content raised by a command propagate.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PlayerContext;

// Runs on the context's document; does nothing while the context has none.
void RunCommand(PlayerContext& ctx, const std::string& source, std::int32_t line);

// The fields of a command text; an empty text gives two empty fields, so it matches no word.
std::vector<std::string> CommandFields(std::string_view text);
