#include "commands/RunCommand.h"

#include "commands/CommandTable.h"
#include "commands/Deferral.h"
#include "document/AuthorWarnings.h"
#include "document/SplitText.h"
#include "document/Taplikace.h"
#include "page/PlayerContext.h"

std::vector<std::string> CommandFields(std::string_view text) {
    std::vector<std::string> fields;
    SplitText("-", text.empty() ? std::string_view("-") : text, fields);
    return fields;
}

void RunCommand(PlayerContext& ctx, const std::string& source, std::int32_t line) {
    // Commands act on a document; before a title is loaded there is nothing to act on.
    if (!ctx.HasDocument()) return;
    const Taplikace& doc = ctx.Doc();
    const InterpreterNesting nesting;

    // Everything of the run is local, so commands may run the interpreter again.
    CommandRun run{.Ctx = ctx};
    run.Source = source;
    run.Line = line;
    std::string text;
    if (line < 0)
        text = source;
    else if (line < static_cast<std::int32_t>(doc.TagLines.size()))
        text = doc.GetAttr(line, source);
    run.Fields = CommandFields(text);

    const std::string word = run.Field(0);
    bool known = false;
    for (const CommandRow& row : CommandTable()) {
        if (run.Field(0) != row.Word) continue;
        known = true;
        row.Handler(run);
    }
    if (!known && !word.empty()) WarnAuthor(doc, line, "unknown command " + QuotedForAuthor(word));
}
