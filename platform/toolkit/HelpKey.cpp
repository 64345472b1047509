#include "platform/toolkit/HelpKey.h"

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Components.h"
#include "platform/toolkit/Form.h"

int HelpContextAt(const TControl& root, TPoint client) {
    int context = root.HelpContext;
    const TControl* at = &root;
    bool deeper = true;
    while (deeper) {
        deeper = false;
        // The last child drawn is on top: look from the end.
        for (auto it = at->Children.rbegin(); it != at->Children.rend(); ++it) {
            const TControl& c = **it;
            if (!c.Visible || client.X < c.Left || client.Y < c.Top ||
                client.X >= c.Left + c.Width() || client.Y >= c.Top + c.Height())
                continue;
            client = {client.X - c.Left, client.Y - c.Top};
            if (c.HelpContext) context = c.HelpContext;
            at = &c;
            deeper = true;
            break;
        }
    }
    return context;
}

void HelpKey(TApplication& app, TPoint client) {
    int context = 0;
    const TForm* modal = nullptr;
    for (const auto& f : app.Forms())
        if (f->Modal && f->Visible) modal = f.get();
    if (modal)
        context = modal->HelpContext;
    else if (app.MainForm)
        context = HelpContextAt(*app.MainForm, client);
    if (context) app.HelpContext(context);
}
