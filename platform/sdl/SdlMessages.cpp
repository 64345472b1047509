/*
 * Message boxes drawn inside the main window. Show measures the text at the box's fixed width in
 * its font, lays the box out to that size, keeps it and shows it on top. Closed boxes stay owned
 * until ReleaseClosed runs with no application messages pending, and then every invisible one is
 * erased.
 */
#include "platform/sdl/SdlMessages.h"

#include <cmath>

#include "platform/sdl/Chrome.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/MessageForm.h"

SdlMessages::SdlMessages(Chrome& chrome) : chrome_(chrome) {}
SdlMessages::~SdlMessages() = default;

void SdlMessages::Show(const std::string& title, const std::string& text) {
    auto box = std::make_unique<TMessageForm>(title, text);
    float w = 0, h = 0;
    chrome_.MeasureText(box->Text.Font, text, float(TMessageForm::kTextWidth), w, h);
    box->Layout(int(std::ceil(w)), int(std::ceil(h)));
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
