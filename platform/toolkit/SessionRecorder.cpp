#include "platform/toolkit/SessionRecorder.h"

#include <iostream>

#include "platform/core/VirtualKeys.h"

TSessionRecorder::TSessionRecorder(std::ostream& out, std::string name, std::string program)
    : out_(out), name_(std::move(name)), program_(std::move(program)) {}

// The replay's `tick N` fires the frame timer N times: the lines that follow reach the game
// between the same two ticks as the player's events did.
void TSessionRecorder::CatchUp(std::uint64_t ticks) {
    if (ticks <= written_ticks_) return;
    const std::uint64_t n = ticks - written_ticks_;
    written_ticks_ = ticks;
    Write(n == 1 ? "tick" : "tick " + std::to_string(n));
}

void TSessionRecorder::Write(const std::string& line, bool beforeCurrentTick) {
    if (failed_) return;
    if (Ticks && !line.starts_with("tick")) {
        const std::uint64_t now = Ticks();
        CatchUp(beforeCurrentTick && now > 0 ? now - 1 : now);
        // A click or a key's help request depends on where the pointer was.
        if (pointer_.X != written_pointer_.X || pointer_.Y != written_pointer_.Y) {
            written_pointer_ = pointer_;
            Write("mouse " + std::to_string(pointer_.X) + " " + std::to_string(pointer_.Y));
        }
    }
    out_ << line << '\n';
    out_.flush();
    Settle();
}

// The game goes on without its record; the player hears of it once.
void TSessionRecorder::Settle() {
    std::string why;
    if (out_ && (!Kept || Kept(why))) return;
    failed_ = true;
    std::cerr << program_ << ": the session can no longer be written to " << name_
              << (why.empty() ? "" : ": " + why) << '\n';
}

void TSessionRecorder::Desktop(int width, int height) {
    Write("desktop " + std::to_string(width) + " " + std::to_string(height));
}

void TSessionRecorder::Joystick(std::uint32_t x, std::uint32_t y, std::uint32_t buttons) {
    if (joystick_known_ && x == joy_x_ && y == joy_y_ && buttons == joy_buttons_) return;
    joystick_known_ = true;
    joy_x_ = x, joy_y_ = y, joy_buttons_ = buttons;
    // Polled by the tick that is running now: the reading must be in place before it.
    Write("joystick " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons),
          true);
}

void TSessionRecorder::KeyArrived(std::uint16_t vk) {
    ++queued_[vk & 0xFF];
}

void TSessionRecorder::WriteKey(std::uint16_t vk, bool down) {
    held_[vk & 0xFF] = down;
    Write((down ? "down " : "up ") + VirtualKeyName(vk));
}

void TSessionRecorder::Key(std::uint16_t vk, bool down) {
    const int k = vk & 0xFF;
    WriteKey(vk, down);
    if (queued_[k] > 0) --queued_[k];
    // The keyboard was taken away while this message waited in the queue.
    if (let_go_after_[k] > 0 && --let_go_after_[k] == 0 && held_[k]) WriteKey(vk, false);
}

void TSessionRecorder::ReleaseHeldKeys() {
    for (int vk = 0; vk < 256; ++vk) {
        if (queued_[vk] > 0)
            let_go_after_[vk] = queued_[vk];
        else if (held_[vk])
            WriteKey(std::uint16_t(vk), false);
    }
}

void TSessionRecorder::Pointer(TPoint at) {
    pointer_ = at;
}

void TSessionRecorder::MouseButton(TPoint at, bool down) {
    pointer_ = written_pointer_ = at; // the line moves the pointer there itself
    Write((down ? "mousedown " : "mouseup ") + std::to_string(at.X) + " " + std::to_string(at.Y));
}

void TSessionRecorder::Click(const std::string& formDotName) {
    Write("click " + formDotName);
}

void TSessionRecorder::Menu(const char* action, int index) {
    Write(std::string("menu ") + action + (index >= 0 ? " " + std::to_string(index) : ""));
}

void TSessionRecorder::Active(bool active) {
    Write(active ? "activate" : "deactivate");
}

void TSessionRecorder::Restore(int outerWidth, int outerHeight) {
    Write("restore " + std::to_string(outerWidth) + " " + std::to_string(outerHeight));
}

void TSessionRecorder::Close() {
    Write("close");
}

namespace {
// A text as a quoted string a script line can hold: no `#` (which starts a comment there), no
// control character, a quote or backslash escaped.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '#' || u < 0x20 || u == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + '"';
}
} // namespace

void TSessionRecorder::Box(const std::string& title, const std::string& text, int textWidth,
                           int textHeight) {
    Write("box " + std::to_string(textWidth) + " " + std::to_string(textHeight) + " " +
          Quoted(title) + " " + Quoted(text));
}

void TSessionRecorder::Finish(const std::string& closingLines) {
    if (Ticks) CatchUp(Ticks());
    if (failed_) return;
    out_ << closingLines;
    out_.flush();
    Settle();
}
