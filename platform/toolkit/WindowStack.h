// The shown windows from back to front, the one that has the keyboard, and the ones a modal window
// blocks. Each window remembers who had the keyboard before it, and gets it back to them when it
// hides, so a message shown from inside a dialog returns the keyboard to that dialog.
#pragma once

#include <vector>

class TApplication;
class TForm;

class TWindowStack {
public:
    // The application whose main window stays at the back.
    explicit TWindowStack(const TApplication& app) : app_(app) {}

    // A window appears in front with the keyboard; the main window always stays at the back,
    // under the windows it owns. A modal window blocks every window behind it.
    void Show(TForm& form, bool modal);
    // The window leaves; the keyboard goes back to the window that had it before this one came,
    // or, when that one is gone or blocked, to the front-most window that can take it.
    void Hide(TForm& form);
    // A click or the window system activates a shown window: it takes the keyboard and comes to
    // the front. Refused (false) for a window behind a modal one.
    bool Activate(TForm& form);

    TForm* Focus() const { return focus_; }
    bool Contains(const TForm& form) const { return IndexOf(form) >= 0; }
    bool Blocked(const TForm& form) const;
    // Whether some window is shown modally (nothing behind it takes input).
    bool AnyModal() const;
    // Back to front. The reference stays valid; read it without copying during play.
    const std::vector<TForm*>& Order() const { return order_; }
    bool IsModal(const TForm& form) const;

private:
    bool IsMain(const TForm& form) const;

    const TApplication& app_;
    struct Entry {
        TForm* Form = nullptr;
        TForm* GiveBack = nullptr; // who had the keyboard when this one appeared
        bool Modal = false;
    };
    int IndexOf(const TForm& form) const;
    void Rebuild();

    std::vector<Entry> entries_; // back to front
    std::vector<TForm*> order_;
    TForm* focus_ = nullptr;
};
