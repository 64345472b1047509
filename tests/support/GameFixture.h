// A test fixture that starts the real program on the headless backend, window shown, without
// running the message loop: tests call handlers directly and pump messages or ticks by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/GarvikUnit.h"
#include "app/Program.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/Application.h"
#include "world/Game.h"

// The game the running program's main window owns.
inline TGame& TheGame() {
    return Form1->Game;
}

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    // Starts the program as the game's entry does, on a desktop of the given size.
    void Start(int desktopWidth = 1280, int desktopHeight = 1024) {
        platform.Desktop = {0, 0, desktopWidth, desktopHeight};
        platform.OnWait = [](TApplication&, int) {};
        SetPlatform(&platform);
        app = std::make_unique<TApplication>();
        Application = app.get();
        StartUp(*app);
        BeforeShow();
        app->RunGuarded([] { Form1->Show(); }); // as the message loop shows the main window
    }

    // Runs with the windows created but the main window not yet shown.
    virtual void BeforeShow() {}

    void Stop() {
        app.reset();
        Application = nullptr;
    }

    // Dispatches every queued message.
    void Pump() {
        while (app->HasMessages())
            app->HandleMessage();
    }

    // Advances the clock by 10 ms and runs one turn of the loop: the frame timer ticks if it may.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Pump();
            platform.Clock += 10;
            app->HandleMessage();
        }
    }

    HeadlessPlatform platform;
    std::unique_ptr<TApplication> app;
};
