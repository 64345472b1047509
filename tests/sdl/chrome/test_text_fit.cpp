// Every text of the dialogs and the status panel measured in the interface fonts against the
// width its label may take: each outcome of a mission, the About box and the panel's captions.
// A text that would run under a picture is drawn at a smaller size, never below three quarters
// of its designed one.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/chrome/Fonts.h"
#include "tests/support/GameFixture.h"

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
        TheGame().State.Stage = c.Stage;
        TheGame().State.Score = 99999;
        TheGame().EndMission(c.Code);
        const std::string when =
            "outcome " + std::to_string(c.Code) + " in stage " + std::to_string(c.Stage);
        ExpectFits(*OKRightDlg, when);
        ExpectClearOfPictures(when);
    }
}

// The text as the window lays it down, read from the glyphs the atlas holds: at the screen's
// density of 1 and of 2 (a doubled window), no column of any outcome's text has ink inside the
// picture beside it.
class TextInk : public GameFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ImGui::CreateContext();
        const float density = GetParam();
        fonts.Load(*ImGui::GetIO().Fonts, density);
        ASSERT_FALSE(fonts.Empty());
        ASSERT_TRUE(ImGui::GetIO().Fonts->Build());
        ImGui::GetIO().FontGlobalScale = 1 / density; // as the window draws them
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&atlas, &atlasWidth, &atlasHeight);
    }
    void TearDown() override {
        ImGui::DestroyContext();
        GameFixture::TearDown();
    }

    // The rightmost inked column of one glyph, in the glyph's own units from its pen position;
    // nothing when it lays down no ink.
    std::optional<float> GlyphInkRight(const ImFontGlyph& g) const {
        const int x0 = int(std::lround(g.U0 * float(atlasWidth)));
        const int x1 = int(std::lround(g.U1 * float(atlasWidth)));
        const int y0 = int(std::lround(g.V0 * float(atlasHeight)));
        const int y1 = int(std::lround(g.V1 * float(atlasHeight)));
        for (int x = x1 - 1; x >= x0; --x)
            for (int y = y0; y < y1; ++y)
                if (atlas[y * atlasWidth + x] != 0)
                    return g.X0 + (g.X1 - g.X0) * float(x + 1 - x0) / float(x1 - x0);
        return std::nullopt;
    }

    // The right edge of the ink a label lays down, in the dialog's pixels; its left when none.
    float InkRight(const TLabel& l) const {
        ImFont* font = fonts.For(l.Font);
        EXPECT_NE(font, nullptr) << l.Name;
        if (!font) return float(l.Left);
        const std::string text = StripAccelerator(l.Caption);
        const float scale = ChromeFonts::FittedSize(*font, text, l.MaxWidth) / font->FontSize;
        float pen = float(l.Left), right = float(l.Left);
        for (const char c : text) {
            const ImFontGlyph* g = font->FindGlyph(ImWchar(static_cast<unsigned char>(c)));
            if (!g) continue;
            if (const auto ink = g->Visible ? GlyphInkRight(*g) : std::nullopt)
                right = std::max(right, pen + *ink * scale);
            pen += g->AdvanceX * scale;
        }
        return right;
    }

    ChromeFonts fonts;
    unsigned char* atlas = nullptr;
    int atlasWidth = 0, atlasHeight = 0;
};

TEST_P(TextInk, NoOutcomeInksThePictureBesideIt) {
    struct Case {
        std::int8_t Code;
        std::uint8_t Stage;
    };
    const Case cases[] = {{1, 1}, {2, 1},  {3, 2},  {4, 3},  {5, 1},  {7, 1}, {7, 2},
                          {7, 3}, {10, 1}, {11, 1}, {11, 2}, {11, 3}, {12, 3}};
    TOKRightDlg& d = *OKRightDlg;
    for (const Case& c : cases) {
        TheGame().State.Stage = c.Stage;
        TheGame().State.Score = 99999;
        TheGame().EndMission(c.Code);
        for (const TImage* picture : {&d.ImageCrash, &d.ImageMedal}) {
            if (!picture->Visible) continue;
            for (const TLabel* l : {&d.Label1, &d.Label4, &d.Label5, &d.Label2, &d.Label3}) {
                ImFont* font = fonts.For(l->Font);
                ASSERT_NE(font, nullptr);
                const float lineBottom = float(l->Top) + ChromeFonts::LogicalSize(*font);
                if (lineBottom <= float(picture->Top) ||
                    l->Top >= picture->Top + picture->Picture.Height())
                    continue; // above or below the picture
                EXPECT_LE(InkRight(*l), float(picture->Left))
                    << "outcome " << int(c.Code) << " in stage " << int(c.Stage) << ": " << l->Name
                    << " \"" << l->Caption << "\" inks " << picture->Name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Density, TextInk, ::testing::Values(1.f, 2.f));

TEST_F(TextFit, TheLongestStatusLineNeedsTheSmallerSize) {
    // At its designed size the breakthrough line is wider than the room before the crash
    // picture: the line the player read with its "!" under the picture.
    TheGame().EndMission(5);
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
