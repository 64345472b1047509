#include "platform/sdl/events/SdlMessages.h"

#include <cmath>

#include "platform/sdl/chrome/Chrome.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/MessageForm.h"
#include "platform/toolkit/SessionRecorder.h"

SdlMessages::SdlMessages(Chrome& chrome) : chrome_(chrome) {}
SdlMessages::~SdlMessages() = default;

void SdlMessages::Show(const std::string& title, const std::string& text, int textWidth,
                       int textHeight) {
    auto box = std::make_unique<TMessageForm>(title, text);
    if (textWidth < 0 || textHeight < 0) {
        float w = 0, h = 0;
        chrome_.MeasureText(box->Text.Font, text, float(TMessageForm::kTextWidth), w, h);
        textWidth = int(std::ceil(w)), textHeight = int(std::ceil(h));
    }
    box->Layout(textWidth, textHeight);
    // The box takes the player's next keys and clicks: a replay shows it at the same place.
    if (Recorder) Recorder->Box(title, text, textWidth, textHeight);
    boxes_.push_back(std::move(box));
    boxes_.back()->ShowOnTop();
}

void SdlMessages::ReleaseClosed(const TApplication& app) {
    if (app.HasMessages()) return; // a queued click may still be for a closed box
    std::erase_if(boxes_, [](const auto& box) { return !box->Visible; });
}

bool SdlMessages::AnyShown() const {
    for (const auto& box : boxes_)
        if (box->Visible) return true;
    return false;
}
