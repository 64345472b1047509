/*
 * Carries out the parts of HeadlessPlatform that need more than a field: opening the recording
 * sound device, the message loop's wait that hands control to the script, the draw failure the
 * script may ask for, and the keyboard and joystick reads. It also handles the error and message
 * boxes. Message boxes are owned in boxes_, and InMenuLoop reports true while any of them is
 * visible. WaitMessage discards the hidden ones only when the application has no queued messages.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <cstring>
#include <iostream>

#include "platform/core/Exception.h"
#include "platform/dx/DXDraw.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/MessageForm.h"

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

// No sound device wins over a test's own Audio. The recorder is made on the first call and
// returned again on every later one, so its effects and BuffersMade span every opening.
IAudioDevice* HeadlessPlatform::OpenAudio() {
    if (!SoundDevice) return nullptr;
    if (Audio) return Audio;
    if (!audio_) {
        audio_ = std::make_unique<HeadlessAudio>(*this);
        // EffectStamp is read at each voice start, not here, so a stamp set after the device opens
        // still applies.
        audio_->Tick = [this] { return EffectStamp ? EffectStamp() : 0; };
    }
    return audio_.get();
}

void HeadlessPlatform::WaitMessage(TApplication& app, int timeoutMs) {
    // A poll finds nothing: only the script makes events, and it runs when the loop would sleep.
    if (timeoutMs == 0) return;
    // Boxes the player closed go once nothing queued can still reach them.
    if (!app.HasMessages()) std::erase_if(boxes_, [](const auto& box) { return !box->Visible; });
    // Without a script the first real wait ends the program.
    if (OnWait)
        OnWait(app, timeoutMs);
    else
        app.Terminate();
}

void HeadlessPlatform::PrepareDraw(TDXDraw& draw) {
    if (FailPrepareDraw) throw Exception(draw.Name + ": no display driver can present it");
}

void HeadlessPlatform::GetKeyboardState(std::uint8_t table[256]) {
    std::memcpy(table, Keys, sizeof Keys);
}

bool HeadlessPlatform::JoyGetDevCaps(int id, JoyCaps& caps) {
    // Only joystick number 0 exists, and only while JoystickPresent is set.
    if (!JoystickPresent || id != 0) return false;
    caps = Joystick;
    return true;
}

bool HeadlessPlatform::JoyGetPosEx(int id, JoyPos& pos) {
    if (!JoystickPresent || id != 0) return false;
    pos = JoystickPos;
    return true;
}

void HeadlessPlatform::ShowErrorBox(const std::string& title, const std::string& message) {
    // The message is recorded and the title is written only on standard error.
    Errors.push_back(message);
    std::cerr << title << ": " << message << '\n';
}

void HeadlessPlatform::ShowMessageBox(const std::string& title, const std::string& text,
                                      int textWidth, int textHeight) {
    auto box = std::make_unique<TMessageForm>(title, text);
    box->Layout(textWidth, textHeight);
    boxes_.push_back(std::move(box));
    // The box is owned by boxes_ before it is shown, so InMenuLoop sees it as soon as it is
    // visible.
    boxes_.back()->ShowOnTop();
}

bool HeadlessPlatform::InMenuLoop() {
    for (const auto& box : boxes_)
        if (box->Visible) return true;
    return false;
}
