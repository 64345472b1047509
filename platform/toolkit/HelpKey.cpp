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

namespace {
// The shown window other than the main one that lies in front at `at` (window pixels): its client
// area or the caption above it. Sets `p` to the point in its client area.
const TForm* WindowInFront(const TApplication& app, TPoint at, TPoint& p) {
    constexpr int kCaption = TForm::kCaptionHeight - TForm::kFrameWidth;
    const auto& order = app.Windows.Order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const TForm& f = **it;
        if (!f.Visible) continue;
        p = {at.X - f.ClientOrigin.X, at.Y - f.ClientOrigin.Y};
        if (p.X < 0 || p.Y < -kCaption || p.X >= f.Width() || p.Y >= f.Height()) continue;
        return &f == app.MainForm ? nullptr : &f;
    }
    return nullptr;
}
} // namespace

void HelpKey(TApplication& app, TPoint client) {
    int context = 0;
    const TForm* modal = nullptr;
    for (const auto& f : app.Forms())
        if (f->Modal && f->Visible) modal = f.get();
    if (modal) {
        context = modal->HelpContext;
    } else if (app.MainForm) {
        // A modeless window (the end-of-mission dialog) answers for the part of the main window
        // it covers; beside it, the main window answers.
        const TPoint origin = app.MainForm->ClientOrigin;
        TPoint p;
        if (const TForm* front = WindowInFront(app, {client.X + origin.X, client.Y + origin.Y}, p))
            context = p.Y < 0 ? front->HelpContext : HelpContextAt(*front, p);
        else
            context = HelpContextAt(*app.MainForm, client);
    }
    if (context) app.HelpContext(context);
}
