// The help viewer's state, shared by both backends: the file's topics, the topic on show, the way
// back, and the message a help call that cannot be answered shows instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HelpFile.h"

class HelpViewer {
public:
    // Answers a help call (command 1 with a context number, or 11 for the contents): reads the
    // file named `fileName` from beside the executable and shows the topic. Returns false when
    // the file is missing or damaged, the topic does not exist or the command is unknown; then
    // Message() says so, naming the file, and the viewer stays as it was.
    bool Command(const std::string& fileName, int command, int data);

    bool IsOpen() const { return open_; }
    const HelpDocument& Document() const { return doc_; }
    // The topic on show; nullptr while closed.
    const HelpTopic* Topic() const;
    bool CanGoBack() const { return !history_.empty(); }
    // The message of the last help call; empty when it opened its topic.
    const std::string& Message() const { return message_; }
    // Changes whenever another topic is shown, so that a view can scroll back to its top.
    std::uint32_t Version() const { return version_; }

    void Follow(std::string_view id);
    void ShowContents() { Follow(doc_.Contents); }
    bool Back();
    void Close();

    // Tests read their own files; the game always looks beside its executable.
    void UseFile(std::string path) { path_override_ = std::move(path); }

private:
    void Show(int index, bool remember);

    HelpDocument doc_;
    bool open_ = false;
    int topic_ = -1;
    std::vector<std::string> history_; // topic ids, the last one shown before the current one
    std::string message_;
    std::string path_override_;
    std::uint32_t version_ = 0;
};
