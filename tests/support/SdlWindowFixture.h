// A test fixture that opens the real SDL backend and shows one main window of the test's own
// (`MainForm`), with a timer that keeps the message loop turning while nothing else happens, so
// that a test can run the loop until what it waits for shows. Needs an X server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/help/HelpFile.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Platform.h"
#include "platform/toolkit/TimerOwner.h"

template <class MainForm> class SdlWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&sdl);
        Application = &app;
        SetDataFolder("vantorel"); // where the build tree holds the help file
        std::string error;
        ASSERT_TRUE(sdl.Open(error)) << error;
        app.CreateForm(form);
        pulse = std::make_unique<TTimer>();
        pulse_owner = std::make_unique<TTimerOwner>(&app);
        pulse_owner->Own(*pulse);
        pulse->Interval = 20;
        pulse->SetEnabled(true);
        form->Show();
    }
    void TearDown() override { Application = nullptr; }

    SdlPlatform sdl;
    TApplication app;
    MainForm* form = nullptr;
    std::unique_ptr<TTimer> pulse; // made once the application exists, which it joins
    std::unique_ptr<TTimerOwner> pulse_owner;
};
