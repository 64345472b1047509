/*
 * Answers help calls by reading and parsing the help file afresh on each call, then keeps the
 * viewer's state: the document, whether it is open, the index of the current topic and a stack of
 * topic ids for Back. Command changes none of that state on failure and leaves only a message. On
 * success it swaps in the new document and pushes the topic that was on show. version_ goes up
 * whenever Show or Close changes what is shown.
 */
#include "platform/HelpViewer.h"

#include <stdexcept>

#include "platform/Platform.h"

bool HelpViewer::Command(const std::string& fileName, int command, int data) {
    message_.clear();
    std::string path = path_override_.empty() ? FindHelpFile(fileName) : path_override_;
    if (path.empty()) {
        message_ = "Help is not available: the help file " + fileName +
                   " was not found in share/vantorel beside the game.";
        return false;
    }
    HelpDocument doc;
    try {
        doc = LoadHelpFile(path);
    } catch (const std::exception& e) {
        message_ = std::string("Help is not available: ") + e.what() + ".";
        return false;
    }
    int index = -1;
    if (command == HELP_FINDER)
        index = doc.FindId(doc.Contents);
    else if (command == HELP_CONTEXT)
        index = doc.FindContext(data);
    else {
        message_ = "The help file " + fileName + " cannot answer help command " +
                   std::to_string(command) + ".";
        return false;
    }
    if (index < 0) {
        message_ =
            "The help file " + fileName + " has no topic for context " + std::to_string(data) + ".";
        return false;
    }
    // A call while the viewer is open moves on in the same window, and Back returns.
    const std::string current = open_ && Topic() ? Topic()->Id : std::string();
    doc_ = std::move(doc);
    // Opening a closed viewer starts with an empty way back.
    if (!open_) history_.clear();
    open_ = true;
    // Resetting the index keeps Show's same-topic check from skipping the first topic of a new
    // document.
    topic_ = -1;
    if (!current.empty() && current != doc_.Topics[std::size_t(index)].Id)
        history_.push_back(current);
    Show(index, false);
    return true;
}

const HelpTopic* HelpViewer::Topic() const {
    if (!open_ || topic_ < 0 || topic_ >= int(doc_.Topics.size())) return nullptr;
    return &doc_.Topics[std::size_t(topic_)];
}

void HelpViewer::Show(int index, bool remember) {
    if (index < 0 || index == topic_) return;
    if (remember && Topic()) history_.push_back(Topic()->Id);
    topic_ = index;
    ++version_;
}

void HelpViewer::Follow(std::string_view id) {
    if (!open_) return;
    Show(doc_.FindId(id), true);
}

bool HelpViewer::Back() {
    while (open_ && !history_.empty()) {
        const int index = doc_.FindId(history_.back());
        history_.pop_back();
        // Ids missing from the document, or equal to the current topic, are dropped and older
        // entries are tried; false once the stack runs out.
        if (index >= 0 && index != topic_) {
            Show(index, false);
            return true;
        }
    }
    return false;
}

void HelpViewer::Close() {
    open_ = false;
    topic_ = -1;
    history_.clear();
    ++version_;
}
