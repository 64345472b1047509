// TOKRightDlg: the modeless end-of-mission dialog.
#pragma once

#include "platform/toolkit/Components.h"
#include "platform/toolkit/Form.h"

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

private:
    void LoadDefinition();
};

extern TOKRightDlg* OKRightDlg;
