// How the window's frames reach the screen. Through GL, which draws and swaps the whole window;
// or, where GL is the CPU's own (a software rasteriser) and the window large, with the play's
// surface enlarged by the CPU into the window's shared-memory surface and sent by the rows that
// changed, GL drawing only the chrome that changed (SurfacePresenter). A software GL spends most
// of a large frame shading the enlarged play pixel by pixel.
#pragma once

enum class PresentWay { kGl, kSurface };

// The way for a window of width x height pixels drawn by the GL renderer named `renderer`
// (GL_RENDERER; nullptr: unknown). `setting` is the program's present variable (nullptr when
// unset): "gl" or "surface" forces that way, anything else leaves the choice automatic.
PresentWay ChoosePresentWay(const char* setting, const char* renderer, int width, int height);
// Whether the renderer's name is one of Mesa's CPU rasterisers.
bool SoftwareRenderer(const char* renderer);
