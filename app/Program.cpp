#include "app/Program.h"

#include "app/GarvikUnit.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/toolkit/Application.h"
#include "world/GameState.h"
#include "world/Random.h"
#include "world/engine.h"

void ResetProgramState() {
    GameState = {};
    RandSeed = 0;
    EmblemFrame = 0;
    EmblemBitmap = TPicture{};
    EmblemWidth = 0;
    EmblemHeight = 0;
    // The sprites these pointed at went with the last run's sprite engine.
    MySprite = nullptr;
    SpriteAmu = nullptr;
    SpriteAmu2 = nullptr;
    SpriteRocket = nullptr;
    SpriteRocket2 = nullptr;
    SpriteUFO = nullptr;
    SpriteBaza = nullptr;
    SpriteHeliko = nullptr;
    SpriteAmuEnemy = nullptr;
    Form1 = nullptr;
    AboutBox = nullptr;
    OKRightDlg = nullptr;
}

void StartUp(TApplication& app) {
    ResetProgramState();
    app.Title = "Vantorel";
    app.HelpFile = kHelpFileName;
    app.CreateForm(Form1);
    app.CreateForm(AboutBox);
    app.CreateForm(OKRightDlg);
}

int RunProgram(const std::function<void()>& atEnd) {
    TApplication app;
    Application = &app;
    app.Initialize();
    try {
        StartUp(app);
    } catch (const std::exception& e) {
        // A window definition that cannot be read leaves nothing to run.
        app.ShowException(e);
        Application = nullptr;
        return 1;
    }
    app.Run();
    if (atEnd) atEnd();
    Application = nullptr;
    return 0;
}
