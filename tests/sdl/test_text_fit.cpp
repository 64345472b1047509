// Every text of the dialogs and the status panel measured in the interface fonts against the
// width its label may take: each outcome of a mission, the About box and the panel's captions.
// A text that would run under a picture is drawn at a smaller size, never below three quarters
// of its designed one.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "platform/sdl/Fonts.h"

namespace {

class TextFit : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ImGui::CreateContext();
        fonts.Load(*ImGui::GetIO().Fonts);
        ASSERT_FALSE(fonts.Empty());
        ASSERT_TRUE(ImGui::GetIO().Fonts->Build());
    }
    void TearDown() override {
        ImGui::DestroyContext();
        GameFixture::TearDown();
    }

    // Every shown label of the form with a caption fits its width at a readable size.
    void ExpectFits(const TControl& root, const std::string& when) {
        for (const TControl* c : root.Children) {
            ExpectFits(*c, when);
            const auto* l = dynamic_cast<const TLabel*>(c);
            if (!l || !l->Visible || l->Caption.empty()) continue;
            ImFont* font = fonts.For(l->Font);
            ASSERT_NE(font, nullptr) << l->Name;
            const std::string text = StripAccelerator(l->Caption);
            const float size = ChromeFonts::FittedSize(*font, text, l->MaxWidth);
            const float width = ChromeFonts::TextWidth(*font, size, text);
            SCOPED_TRACE(when + ", " + l->Name + " \"" + text + "\"");
            ASSERT_GT(l->MaxWidth, 0) << "no width to fit in";
            EXPECT_LE(width, float(l->MaxWidth));
            EXPECT_GE(size, ChromeFonts::LogicalSize(*font) * 0.75f) << "shrunk past reading";
        }
    }

    // The width a text is drawn at, after fitting.
    float DrawnWidth(const TLabel& l) {
        ImFont* font = fonts.For(l.Font);
        const std::string text = StripAccelerator(l.Caption);
        return ChromeFonts::TextWidth(*font, ChromeFonts::FittedSize(*font, text, l.MaxWidth),
                                      text);
    }

    // No text runs under the picture the dialog shows beside it.
    void ExpectClearOfPictures(const std::string& when) {
        TOKRightDlg& d = *OKRightDlg;
        for (const TImage* picture : {&d.ImageCrash, &d.ImageMedal}) {
            if (!picture->Visible) continue;
            for (const TLabel* l : {&d.Label1, &d.Label4, &d.Label5, &d.Label3}) {
                const int top = l->Top, bottom = l->Top + 2 * std::abs(l->Font.Height);
                const bool beside = bottom > picture->Top && top < picture->Top + picture->Height();
                if (beside) {
                    EXPECT_LE(float(l->Left) + DrawnWidth(*l), float(picture->Left))
                        << when << ": " << l->Name << " runs under " << picture->Name;
                }
            }
        }
    }

    ChromeFonts fonts;
};

TEST_F(TextFit, EveryOutcomeOfAMissionFitsBesideItsPicture) {
    struct Case {
        std::int8_t Code;
        std::uint8_t Stage;
    };
    const Case cases[] = {{1, 1}, {2, 1},  {3, 2},  {4, 3},  {5, 1},  {7, 1},
                          {7, 2}, {10, 1}, {11, 1}, {11, 2}, {11, 3}, {12, 3}};
    for (const Case& c : cases) {
        GameState.Stage = c.Stage;
        GameState.Score = 99999;
        EndMission(c.Code);
        const std::string when =
            "outcome " + std::to_string(c.Code) + " in stage " + std::to_string(c.Stage);
        ExpectFits(*OKRightDlg, when);
        ExpectClearOfPictures(when);
    }
}

TEST_F(TextFit, TheLongestStatusLineNeedsTheSmallerSize) {
    // At its designed size the breakthrough line is wider than the room before the crash
    // picture: the line the player read with its "!" under the picture.
    EndMission(5);
    const TLabel& status = OKRightDlg->Label1;
    ImFont* font = fonts.For(status.Font);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(ChromeFonts::TextWidth(*font, font->FontSize, status.Caption),
              float(status.MaxWidth));
    EXPECT_LT(ChromeFonts::FittedSize(*font, status.Caption, status.MaxWidth), font->FontSize);
}

TEST_F(TextFit, TheAboutBoxAndTheStatusPanelFit) {
    ExpectFits(*AboutBox, "About box");
    for (const char* ships : {"0", "9", "25"}) {
        Form1->Label1.Caption = ships;
        ExpectFits(*Form1, std::string("status panel with ship counter ") + ships);
    }
}

} // namespace
