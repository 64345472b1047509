// What the web build asks of the page around the canvas (web/WebPage.cpp): its size, and the
// wait that hands the browser its turn.
#pragma once

// The page's inner size in CSS pixels: the desktop the game sees.
void WebPageSize(int& width, int& height);
// Hands the browser its turn (Asyncify suspends the program meanwhile) until the player does
// something in the page, `timeoutMs` pass (-1: no time limit), or, when `frame` is set, the
// next animation frame is due. The canvas is shown, and events come in, only during this wait.
void WebWait(int timeoutMs, bool frame);
// The window follows the page when the browser window changed size.
void WebFollowPage(struct SDL_Window* window);
