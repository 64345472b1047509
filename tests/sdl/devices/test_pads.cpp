// Game pads and joysticks on SDL's virtual joystick driver: a pad SDL has a mapping for is read in
// the game's layout whatever its driver's numbering, an unknown device is read raw, and a pad
// unplugged and plugged in again comes back to its number while the game runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "assets/Definitions.h"
#include "platform/dx/Input.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/devices/Pads.h"
#include "platform/toolkit/Form.h"

namespace {

// Two devices as a test bench makes them: a pad whose driver numbers its buttons and axes oddly,
// and a plain stick nothing knows.
constexpr Uint16 kVendor = 0x1209;
constexpr Uint16 kPadProduct = 0x0A01, kStickProduct = 0x0A02, kOtherProduct = 0x0A03;
constexpr int kAxes = 4, kButtons = 6;

int Attach(Uint16 product, const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN; // no mapping of SDL's own for it
    desc.naxes = kAxes;
    desc.nbuttons = kButtons;
    desc.vendor_id = kVendor;
    desc.product_id = product;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// The mapping line for the pad, as a player would put it in SDL_GAMECONTROLLERCONFIG: its driver
// reports the south button as 3 and the east one as 0, and the left stick on axes 2 and 3.
std::string PadMapping() {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    const int index = Attach(kPadProduct, "Bench Pad");
    SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    guid.data[2] = guid.data[3] = 0; // mappings name the device without its name checksum
    char text[33];
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return std::string(text) +
           ",Bench Pad,a:b3,b:b0,x:b1,y:b2,back:b4,start:b5,leftx:a2,lefty:a3,rightx:a0,righty:a1,";
}

// The device index of the virtual device whose product is `product`, -1 if none.
int IndexOf(Uint16 product) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceProduct(i) == product) return i;
    return -1;
}

class PadsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_GAMECONTROLLERCONFIG", PadMapping().c_str(), 1); }
    static void TearDownTestSuite() { unsetenv("SDL_GAMECONTROLLERCONFIG"); }

    void SetUp() override {
        pads = std::make_unique<SdlPads>();
        Attach(kPadProduct, "Bench Pad");
        Attach(kStickProduct, "Bench Stick");
        Deliver(); // devices present at start-up announce themselves; discovery has them already
        JoyCaps caps;
        ASSERT_TRUE(pads->Caps(0, caps));
    }
    void TearDown() override {
        pads.reset();
        for (Uint16 product : {kPadProduct, kStickProduct, kOtherProduct})
            if (const int i = IndexOf(product); i >= 0) SDL_JoystickDetachVirtual(i);
        SDL_Quit();
    }

    // What the window's event loop does with device arrivals and departures.
    void Deliver() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            pads->HandleEvent(e);
    }

    // Sets the raw inputs of the virtual device `product` as its driver would report them.
    void Press(Uint16 product, int button, bool down = true) {
        SDL_Joystick* j =
            SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(IndexOf(product)));
        ASSERT_NE(j, nullptr);
        SDL_JoystickSetVirtualButton(j, button, down);
    }
    void Tilt(Uint16 product, int axis, Sint16 value) {
        SDL_Joystick* j =
            SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(IndexOf(product)));
        ASSERT_NE(j, nullptr);
        SDL_JoystickSetVirtualAxis(j, axis, value);
    }

    JoyPos Read(int number) {
        JoyPos pos;
        EXPECT_TRUE(pads->Read(number, pos)) << "pad " << number;
        return pos;
    }

    std::unique_ptr<SdlPads> pads;
};

TEST_F(PadsTest, TheMappedPadGivesTheGamesLayoutAndTheUnknownStickItsOwn) {
    ASSERT_TRUE(pads->IsMapped(0)) << "SDL_GAMECONTROLLERCONFIG was not honoured";
    EXPECT_FALSE(pads->IsMapped(1));
    JoyCaps pad, stick;
    ASSERT_TRUE(pads->Caps(0, pad));
    ASSERT_TRUE(pads->Caps(1, stick));
    EXPECT_EQ(pad.NumButtons, int(SDL_CONTROLLER_BUTTON_MAX));
    EXPECT_EQ(stick.NumButtons, kButtons);
    EXPECT_FALSE(pads->Caps(2, stick));

    struct Case {
        const char* what;
        int rawButton; // pressed on both devices, -1 for none
        int rawAxis;   // pushed to its negative end on both devices, -1 for none
        std::uint32_t padButtons, padX, padY;
        std::uint32_t stickButtons, stickX, stickY;
    };
    const Case cases[] = {
        {"at rest", -1, -1, 0, 32768, 32768, 0, 32768, 32768},
        {"driver's button 3: the pad's south button", 3, -1, 0x1, 32768, 32768, 0x8, 32768, 32768},
        {"driver's button 0: the pad's east button", 0, -1, 0x2, 32768, 32768, 0x1, 32768, 32768},
        {"driver's button 1: the pad's west button", 1, -1, 0x4, 32768, 32768, 0x2, 32768, 32768},
        {"driver's button 5: the pad's start button", 5, -1, 1u << SDL_CONTROLLER_BUTTON_START,
         32768, 32768, 0x20, 32768, 32768},
        {"driver's axis 2: the pad's left stick sideways", -1, 2, 0, 0, 32768, 0, 32768, 32768},
        {"driver's axis 3: the pad's left stick up", -1, 3, 0, 32768, 0, 0, 32768, 32768},
        {"driver's axis 0: the pad's right stick, steering nothing", -1, 0, 0, 32768, 32768, 0, 0,
         32768},
    };
    for (const Case& c : cases) {
        for (Uint16 product : {kPadProduct, kStickProduct}) {
            for (int b = 0; b < kButtons; ++b)
                Press(product, b, b == c.rawButton);
            for (int a = 0; a < kAxes; ++a)
                Tilt(product, a, a == c.rawAxis ? -32768 : 0);
        }
        const JoyPos p = Read(0), s = Read(1);
        EXPECT_EQ(p.Buttons, c.padButtons) << c.what;
        EXPECT_EQ(p.X, c.padX) << c.what;
        EXPECT_EQ(p.Y, c.padY) << c.what;
        EXPECT_EQ(s.Buttons, c.stickButtons) << c.what;
        EXPECT_EQ(s.X, c.stickX) << c.what;
        EXPECT_EQ(s.Y, c.stickY) << c.what;
    }
}

TEST_F(PadsTest, APadPluggedInAgainTakesBackItsNumber) {
    SDL_JoystickDetachVirtual(IndexOf(kPadProduct));
    Deliver();
    JoyPos pos;
    JoyCaps caps;
    EXPECT_FALSE(pads->Read(0, pos)) << "an unplugged pad still reads";
    EXPECT_FALSE(pads->Caps(0, caps));
    Read(1); // the stick keeps working, and its number

    // Another device arriving meanwhile does not take the pad's number.
    Attach(kOtherProduct, "Bench Other");
    Deliver();
    EXPECT_FALSE(pads->Read(0, pos));
    EXPECT_TRUE(pads->Caps(2, caps));

    Attach(kPadProduct, "Bench Pad");
    Deliver();
    ASSERT_TRUE(pads->IsMapped(0));
    Press(kPadProduct, 3);
    EXPECT_EQ(Read(0).Buttons, 0x1u) << "the pad came back without its mapping";
    Press(kStickProduct, 2);
    EXPECT_EQ(Read(1).Buttons, 0x4u);
}

// The input component on top: the pad's south button fires and its left stick steers, and after
// the pad was away the game's joystick works again without a restart.
class PadPlatform : public HeadlessPlatform {
public:
    explicit PadPlatform(SdlPads& pads) : pads_(pads) {}
    bool JoyGetDevCaps(int id, JoyCaps& caps) override { return pads_.Caps(id, caps); }
    bool JoyGetPosEx(int id, JoyPos& pos) override { return pads_.Read(id, pos); }

private:
    SdlPads& pads_;
};

TEST_F(PadsTest, TheInputComponentSeesThePadInTheGamesLayoutAcrossAReplug) {
    PadPlatform platform(*pads);
    SetPlatform(&platform);
    TForm owner{"Form1"};
    TDXInput input{owner};
    LoadDXInput1(input);
    input.Loaded();
    ASSERT_EQ(input.Joystick.DeviceNumber(), 0);

    Press(kPadProduct, 3);        // south
    Tilt(kPadProduct, 2, -32768); // left stick fully left
    Tilt(kPadProduct, 0, 32767);  // right stick: nothing
    input.UpdateInput();
    EXPECT_EQ(input.States, (TDXInputStates{isButton1, isLeft}));
    EXPECT_EQ(input.Joystick.X, -1000);

    SDL_JoystickDetachVirtual(IndexOf(kPadProduct));
    Deliver();
    input.UpdateInput();
    EXPECT_TRUE(input.States.Empty()) << "an unplugged pad still holds its states";

    Attach(kPadProduct, "Bench Pad");
    Deliver();
    Press(kPadProduct, 0);       // east
    Tilt(kPadProduct, 3, 32767); // left stick fully down
    input.UpdateInput();
    EXPECT_EQ(input.States, (TDXInputStates{isButton2, isDown}));
    SetPlatform(nullptr);
}

} // namespace
