// The help viewer's state, shared by both backends: the file's topics, the topic on show, the way
// back, and the message a help call that cannot be answered shows instead. The file is parsed
// once for each change of it, not on every call: a large file would otherwise hold the game up
// on every F1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/HelpCommands.h"
#include "platform/help/HelpFile.h"

class HelpViewer {
public:
    // Answers a help call (command 1 with a context number, or 11 for the contents): reads the
    // file named `fileName` from beside the executable and shows the topic. Returns false when
    // the file is missing or damaged, the topic does not exist or the command is unknown; then
    // Message() says so, naming the file, and the viewer stays as it was.
    bool Command(const std::string& fileName, int command, int data);

    bool IsOpen() const { return open_; }
    const HelpDocument& Document() const { return shown_ ? *shown_ : empty_; }
    // The topic on show; nullptr while closed.
    const HelpTopic* Topic() const;
    bool CanGoBack() const { return !history_.empty(); }
    // The message of the last help call; empty when it opened its topic.
    const std::string& Message() const { return message_; }
    // Changes whenever another topic is shown, so that a view shows it from Scroll().
    std::uint32_t Version() const { return version_; }
    // Where the reader is in the topic on show, in pixels from its top. A topic reached by a
    // link, Contents or a help call opens at its top; Back returns to the place it was left,
    // which the view keeps up to date as the reader scrolls.
    float Scroll() const { return scroll_; }
    void KeepScroll(float y) { scroll_ = y; }

    void Follow(std::string_view id);
    void ShowContents() { Follow(Document().Contents); }
    bool Back();
    void Close();

    // Tests read their own files; the game always looks beside its executable.
    void UseFile(std::string path) { path_override_ = std::move(path); }

private:
    // A topic left for another, and how far down it had been read.
    struct Place {
        std::string Id;
        float Scroll = 0;
    };
    void Show(int index, float scroll);
    // The file at `path` as parsed: from the last read while the file is unchanged (the same
    // file, size and times), else read and parsed again. Null with `error` when it cannot be.
    std::shared_ptr<const HelpDocument> Load(const std::string& path, std::string& error);

    // What a file was when it was last read.
    struct Stamp {
        std::uint64_t Device = 0, Inode = 0, Size = 0;
        std::int64_t Modified = 0, Changed = 0; // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    struct LastRead {
        std::string Path;
        Stamp When;
        std::shared_ptr<const HelpDocument> Doc; // null when the file was refused
        std::string Error;
        bool Valid = false;
    };

    std::shared_ptr<const HelpDocument> shown_; // the document of the topic on show
    HelpDocument empty_;
    LastRead last_;
    bool open_ = false;
    int topic_ = -1;
    std::vector<Place> history_; // the last one is the topic shown before the current one
    float scroll_ = 0;
    std::string message_;
    std::string path_override_;
    std::uint32_t version_ = 0;
};
