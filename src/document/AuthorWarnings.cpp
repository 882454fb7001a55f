/*
 * Keeps the on/off switch for author warnings and the set of messages already printed, so each
 * distinct message reaches standard error at most once. Switching warnings on or off clears that
 * set.
 */
#include "document/AuthorWarnings.h"

#include "document/Taplikace.h"
#include "ui/Cp1250.h"

#include <cstdio>
#include <set>

namespace {
bool g_on = false;

std::set<std::string>& Said() {
    static std::set<std::string> said;
    return said;
}
} // namespace

void SetAuthorWarnings(bool on) {
    g_on = on;
    Said().clear();
}

bool AuthorWarningsOn() {
    return g_on;
}

void WarnAuthor(const Taplikace& doc, std::int32_t line, const std::string& messageUtf8) {
    if (!g_on) return;
    std::string text = "media/defin1.htm";
    if (line >= 0 && line < static_cast<std::int32_t>(doc.SourceLines.size()))
        text += ":" + std::to_string(doc.SourceLines[line] + 1);
    text += ": " + messageUtf8;
    // The key for skipping repeats is the whole printed text with its file line, so the same
    // message at two different lines prints twice.
    if (!Said().insert(text).second) return;
    std::fprintf(stderr, "%s\n", text.c_str());
}

NumberList NumbersWarned(const Taplikace& doc, std::int32_t line, std::string_view attribute,
                         std::string_view text) {
    if (g_on) {
        if (const auto problem = NumberListProblem(text, doc.Side))
            WarnAuthor(doc, line,
                       "malformed number list " + QuotedForAuthor(text) + " in " +
                           std::string(attribute) + ": " + *problem);
    }
    // Parsing happens whether or not a warning was printed. The check reads the same text for the
    // same side as ParseNumbers, so the warning describes what is actually parsed.
    return doc.ParseNumbers(text);
}

std::string QuotedForAuthor(std::string_view cp1250) {
    return "'" + Cp1250ToUtf8(cp1250) + "'";
}

std::string QuotedCurrentPage(const Taplikace& doc) {
    const std::int32_t page = doc.CurrentPage;
    return QuotedForAuthor(page > 0 && page <= doc.PageCount() ? doc.PageNames[page] : "");
}
