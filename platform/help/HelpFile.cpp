/*
 * Parses the help text format into a HelpDocument and finds and loads help files beside the
 * executable. Parser::Run splits the text into lines, checks the first one, and passes each later
 * line to Line. Line turns tabs into blanks, checks the text, and sends it to Directive or
 * TextLine. Both build topics and paragraphs at the back of doc_, and AppendText splits links out
 * into spans. Links are only recorded while reading and are checked once the index exists, so a
 * link may lead to a topic defined further down. Every fault throws HelpFormatError naming the
 * line, and LoadHelpFile rewraps it with the file's name.
 */
#include "platform/help/HelpFile.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <unordered_set>

namespace {

constexpr std::string_view kMagic = "%help 1";

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool ValidId(std::string_view id) {
    // Ids are lower case only. For example, "Intro" fails on its capital.
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!IsIdChar(c)) return false;
    return true;
}

// Trims blanks only. Tabs are already blanks by the time this runs on a line.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Well-formed UTF-8 without control characters (tabs become blanks before this is asked).
bool CheckLineText(std::string_view s, std::string& why) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            why = "a control character";
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0)
            extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, cp = c & 0x07;
        else
            extra = -1;
        // The sequence needs bytes i through i + extra inside s. A lead byte with too few bytes
        // after it, or a lone continuation byte (extra -1), fails.
        if (extra < 0 || i + std::size_t(extra) >= s.size()) {
            why = "text that is not UTF-8";
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80) {
                why = "text that is not UTF-8";
                return false;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // This rejects overlong forms, surrogates and values above U+10FFFF. For example, C0 80
        // decodes to 0, below 0x80, and a lead byte F5 decodes above 0x10FFFF. Both fail.
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            why = "text that is not UTF-8";
            return false;
        }
        i += std::size_t(extra) + 1;
    }
    return true;
}

// A link's target with the line it appeared on, so that a missing target can be reported there
// after the whole file is read.
struct PendingLink {
    std::string Id;
    int Line = 0;
};

class Parser {
public:
    HelpDocument Run(std::string_view text);

private:
    void Line(std::string_view line);
    void Directive(std::string_view name, std::string_view arg);
    void TextLine(std::string_view line);
    void AppendText(HelpParagraph& p, std::string_view text);
    void EndParagraph() { open_ = false; }
    HelpTopic& Topic();
    [[noreturn]] void Fail(const std::string& message) const {
        throw HelpFormatError(line_, message);
    }

    HelpDocument doc_;
    std::vector<PendingLink> links_;
    // One flag per entry of doc_.Topics, in the same order, set by the topic's %title.
    std::vector<bool> titled_;
    std::unordered_set<std::string> ids_; // the topics' ids and contexts so far
    std::unordered_set<int> contexts_;
    // Kept as a member so the view made from it stays valid while its line is parsed. The next
    // line with a tab overwrites it.
    std::string tabless_; // the line being read, when its tabs had to become blanks
    int contents_line_ = 0;
    int line_ = 0;
    // Cleared by a blank line and by every directive.
    bool open_ = false; // the last paragraph takes further lines
};

// Text, %heading and a topic's %title all need a topic to add to.
HelpTopic& Parser::Topic() {
    if (doc_.Topics.empty()) Fail("text before the first %topic");
    return doc_.Topics.back();
}

HelpDocument Parser::Run(std::string_view text) {
    // A UTF-8 byte order mark before the first line is skipped.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool first = true;
    // `first` makes an empty text still read one line, so it fails on the missing "%help 1". A
    // final newline does not add an empty line, because the text is then empty.
    while (!text.empty() || first) {
        ++line_;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Lines ending in CR LF are read like lines ending in LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            if (Trim(line) != kMagic) Fail("the file does not begin with \"%help 1\"");
            first = false;
            continue;
        }
        Line(line);
    }
    if (doc_.Title.empty()) Fail("the file has no %title");
    if (doc_.Topics.empty()) Fail("the file has no topics");
    for (std::size_t i = 0; i < doc_.Topics.size(); ++i)
        if (!titled_[i]) Fail("topic \"" + doc_.Topics[i].Id + "\" has no %title");
    // The index has to exist before the links and the contents topic are looked up.
    doc_.Index();
    for (const PendingLink& link : links_)
        if (doc_.FindId(link.Id) < 0) {
            // The error names the link's own line, not the last line read.
            line_ = link.Line;
            Fail("a link to \"" + link.Id + "\", which is no topic");
        }
    // With no %contents, the first topic is the contents.
    if (doc_.Contents.empty()) {
        doc_.Contents = doc_.Topics.front().Id;
    } else if (doc_.FindId(doc_.Contents) < 0) {
        line_ = contents_line_;
        Fail("the contents topic \"" + doc_.Contents + "\" does not exist");
    }
    return std::move(doc_);
}

void Parser::Line(std::string_view raw) {
    // Tabs count as blanks: only a line that has one is copied to make them so.
    std::string_view s = raw;
    if (raw.find('\t') != std::string_view::npos) {
        tabless_.assign(raw);
        for (char& c : tabless_)
            if (c == '\t') c = ' ';
        s = tabless_;
    }
    std::string why;
    if (!CheckLineText(s, why)) Fail("the line holds " + why);
    // Comments are tested only after the text check, so a comment must still be valid UTF-8
    // without control characters.
    if (s.substr(0, 2) == "%#") return; // a comment
    if (!s.empty() && s.front() == '%') {
        s.remove_prefix(1);
        // The directive's name runs to the first blank and the trimmed rest is its argument. A
        // lone "%" gives an empty name and fails as an unknown line.
        const std::size_t space = s.find(' ');
        const std::string_view name = s.substr(0, space);
        const std::string_view arg =
            space == std::string_view::npos ? std::string_view() : Trim(s.substr(space + 1));
        Directive(name, arg);
        return;
    }
    TextLine(s);
}

void Parser::Directive(std::string_view name, std::string_view arg) {
    // Every directive closes the open paragraph, so text after a heading starts a new one.
    EndParagraph();
    if (name == "topic") {
        const std::size_t space = arg.find(' ');
        const std::string_view id = arg.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : Trim(arg.substr(space + 1));
        if (!ValidId(id))
            Fail("a topic id is 1 to 64 of a-z, 0-9, '-' and '_', not \"" + std::string(id) + "\"");
        if (!ids_.insert(std::string(id)).second)
            Fail("topic \"" + std::string(id) + "\" is defined twice");
        HelpTopic topic;
        topic.Id = id;
        if (!rest.empty()) {
            int context = 0;
            const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), context);
            // The whole rest must be the number. For example, "%topic start 5" gives id "start"
            // and context 5, while "5x", "0" and a number too large for int all fail.
            if (ec != std::errc() || end != rest.data() + rest.size() || context < 1 ||
                rest.front() == '+')
                Fail("a context number is a whole number from 1 up, not \"" + std::string(rest) +
                     "\"");
            if (!contexts_.insert(context).second)
                Fail("context " + std::to_string(context) + " is given to two topics");
            topic.Context = context;
        }
        doc_.Topics.push_back(std::move(topic));
        titled_.push_back(false);
    } else if (name == "title") {
        if (arg.empty()) Fail("%title needs a text");
        // A %title before any %topic is the file's title. After one it belongs to the last topic.
        if (doc_.Topics.empty()) {
            if (!doc_.Title.empty()) Fail("the file has two %title lines");
            doc_.Title = arg;
        } else {
            if (titled_.back()) Fail("topic \"" + Topic().Id + "\" has two %title lines");
            Topic().Title = arg;
            titled_.back() = true;
        }
    } else if (name == "contents") {
        // Topics are indexed only at the end of Run, so %contents is checked there. Here only its
        // place and form are checked.
        if (!doc_.Topics.empty()) Fail("%contents belongs before the first %topic");
        if (!doc_.Contents.empty()) Fail("the file has two %contents lines");
        if (!ValidId(arg)) Fail("%contents needs a topic id");
        doc_.Contents = arg;
        contents_line_ = line_;
    } else if (name == "heading") {
        if (arg.empty()) Fail("%heading needs a text");
        HelpParagraph p;
        p.Type = HelpParagraph::Kind::Heading;
        AppendText(p, arg);
        Topic().Paragraphs.push_back(std::move(p));
    } else {
        Fail("unknown line \"%" + std::string(name) + "\"");
    }
}

// A trimmed blank line ends the paragraph. "- " starts an item that later lines continue. Other
// text continues the open paragraph or starts a new plain one.
void Parser::TextLine(std::string_view s) {
    s = Trim(s);
    if (s.empty()) {
        EndParagraph();
        return;
    }
    HelpTopic& topic = Topic();
    if (s.substr(0, 2) == "- ") {
        HelpParagraph p;
        p.Type = HelpParagraph::Kind::Item;
        topic.Paragraphs.push_back(std::move(p));
        s = Trim(s.substr(2));
        open_ = true;
    } else if (!open_) {
        topic.Paragraphs.emplace_back();
        open_ = true;
    }
    AppendText(topic.Paragraphs.back(), s);
}

// Adds text to a paragraph, a blank between lines, splitting out [[id]] and [[id|text]] links
// and taking a backslash to mean "the next character as it is".
void Parser::AppendText(HelpParagraph& p, std::string_view s) {
    // Gives the last span's text when that span is plain, or adds a new plain span after a link.
    auto plain = [&p]() -> std::string& {
        if (p.Spans.empty() || !p.Spans.back().Link.empty()) p.Spans.emplace_back();
        return p.Spans.back().Text;
    };
    // A continued line is joined to the previous one with a blank, placed after any link in a
    // plain span of its own.
    if (!p.Spans.empty()) plain() += ' ';
    // Points into the current plain span. It is cleared after a link because the push can move the
    // spans, and text after a link needs a new span.
    std::string* text = nullptr;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            if (i + 1 >= s.size()) Fail("a backslash at the end of a line");
            if (!text) text = &plain();
            *text += s[++i];
        } else if (c == '[' && i + 1 < s.size() && s[i + 1] == '[') {
            // A link runs to the first "]]", so a backslash inside it is kept as it is. For
            // example, "[[setup|Setting up]]" gives id "setup" and text "Setting up".
            const std::size_t close = s.find("]]", i + 2);
            if (close == std::string_view::npos) Fail("a link \"[[\" without its \"]]\"");
            const std::string_view inner = s.substr(i + 2, close - i - 2);
            const std::size_t bar = inner.find('|');
            const std::string_view id = Trim(inner.substr(0, bar));
            if (!ValidId(id)) Fail("a link needs a topic id, not \"" + std::string(id) + "\"");
            HelpSpan link;
            link.Link = id;
            if (bar != std::string_view::npos) {
                link.Text = Trim(inner.substr(bar + 1));
                if (link.Text.empty()) Fail("a link with \"|\" needs a text after it");
            }
            links_.push_back({std::string(id), line_});
            p.Spans.push_back(std::move(link));
            text = nullptr;
            // The loop's own increment then steps past the second ']'.
            i = close + 1;
        } else {
            if (!text) text = &plain();
            *text += c;
        }
    }
}

} // namespace

// The transparent hash lets a string_view be looked up without building a string.
int HelpDocument::FindId(std::string_view id) const {
    const auto it = ids_.find(id);
    return it == ids_.end() ? -1 : it->second;
}

int HelpDocument::FindContext(int context) const {
    // Context 0 means no context, so it and negative numbers find nothing.
    if (context <= 0) return -1;
    const auto it = contexts_.find(context);
    return it == contexts_.end() ? -1 : it->second;
}

void HelpDocument::Index() {
    ids_.clear();
    contexts_.clear();
    ids_.reserve(Topics.size());
    for (std::size_t i = 0; i < Topics.size(); ++i) {
        ids_.emplace(Topics[i].Id, int(i)); // the first of a repeated id, as a search finds it
        // Only topics with a context number are in this map.
        if (Topics[i].Context > 0) contexts_.emplace(Topics[i].Context, int(i));
    }
}

HelpFormatError::HelpFormatError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

// Run has already thrown for any link whose id is no topic, so FindId below never gives -1.
HelpDocument ParseHelp(std::string_view text) {
    HelpDocument doc = Parser().Run(text);
    // Links without their own text show the title of the topic they lead to.
    for (HelpTopic& topic : doc.Topics)
        for (HelpParagraph& p : topic.Paragraphs)
            for (HelpSpan& span : p.Spans)
                if (!span.Link.empty() && span.Text.empty())
                    span.Text = doc.Topics[std::size_t(doc.FindId(span.Link))].Title;
    return doc;
}

HelpDocument LoadHelpFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    // The type and the size are checked before anything is allocated, so a file over the limit is
    // never read.
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("The help file " + name + " does not exist");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error("The help file " + name + " cannot be read");
    if (size > kMaxHelpFileSize)
        throw std::runtime_error("The help file " + name + " is too large (" +
                                 std::to_string(size) + " bytes; at most " +
                                 std::to_string(kMaxHelpFileSize) + ")");
    std::ifstream in(path, std::ios::binary);
    // Exactly the size found above is read. A shorter read fails.
    std::string text(size, '\0');
    if (!in || !in.read(text.data(), std::streamsize(size)))
        throw std::runtime_error("The help file " + name + " cannot be read");
    try {
        // Only format errors are rewrapped with the file's name. The others pass through
        // unchanged.
        return ParseHelp(text);
    } catch (const HelpFormatError& e) {
        throw std::runtime_error("The help file " + name + " is damaged: " + e.what());
    }
}

namespace {
std::string& DataFolderName() {
    // A function-local static, so it exists whenever it is first asked for, even during other
    // static set-up.
    static std::string folder;
    return folder;
}
} // namespace

void SetDataFolder(std::string folder) {
    DataFolderName() = std::move(folder);
}

const std::string& DataFolder() {
    return DataFolderName();
}

std::string FindHelpFileFrom(const std::filesystem::path& exeDir, std::string_view fileName) {
    // Only a plain name in the folder is accepted. A slash, "." or ".." could lead out of it.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos)
        return {};
    const std::filesystem::path candidates[] = {
        exeDir / "share" / DataFolder() / fileName,                  // the build tree
        exeDir / ".." / "share" / DataFolder() / fileName,           // <prefix>/bin beside it
        exeDir / ".." / "share" / "games" / DataFolder() / fileName, // /usr/games beside it
    };
    // The first candidate that is a regular file wins, in the order listed.
    for (const auto& p : candidates) {
        std::error_code ec;
        // Normalizing folds the "..". For example, "/opt/g/bin/../share/d/help.txt" becomes
        // "/opt/g/share/d/help.txt".
        if (std::filesystem::is_regular_file(p, ec)) return p.lexically_normal().string();
    }
    return {};
}

std::string FindHelpFile(std::string_view fileName) {
    std::error_code ec;
    // The executable's own path comes from the /proc/self/exe link. Where it cannot be read, no
    // help file is found.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return FindHelpFileFrom(exe.parent_path(), fileName);
}
