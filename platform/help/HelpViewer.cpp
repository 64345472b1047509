#include "platform/help/HelpViewer.h"

#include <stdexcept>

bool HelpViewer::Command(const std::string& fileName, int command, int data) {
    message_.clear();
    std::string path = path_override_.empty() ? FindHelpFile(fileName) : path_override_;
    if (path.empty()) {
        message_ = "Help is not available: the help file " + fileName + " was not found in share/" +
                   DataFolder() + " beside the game.";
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
    Place current;
    if (open_ && Topic()) current = Place{Topic()->Id, scroll_};
    doc_ = std::move(doc);
    if (!open_) history_.clear();
    open_ = true;
    topic_ = -1;
    if (!current.Id.empty() && current.Id != doc_.Topics[std::size_t(index)].Id)
        history_.push_back(std::move(current));
    Show(index, 0);
    return true;
}

const HelpTopic* HelpViewer::Topic() const {
    if (!open_ || topic_ < 0 || topic_ >= int(doc_.Topics.size())) return nullptr;
    return &doc_.Topics[std::size_t(topic_)];
}

void HelpViewer::Show(int index, float scroll) {
    topic_ = index;
    scroll_ = scroll;
    ++version_;
}

void HelpViewer::Follow(std::string_view id) {
    if (!open_) return;
    const int index = doc_.FindId(id);
    if (index < 0 || index == topic_) return;
    if (Topic()) history_.push_back(Place{Topic()->Id, scroll_});
    Show(index, 0);
}

bool HelpViewer::Back() {
    while (open_ && !history_.empty()) {
        const Place place = std::move(history_.back());
        history_.pop_back();
        const int index = doc_.FindId(place.Id);
        if (index >= 0 && index != topic_) {
            Show(index, place.Scroll);
            return true;
        }
    }
    return false;
}

void HelpViewer::Close() {
    open_ = false;
    topic_ = -1;
    history_.clear();
    scroll_ = 0;
    ++version_;
}
