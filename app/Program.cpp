#include "app/Program.h"

#include "app/GarvikUnit.h"
#include "app/Product.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/help/HelpFile.h"
#include "platform/toolkit/Application.h"

void StartUp(TApplication& app) {
    SetDataFolder(GameProduct().DataFolder);
    app.Title = "Vantorel";
    app.HelpFile = kHelpFileName;
    app.CreateForm(Form1);
    app.CreateForm(AboutBox);
    app.CreateForm(OKRightDlg);
    // The dialogs go on with the game the main window owns.
    AboutBox->OnResume = [] { Form1->SetPaused(false); };
    OKRightDlg->Game = &Form1->Game;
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
