// The main menu bar and its pulled-down menu, drawn from the menu tracker's state: the mouse
// pulls and chooses here, the keyboard through the application's key routing.
#pragma once

class TApplication;
class TSessionRecorder;
class TForm;

class MenuPainter {
public:
    // Where what the mouse does with the menus is written down (--record); none by default.
    TSessionRecorder* Recorder = nullptr;

    void DrawBar(TApplication& app, TForm& form);
    // The menu pulled down from the bar, in front of a blocker that closes it on a click elsewhere.
    void DrawPulled(TApplication& app, TForm& form);
    // Height of the menu bar as drawn, in logical pixels.
    int Height() const { return height_; }

private:
    // Only a drawn menu knows where its titles and items lie, so a recorded session says which one
    // the mouse reached.
    void Record(const char* action, int index) const;

    int height_ = 19;
    struct Hang {
        float X = 0, Y = 0;
    } pulled_; // where the pulled-down menu hangs from its title
};
