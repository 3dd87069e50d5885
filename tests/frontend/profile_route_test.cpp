// A player's careers and records through the menus, clicked by the labels a
// player reads (labelled_route.h), each run the whole game in this process:
// profile ADA saves a career, a second profile is made and deleted and the
// career shown is ADA's again; after a restart CAREER asks for the log-in
// first and LOAD then lists ADA's slot; the race records show what
// ADA's records.dat holds.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/career.h"
#include "frontend/career_file.h"
#include "frontend/menu_actions.h"
#include "frontend/profiles.h"
#include "frontend/text_slots.h"
#include "labelled_route.h"
#include "platform/plat_file.h"
#include "platform/plat_script.h"
#include "race_run_util.h"

namespace {

enum { SLOT_MONEY = 651, SLOT_LOAD_ROWS = 640, SLOT_HOLDER = 780, SLOT_TIME = 782, MONEY_OFFSET = 0x64 };

std::string Text(int slot) {
    GetText(slot);
    return TextBufferB;
}

// The money of a saved slot file, or -1 when it is no whole career.
float SlotMoney(const std::string& path) {
    const std::string bytes = ReadHostFile(path);
    if (bytes.size() != sizeof(CareerRecordImage))
        return -1.0f;
    float money;
    memcpy(&money, bytes.data() + MONEY_OFFSET, sizeof money);
    return money;
}

struct ProfileRoute : RaceRunTest {
    std::string dir;
    void SetUp() override {
        RaceRunTest::SetUp();
        dir = MakeTestGameFolder("profiles");
    }
    void TearDown() override {
        SingleRaceScreenPrepared = CareerScreenPrepared = ChampionshipScreenPrepared = 0;
        RecordsViaProfiles = 0;
        RaceRunTest::TearDown();
    }

    // Runs the route to its end in this process; a failed expect-screen
    // fails the run.  The shots are checked against the layout as built,
    // not as the run left it.
    void Run(LabelledRoute& route, int developer = 0) {
        // A run of the program greets its first visits again.
        SingleRaceScreenPrepared = CareerScreenPrepared = ChampionshipScreenPrepared = 0;
        NewUnlockNotice = 0;
        ASSERT_EQ(RunScriptedGame(dir, route.script, route.frame + 10, developer), 0) << "a screen check failed";
        static char kept[sizeof TextSlotBlob];
        memcpy(kept, TextSlotBlob, sizeof kept);
        static TextSlot keptTable[TEXT_SLOT_COUNT];
        memcpy(keptTable, TextSlotTable, sizeof keptTable);
        LabelledRoute built(dir);
        built.clicks = route.clicks;
        built.CheckShots();
        memcpy(TextSlotBlob, kept, sizeof kept);   // the texts the run left, for the checks after it
        memcpy(TextSlotTable, keptTable, sizeof keptTable);
    }

    // From the main menu: PLAY, SINGLE RACE, the profile screen.
    static void ToProfiles(LabelledRoute& route) {
        route.Click(0, "PLAY");
        route.Click(0, "SINGLE RACE", 70);
        route.Expect(18);
    }
    // A new profile on the profile screen: NEW, the name, Enter.
    static void NewProfile(LabelledRoute& route, const std::string& name) {
        route.Click(18, "NEW");
        route.Type(name);
        route.Key("RETURN");
    }
    // OK on the profile screen logs in; the single race screen's greeting
    // closed, BACK to the main menu.
    static void LogInToSingleRaceAndBack(LabelledRoute& route) {
        route.Click(18, "OK", 70);
        route.Expect(2);
        route.Click(2, "OK", 40);
        route.Click(2, "BACK", 70);
        route.Expect(0);
    }
    // From the main menu: RECORDS, SINGLE RACES, the profile screen's OK:
    // the race records.
    static void ToRaceRecords(LabelledRoute& route) {
        route.Click(0, "RECORDS");
        route.Click(0, "SINGLE RACES", 70);
        route.Expect(18);
        route.Click(18, "OK", 70);
        route.Expect(13);
    }
    // PLAY, CAREER (a profile logged in): the career screen, its greeting
    // closed.
    static void ToCareer(LabelledRoute& route) {
        route.Click(0, "PLAY");
        route.Click(0, "CAREER", 70);
        route.Expect(3);
        route.Click(3, "OK", 40);
    }
    // SAVE, the second slot's row, a description, SAVE and the message's OK.
    static void SaveInSlot2(LabelledRoute& route, const std::string& description) {
        route.Click(3, "SAVE", 70);
        route.Expect(21);
        route.ClickItem(21, LabelledRoute::Row(21, SLOT_LOAD_ROWS + 1), 40);
        route.Type(description);
        route.Click(21, "SAVE");
        route.Click(21, "OK", 70);
        route.Expect(3);
    }
    // The first run of a fresh folder: ADA made through the single race and
    // logged in; her new career saved in slot 2 under `saved` when given.
    void MakeAda(const char* saved) {
        LabelledRoute route(dir);
        ToProfiles(route);
        NewProfile(route, "ADA");
        LogInToSingleRaceAndBack(route);
        if (saved) {
            ToCareer(route);
            SaveInSlot2(route, saved);
        }
        Run(route);
    }
};

TEST_F(ProfileRoute, AProfileMadeAndDeletedLeavesTheSavedCareerShownAndKept) {
    const std::string slot2 = dir + "/USERS/ADA/SAVE 02.rb";
    MakeAda("MINE");
    ASSERT_EQ(SlotMoney(slot2), 400.0f);
    // The career has earned money since: the slot holds 2,533.
    std::string bytes = ReadHostFile(slot2);
    const float earned = 2533.0f;
    memcpy(&bytes[MONEY_OFFSET], &earned, sizeof earned);
    std::ofstream(slot2, std::ios::binary) << bytes;

    // ADA logs in (her slot 2 loads), BO is made and deleted; then the
    // career: ADA's money, and a save over her slot keeps it.
    LabelledRoute route(dir);
    route.shotPrefix = "again-";
    ToProfiles(route);
    LogInToSingleRaceAndBack(route);
    ToProfiles(route);
    NewProfile(route, "BO");
    route.Click(18, "DELETE", 50);
    route.ClickInPanel(18, "YES", 60);
    route.Click(18, "BACK", 70);
    route.Expect(0);
    ToCareer(route);
    SaveInSlot2(route, "2");
    Run(route);
    EXPECT_STREQ(CurrentPlayerName, "ADA") << "logged in to the profile left";
    EXPECT_FALSE(PlatIsDirectory("USERS\\BO")) << "BO is deleted";
    EXPECT_EQ(Text(SLOT_MONEY), "2533") << "the career shown is ADA's own";
    EXPECT_EQ(SlotMoney(slot2), 2533.0f) << "ADA's slot keeps her money";
}

TEST_F(ProfileRoute, AfterARestartTheCareerAsksForTheLogInAndLoadThenListsTheSlot) {
    MakeAda("KEPT");
    // A new run: nobody is logged in, so CAREER opens the profile screen,
    // whose OK logs ADA in and opens the career; LOAD lists slot 2.
    memset(CurrentPlayerName, 0, sizeof CurrentPlayerName);
    CareerOwner[0] = 0;
    LabelledRoute route(dir);
    route.shotPrefix = "again-";
    route.Click(0, "PLAY");
    route.Click(0, "CAREER", 70);
    route.Expect(18);
    route.Click(18, "OK", 70);
    route.Expect(3);
    route.Click(3, "OK", 40);
    route.Click(3, "LOAD", 70);
    route.Expect(20);
    route.Wait(10);
    Run(route);
    EXPECT_STREQ(CurrentPlayerName, "ADA");
    EXPECT_EQ(Text(SLOT_LOAD_ROWS + 1), "KEPT") << "the second row is the saved slot";
    GetText(613);
    EXPECT_EQ(Text(SLOT_LOAD_ROWS), TextBufferB) << "the first slot is empty";
}

TEST_F(ProfileRoute, TheRaceRecordsShowTheHolderAndTimeOfTheProfilesRecordsFile) {
    MakeAda(nullptr);
    // ADA's records.dat holds a record of the arena cup's last race.
    ResetCareer();
    const int code = CareerTrackCode(0, 4);
    ASSERT_GT(code, 0);
    strcpy(CurrentPlayerName, "ADA");
    LoadDefaultRecords();
    SetBestRaceTime(code, {1, 23, 45});
    SetRaceRecordName(code, "ZED");
    ASSERT_EQ(SaveRecords(), 1);
    ClearRecordTables();
    memset(CurrentPlayerName, 0, sizeof CurrentPlayerName);

    // The race records, the ARENA tab.
    LabelledRoute route(dir);
    route.shotPrefix = "again-";
    ToRaceRecords(route);
    route.Click(13, "ARENA", 30);
    route.Wait(10);
    Run(route);
    EXPECT_EQ(Text(SLOT_HOLDER), "ZED");
    EXPECT_EQ(Text(SLOT_TIME), "01:23:45");
    for (int item = 30; item <= 32; item++)
        EXPECT_TRUE(MenuScreenTable[13][item].flags & MENU_SHOWN) << "record row " << item;
}

// The records' profile screen's OK opens each records screen as every
// screen opens: its background loads (the run's debugger output names the
// screen as its page root is shown).
TEST_F(ProfileRoute, TheRecordsProfileScreenOpensEachRecordsScreenWithItsPage) {
    const struct {
        const char* entry;
        int screen;
    } records[3] = {{"SINGLE RACES", 13}, {"CHAMPIONSHIP", 14}, {"CAREER CUPS", 1}};
    LabelledRoute route(dir);
    route.Click(0, "RECORDS");   // the records' board stays open while they are seen
    for (const auto& shown : records) {
        route.ClickBeside(0, shown.entry, "SINGLE RACES", 70);
        route.Expect(18);
        route.Click(18, "OK", 70);
        route.Expect(shown.screen);
        route.Click(shown.screen, "EXIT", 70);
        route.Expect(0);
    }
    std::string log;
    ASSERT_EQ(route.RunLogged(&log, true), 0) << log;
    route.CheckShots();
    size_t at = 0;
    for (const auto& shown : records) {
        at = log.find("menu screen 18\n", at);
        ASSERT_NE(at, std::string::npos) << shown.entry;
        at = log.find("menu screen " + std::to_string(shown.screen) + "\n", at);
        ASSERT_NE(at, std::string::npos) << shown.entry << ": no page shown for screen " << shown.screen;
    }
}

// The career in memory is the logged-in profile's for as long as it stays
// logged in.  ADA is made after ZED, so the profile list, sorted, shows her
// first while her row was the last when she was made: the records' profile
// screen opens on her row, its OK keeps her logged in, and the money earned
// since her last save (Insert, in a developer run) and the car bought with
// it are still there when she comes back to the career.  Nothing was saved
// on the way.
TEST_F(ProfileRoute, ACareerLeftForTheRecordsKeepsItsUnsavedMoney) {
    LabelledRoute route(dir);
    route.NewProfileToSingleRace("ZED");
    route.Click(2, "BACK", 70);
    route.Expect(0);
    ToProfiles(route);
    route.NewProfile("ADA");
    route.Expect(2);
    route.Click(2, "BACK", 70);
    route.Expect(0);
    ToCareer(route);
    SaveInSlot2(route, "SAVED");
    route.Key("INSERT");
    route.ClickItem(3, 156, 70);   // CAR SHOP
    route.Expect(19);
    route.ClickItem(19, 29, 40);   // the SPEED tab
    route.ClickItem(19, 27, 40);   // its next car, (0, 1)
    route.ClickItem(19, 39, 40);   // BUY
    route.ClickItem(19, 80, 40);   // the message's OK
    route.ClickItem(19, 42, 70);   // BACK
    route.Expect(3);
    route.Click(3, "BACK", 50);
    route.ClickInPanel(3, "YES", 70);
    route.Expect(0);
    ToRaceRecords(route);
    route.Click(13, "EXIT", 70);
    route.Expect(0);
    ToCareer(route);
    route.Wait(10);
    Run(route, 1);
    EXPECT_STREQ(CurrentPlayerName, "ADA");
    EXPECT_EQ(Text(SLOT_MONEY), "4700") << "5,400 less the car's 700: the career left is the one that comes back";
    EXPECT_EQ(GarageLists[0][1][0], 0) << "the car bought is still in the garage";
    EXPECT_EQ(GarageLists[0][1][1], 1);
    EXPECT_EQ(SlotMoney(dir + "/USERS/ADA/SAVE 02.rb"), 400.0f) << "nothing was saved on the way";
}

}  // namespace

namespace {

// The points loop and the screen, frame by frame, as the run goes.
struct PointsSeen {
    int loop, screen;
};
std::vector<PointsSeen> pointsSeen;

int WatchPointsLoop(int frame, char*, int) {
    if (frame >= 0 && (size_t)frame >= pointsSeen.size())
        pointsSeen.resize((size_t)frame + 1, PointsSeen{-1, -1});
    if (frame >= 0)
        pointsSeen[(size_t)frame] = {PointsLoopPlaying, MenuScreen};
    return 0;
}

}  // namespace

// The money word typed as a new profile's name, with nobody logged in:
// PLAY, CAREER, the profile screen; -mundi and Enter start the points loop
// toward 999,999.  A profile RICH and OK on that same visit: the career the
// log-in takes gets the word's money, counted up to 999,999 with the loop,
// which ends when the display reaches it.
TEST_F(ProfileRoute, TheMoneyWordGivesTheCareerItsMoneyAndItsCountEnds) {
    LabelledRoute route(dir);
    route.Click(0, "PLAY");
    route.Click(0, "CAREER", 70);
    route.Expect(18);
    NewProfile(route, "-mundi");
    const int typed = route.frame;
    route.Wait(30);
    NewProfile(route, "RICH");
    route.Click(18, "OK", 70);
    route.Expect(3);
    const int onCareer = route.frame;
    route.Click(3, "OK", 40);
    route.Wait(300);
    pointsSeen.clear();
    PlatScriptSetFeed(WatchPointsLoop);
    Run(route);
    PlatScriptSetFeed(nullptr);
    ASSERT_GT(pointsSeen.size(), (size_t)route.frame);
    EXPECT_EQ(pointsSeen[(size_t)typed].loop, 1) << "the word starts the points loop";
    EXPECT_EQ(pointsSeen[(size_t)onCareer].loop, 1) << "the log-in's career counts up to the word's money";
    EXPECT_EQ(pointsSeen[(size_t)route.frame].loop, 0) << "and the loop ends when the display gets there";
    EXPECT_EQ(TargetMoney, 999999);
    EXPECT_EQ(CareerRecord.money, 999999.0f);
    EXPECT_EQ(Text(SLOT_MONEY), "999999");
    EXPECT_FALSE(PlatIsDirectory("USERS\\-mundi")) << "the word makes no profile";
    EXPECT_EQ(MoneyGiftPending, 0) << "given once";
    PointsLoopPlaying = 0;
}

// The word acts for the log-in of that visit only: -mundi, then BACK at
// once to the main menu, whose new career (400) meets its target before
// the count does: the loop ends there all the same.  A log-in on a later
// visit, as any profile, is paid nothing.
TEST_F(ProfileRoute, TheMoneyWordLeftBehindPaysNoLaterLogIn) {
    LabelledRoute route(dir);
    route.Click(0, "PLAY");
    route.Click(0, "CAREER", 70);
    route.Expect(18);
    NewProfile(route, "-mundi");
    const int typed = route.frame;
    route.Click(18, "BACK", 70);
    route.Expect(0);
    const int onMainMenu = route.frame + 30;
    route.Wait(60);
    route.Click(0, "PLAY");
    route.Click(0, "CAREER", 70);
    route.Expect(18);
    NewProfile(route, "POOR");
    route.Click(18, "OK", 70);
    route.Expect(3);
    route.Click(3, "OK", 40);
    route.Wait(300);
    pointsSeen.clear();
    PlatScriptSetFeed(WatchPointsLoop);
    Run(route);
    PlatScriptSetFeed(nullptr);
    ASSERT_GT(pointsSeen.size(), (size_t)route.frame);
    EXPECT_EQ(pointsSeen[(size_t)typed].loop, 1) << "the word starts the points loop";
    EXPECT_EQ(pointsSeen[(size_t)onMainMenu].screen, 0);
    EXPECT_EQ(pointsSeen[(size_t)onMainMenu].loop, 0) << "the new career's money met its target: the loop ends";
    EXPECT_EQ(TargetMoney, 400) << "the word left behind pays nothing";
    EXPECT_EQ(Text(SLOT_MONEY), "400");
    EXPECT_EQ(MoneyGiftPending, 0);
    PointsLoopPlaying = 0;
}
