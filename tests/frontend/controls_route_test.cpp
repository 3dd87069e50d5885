// The controls screen through a headless script with nothing started for
// it, clicked by the labels a player reads (labelled_route.h): player 1's
// REDEFINE KEYS, then eleven keys with W first, so W accelerates; OK saves
// them on the way to the main menu, and a single race then drives car 0 on
// W alone.  A second run's DEFAULTS brings the factory keys back.  With a
// fake force joystick, the force-feedback level stepped on the screen is
// kept and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frontend/controls.h"
#include "frontend/menu_items.h"
#include "frontend/settings.h"
#include "labelled_route.h"
#include "layout_points.h"
#include "race_run_util.h"

namespace {

// Car 0's greatest speed and the distance it got from where it first moved
// (the grid places it before), from the car log (TICK CAR X Y Z HEADING VX
// VZ SPEED ...).
struct Drive {
    double topSpeed = 0, distance = 0;
    int lines = 0;
};
Drive DriveOfCar0(const std::string& carlogPath) {
    Drive d;
    double x0 = 0, z0 = 0;
    for (const std::vector<std::string>& f : CarLogRows(carlogPath, 0)) {
        if (f.size() < 9)
            continue;
        const double x = strtod(f[2].c_str(), nullptr), z = strtod(f[4].c_str(), nullptr);
        const double speed = strtod(f[8].c_str(), nullptr);
        d.lines++;
        if (speed <= 0 && d.topSpeed <= 0) {
            x0 = x;
            z0 = z;
        }
        d.topSpeed = std::max(d.topSpeed, speed);
        const double dx = x - x0, dz = z - z0;
        d.distance = std::max(d.distance, dx * dx + dz * dz);
    }
    return d;
}

// The bindings of a saved settings file (offset 36, four sets of eleven).
bool SavedBindings(const std::string& path, KeyBinding out[4][11]) {
    const std::string bytes = ReadHostFile(path);
    if (bytes.size() != sizeof(SettingsRecord))
        return false;
    memcpy(out, bytes.data() + 36, sizeof(KeyBinding) * 44);
    return true;
}

void ToControls(LabelledRoute& route) {
    route.Click(0, "OPTIONS");
    route.Click(0, "CONTROLS", 70);
    route.Expect(8);
}

TEST(ControlsRoute, Player1RebindsAccelerateToWAndTheRaceDrivesOnIt) {
    const std::string dir = MakeTestGameFolder("controls", false, {10, 62});
    LabelledRoute route(dir);
    ToControls(route);
    route.Click(8, "REDEFINE KEYS", 40);
    for (const char* key : {"W", "DOWN", "LEFT", "RIGHT", "RCONTROL", "RSHIFT", "NUMPAD0", "DECIMAL", "ADD",
                            "SUBTRACT", "NUMPADENTER"})
        route.Key(key, 20);
    route.Click(8, "OK", 70);
    route.Expect(0);
    // A single race as a new profile: the greeting's OK, the CROSS group, a
    // cup, START RACE, Space.
    route.NewProfileToSingleRace("KEYS");
    route.Click(2, "CROSS");
    route.Click(2, "ROOKIE CUP", 70);
    route.Expect(5);
    route.Click(5, "START RACE", 70);
    route.Key("SPACE", 400);
    // W held down past the countdown; the arrow keys stay up.
    route.Line(route.frame, "key down W");
    route.Line(route.frame + 700, "key up W");
    route.Wait(720);

    std::ofstream(dir + "/route.txt") << route.script;
    const int status = RunGameLogged(dir,
                                     "--headless --recording-device --debug --laps 1 --frames " +
                                         std::to_string(route.frame) + " --script route.txt --carlog cars.log",
                                     "route.log");
    const std::string log = ReadHostFile(dir + "/route.log");
    ASSERT_EQ(status, 0) << log;
    route.CheckShots();

    KeyBinding saved[4][11];
    ASSERT_TRUE(SavedBindings(dir + "/Config/config.cfg", saved));
    EXPECT_EQ(saved[0][0].code, 0x11) << "player 1 accelerates on W";
    EXPECT_EQ(saved[0][1].code, 0xD0) << "and brakes on Down";
    EXPECT_EQ(saved[2][0].code, 0x11) << "player 2's keys are as they were";

    const Drive drive = DriveOfCar0(dir + "/cars.log");
    ASSERT_GT(drive.lines, 0) << "the race ran\n" << log;
    EXPECT_GT(drive.topSpeed, 1.0) << "car 0 picks up speed on W";
    EXPECT_GT(drive.distance, 5000.0 * 5000.0) << "and drives up the track";
}

TEST(ControlsRoute, DefaultsBringBackTheFactoryKeys) {
    const std::string dir = MakeTestGameFolder("controls-defaults");
    LabelledRoute route(dir);
    ToControls(route);
    route.Click(8, "REDEFINE KEYS", 40);
    for (const char* key : {"W", "S", "A", "D", "Q", "E", "R", "F", "C", "Z", "X"})
        route.Key(key, 20);
    route.Click(8, "DEFAULTS", 40);
    route.Click(8, "OK", 70);
    route.Expect(0);
    std::ofstream(dir + "/route.txt") << route.script;
    const int status = RunGameLogged(dir,
                                     "--headless --recording-device --frames " + std::to_string(route.frame + 10) +
                                         " --script route.txt",
                                     "route.log");
    ASSERT_EQ(status, 0) << ReadHostFile(dir + "/route.log");
    route.CheckShots();
    KeyBinding saved[4][11];
    ASSERT_TRUE(SavedBindings(dir + "/Config/config.cfg", saved));
    SettingsRecord factory;
    FactorySettings(&factory);
    EXPECT_EQ(memcmp(saved, factory.bindings, sizeof saved), 0) << "accelerate is on " << saved[0][0].code;
    EXPECT_EQ(saved[0][0].code, 0xC8) << "player 1 accelerates on Up again";
}

// Items of the built-in layout: the main menu's OPTIONS and CONTROLS, and
// on the controls screen OK, player 1's device switch and the
// force-feedback level's button (its panel slides in once a force joystick
// is chosen).
enum { MAIN_OPTIONS = 16, MAIN_CONTROLS = 46, CONTROLS_OK = 12, CONTROLS_DEVICE_1 = 17, CONTROLS_FORCE_LEVEL = 59 };
enum { SLOT_FORCE_LEVEL_NAMES = 392, SLOT_FORCE_LEVEL_SHOWN = 395, FORCE_LEVEL_OFFSET = 9474 };

struct ControlsForceRoute : RaceRunTest {
    void SetUp() override {
        RaceRunTest::SetUp();
        ASSERT_TRUE(BuildLayoutForPoints());
    }
};

// With a force joystick attached: CONTROLS, player 1's joystick, the level
// stepped from the factory's 1 to 2, OK (the main menu saves the
// settings); CONTROLS again, whose refresh shows the level kept.
TEST_F(ControlsForceRoute, TheForceFeedbackLevelSteppedIsKeptAndSaved) {
    const std::string dir = MakeTestGameFolder("force");
    std::string s = "0 joy attach force\n" + ClickItem(200, 0, MAIN_OPTIONS) + ClickItem(240, 0, MAIN_CONTROLS) +
                    ExpectScreen(310, 8) + ClickItem(320, 8, CONTROLS_DEVICE_1) +
                    ClickItem(420, 8, CONTROLS_FORCE_LEVEL) + ClickItem(460, 8, CONTROLS_OK) + ExpectScreen(530, 0) +
                    ClickItem(540, 0, MAIN_OPTIONS) + ClickItem(580, 0, MAIN_CONTROLS) + ExpectScreen(650, 8);
    ASSERT_EQ(RunScriptedGame(dir, s, 660), 0) << "a screen check failed";

    const std::string saved = ReadHostFile(dir + "/Config/config.cfg");
    ASSERT_EQ(saved.size(), sizeof(SettingsRecord));
    EXPECT_EQ(saved[FORCE_LEVEL_OFFSET], 2) << "config.cfg holds the level stepped to";
    EXPECT_EQ(ForceFeedbackLevel, 2) << "the effects play at it";
    GetText(SLOT_FORCE_LEVEL_NAMES + 2);
    const std::string name = TextBufferB;
    GetText(SLOT_FORCE_LEVEL_SHOWN);
    EXPECT_EQ(std::string(TextBufferB), name) << "the refreshed screen names it";
}

// Player 1's joystick chosen, REDEFINE KEYS: the key F6 (scan code 0x40)
// for the first action, then the joystick's first button, whose input code
// (bit 6) is 0x40 too.  A binding is the same input only when its device is
// the same as well: the button is taken, and the third action waits, named
// "?" with the prompt under the joystick's line up.
TEST_F(ControlsForceRoute, AKeyAndAJoystickButtonOfOneCodeAreTwoBindings) {
    const std::string dir = MakeTestGameFolder("joy-binding");
    LabelledRoute route(dir);
    route.Line(0, "joy attach plain");
    ToControls(route);
    route.ClickItem(8, CONTROLS_DEVICE_1, 100);
    route.Click(8, "REDEFINE KEYS", 40);
    route.Key("0x40", 20);
    route.Line(route.frame, "joy button 0 down");
    route.Line(route.frame + 3, "joy button 0 up");
    route.Wait(20);
    ASSERT_EQ(RunScriptedGame(dir, route.script, route.frame), 0) << "a screen check failed";

    ASSERT_EQ(SettingsInts[0], 1) << "player 1 on the joystick";
    const KeyBinding* set = ControlBindings[1];
    EXPECT_EQ(set[0].code, 0x40);
    EXPECT_EQ(set[0].isJoystick, 0) << "F6";
    EXPECT_EQ(set[1].code, 0x40);
    EXPECT_EQ(set[1].isJoystick, 1) << "the first button, not refused as F6's code";
    EXPECT_EQ(set[1].nameIndex, 6);
    EXPECT_EQ(BindingAction, 2);
    EXPECT_EQ(ItemAt(8, 41).colour, 4) << "no conflict shown";
    GetText(762 + 1);
    EXPECT_EQ(std::string(TextBufferB), std::string(JoystickNameTable[6], strnlen(JoystickNameTable[6], 20)));
    GetText(762 + 2);
    EXPECT_EQ(std::string(TextBufferB), "?") << "the action waited for";
    EXPECT_EQ(ItemAt(8, 29).colour, 5) << "its name in yellow";
    EXPECT_EQ(ItemAt(8, 42).colour, 5) << "and its \"?\" too";
    EXPECT_TRUE(ItemAt(8, 55).flags & MENU_SHOWN) << "the prompt asks for it";
    BindingCapture = BindingAction = 0;
}

}  // namespace
