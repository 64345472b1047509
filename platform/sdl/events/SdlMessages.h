// Message boxes over every window, drawn by the chrome: a help file that cannot be shown, an error
// that escaped a handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Chrome;
class TApplication;
class TMessageForm;
class TSessionRecorder;

class SdlMessages {
public:
    explicit SdlMessages(Chrome& chrome);
    ~SdlMessages();
    SdlMessages(const SdlMessages&) = delete;
    SdlMessages& operator=(const SdlMessages&) = delete;

    // Where the boxes shown are written down (--record); none by default.
    TSessionRecorder* Recorder = nullptr;

    // A box with the text laid out at its measured size (or at the size given, for a replayed
    // one), shown in front of every window.
    void Show(const std::string& title, const std::string& text, int textWidth = -1,
              int textHeight = -1);
    // Boxes the player closed are released once nothing queued can still reach them.
    void ReleaseClosed(const TApplication& app);
    // A message box runs the window system's own loop, as a pulled-down menu does: idle work
    // waits while one is shown.
    bool AnyShown() const;

private:
    Chrome& chrome_;
    std::vector<std::unique_ptr<TMessageForm>> boxes_;
};
