#include "platform/toolkit/MessageForm.h"

#include <algorithm>

#include "platform/toolkit/Application.h"

TMessageForm::TMessageForm(const std::string& title, const std::string& text)
    : TForm("MessageBox") {
    Caption = title;
    Dialog = true;
    BorderIconsEmpty = true;
    Position = TPosition::poScreenCenter;
    Text.Caption = text;
    Text.WordWrap = true;
    OK.Caption = "OK";
    OK.Default = true;
    OK.Cancel = true; // Esc closes a message as its one button does
    OK.OnClick = [this] { Close(); };
    Layout(kTextWidth, 13);
}

TMessageForm::~TMessageForm() {
    // A box still shown when the program ends leaves no window behind in the stack.
    if (Application) Application->Windows.Hide(*this);
}

void TMessageForm::Layout(int textWidth, int textHeight) {
    constexpr int kMargin = 16, kButtonWidth = 75, kButtonHeight = 23;
    const int width = std::max(textWidth, kButtonWidth) + 2 * kMargin;
    Text.SetBounds(kMargin, kMargin, textWidth, textHeight);
    OK.SetBounds((width - kButtonWidth) / 2, kMargin + textHeight + 12, kButtonWidth,
                 kButtonHeight);
    SetBounds(Left, Top, width, OK.Top + kButtonHeight + 12);
}
