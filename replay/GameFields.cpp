/*
 * Registers every field a replay script can read or set: the game state, the sprites, the main
 * form, the two dialogs, the help window and the lists of events the headless platform gathers.
 * Most fields hold references to members of Form1, its game, the dialogs and the platform, so
 * those must outlive the registry. Members reached through accessors are registered as properties,
 * and plain members as values. The event fields empty their lists whenever they are printed, so
 * each dump shows only what happened since the last dump that included them.
 */
#include "replay/GameFields.h"

#include "app/GarvikUnit.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/core/Exception.h"
#include "platform/headless/HeadlessAudio.h"

namespace {

void Control(FieldRegistry& f, const std::string& path, TControl& c) {
    // The setter's type follows the getter's return type, so the script's word is parsed as that
    // type before it reaches the control.
    f.Property(
        path + ".Visible", [&c] { return c.Visible; }, [&c](bool v) { c.Visible = v; });
    f.Property(
        path + ".Enabled", [&c] { return c.Enabled; }, [&c](bool v) { c.Enabled = v; });
}

void Label(FieldRegistry& f, const std::string& path, TLabel& l) {
    f.Text(path + ".Caption", l.Caption);
    f.Value(path + ".Visible", l.Visible);
}

void MenuItems(FieldRegistry& f, const std::vector<TMenuItem*>& items) {
    for (TMenuItem* m : items) {
        if (m->IsSeparator()) continue;
        // Every item, however deep in the menu, is placed directly under Form1 by its own name, so
        // two items sharing a name would share one node.
        const std::string path = "Form1." + m->Name;
        f.Value(path + ".Enabled", m->Enabled);
        f.Property(
            path + ".Checked", [m] { return m->Checked(); }, [m](bool v) { m->SetChecked(v); });
        // A separator is skipped before this line, so anything under it is never registered.
        MenuItems(f, m->Items);
    }
}

void ToolButton(FieldRegistry& f, const std::string& path, TToolButton& b) {
    f.Value(path + ".Enabled", b.Enabled);
    f.Value(path + ".ShowHint", b.ShowHint);
    f.Property(
        path + ".Cursor",
        [&b] {
            // Any cursor other than crHandPoint reads as crDefault.
            return std::string(b.Cursor == TCursor::crHandPoint ? "crHandPoint" : "crDefault");
        },
        [&b](std::string v) {
            // Only the two names the getter can print are accepted, so a value read out can always
            // be set back.
            if (v != "crHandPoint" && v != "crDefault")
                throw FieldError{"not a cursor (crDefault or crHandPoint): " + Quote(v)};
            b.Cursor = v == "crHandPoint" ? TCursor::crHandPoint : TCursor::crDefault;
        });
}

// An array prints as one JSON array; its elements are set one at a time ("...ScoreDigits.4 9").
template <class T> void Array(FieldRegistry& f, const std::string& path, T* values, int count) {
    // The parent node's getter prints the whole array, while the indexed children below it take
    // the sets; values must hold at least count elements.
    f.Add(path, [values, count] {
        std::string out = "[";
        for (int i = 0; i < count; ++i)
            out += (i ? ", " : "") + JsonNumber(double(values[i]));
        return out + "]";
    });
    for (int i = 0; i < count; ++i)
        f.Value(path + "." + std::to_string(i), values[i]);
}

void RegisterGameState(FieldRegistry& f, TGameState& g) {
    Array(f, "GameState.BackgroundX", g.BackgroundX, 3);
    f.Value("GameState.Score", g.Score);
    f.Value("GameState.TargetScore", g.TargetScore);
    f.Value("GameState.ShipsSunk", g.ShipsSunk);
    Array(f, "GameState.ScoreDigits", g.ScoreDigits, 5);
    f.Value("GameState.Heading", g.Heading);
    f.Value("GameState.Breakthroughs", g.Breakthroughs);
    f.Value("GameState.Fuel", g.Fuel);
    f.Value("GameState.BackgroundIndex", g.BackgroundIndex);
    f.Value("GameState.Stage", g.Stage);
    f.Value("GameState.GunFiring", g.GunFiring);
    f.Value("GameState.BombFalling", g.BombFalling);
    f.Value("GameState.RocketIntact", g.RocketIntact);
    f.Value("GameState.Rocket2Intact", g.Rocket2Intact);
    f.Value("GameState.UFOIntact", g.UFOIntact);
    f.Value("GameState.HelikoIntact", g.HelikoIntact);
    f.Value("GameState.HelikoTurn", g.HelikoTurn);
}

void Actor(FieldRegistry& f, const std::string& name, TImageSprite& s) {
    f.Value(name + ".X", s.X);
    f.Value(name + ".Y", s.Y);
    // Every sprite gets the same fields under its own name; Z goes through the sprite's accessor
    // pair rather than a member.
    f.Property(
        name + ".Z", [&s] { return s.Z(); }, [&s](int v) { s.SetZ(v); });
    f.Value(name + ".Width", s.Width);
    f.Value(name + ".Height", s.Height);
    f.Value(name + ".Visible", s.Visible);
    f.Value(name + ".FrameCount", s.FrameCount);
    f.Value(name + ".FrameLooped", s.FrameLooped);
    f.Value(name + ".FramePos", s.FramePos);
    f.Value(name + ".FrameSpeed", s.FrameSpeed);
    f.Value(name + ".FrameBase", s.FrameBase);
    f.Property(
        name + ".Image", [&s] { return s.Image ? s.Image->Name : std::string(); },
        [&s](std::string v) {
            try {
                s.Image = &Form1->DXImageList2.Items.FindImage(v);
            } catch (const Exception&) {
                throw FieldError{"no picture named " + Quote(v)};
            }
        });
    f.Value(name + ".PixelExact", s.PixelExact);
}

void RegisterActors(FieldRegistry& f, TGame& game) {
    Actor(f, "MySprite", *game.MySprite);
    Actor(f, "SpriteAmu", *game.SpriteAmu);
    Actor(f, "SpriteAmu2", *game.SpriteAmu2);
    Actor(f, "SpriteRocket", *game.SpriteRocket);
    Actor(f, "SpriteRocket2", *game.SpriteRocket2);
    Actor(f, "SpriteUFO", *game.SpriteUFO);
    Actor(f, "SpriteBaza", *game.SpriteBaza);
    Actor(f, "SpriteHeliko", *game.SpriteHeliko);
    Actor(f, "SpriteAmuEnemy", *game.SpriteAmuEnemy);
}

void RegisterForm1(FieldRegistry& f) {
    TForm1& F = *Form1;
    f.Text("Form1.Caption", F.Caption);
    // The size is read-only and comes from the form's outer size accessors.
    f.ReadOnly("Form1.Width", [&F] { return F.OuterWidth(); });
    f.ReadOnly("Form1.Height", [&F] { return F.OuterHeight(); });
    MenuItems(f, F.MainMenu1.Items);
    ToolButton(f, "Form1.ToolButton1", F.ToolButton1);
    ToolButton(f, "Form1.ToolButton2", F.ToolButton2);
    ToolButton(f, "Form1.ToolButton4", F.ToolButton4);
    f.Property(
        "Form1.Gauge1.Progress", [&F] { return F.Gauge1.Progress(); },
        [&F](int v) { F.Gauge1.SetProgress(v); });
    f.Text("Form1.Label1.Caption", F.Label1.Caption);
    // Each breakthrough marker gets a Visible field named after the marker.
    for (TImage* m : F.BreakthroughMarkers())
        f.Value("Form1." + m->Name + ".Visible", m->Visible);
    f.Property(
        "Form1.Panel1.Height", [&F] { return F.Panel1.Height(); },
        [&F](int v) { F.Panel1.SetHeight(v); });
    f.ReadOnly("Form1.DXDraw1.Width", [&F] { return F.DXDraw1.Width(); });
    f.ReadOnly("Form1.DXDraw1.Height", [&F] { return F.DXDraw1.Height(); });
    f.ReadOnly("Form1.DXDraw1.Initialized", [&F] { return F.DXDraw1.Initialized(); });
    f.Property(
        "Form1.DXTimer1.Enabled", [&F] { return F.DXTimer1.Enabled(); },
        [&F](bool v) { F.DXTimer1.SetEnabled(v); });
}

void RegisterDialogs(FieldRegistry& f) {
    TOKRightDlg& D = *OKRightDlg;
    f.Value("OKRightDlg.Visible", D.Visible);
    Label(f, "OKRightDlg.Label1", D.Label1);
    Label(f, "OKRightDlg.Label4", D.Label4);
    Label(f, "OKRightDlg.Label5", D.Label5);
    Label(f, "OKRightDlg.Label3", D.Label3);
    // Images get Visible and Enabled through Control, while labels get Caption and Visible through
    // Label.
    Control(f, "OKRightDlg.ImageCrash", D.ImageCrash);
    Control(f, "OKRightDlg.ImageMedal", D.ImageMedal);

    TAboutBox& A = *AboutBox;
    f.Value("AboutBox.Visible", A.Visible);
    f.Property(
        "AboutBox.Timer1.Enabled", [&A] { return A.Timer1.Enabled(); },
        [&A](bool v) { A.Timer1.SetEnabled(v); });
    f.Value("AboutBox.EmblemFrame", A.EmblemFrame);
    // The frame on show, by its place in the strip (-1 while nothing is shown).
    f.ReadOnly("AboutBox.ImageTarget.Frame", [&A] { return A.ShownFrame(); });
    f.Text("AboutBox.Label5.Caption", A.Label5.Caption);
    f.Text("AboutBox.Label2.Caption", A.Label2.Caption);
}

std::string HelpJson(std::vector<HeadlessPlatform::HelpCall>& calls) {
    std::string out = "[";
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Each call becomes one object: with Command 11 it is marked contents, otherwise its Data
        // is printed as context.
        const auto& c = calls[i];
        out += i ? ", " : "";
        out += "{\"file\": " + JsonString(c.File) + ", ";
        out += c.Command == 11 ? std::string("\"contents\": true}")
                               : "\"context\": " + std::to_string(c.Data) + "}";
    }
    // Emptied once printed, so the next dump reports only later calls.
    calls.clear();
    return out + "]";
}

// The help window: whether it is open, the topic on show and the message of the last help call.
void RegisterHelpViewer(FieldRegistry& f, HeadlessPlatform& p) {
    const HelpViewer& v = p.Viewer;
    f.ReadOnly("HelpViewer.Open", [&v] { return v.IsOpen(); });
    // With no topic on show, Topic and Title read as empty and Context as 0.
    f.ReadOnly("HelpViewer.Topic", [&v] { return v.Topic() ? v.Topic()->Id : std::string(); });
    f.ReadOnly("HelpViewer.Context", [&v] { return v.Topic() ? v.Topic()->Context : 0; });
    f.ReadOnly("HelpViewer.Title", [&v] { return v.Topic() ? v.Topic()->Title : std::string(); });
    f.ReadOnly("HelpViewer.CanGoBack", [&v] { return v.CanGoBack(); });
    f.ReadOnly("HelpViewer.Message", [&v] { return v.Message(); });
}

void RegisterEvents(FieldRegistry& f, HeadlessPlatform& p) {
    f.Add("effects", [&p] {
        std::string out = "[";
        // Without an audio recorder the list prints as []; otherwise each effect shows its name
        // and tick, and the recorder's list is cleared.
        if (HeadlessAudio* audio = p.Recorder()) {
            const auto& effects = audio->Effects();
            for (std::size_t i = 0; i < effects.size(); ++i)
                out += std::string(i ? ", " : "") + "{\"name\": " + JsonString(effects[i].Name) +
                       ", \"tick\": " + std::to_string(effects[i].Tick) + "}";
            audio->ClearEffects();
        }
        return out + "]";
    });
    f.Add("help", [&p] { return HelpJson(p.Help); });
    f.Add("links", [&p] {
        std::string out = "[";
        for (std::size_t i = 0; i < p.Links.size(); ++i)
            out += (i ? ", " : "") + JsonString(p.Links[i]);
        p.Links.clear();
        return out + "]";
    });
    f.Add("cursor", [&p] {
        std::string out = "[";
        // Each cursor position is a two-number array, so two positions print as [[10, 20], [30,
        // 40]].
        for (std::size_t i = 0; i < p.Cursor.size(); ++i)
            out += (i ? ", [" : "[") + std::to_string(p.Cursor[i].X) + ", " +
                   std::to_string(p.Cursor[i].Y) + "]";
        p.Cursor.clear();
        return out + "]";
    });
    f.Add("errors", [&p] {
        std::string out = "[";
        for (std::size_t i = 0; i < p.Errors.size(); ++i)
            out += (i ? ", " : "") + JsonString(p.Errors[i]);
        p.Errors.clear();
        return out + "]";
    });
}

} // namespace

// Registration order is dump order: tick and time_ms first, then the game, forms and dialogs, and
// the event lists last.
void RegisterGameFields(FieldRegistry& f, HeadlessPlatform& platform) {
    // Counts DXTimer1's firings, converted to double so the value prints through JsonNumber.
    f.ReadOnly("tick", [] { return double(Form1->DXTimer1.Fired()); });
    f.ReadOnly("time_ms", [&platform] { return platform.Clock; });
    RegisterGameState(f, Form1->Game.State);
    RegisterActors(f, Form1->Game);
    RegisterForm1(f);
    RegisterDialogs(f);
    RegisterHelpViewer(f, platform);
    RegisterEvents(f, platform);
}
