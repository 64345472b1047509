/*
 * Answers help calls and moves between topics. Command finds the file and loads it through Load,
 * then picks a topic by command and notes the place being left before Show makes the new topic
 * current. Load keeps the last parse keyed by path and a stat stamp, so a repeated call on an
 * unchanged file reuses the parsed document. Follow and Back push and pop Place entries. Each
 * topic change and Close bumps version_, so a view knows to lay out again from Scroll().
 */
#include "platform/help/HelpViewer.h"

#include <sys/stat.h>

#include <stdexcept>

bool HelpViewer::Command(const std::string& fileName, int command, int data) {
    message_.clear();
    // A path set by UseFile replaces the search entirely. An empty result is taken as not found.
    std::string path = path_override_.empty() ? FindHelpFile(fileName) : path_override_;
    if (path.empty()) {
        message_ = "Help is not available: the help file " + fileName + " was not found in share/" +
                   DataFolder() + " beside the game.";
        return false;
    }
    std::string error;
    const std::shared_ptr<const HelpDocument> loaded = Load(path, error);
    if (!loaded) {
        message_ = "Help is not available: " + error + ".";
        return false;
    }
    const HelpDocument& doc = *loaded;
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
    // The place is taken before shown_ changes, since Topic() reads the document now on show. A
    // closed viewer records nothing.
    if (open_ && Topic()) current = Place{Topic()->Id, scroll_};
    shown_ = loaded;
    // A call to a closed viewer starts a fresh way back.
    if (!open_) history_.clear();
    open_ = true;
    topic_ = -1;
    // Calling for the topic already on show adds no entry, so Back never returns to the same
    // topic.
    if (!current.Id.empty() && current.Id != doc.Topics[std::size_t(index)].Id)
        history_.push_back(std::move(current));
    Show(index, 0);
    return true;
}

const HelpTopic* HelpViewer::Topic() const {
    const HelpDocument& doc = Document();
    if (!open_ || topic_ < 0 || topic_ >= int(doc.Topics.size())) return nullptr;
    return &doc.Topics[std::size_t(topic_)];
}

void HelpViewer::Show(int index, float scroll) {
    topic_ = index;
    scroll_ = scroll;
    ++version_;
}

void HelpViewer::Follow(std::string_view id) {
    if (!open_) return;
    const int index = Document().FindId(id);
    // A link to the topic on show, or to an id the document lacks, changes nothing.
    if (index < 0 || index == topic_) return;
    if (Topic()) history_.push_back(Place{Topic()->Id, scroll_});
    Show(index, 0);
}

bool HelpViewer::Back() {
    // Entries naming a topic the document no longer has, or the topic on show, are dropped and the
    // next one tried. Once the history runs out, false is returned.
    while (open_ && !history_.empty()) {
        const Place place = std::move(history_.back());
        history_.pop_back();
        const int index = Document().FindId(place.Id);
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

std::shared_ptr<const HelpDocument> HelpViewer::Load(const std::string& path, std::string& error) {
    struct stat st {};
    const bool stamped = stat(path.c_str(), &st) == 0;
    // When stat fails, st stays zeroed, and stamped being false then forces a fresh parse.
    const Stamp now{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                    std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                    std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    if (stamped && last_.Valid && last_.Path == path && last_.When == now) {
        error = last_.Error;
        return last_.Doc;
    }
    // The record is replaced before parsing, so a failed parse is remembered too. A later call on
    // the same unchanged file then returns the same error without parsing again.
    last_ = {path, now, nullptr, {}, stamped};
    try {
        // A throwing LoadHelpFile leaves Doc null and its message in Error.
        last_.Doc = std::make_shared<const HelpDocument>(LoadHelpFile(path));
    } catch (const std::exception& e) {
        last_.Error = e.what();
    }
    error = last_.Error;
    return last_.Doc;
}
