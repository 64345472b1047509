/*
 * Base top-level form, hidden when built and shown or hidden through the platform. Show runs
 * FirstShown once, then OnShow and OnActivate on every call. ShowModal pumps application messages
 * until a result is set, the application terminates or the form is hidden.
 */
#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Platform.h"

TForm::TForm(std::string name) : TControl(std::move(name), nullptr) {
    Visible = false;
}

void TForm::Show() {
    Visible = true;
    Platform().ShowForm(*this);
    if (!Shown()) {
        MarkShown();
        FirstShown();
    }
    if (OnShow) OnShow();
    if (OnActivate) OnActivate();
}

void TForm::Hide() {
    Visible = false;
    Platform().HideForm(*this);
}

int TForm::ShowModal() {
    ModalResult = 0;
    Modal = true;
    Show();
    while (ModalResult == 0 && !Application->Terminated() && Visible)
        Application->HandleMessage();
    Modal = false;
    Hide();
    return ModalResult;
}

void TForm::Close() {
    if (Application->MainForm == this) {
        Application->Terminate();
        return;
    }
    // On the main form Close ends the application, in a modal loop it sets the cancel result, and
    // otherwise it only hides.
    if (Modal)
        ModalResult = 2; // cancel
    else
        Hide();
}
