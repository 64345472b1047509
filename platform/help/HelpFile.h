// The help file: its text format (docs/help-format.md), the parser, and where the file is found
// next to the executable.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A run of text in a paragraph; a link when `Link` names a topic.
struct HelpSpan {
    std::string Text;
    std::string Link;
};

struct HelpParagraph {
    enum class Kind { Text, Heading, Item };
    Kind Type = Kind::Text;
    std::vector<HelpSpan> Spans;
};

struct HelpTopic {
    std::string Id;
    int Context = 0; // 0: reached by links only
    std::string Title;
    std::vector<HelpParagraph> Paragraphs;
};

struct HelpDocument {
    std::string Title;
    std::string Contents; // the id of the contents topic
    std::vector<HelpTopic> Topics;

    // Index of a topic, or -1: looked up in the index, which the parser makes.
    int FindId(std::string_view id) const;
    int FindContext(int context) const;
    // Makes the index of the topics' ids and contexts again, after Topics changed.
    void Index();

private:
    // A file may hold tens of thousands of topics: every lookup goes by these.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, int, IdHash, std::equal_to<>> ids_;
    std::unordered_map<int, int> contexts_;
};

// A file that does not follow the format; the message names the line.
class HelpFormatError : public std::runtime_error {
public:
    HelpFormatError(int line, const std::string& message);
    int Line() const { return line_; }

private:
    int line_;
};

// The largest help file read; anything larger is refused before it is read.
constexpr std::size_t kMaxHelpFileSize = 1 << 20;

// Parses the whole text; throws HelpFormatError.
HelpDocument ParseHelp(std::string_view text);

// Reads and parses the file at `path`; throws std::runtime_error with a message that names the
// file and the problem (not found, unreadable, too large, or the format error and its line).
HelpDocument LoadHelpFile(const std::filesystem::path& path);

// The folder under share/ that holds the program's files, which the program names at start-up.
void SetDataFolder(std::string folder);
const std::string& DataFolder();

// Where the help file called `fileName` lies, by the executable's own directory: first
// <exedir>/share/<DataFolder>/<fileName> (the build tree), then
// <exedir>/../share/<DataFolder>/<fileName> (an installed copy), then
// <exedir>/../share/games/<DataFolder>/<fileName> (a distribution's games layout: the program in
// /usr/games, its data in /usr/share/games). Empty when none is a regular
// file, or when `fileName` is not a plain file name (a path never comes from outside the program).
std::string FindHelpFile(std::string_view fileName);
std::string FindHelpFileFrom(const std::filesystem::path& exeDir, std::string_view fileName);
