// TForm: a window with its components. Its outer Width and Height include the designed
// non-client metrics, so that every layout formula gives the designed result on any desktop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/Components.h"

class TApplication;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition { poDesigned, poScreenCenter };

class TForm : public TControl {
public:
    explicit TForm(std::string name);

    // Frame and caption across and down, and the menu bar, around the client area.
    static constexpr int kFrameWidth = 8;
    static constexpr int kCaptionHeight = 27; // caption and frame, without a menu
    static constexpr int kMenuHeight = 19;

    std::string Caption;
    TWindowState WindowState = TWindowState::wsNormal;
    TPosition Position = TPosition::poDesigned;
    bool BorderIconsEmpty = false; // no system menu, no close box
    bool Dialog = false;           // fixed dialog frame
    TMainMenu* Menu = nullptr;
    TPicture Icon;
    // Where the window was designed to stand, in logical pixels, frame and caption included:
    // where a maximised window goes when the player restores it. Its bounds are no guide to
    // that, as maximising sets them to the desktop's. Left empty, the bounds the form has when
    // it is first shown stand in.
    TRect DesignedBounds;
    int ModalResult = 0;
    // Where the client area lies in the main window (menu bar included), in logical pixels: the
    // main window's below its menu bar, a dialog's centred when it appears. The backend moves it
    // when the player drags the window; clicks are hit-tested by it.
    TPoint ClientOrigin;
    bool Modal = false;
    // The button with the keyboard focus while the form has the keyboard: Enter and Space press
    // it, Tab moves it. Each showing starts at the first button in tab order.
    TBitBtn* ActiveControl = nullptr;

    // Outer size: the client area plus the non-client metrics.
    int OuterWidth() const { return Width() + kFrameWidth; }
    int OuterHeight() const { return Height() + NonClientHeight(); }
    int NonClientHeight() const { return kCaptionHeight + (Menu ? kMenuHeight : 0); }
    void SetOuterSize(int width, int height) {
        SetBounds(Left, Top, width - kFrameWidth, height - NonClientHeight());
    }
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }

    TNotifyEvent OnCreate, OnActivate, OnShow;
    std::function<void(std::uint16_t& key)> OnKeyDown;
    std::function<void(char& key)> OnKeyPress;

    void Show();
    void Hide();
    // Shows the form and runs a nested message loop until it closes.
    int ShowModal();
    // Shows the form in front of every window, blocking them as a modal one does, but without a
    // loop of its own, so that it may appear in the middle of any handler (message boxes).
    void ShowOnTop();
    // Closes the form; closing the main window ends the program.
    void Close();

    // After construction: the form's definition is loaded, then OnCreate runs.
    virtual void Created() {
        if (OnCreate) OnCreate();
    }
    // First showing: drawing components initialise here.
    virtual void FirstShown() {}
    virtual void Destroying() {}
    bool Shown() const { return shown_once_; }

    // A key while this dialog has the keyboard: Enter presses the focused (else the default)
    // button, Esc the Cancel button if there is one, Tab and Shift+Tab move the focus in tab
    // order, Space presses the focused button, a button's access letter (with or without Alt)
    // presses it. Returns whether the key did something.
    bool DialogKey(std::uint16_t vk, bool shift);
    // The enabled, visible buttons in tab order.
    std::vector<TBitBtn*> TabButtons() const;
    void MarkShown() { shown_once_ = true; }

private:
    bool shown_once_ = false;
    bool in_modal_loop_ = false;
};
