// The main menu bar and its pulled-down menu, drawn from the menu tracker's state: the mouse
// pulls and chooses here, the keyboard through the application's key routing.
#pragma once

class TApplication;
class TForm;

class MenuPainter {
public:
    void DrawBar(TApplication& app, TForm& form);
    // The menu pulled down from the bar, in front of a blocker that closes it on a click elsewhere.
    void DrawPulled(TApplication& app, TForm& form);
    // Height of the menu bar as drawn, in logical pixels.
    int Height() const { return height_; }

private:
    int height_ = 19;
    struct Hang {
        float X = 0, Y = 0;
    } pulled_; // where the pulled-down menu hangs from its title
};
