// TOKRightDlg: the modeless end-of-mission dialog.
#pragma once

#include <cstdint>

#include "platform/toolkit/Components.h"
#include "platform/toolkit/Form.h"

class TGame;

class TOKRightDlg : public TForm {
public:
    TOKRightDlg();
    ~TOKRightDlg() override;

    TBevel Bevel1{"Bevel1", this};
    TLabel Label1{"Label1", this};
    TLabel Label4{"Label4", this};
    TLabel Label5{"Label5", this};
    TLabel Label2{"Label2", this};
    TLabel Label3{"Label3", this};
    TImage ImageCrash{"ImageCrash", this};
    TImage ImageMedal{"ImageMedal", this};
    TBitBtn BitBtn1{"BitBtn1", this};
    TBitBtn BitBtn2{"BitBtn2", this};

    void BitBtn1Click();
    void BitBtn2Click();

    // Shows the dialog, modeless so that play can be resumed behind it, telling the outcome of
    // the mission in this stage and its score.
    void ShowOutcome(std::int8_t outcome, std::uint8_t stage, std::int32_t score);

    // The game OK goes on with; wired at start-up.
    TGame* Game = nullptr;

private:
    void LoadDefinition();
};

extern TOKRightDlg* OKRightDlg;
