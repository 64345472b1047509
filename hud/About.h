// TAboutBox: the modal About box with its animated emblem and links.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Components.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/TimerOwner.h"

class TAboutBox : public TForm {
public:
    TAboutBox();
    ~TAboutBox() override;

    TPanel Panel1{"Panel1", this};
    TImage ImageTarget{"ImageTarget", &Panel1};
    TImage ImageSource{"ImageSource", this};
    TLabel ProductName{"ProductName", &Panel1};
    TLabel Label3{"Label3", &Panel1};
    TLabel Label6{"Label6", &Panel1};
    TLabel Version{"Version", &Panel1};
    TLabel Label1{"Label1", &Panel1};
    TLabel Label5{"Label5", &Panel1};
    TLabel Label2{"Label2", &Panel1};
    TBitBtn BitBtn1{"BitBtn1", this};
    TBitBtn BitBtnOK{"BitBtnOK", this};
    TTimer Timer1;
    TTimerOwner Timers{Application}; // after the timer, so that it is let go first

    void FormActivate();
    void Timer1Timer();
    // The emblem strip's frame the box shows, by its place in the strip; -1 while it shows none.
    int ShownFrame() const;
    void Panel1Click();
    void BitBtnOKClick();
    void BitBtn1Click();
    void Label2Click();
    void Label5Click();

    // The emblem animation's state: the frame shown last (0 when idle), the work bitmap the frame
    // is copied into, and one frame's size.
    std::int32_t EmblemFrame = 0;
    TPicture EmblemBitmap;
    std::int32_t EmblemWidth = 0;
    std::int32_t EmblemHeight = 0;

    // What OK does after closing the box: the game goes on (wired at start-up).
    std::function<void()> OnResume;

private:
    void LoadDefinition();
};

extern TAboutBox* AboutBox;
