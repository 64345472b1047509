// TProduct: the program's own names and picture. The platform knows no program: the program gives
// these to the backend it opens, which shows and looks things up by them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct TProduct {
    std::string Title;         // the window's title before the main window names it
    std::string Name;          // the program's command name, which starts its messages
    std::string WindowClass;   // what task switchers and desktop files find the window by
    std::string ScaleVariable; // the environment variable that sets the window's scale; "": none
    std::string DataFolder;    // share/<DataFolder> beside or above the program holds its files
    std::span<const std::uint8_t> IconPng; // the application icon; empty: the main form's icon
    // The environment variable that forces how frames reach the screen ("gl" or "surface");
    // "": none, the backend chooses.
    std::string PresentVariable;
};
