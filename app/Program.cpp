#include "app/Program.h"

#include "app/GarvikUnit.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/Application.h"

int RunProgram() {
    TApplication app;
    Application = &app;
    app.Initialize();
    app.Title = "Vantorel";
    app.HelpFile = "GARVIK.HLP";
    app.CreateForm(Form1);
    app.CreateForm(AboutBox);
    app.CreateForm(OKRightDlg);
    app.Run();
    Application = nullptr;
    return 0;
}
