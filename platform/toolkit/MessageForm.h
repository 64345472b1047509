// A message box: a text and an OK button, shown in front of every window and blocking them until
// the player closes it, without a loop of its own; the keyboard then goes back to the window that
// had it. The backend measures the text and lays the box out.
#pragma once

#include <string>

#include "platform/toolkit/Components.h"
#include "platform/toolkit/Form.h"

class TMessageForm : public TForm {
public:
    TMessageForm(const std::string& title, const std::string& text);
    ~TMessageForm() override;

    TLabel Text{"Text", this};
    TBitBtn OK{"OK", this};

    // Sizes the box around a text of this many pixels (as wrapped at kTextWidth).
    void Layout(int textWidth, int textHeight);
    static constexpr int kTextWidth = 400;
};
