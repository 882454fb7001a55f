/*
 * Checks a title folder for authoring faults and returns them as findings of file, line and
 * message. TitleChecker::Run loads the definition file into a Taplikace under a headless host that
 * collects its message boxes, then makes passes in a fixed order: the NUL scan, page indexing,
 * command collection (which pages are shown, opened as panels or included), the hosts of each
 * page, every line's bytes and attributes, and last the page structure and unreached pages. The
 * passes share page sets held as members, and file reads are cached by kind and name. CheckTitle
 * sorts and deduplicates the findings; PrintTitleCheck prints them and returns an exit status.
 */
#include "check/TitleCheck.h"

#include "check/ElementRules.h"
#include "commands/CommandTable.h"
#include "content/Tbuffik.h"
#include "document/AuthorWarnings.h"
#include "document/NumberList.h"
#include "document/SplitText.h"
#include "document/Taplikace.h"
#include "document/TextEncoding.h"
#include "document/TextLines.h"
#include "document/ValueSyntax.h"
#include "exercises/ExerciseTable.h"
#include "movie/MovieInfo.h"
#include "movie/MovieReader.h"
#include "page/BuildPage.h"
#include "page/FindObject.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/HeadlessHost.h"
#include "ui/PictureLimit.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <tuple>

namespace fs = std::filesystem;

namespace check {
namespace {

// The file every check starts from; Run reports it as missing when the resolver cannot find it.
constexpr std::string_view kDefinitionFile = "media/defin1.htm";
// Names may carry this prefix in any case; it is stripped before a file is looked up and before
// cache keys are made.
constexpr std::string_view kBufferPrefix = "buffer:";
// Far beyond any line an author writes, even a long text of a label.
constexpr std::size_t kLongLineBytes = 64 * 1024;

std::string Quoted(std::string_view cp1250) {
    return QuotedForAuthor(cp1250);
}

// The message of the SibrenaError a reading throws, after a prefix; nothing when it reads.
template <class Read> std::optional<std::string> ProblemOf(Read&& read, const std::string& prefix) {
    // Only SibrenaError becomes a problem text; any other exception passes on to the caller.
    try {
        read();
    } catch (const SibrenaError& e) {
        return prefix + e.what();
    }
    return std::nullopt;
}

// Compares only the first bytes, lowercased: "Buffer:a.txt" gives "a.txt". A name shorter than the
// prefix cannot match and comes back whole.
std::string WithoutBufferPrefix(std::string_view name) {
    if (LowerCase(name.substr(0, kBufferPrefix.size())) == kBufferPrefix)
        name.remove_prefix(kBufferPrefix.size());
    return std::string(name);
}

// Used once per CheckTitle call. Its members fill up pass by pass in Run, and later passes read
// what earlier ones gathered.
class TitleChecker {
  public:
    // For a command word listed twice, emplace keeps the first row's argument kind. tags_ collects
    // every tag the builder or an exercise can build, which CheckLine uses to tell unknown tags.
    explicit TitleChecker(const fs::path& dir) : dir_(dir), loader_(dir) {
        for (const CommandRow& row : CommandTable())
            commandArguments_.emplace(row.Word, row.Arguments);
        for (const ElementRow& row : PageElementRows())
            tags_.insert(std::string(row.tag));
        for (const ElementRow& row : ExerciseElementRows())
            tags_.insert(std::string(row.tag));
    }

    std::vector<Finding> Run();

  private:
    // n indexes doc_->Lines, which hold copies of included pages too. SourceLines maps each entry
    // to its 0-based line in the file, so the +1 gives the line an author sees.
    void Add(int n, const std::string& message) {
        findings_.push_back({file_, doc_->SourceLines[n] + 1, message});
    }

    void IndexPages();
    void CollectCommands();
    void FindHosts();
    void CheckPages();
    void CheckBytes(int n);
    void CheckEndOfText();
    void CheckLine(int n);
    void CheckValue(int n, const std::string& name, std::string_view value,
                    const AttributeRule& rule);
    // A line whose release looks for a free answer slot (a drop's rule names it).
    bool IsSlotDrop(int n) const;
    // What the arguments of a command word name; nothing for a word the player does not know.
    std::optional<ArgumentKind> ArgumentsOf(std::string_view word) const;
    void CheckCommand(int n, std::string_view value);
    void CheckName(int n, std::string_view name);
    void CheckNamedLine(int n, std::string_view what, std::string_view name,
                        bool (*fits)(std::string_view tag), std::string_view kindName);
    // False when it made a finding.
    bool CheckExists(int n, std::string_view name);
    // Reads a file once per kind and name, after its existence, and says what the reading
    // found at every line that names the file.
    void CheckFile(int n, std::string_view kind, std::string_view name,
                   const std::function<std::optional<std::string>()>& read);
    void CheckPicture(int n, std::string_view name);
    void CheckTextFile(int n, std::string_view name);
    void CheckMovie(int n, std::string_view name);
    void CheckDataFile(int n, std::string_view name, const DataFileReader& reader);
    // Says, in the file itself and once, that a text the loader holds was saved as UTF-8.
    void CheckEncoding(std::string_view name, std::string_view bytes);

    // The command texts of a line that the player runs: its event attributes (not the press and
    // release ones of a draggable object, which dragging takes over) and a start command.
    std::vector<std::string> CommandsOf(int n) const;
    std::string PageName(int page) const { return doc_->PageNames[page]; }

    fs::path dir_;
    Tbuffik loader_;
    std::unique_ptr<Taplikace> doc_;
    std::string file_;
    std::map<std::string, ArgumentKind, std::less<>> commandArguments_;
    // The exercise rules for attributes that hold line numbers; read by CheckLine and IsSlotDrop.
    const std::vector<LineNumberRule> lineNumbers_ = ExerciseLineNumberRows();
    std::set<std::string> tags_;
    std::vector<Finding> findings_;

    std::vector<int> pageOf_;              // the page of each line, 0 outside pages
    std::set<int> shownPages_;             // pages "ns" shows (and page 1)
    std::set<int> reachedPages_;           // pages something shows, opens, includes or reads
    std::set<int> includedPages_;          // pages copied by <vlozstranu
    std::map<int, std::set<int>> openers_; // panel page -> pages whose lines open it
    std::map<int, std::set<int>> hosts_;   // page -> the pages that are current while it is up
    // The key is "exists:" or a kind, then the lowercased name. A null value means the check
    // passed, so every file is looked at once, however many lines name it.
    std::map<std::string, std::optional<std::string>> checkedFiles_; // kind+name -> problem
    std::set<std::string> encodingChecked_;                          // lowercased names
    std::set<int> slotPages_; // pages whose items are dropped into "odp" slots
};

std::vector<Finding> TitleChecker::Run() {
    const auto found = loader_.Resolver().Find(kDefinitionFile);
    if (!found) {
        findings_.push_back(
            {std::string(kDefinitionFile), 1, "the definition file does not exist"});
        return findings_;
    }
    // Findings name files relative to the title folder, with forward slashes.
    file_ = found->lexically_relative(dir_).generic_string();
    // The document says some of its faults in message boxes; here they are findings.
    HeadlessHost host;
    // The constructor may report faults through the current window host. They are collected here
    // and the earlier host is put back before the messages become findings.
    host.EchoMessages = false;
    WindowHost* previous = CurrentWindowHost();
    SetWindowHost(&host);
    try {
        doc_ = std::make_unique<Taplikace>(loader_, kDefinitionFile);
    } catch (const SibrenaError& e) {
        SetWindowHost(previous);
        findings_.push_back({file_, 1, e.what()});
        return findings_;
    }
    SetWindowHost(previous);
    for (const std::string& message : host.Messages)
        findings_.push_back({file_, 1, message});
    // The definition's encoding is checked here, and its name is recorded so a later check of the
    // same name is skipped.
    loader_.LoadContent(kDefinitionFile);
    CheckEncoding(kDefinitionFile, loader_.Content.View());

    // IndexPages must come before CollectCommands, which files openers by pageOf_, and both must
    // come before FindHosts. CheckPages comes last because data files read in the line pass mark
    // pages reached.
    CheckEndOfText();
    IndexPages();
    CollectCommands();
    FindHosts();
    // Lines first: the games' photograph lists reach pages too.
    for (int n = 0; n < static_cast<int>(doc_->Lines.size()); ++n) {
        CheckBytes(n);
        CheckLine(n);
    }
    CheckPages();
    return findings_;
}

// Only pages 1 to the smaller of PageCount and kMaxPages are indexed. Lines outside every range
// keep page 0, which no host set covers, so CheckName and CheckNamedLine skip them.
void TitleChecker::IndexPages() {
    pageOf_.assign(doc_->Lines.size(), 0);
    for (int p = 1; p <= doc_->PageCount() && p <= Taplikace::kMaxPages; ++p) {
        for (int n = doc_->PageRange[p].First; n <= doc_->PageRange[p].Last; ++n) {
            pageOf_[n] = p;
            if (IsSlotDrop(n)) slotPages_.insert(p);
        }
    }
}

// A <spusti line yields its prikaz attribute even when that is empty. Other lines yield their
// non-empty event attributes in a fixed event order.
std::vector<std::string> TitleChecker::CommandsOf(int n) const {
    const TagLine& t = doc_->TagLines[n];
    if (t.empty()) return {};
    if (t[0] == "<spusti") return {doc_->GetAttr(n, "prikaz")};
    const std::string drag = LowerCase(doc_->GetAttr(n, "presouvani"));
    // The presouvani value is compared lowercased, so "On" marks a draggable line too.
    const bool dragged = drag == "on" || drag == "onspecialni1";
    std::vector<std::string> commands;
    for (const char* event : {"onclick", "ondown", "onmove", "onup", "onover", "onout"}) {
        const std::string value = doc_->GetAttr(n, event);
        if (value.empty()) continue;
        const std::string_view e = event;
        // Dragging runs only a release that judges a continent drop.
        if (dragged && e != "onclick" &&
            (e != "onup" || value.find("vyhodnotpangea") == std::string::npos))
            continue;
        commands.push_back(value);
    }
    return commands;
}

// Page 1 always counts as shown and reached. Commands are split at "-": "ns-intro" gives the word
// "ns" and the page "intro". Texts without a second field, and pages that do not exist, are left
// to CheckCommand to report.
void TitleChecker::CollectCommands() {
    reachedPages_.insert(1);
    shownPages_.insert(1);
    for (int n = 0; n < static_cast<int>(doc_->Lines.size()); ++n) {
        const TagLine& t = doc_->TagLines[n];
        if (t.empty()) continue;
        if (t[0] == "<vlozstranu") {
            // Only an earlier page is copied.
            const int p = doc_->PageByName(doc_->GetAttr(n, "pagename"));
            // An inclusion of a later page copies nothing, so it does not mark that page.
            // CheckValue reports it instead.
            if (p > 0 && doc_->PageRange[p].First < n) includedPages_.insert(p);
        }
        for (const std::string& command : CommandsOf(n)) {
            std::vector<std::string> fields;
            SplitText("-", command, fields);
            if (fields.size() < 2) continue;
            const int p = doc_->PageByName(fields[1]);
            if (p <= 0) continue;
            const auto arguments = ArgumentsOf(fields[0]);
            if (arguments == ArgumentKind::ShownPage) {
                reachedPages_.insert(p);
                shownPages_.insert(p);
            } else if (arguments == ArgumentKind::PanelPage) {
                reachedPages_.insert(p);
                // The opener is the page of the line that opens the panel: 0 for a line outside
                // every page, whose host set stays empty.
                openers_[p].insert(pageOf_[n]);
            }
        }
    }
    // Exercises read some pages without showing them (the river sections' descriptions).
    for (const std::string_view page : ExercisePagesRead()) {
        const int p = doc_->PageByName(page);
        if (p > 0) reachedPages_.insert(p);
    }
}

// First, every page that is not only part of others hosts itself. Then each panel takes the hosts
// of its openers, repeated until no set grows. The loop ends because sets only grow and page
// numbers are bounded. For example, page 3 is shown and opens panel 5, and panel 5 opens panel 7:
// both panels end with hosts {3}.
void TitleChecker::FindHosts() {
    // A page is current while it is shown itself, and lends itself to the panels opened on it.
    // A page only copied into others, or only opened as a panel, is never current on its own.
    for (int p = 1; p <= doc_->PageCount() && p <= Taplikace::kMaxPages; ++p) {
        const bool onlyPart =
            (includedPages_.count(p) || openers_.count(p)) && !shownPages_.count(p);
        if (!onlyPart) hosts_[p].insert(p);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [panel, openers] : openers_) {
            for (const int opener : openers) {
                // The opener's set is copied because hosts_[panel] may be that same set when a
                // panel opens itself, and operator[] may insert new entries into hosts_.
                for (const int host : std::set<int>(hosts_[opener])) {
                    if (hosts_[panel].insert(host).second) grew = true;
                }
            }
        }
    }
}

// A copied line repeats an earlier source line number, so only lines whose source line is past the
// last one seen are checked. Opening and closing are found as substrings of the lowercased line. A
// line holding both first opens a page and then closes it.
void TitleChecker::CheckPages() {
    // Only the lines of the file itself: copies of included bodies come after their originals.
    int open = -1;
    int lastSource = -1;
    std::map<std::string, int> firstPageNamed;
    for (int n = 0; n < static_cast<int>(doc_->Lines.size()); ++n) {
        if (doc_->SourceLines[n] <= lastSource) continue;
        lastSource = doc_->SourceLines[n];
        const std::string lower = LowerCase(doc_->Lines[n]);
        const bool opens = lower.find("<page") != std::string::npos;
        const bool closes = lower.find("</page") != std::string::npos;
        if (opens) {
            if (open >= 0)
                Add(open, "page " + Quoted(doc_->GetAttr(open, "pagename")) +
                              " is never closed: no </page before the next <page");
            open = n;
            const std::string name = LowerCase(doc_->GetAttr(n, "pagename"));
            if (name.empty()) {
                Add(n, "page without a pagename");
            } else if (const auto [it, fresh] = firstPageNamed.emplace(name, n); !fresh) {
                Add(n, "page name " + Quoted(name) + " is already the name of the page at line " +
                           std::to_string(doc_->SourceLines[it->second] + 1) +
                           "; this page cannot be reached");
            }
        }
        if (closes) {
            if (open < 0) Add(n, "</page without an open <page");
            open = -1;
        }
    }
    if (open >= 0)
        Add(open, "page " + Quoted(doc_->GetAttr(open, "pagename")) +
                      " is never closed: the file ends before its </page");

    // Page 1 is the start page and is never reported. Unnamed pages were reported above as missing
    // a pagename.
    for (int p = 2; p <= doc_->PageCount() && p <= Taplikace::kMaxPages; ++p) {
        if (reachedPages_.count(p) || includedPages_.count(p) || PageName(p).empty()) continue;
        // A page with a repeated name loses its name to the earlier page, so PageByName returns
        // another page here.
        if (doc_->PageByName(PageName(p)) != p) continue; // said above as a repeated name
        Add(doc_->PageRange[p].First,
            "page " + Quoted(PageName(p)) + " is not reached by any \"ns\" or \"panelon\" command");
    }
}

// Content is loaded again because other reads in Run may have replaced loader_.Content.
void TitleChecker::CheckEndOfText() {
    // The reader stops at a zero byte, as the text files of the title are read everywhere.
    loader_.LoadContent(kDefinitionFile);
    const std::string_view text = loader_.Content.View();
    const std::size_t zero = text.find('\0');
    if (zero == std::string_view::npos) return;
    const std::string_view before = text.substr(0, zero);
    int line = static_cast<int>(SplitLines(before).size());
    // When the text before the NUL ends with a line break, or is empty, the NUL is on a line
    // SplitLines did not count, so the line number is one higher.
    if (before.empty() || before.back() == '\n' || before.back() == '\r') ++line;
    // The byte count includes the NUL itself: a text with five bytes from the NUL to its end
    // reports 5.
    findings_.push_back({file_, line,
                         "a NUL byte ends the text here: the " +
                             std::to_string(text.size() - zero) +
                             " bytes from it on are not read"});
}

// Tab and CR are allowed, and so are bytes of 0x80 and above, which code page 1250 uses for
// letters. One line may get both findings.
void TitleChecker::CheckBytes(int n) {
    // Binary data in a text file: a picture saved under the definition's name, a broken copy.
    const std::string& line = doc_->Lines[n];
    if (line.size() > kLongLineBytes)
        Add(n, "line is " + std::to_string(line.size()) + " bytes long (more than " +
                   std::to_string(kLongLineBytes) + "): binary data or lines run together?");
    const auto control = std::find_if(line.begin(), line.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\t' && b != '\r') || b == 0x7f;
    });
    if (control != line.end()) Add(n, "line holds control bytes (binary data in a text file?)");
}

// The line-number rules run for every tag. A rule applies only when its When attribute starts with
// WhenPrefix and the value is at least Skip bytes long, and Number rules only on slot pages. With
// a Skip of 3, "abc12" is checked as "12".
void TitleChecker::CheckLine(int n) {
    const TagLine& t = doc_->TagLines[n];
    if (t.empty() || t[0].empty()) return;
    const std::string& tag = t[0];
    for (const LineNumberRule& rule : lineNumbers_) {
        const std::string_view value = AttrValue(t, rule.Attribute);
        if (!AttrValue(t, rule.When).starts_with(rule.WhenPrefix) || value.size() < rule.Skip ||
            (rule.Role == LineNumberRule::Slot::Number && !slotPages_.count(pageOf_[n])))
            continue;
        if (!ParseInteger(value.substr(rule.Skip)))
            Add(n, Quoted(value.substr(rule.Skip)) + " in " + std::string(rule.Attribute) + " (" +
                       std::string(rule.Meaning) + ") is not an integer");
    }
    if (!tags_.count(tag) && !IsDocumentTag(tag)) {
        // Exercises find their slots, relation lists and stored solutions by name on lines that
        // build nothing, whatever their tag: a named line without a picture is such a data line.
        const bool dataLine = (!AttrValue(t, "name").empty() || !AttrValue(t, "name1").empty()) &&
                              AttrValue(t, "src").empty();
        if (!dataLine) Add(n, "unknown tag " + Quoted(tag));
        return;
    }
    const AttributeRules* rules = RulesOf(tag);
    if (!rules) return;
    std::set<std::string> seen;
    // t[k] holds "name=value". An unknown attribute is reported each time it appears, before the
    // duplicate check. A repeated known one is checked only the first time, and empty values are
    // not checked.
    for (std::size_t k = 1; k < t.size(); ++k) {
        const std::size_t eq = t[k].find('=');
        const std::string name = t[k].substr(0, eq);
        const std::string_view value = std::string_view(t[k]).substr(eq + 1);
        const auto rule = rules->find(name);
        if (rule == rules->end()) {
            Add(n, "unknown attribute " + Quoted(name) + " on " + tag);
            continue;
        }
        if (!seen.insert(name).second) {
            Add(n, "attribute " + Quoted(name) + " is given twice; the player reads the first");
            continue;
        }
        if (!value.empty()) CheckValue(n, name, value, rule->second);
    }
}

// Unlike CheckLine, the When value must equal WhenPrefix as a whole, not merely start with it.
bool TitleChecker::IsSlotDrop(int n) const {
    for (const LineNumberRule& rule : lineNumbers_) {
        if (rule.Role == LineNumberRule::Slot::Drop &&
            doc_->GetAttr(n, rule.When) == rule.WhenPrefix)
            return true;
    }
    return false;
}

std::optional<ArgumentKind> TitleChecker::ArgumentsOf(std::string_view word) const {
    const auto it = commandArguments_.find(word);
    if (it == commandArguments_.end()) return std::nullopt;
    return it->second;
}

// Each value kind has its own check. Numbers needs at least one number, and Pair and Size at least
// two. Size is then parsed to width and height and compared with the player's picture limit.
void TitleChecker::CheckValue(int n, const std::string& name, std::string_view value,
                              const AttributeRule& rule) {
    const std::string where = " in " + name;
    const ValueKind kind = rule.Kind;
    switch (kind) {
    case ValueKind::Text:
        break;
    case ValueKind::Pair:
    case ValueKind::Size:
    case ValueKind::Numbers:
        // Side lists ("l:..p:..") are read as the player reads them, from the right-hand part.
        if (const auto problem = NumberListProblem(value, "", kind == ValueKind::Numbers ? 1 : 2)) {
            Add(n, "malformed number list " + Quoted(value) + where + ": " + *problem);
        } else if (kind == ValueKind::Size) {
            const NumberList size = doc_->ParseNumbers(value);
            if (const auto big = PictureSizeProblem(size.values[0], size.values[1]))
                Add(n, Quoted(value) + where + ": " + *big + "; the player refuses to make it");
        }
        break;
    case ValueKind::Integer:
        if (!ParseInteger(value)) Add(n, Quoted(value) + where + " is not an integer");
        break;
    case ValueKind::Colour:
        if (!ParseColor(value)) Add(n, Quoted(value) + where + " is not a colour (#RRGGBB)");
        break;
    case ValueKind::Frame: {
        const std::size_t dash = value.find('-');
        const std::string_view colour = value.substr(0, dash);
        if (!ParseColor(colour)) Add(n, Quoted(colour) + where + " is not a colour (#RRGGBB)");
        if (dash != std::string_view::npos && !ParseInteger(value.substr(dash + 1)))
            Add(n, "frame width " + Quoted(value.substr(dash + 1)) + where + " is not an integer");
        break;
    }
    // The value is checked only when it equals a text CommandsOf keeps, so a handler that dragging
    // suppresses is not reported. The loop stops at the first match.
    case ValueKind::Commands:
        // Only the commands the player runs; see CommandsOf.
        for (const std::string& command : CommandsOf(n)) {
            if (command == value) {
                CheckCommand(n, value);
                break;
            }
        }
        break;
    case ValueKind::PageName: {
        const int p = doc_->PageByName(value);
        if (p <= 0)
            Add(n, "no page " + Quoted(value) + " to include");
        else if (doc_->PageRange[p].First > n)
            Add(n, "page " + Quoted(value) +
                       " stands later in the file; only an earlier page can "
                       "be included");
        break;
    }
    case ValueKind::PanelName:
        CheckNamedLine(
            n, name, value, [](std::string_view t) { return t == "<panel"; }, "panel");
        break;
    case ValueKind::PictureName:
        CheckNamedLine(
            n, name, value,
            [](std::string_view t) {
                return t == "<img" || t == "<picture" || t == "<patropicture" ||
                       t == "<zastupcepresun";
            },
            "picture");
        break;
    case ValueKind::Picture:
        CheckPicture(n, value);
        break;
    case ValueKind::PictureNumber:
        // PictureOfNumber turns the number into a file name through the rule's pattern, and that
        // file is checked as a picture.
        CheckPicture(n, PictureOfNumber(rule.Pattern, value));
        break;
    case ValueKind::TextFile:
        CheckTextFile(n, value);
        break;
    case ValueKind::Movie:
        CheckMovie(n, value);
        break;
    case ValueKind::DataFile:
        // A DataFile rule without a reader is not checked.
        if (rule.Reader) CheckDataFile(n, value, *rule.Reader);
        break;
    }
}

// Only called with a non-empty value. Text takes any argument. The page kinds need a second field
// that names an existing page. ObjectNames checks every field after the word, and Picture and
// FilePath are skipped when empty.
void TitleChecker::CheckCommand(int n, std::string_view value) {
    std::vector<std::string> fields;
    SplitText("-", value, fields);
    const std::string& word = fields[0];
    const auto arguments = ArgumentsOf(word);
    if (!arguments) {
        Add(n, "unknown command " + Quoted(word));
        return;
    }
    const std::string argument = fields.size() > 1 ? fields[1] : std::string();
    switch (*arguments) {
    case ArgumentKind::Text:
        break;
    case ArgumentKind::ShownPage:
    case ArgumentKind::PanelPage:
    case ArgumentKind::PageName:
        if (argument.empty())
            Add(n, "command " + Quoted(word) + " names no page");
        else if (doc_->PageByName(argument) <= 0)
            Add(n, "command " + Quoted(word) + " names page " + Quoted(argument) +
                       ", which does not exist");
        break;
    case ArgumentKind::ObjectNames:
        for (std::size_t k = 1; k < fields.size(); ++k)
            CheckName(n, fields[k]);
        break;
    case ArgumentKind::ObjectName:
        CheckName(n, argument);
        break;
    case ArgumentKind::Picture:
        if (!argument.empty()) CheckPicture(n, argument);
        break;
    case ArgumentKind::FilePath:
        if (!argument.empty()) CheckExists(n, argument);
        break;
    }
}

// Looks for the name on each page current while the line's page is up. One match is enough. The
// finding names the lowest-numbered host. Lines on page 0, and lines on pages only ever included,
// have no hosts and are not checked.
void TitleChecker::CheckName(int n, std::string_view name) {
    // An empty name matches any line with an empty name: nothing to follow.
    const auto hosts = hosts_.find(pageOf_[n]);
    if (name.empty() || hosts == hosts_.end() || hosts->second.empty()) return;
    const std::string fragment = NameFragment("name", name);
    for (const int host : hosts->second) {
        if (FindObject(*doc_, fragment, "", host) >= 0) return;
    }
    Add(n,
        "no object named " + Quoted(name) + " on page " + Quoted(PageName(*hosts->second.begin())));
}

// Also requires the found line's tag to pass fits. On the line's own page it must come earlier in
// Lines, but on another host any position counts.
void TitleChecker::CheckNamedLine(int n, std::string_view what, std::string_view name,
                                  bool (*fits)(std::string_view tag), std::string_view kindName) {
    const auto hosts = hosts_.find(pageOf_[n]);
    if (hosts == hosts_.end() || hosts->second.empty()) return;
    const std::string fragment = NameFragment("name", name);
    for (const int host : hosts->second) {
        const int q = FindObject(*doc_, fragment, "", host);
        // The element is looked up while the line is built: on its own page it must come first.
        if (q >= 0 && !doc_->TagLines[q].empty() && fits(doc_->TagLines[q][0]) &&
            (host != pageOf_[n] || q < n))
            return;
    }
    Add(n, std::string(what) + " " + Quoted(name) + " names no " + std::string(kindName) +
               " defined before it on page " + Quoted(PageName(*hosts->second.begin())));
}

// The result is cached under the stripped, lowercased name, so "Buffer:A.png" and "a.png" share
// one entry. Each line naming a missing file still gets its own finding. Returns true when there
// is no problem.
bool TitleChecker::CheckExists(int n, std::string_view name) {
    const std::string key = "exists:" + LowerCase(WithoutBufferPrefix(name));
    auto [it, fresh] = checkedFiles_.try_emplace(key);
    if (fresh) {
        try {
            if (!loader_.Resolver().Find(WithoutBufferPrefix(name)))
                it->second = "file " + Quoted(name) + " does not exist";
        } catch (const SibrenaError& e) {
            it->second = e.what();
        }
    }
    if (it->second) Add(n, *it->second);
    return !it->second;
}

// Existence comes first, so a missing file is not also reported as unreadable. The kind is part of
// the key, so one file used both as a picture and as a text is read once for each.
void TitleChecker::CheckFile(int n, std::string_view kind, std::string_view name,
                             const std::function<std::optional<std::string>()>& read) {
    if (!CheckExists(n, name)) return;
    auto [it, fresh] =
        checkedFiles_.try_emplace(std::string(kind) + ":" + LowerCase(WithoutBufferPrefix(name)));
    if (fresh) it->second = read();
    if (it->second) Add(n, *it->second);
}

void TitleChecker::CheckPicture(int n, std::string_view name) {
    CheckFile(n, "picture", name, [&] {
        return ProblemOf([&] { loader_.LoadPicture(name); },
                         "picture " + Quoted(name) + " cannot be decoded: ");
    });
}

// The encoding check runs inside the cached read, so it happens at most once per name here.
// CheckEncoding also records names itself.
void TitleChecker::CheckTextFile(int n, std::string_view name) {
    CheckFile(n, "text", name, [&] {
        return ProblemOf(
            [&] {
                loader_.LoadContent(name);
                CheckEncoding(name, loader_.Content.View());
            },
            "text " + Quoted(name) + " cannot be read: ");
    });
}

// Reports at most once per lowercased name. The finding is placed at the UTF-8 line of that file,
// not at the line that named it. When the file cannot be found, the name as written is used.
void TitleChecker::CheckEncoding(std::string_view name, std::string_view bytes) {
    if (!encodingChecked_.insert(LowerCase(WithoutBufferPrefix(name))).second) return;
    const std::optional<int> line = Utf8EvidenceLine(bytes);
    if (!line) return;
    const auto path = loader_.Resolver().Find(WithoutBufferPrefix(name));
    const std::string file =
        path ? path->lexically_relative(dir_).generic_string() : WithoutBufferPrefix(name);
    findings_.push_back(
        {file, *line,
         std::string(bytes.starts_with("\xEF\xBB\xBF")
                         ? "the file begins with a UTF-8 byte-order mark"
                         : "this line is written in UTF-8") +
             "; titles are stored in code page 1250 (Central European Windows), so the player "
             "shows other characters here. Convert the file: sibrena-pack --to-cp1250 " +
             file});
}

// The message lists skipped tags and actions with their counts, then ActionScript 3, then damage.
// For example: "... has features the player skips: X x 2, damage: Y (see sibrena --movie-info)".
void TitleChecker::CheckMovie(int n, std::string_view name) {
    CheckFile(n, "movie", name, [&]() -> std::optional<std::string> {
        const auto path = loader_.Resolver().Find(name);
        const auto bytes = path ? movie::ReadMovieFile(path->string()) : std::nullopt;
        const auto m = bytes ? movie::ReadMovie(*bytes) : nullptr;
        if (!m) return "movie " + Quoted(name) + " is not a Flash movie";
        std::vector<std::string> skipped;
        for (const auto& [code, count] : m->SkippedTags)
            skipped.push_back(movie::TagName(code) + " x " + std::to_string(count));
        for (const auto& [code, count] : m->SkippedActions)
            skipped.push_back(movie::ActionName(code) + " x " + std::to_string(count));
        if (m->NeedsScript) skipped.push_back("ActionScript 3");
        for (const std::string& problem : m->Problems)
            skipped.push_back("damage: " + problem);
        if (skipped.empty()) return std::nullopt;
        std::string text = "movie " + Quoted(name) + " has features the player skips:";
        for (std::size_t k = 0; k < skipped.size(); ++k)
            text += (k ? ", " : " ") + skipped[k];
        return text + " (see sibrena --movie-info)";
    });
}

// Unlike the other files, a data file is not cached, so it is read again for every line naming it.
// Its encoding is still reported only once.
void TitleChecker::CheckDataFile(int n, std::string_view name, const DataFileReader& reader) {
    if (!CheckExists(n, name)) return;
    std::vector<std::string> photos;
    const auto problem = ProblemOf(
        [&] {
            loader_.LoadContent(name);
            const std::string_view bytes = loader_.Content.View();
            CheckEncoding(name, bytes);
            photos = reader.Read(bytes, name);
        },
        "file " + Quoted(name) + " cannot be read: ");
    if (problem) {
        Add(n, *problem);
        return;
    }
    // A solved game opens the panel page named after its photograph.
    for (const std::string& photo : photos) {
        // Each photograph is checked as a picture in the reader's folder.
        CheckPicture(n, std::string(reader.PhotoFolder) + photo);
        const int p = doc_->PageByName(photo);
        // This is why the line pass must finish before CheckPages reports unreached pages.
        if (p > 0) reachedPages_.insert(p);
    }
}

} // namespace

// The stable sort keeps the order of discovery among findings on the same file and line. Exact
// repeats of file, line and message are then dropped.
std::vector<Finding> CheckTitle(const fs::path& titleDir) {
    std::vector<Finding> findings = TitleChecker(titleDir).Run();
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.File, a.Line) < std::tie(b.File, b.Line);
    });
    // Lines an inclusion copied say the same thing at the same place.
    std::set<std::tuple<std::string, int, std::string>> seen;
    std::vector<Finding> once;
    for (const Finding& f : findings) {
        if (seen.emplace(f.File, f.Line, f.Message).second) once.push_back(f);
    }
    return once;
}

// For example, three findings spread over one file give "3 findings in 1 file".
std::string SummaryLine(const std::vector<Finding>& findings) {
    if (findings.empty()) return "no findings";
    std::set<std::string> files;
    for (const Finding& f : findings)
        files.insert(f.File);
    auto counted = [](std::size_t n, const char* one) {
        return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
    };
    return counted(findings.size(), "finding") + " in " + counted(files.size(), "file");
}

std::string FindingLine(const Finding& finding) {
    return finding.File + ":" + std::to_string(finding.Line) + ": " + finding.Message;
}

// Returns 2 when the path is not a folder, or when the folder cannot be examined: the error code
// keeps is_directory from throwing. Otherwise returns 1 when there are findings and 0 when there
// are none. Findings go to out, and the summary line to err.
int PrintTitleCheck(const fs::path& titleDir, std::FILE* out, std::FILE* err) {
    std::error_code ec;
    if (!fs::is_directory(titleDir, ec)) {
        std::fprintf(err, "sibrena: %s is not a folder\n", titleDir.string().c_str());
        return 2;
    }
    const std::vector<Finding> findings = CheckTitle(titleDir);
    for (const Finding& f : findings)
        std::fprintf(out, "%s\n", FindingLine(f).c_str());
    std::fprintf(err, "%s\n", SummaryLine(findings).c_str());
    return findings.empty() ? 0 : 1;
}

} // namespace check
