#include "app/Program.h"

#include "app/GarvikUnit.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/Application.h"

void StartUp(TApplication& app) {
    app.Title = "Vantorel";
    app.HelpFile = "GARVIK.HLP";
    app.CreateForm(Form1);
    app.CreateForm(AboutBox);
    app.CreateForm(OKRightDlg);
}

int RunProgram() {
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
    Application = nullptr;
    return 0;
}
