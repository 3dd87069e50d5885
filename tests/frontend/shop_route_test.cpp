// The career's CAR SHOP through the menus, pointed at by the layout's own
// items, after a single race's car choice has shown the single race's
// garage: the shop opens on the career's garage, whose own car it will not
// sell again and whose missing car it sells once; its BACK leads to the
// career.  A developer run, so that Insert gives the money to buy with.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "frame/frame_state.h"
#include "frontend/menu_items.h"
#include "frontend/menu_panels.h"
#include "frontend/visual_settings.h"
#include "layout_points.h"
#include "race_run_util.h"

namespace {

// Items of the built-in layout, by screen.
enum {
    MAIN_PLAY = 13, MAIN_CAREER = 39,                                                              // screen 0
    SINGLE_BACK = 14, SINGLE_CROSS = 16, SINGLE_ROOKIE_CUP = 24, SINGLE_GREETING_OK = 47,           // screen 2
    CAREER_GREETING_OK = 47, CAREER_SILVER_CUP = 26, CAREER_FIRST_RACE = 71, CAREER_CAR_SHOP = 156,  // screen 3
    CAREER_PANEL_OK = 47,
    CHOICE_NEXT = 27, CHOICE_START_RACE = 41, CHOICE_BACK = 42, CHOICE_CAR_SHOP = 85,              // screen 5
    SHOP_NEXT = 27, SHOP_SPEED = 29, SHOP_JUMP = 30, SHOP_BUY = 39, SHOP_BACK = 42, SHOP_OK = 80,  // screen 19
    SHOP_SELL = 40, SHOP_MESSAGE = 71,
};

struct ShopRoute : RaceRunTest {
    void SetUp() override {
        RaceRunTest::SetUp();
        ASSERT_TRUE(BuildLayoutForPoints());
    }
};

// The cars of a garage row (category x 5 + mode) up to its end.
std::string GarageRow(int row) {
    std::string cars;
    for (int k = 0; k < 15 && GarageLists[row][k][0] != -1; k++)
        cars += "(" + std::to_string(GarageLists[row][k][0]) + "," + std::to_string(GarageLists[row][k][1]) + ")";
    return cars;
}

// A new profile through the single race, to its screen's greeting closed
// by frame 570.
std::string NewProfileOnTheSingleRace(const std::string& name) {
    return NewProfileToSingleRaceScript(name) + ClickItem(560, 2, SINGLE_GREETING_OK);
}

// A new profile through the single race, whose car choice (the CROSS
// group's ROOKIE CUP) shows the single race's garage; its BACK and the
// single race's BACK lead to the main menu.  Then PLAY, CAREER, Insert for
// 5,400 in all, CAR SHOP.  The JUMP tab shows car (15, 0), which the career
// owns and the single race does not: BUY sells nothing.  The SPEED tab's
// second car, (0, 1), the single race owns and the career does not: BUY
// sells it for 700, taken when its message's OK closes it.  BACK leads to
// the career.
TEST_F(ShopRoute, AfterASingleRaceTheShopSellsFromTheCareersGarage) {
    const std::string dir = MakeTestGameFolder("shop", false, {10, 62});
    std::string s = NewProfileOnTheSingleRace("SHOP") + ClickItem(600, 2, SINGLE_CROSS) +
                    ClickItem(640, 2, SINGLE_ROOKIE_CUP) + ExpectScreen(710, 5) + ClickItem(720, 5, CHOICE_BACK) +
                    ExpectScreen(790, 2) + ClickItem(800, 2, SINGLE_BACK) + ExpectScreen(870, 0);
    s += ClickItem(880, 0, MAIN_PLAY) + ClickItem(940, 0, MAIN_CAREER) + ExpectScreen(1010, 3) +
         ClickItem(1020, 3, CAREER_GREETING_OK) + "1060 key down INSERT\n1064 key up INSERT\n" +
         ClickItem(1080, 3, CAREER_CAR_SHOP) + ExpectScreen(1150, 19);
    s += ClickItem(1160, 19, SHOP_JUMP) + ClickItem(1200, 19, SHOP_BUY) + ClickItem(1240, 19, SHOP_OK) +
         ClickItem(1280, 19, SHOP_SPEED) + ClickItem(1320, 19, SHOP_NEXT) + ClickItem(1360, 19, SHOP_BUY) +
         ClickItem(1400, 19, SHOP_OK) + ExpectScreen(1440, 19) + ClickItem(1450, 19, SHOP_BACK) +
         ExpectScreen(1520, 3);
    ASSERT_EQ(RunScriptedGame(dir, s, 1530, 1), 0) << "a screen check failed";

    EXPECT_EQ(TargetMoney, 400 + 5000 - 700) << "one car bought, once";
    EXPECT_EQ(GarageRow(0 * 5 + 0), "(0,0)(0,1)") << "the career's speed cars, one bought";
    EXPECT_EQ(GarageRow(1 * 5 + 0), "(15,0)") << "the career's jump car, not bought again";
    EXPECT_EQ(GarageRow(0 * 5 + 1), "(0,0)(0,1)") << "the single race's speed cars as they were";
    EXPECT_EQ(GarageRow(1 * 5 + 1), "(10,1)") << "the single race's jump car as it was";
}

// The career's SILVER CUP, its first race's car choice, CAR SHOP; the JUMP
// tab's third car, (3, 0), wants three cup wins: the shop ends on it.
std::string ToTheLockedCarInTheShop(const std::string& name) {
    return NewProfileOnTheSingleRace(name) + ClickItem(600, 2, SINGLE_BACK) + ExpectScreen(670, 0) +
           ClickItem(680, 0, MAIN_PLAY) + ClickItem(740, 0, MAIN_CAREER) + ExpectScreen(810, 3) +
           ClickItem(820, 3, CAREER_GREETING_OK) + ClickItem(860, 3, CAREER_SILVER_CUP) +
           ClickItem(910, 3, CAREER_FIRST_RACE) + ExpectScreen(980, 5) + ClickItem(990, 5, CHOICE_CAR_SHOP) +
           ExpectScreen(1060, 19) + ClickItem(1070, 19, SHOP_JUMP) + ClickItem(1110, 19, SHOP_NEXT) +
           ClickItem(1150, 19, SHOP_NEXT);
}

// The shop left on a locked car shows it in the menu artwork and without
// the scene's effects; back on the car choice, stepping the car (past the
// end of the one car a new career owns in its class) gives the verdict of
// the car on show again: the day artwork and the effects the display
// settings choose, for the next car the showroom loads.  BACK to the car
// choice, and NEXT.
TEST_F(ShopRoute, SteppingTheCarChoiceGivesTheVerdictOfTheCarOnShow) {
    std::string s = ToTheLockedCarInTheShop("ART");
    ASSERT_EQ(RunScriptedGame(MakeTestGameFolder("verdict-shop"), s, 1190), 0) << "a screen check failed";
    ASSERT_EQ(DayCarArt, 0) << "the shop shows a locked car";
    ASSERT_EQ(EffectsOption, 0) << "without the scene's effects";
    ASSERT_NE(VisualSettings[VISUAL_EFFECTS_OPTION], 0) << "the sample display settings turn the effects on";
    FreshGameModes();   // the next run starts as a new program would: that one ended in the shop

    s += ClickItem(1190, 19, SHOP_BACK) + ExpectScreen(1260, 5) + ClickItem(1270, 5, CHOICE_NEXT);
    ASSERT_EQ(RunScriptedGame(MakeTestGameFolder("verdict"), s, 1310), 0) << "a screen check failed";
    EXPECT_EQ(DayCarArt, 1);
    EXPECT_EQ(EffectsOption, VisualSettings[VISUAL_EFFECTS_OPTION]);
}

// The shop left on a locked car, BACK to the car choice and its START RACE
// at once: the race has the scene's effects the display settings choose.
TEST_F(ShopRoute, TheRaceAfterALockedCarInTheShopHasTheSceneEffects) {
    const std::string s = ToTheLockedCarInTheShop("FX") + ClickItem(1190, 19, SHOP_BACK) + ExpectScreen(1260, 5) +
                          ClickItem(1270, 5, CHOICE_START_RACE);
    ASSERT_EQ(RunScriptedGame(MakeTestGameFolder("verdict-race", false, {10, 20}), s, 1400), 0)
        << "a screen check failed";
    ASSERT_EQ(FrontEndActive, 0) << "the race runs";
    ASSERT_EQ(TrackCode, 20);
    ASSERT_NE(VisualSettings[VISUAL_EFFECTS_OPTION], 0);
    EXPECT_EQ(EffectsOption, VisualSettings[VISUAL_EFFECTS_OPTION]);
}

// A new career (400) races the SILVER CUP's first race twice and leaves
// each from its pause menu: two fees of 200 and nothing won leave it 0.
// Its five cars are one a class, so the shop sells none of them back (its
// refusal names the class); no race costs less than 200.  The race is then
// taken all the same, for the money there is: a career always goes on.
TEST_F(ShopRoute, TwoLostRacesLeaveTheCareerARaceToGoOnWith) {
    const std::string dir = MakeTestGameFolder("broke", false, {10, 20});
    std::string s = NewProfileOnTheSingleRace("BROKE") + ClickItem(600, 2, SINGLE_BACK) + ExpectScreen(670, 0) +
                    ClickItem(680, 0, MAIN_PLAY) + ClickItem(740, 0, MAIN_CAREER) + ExpectScreen(810, 3) +
                    ClickItem(820, 3, CAREER_GREETING_OK) + ClickItem(860, 3, CAREER_SILVER_CUP);
    int frame = 910;
    for (int lost = 0; lost < 2; lost++) {
        s += ClickItem(frame, 3, CAREER_FIRST_RACE) + ExpectScreen(frame + 70, 5) +
             ClickItem(frame + 80, 5, CHOICE_START_RACE) + SpaceAt(frame + 150) + LeaveRaceScript(frame + 400) +
             ExpectScreen(frame + 600, 3);
        frame += 610;
    }
    s += ClickItem(frame, 3, CAREER_CAR_SHOP) + ExpectScreen(frame + 70, 19) + ClickItem(frame + 80, 19, SHOP_SELL);
    ASSERT_EQ(RunScriptedGame(dir, s, frame + 120), 0) << "a screen check failed";
    EXPECT_EQ(TargetMoney, 0) << "two fees of 200 from 400";
    EXPECT_EQ(ItemAt(19, SHOP_MESSAGE).textSlot, 1021) << "the shop buys back no car that is the only one of its class";
    EXPECT_EQ(GarageRow(0 * 5 + 0), "(0,0)");
    FreshGameModes();

    // The shop's OK and BACK, and the cup's first race once more: its car
    // choice opens, and the race runs.
    s += ClickItem(frame + 120, 19, SHOP_OK) + ClickItem(frame + 160, 19, SHOP_BACK) + ExpectScreen(frame + 230, 3) +
         ClickItem(frame + 240, 3, CAREER_SILVER_CUP) + ClickItem(frame + 290, 3, CAREER_FIRST_RACE) +
         ExpectScreen(frame + 360, 5) + ClickItem(frame + 370, 5, CHOICE_START_RACE) + SpaceAt(frame + 440);
    ASSERT_EQ(RunScriptedGame(MakeTestGameFolder("broke-on", false, {10, 20}), s, frame + 600), 0)
        << "a screen check failed: the race the money cannot pay is refused";
    EXPECT_EQ(FrontEndActive, 0) << "the race runs";
    EXPECT_EQ(TrackCode, 20);
    EXPECT_EQ(TargetMoney, 0);
}

// A developer run (Insert gives 5,000) with the developer name typed first
// (-gavrel: every race of a cup open, no car locked), then a profile: the
// SILVER CUP's fourth race, whose fee of 1,500 the 5,400 pay when it is
// picked.  Its car choice's CAR SHOP sells the SPEED tab's sixth car,
// (0, 2), for 5,000, which leaves 400; back on the car choice, START RACE.
// The career now holds two speed cars, one the shop would buy back: the
// race is refused with the career's "cannot afford" message, nothing is
// charged and no race starts.  The message's OK closes it.
TEST_F(ShopRoute, StartRaceRefusesTheFeeOnceTheShopSpentTheMoney) {
    enum { PROFILE_LOGIN = 13, PROFILE_NEW = 15, PROFILE_NAME_OK = 20, CAREER_FOURTH_RACE = CAREER_FIRST_RACE + 3 };
    enum { CHOICE_MESSAGE = 71, CHOICE_MESSAGE_OK = 72 };
    const std::string dir = MakeTestGameFolder("fee", false, {10, 11});
    std::string s = ClickItem(200, 0, MAIN_PLAY) + ClickItem(260, 0, 38) + ExpectScreen(330, 18) +
                    ClickItem(340, 18, PROFILE_NEW) + TypeAt(400, "-gavrel") + ClickItem(430, 18, PROFILE_NAME_OK) +
                    ClickItem(480, 18, PROFILE_NEW) + TypeAt(540, "FEE") + ClickItem(570, 18, PROFILE_NAME_OK) +
                    ClickItem(630, 18, PROFILE_LOGIN) + ExpectScreen(690, 2) + ClickItem(700, 2, SINGLE_GREETING_OK) +
                    ClickItem(740, 2, SINGLE_BACK) + ExpectScreen(810, 0);
    s += ClickItem(820, 0, MAIN_PLAY) + ClickItem(880, 0, MAIN_CAREER) + ExpectScreen(950, 3) +
         ClickItem(960, 3, CAREER_GREETING_OK) + "1000 key down INSERT\n1004 key up INSERT\n" +
         ClickItem(1020, 3, CAREER_SILVER_CUP) + ClickItem(1070, 3, CAREER_FOURTH_RACE) + ExpectScreen(1140, 5) +
         ClickItem(1150, 5, CHOICE_CAR_SHOP) + ExpectScreen(1220, 19) + ClickItem(1230, 19, SHOP_SPEED);
    int frame = 1270;
    for (int k = 0; k < 5; k++, frame += 40)
        s += ClickItem(frame, 19, SHOP_NEXT);
    s += ClickItem(frame, 19, SHOP_BUY) + ClickItem(frame + 40, 19, SHOP_OK) + ClickItem(frame + 80, 19, SHOP_BACK) +
         ExpectScreen(frame + 150, 5) + ClickItem(frame + 160, 5, CHOICE_START_RACE) + ExpectScreen(frame + 230, 5);
    ASSERT_EQ(RunScriptedGame(dir, s, frame + 240, 1), 0) << "a screen check failed";
    EXPECT_EQ(GarageRow(0 * 5 + 0), "(0,0)(0,2)") << "the car bought";
    EXPECT_EQ(TargetMoney, 400) << "the fee is not taken";
    EXPECT_EQ(FrontEndActive, 1) << "no race";
    EXPECT_TRUE(ItemAt(5, CHOICE_MESSAGE).flags & MENU_SHOWN);
    EXPECT_EQ(ItemAt(5, CHOICE_MESSAGE).textSlot, 1003) << "the career's cannot-afford message";
    FreshGameModes();

    // Its OK closes it, and the car choice takes clicks again.
    s += ClickItem(frame + 240, 5, CHOICE_MESSAGE_OK) + ClickItem(frame + 290, 5, CHOICE_NEXT);
    ASSERT_EQ(RunScriptedGame(MakeTestGameFolder("fee-ok", false, {10, 11}), s, frame + 330, 1), 0)
        << "a screen check failed";
    EXPECT_FALSE(ItemAt(5, CHOICE_MESSAGE).flags & MENU_SHOWN);
    EXPECT_TRUE(ItemAt(5, CHOICE_START_RACE).flags & MENU_HOVER_TEST);
    EXPECT_EQ(TargetMoney, 400);
}

// A rectangle of a 640 x 480 shot, right and bottom exclusive.
struct Box {
    int left, top, right, bottom;
};

// Where a text item of the run's last frame prints the text of `slot`:
// the line measured as the menus measure it, from the place the frame left
// the item at.
Box TextBox(int screen, int item, int slot) {
    const MenuItem& it = ItemAt(screen, item);
    GetText(slot);
    const int mode = (int)((it.flags >> MENU_TEXT_MODE_SHIFT) & 7), font = it.font;
    int x = (int)it.screenX, y = (int)it.screenY;
    const int count = (int)strlen(TextBufferB);
    MeasureTextLine(0, mode, TextBufferB, count, font, 0, &x, &y);
    int width = 0;
    for (int i = 0; i < count; i++) {
        const int c = (unsigned char)TextBufferB[i];
        width += c <= ' ' ? MenuFontMetrics[font].spaceAdvance : MenuFontMetrics[font].widths[c - 33];
    }
    return {std::max(x, 0), std::max(y, 0), std::min(x + width, 640), std::min(y + MenuFontMetrics[font].height, 480)};
}

// The 24-bit pixels of a box of a TGA shot of the game folder.
std::string BoxPixels(const std::string& tga, const Box& b) {
    std::string pixels;
    for (int y = b.top; y < b.bottom; y++)
        pixels += tga.substr(18 + ((size_t)y * 640 + b.left) * 3, (size_t)(b.right - b.left) * 3);
    return pixels;
}

// The distinct colours of 24-bit pixels.
size_t Colours(const std::string& pixels) {
    std::set<std::string> seen;
    for (size_t i = 0; i + 3 <= pixels.size(); i += 3)
        seen.insert(pixels.substr(i, 3));
    return seen.size();
}

// The shop's verdict on the car on show (OWNED, FOR SALE, LOCKED) and the
// unlock line under a locked car stand where the turning car never passes,
// in every language: over a whole turn of the showroom car, shot six times,
// their pixels stay as they are while the showroom's change.  The shop
// opens on the career's own speed car (OWNED); its JUMP tab's third car,
// (3, 0), wants three cup wins (LOCKED, with the unlock line).
TEST_F(ShopRoute, TheVerdictAndTheUnlockLineStandClearOfTheTurningCar) {
    static const char* const languages[4] = {"spanish", "english", "french", "deutsch"};
    enum { TURN_SHOTS = 6, SHOT_STEP = 96 };   // the car turns 0.011 a tick: a turn is 571 ticks
    for (const char* language : languages) {
        const std::string dir = MakeTestGameFolder(std::string("verdict-") + language, true, {10, 40});
        FILE* ini = fopen((dir + "/Config/vondel.ini").c_str(), "wb");
        ASSERT_NE(ini, nullptr);
        fprintf(ini, "[Main]\r\nlanguage=%s\r\n", language);
        fclose(ini);
        std::string s = NewProfileOnTheSingleRace("SEE") + ClickItem(600, 2, SINGLE_BACK) + ExpectScreen(670, 0) +
                        ClickItem(680, 0, MAIN_PLAY) + ClickItem(740, 0, MAIN_CAREER) + ExpectScreen(810, 3) +
                        ClickItem(820, 3, CAREER_GREETING_OK) + ClickItem(860, 3, CAREER_CAR_SHOP) +
                        ExpectScreen(930, 19);
        int frame = 1000;
        for (int k = 0; k < TURN_SHOTS; k++)
            s += std::to_string(frame + SHOT_STEP * k) + " shot owned" + std::to_string(k) + ".tga\n";
        frame += SHOT_STEP * TURN_SHOTS;
        s += ClickItem(frame, 19, SHOP_JUMP) + ClickItem(frame + 40, 19, SHOP_NEXT) + ClickItem(frame + 80, 19, SHOP_NEXT);
        frame += 160;
        for (int k = 0; k < TURN_SHOTS; k++)
            s += std::to_string(frame + SHOT_STEP * k) + " shot locked" + std::to_string(k) + ".tga\n";
        frame += SHOT_STEP * TURN_SHOTS;
        ASSERT_EQ(RunScriptedGame(dir, s, frame + 2), 0) << language << ": a screen check failed";
        ASSERT_EQ(VerdictKind, 2) << language << ": the last car on show is locked";

        // The boxes as the last frame placed them (the verdict's item holds
        // OWNED, slot 406, for the first car).
        const Box unlock = TextBox(19, 84, ItemAt(19, 84).textSlot);
        const Box showroom = {(int)ItemAt(19, 3).screenX, (int)ItemAt(19, 3).screenY,
                              (int)ItemAt(19, 3).screenX + 300, (int)ItemAt(19, 3).screenY + 180};
        for (const char* kind : {"owned", "locked"}) {
            const std::string where = std::string(language) + " " + kind;
            std::vector<std::string> shots;
            for (int k = 0; k < TURN_SHOTS; k++) {
                shots.push_back(ReadHostFile(dir + "/" + kind + std::to_string(k) + ".tga"));
                ASSERT_EQ(shots.back().size(), 18u + 640 * 480 * 3) << where << " shot " << k;
            }
            const bool locked = std::string(kind) == "locked";
            const Box verdict = TextBox(19, 82, locked ? ItemAt(19, 82).textSlot : 406);
            bool turned = false;
            for (int k = 1; k < TURN_SHOTS; k++) {
                turned = turned || BoxPixels(shots[k], showroom) != BoxPixels(shots[0], showroom);
                EXPECT_EQ(BoxPixels(shots[k], verdict), BoxPixels(shots[0], verdict))
                    << where << ": the turning car passes over the verdict (shot " << k << ")";
                if (locked) {
                    EXPECT_EQ(BoxPixels(shots[k], unlock), BoxPixels(shots[0], unlock))
                        << where << ": the turning car passes over the unlock line (shot " << k << ")";
                }
            }
            for (const Box& text : locked ? std::vector<Box>{verdict, unlock} : std::vector<Box>{verdict})
                EXPECT_GE(Colours(BoxPixels(shots[0], text)), 2u) << where << ": a text is drawn in its box";
            EXPECT_TRUE(turned) << where << ": the showroom car is drawn and turns";
        }
        FreshGameModes();
    }
}

}  // namespace
