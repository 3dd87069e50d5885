// A career cup played whole through the menus of a fresh folder, clicked
// and typed by a script: a new profile plays cup 2 (tracks 20, 10, 30, 11)
// and then its bonus race (track 21).  Each race is chosen on the career
// screen, started from the car choice and loaded; the finish-order hook
// then brings the cars in.  After each race the award pop-up is closed and
// the career saved in a slot of its own, which the test reads back with its
// own reader.  After the fourth race the career is left for the main menu
// and the saved slot is loaded again before the cup goes on.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/frame_state.h"
#include "frame/video.h"
#include "frontend/career.h"
#include "frontend/career_file.h"
#include "frontend/records.h"
#include "layout_points.h"
#include "platform/plat_file.h"
#include "platform/plat_script.h"
#include "race_run_util.h"
#include "track/track_state.h"

namespace {

// The slot file as the test reads it: little-endian offsets of the record.
struct SlotFile {
    std::string bytes;

    enum { SIZE = 2384, MONEY = 0x64, RACES_WON = 0x68, UNLOCK_LEVEL = 0x69, CUPS = 0x10c, CUP_ROW = 188 };
    enum { WON_FLAGS = 40, GARAGE = 0x61e, GARAGE_BYTES = 25 + 35 + 7 + 750 };

    float Money() const {
        uint32_t v = 0;
        for (int k = 3; k >= 0; k--)
            v = v << 8 | (uint8_t)bytes[MONEY + k];
        float f;
        memcpy(&f, &v, sizeof f);
        return f;
    }
    int Byte(int at) const { return (uint8_t)bytes[at]; }
    int Won(int cup, int race) const { return Byte(CUPS + CUP_ROW * cup + WON_FLAGS + race); }
    std::string Garage() const { return bytes.substr(GARAGE, GARAGE_BYTES); }
};

// Screen 3's points: the cup list's row of cup 2 and of the bonus races,
// a race of the cup's panel, the bonus race of cup 2, the panel's BACK, the
// pop-ups' OK, SAVE, LOAD and BACK; the leave pop-up's YES (beside its NO,
// under the question).
const int kCupRowY = 197, kBonusRowY = 285, kRowX = 163;
const int kPopupOkX = 320, kPopupOkY = 289;   // the pop-up's OK, under its message
int RaceY(int race) { return 184 + 30 * race; }
// Screens 20 and 21: slot row k.
int SlotRowY(int row) { return 117 + 22 * row; }

// Frames of a race from START RACE until the menus are back: the load, the
// fly-by ended by Space, the countdown, the finish and the race-over wait.
const int kRaceFrames = 1100;

struct CupScript {
    std::string text;
    int frame = 0;

    void Add(const std::string& lines) { text += lines; }
    void Expect(int screen, int at) { text += std::to_string(at) + " expect-screen " + std::to_string(screen) + "\n"; }

    // From the car choice: START RACE, Space for the fly-by, and the race.
    void RaceFromCarChoice() {
        Expect(5, frame);
        Add(ClickAt(frame + 10, 115, 427) + SpaceAt(frame + 80));
        frame += 10 + kRaceFrames;
        Expect(3, frame);
    }
    void CupRace(int race) {
        Add(ClickAt(frame, kRowX, kCupRowY) + ClickAt(frame + 50, 198, RaceY(race)));
        frame += 120;
        RaceFromCarChoice();
    }
    void BonusRace() {
        Add(ClickAt(frame, 320, 341) + ClickAt(frame + 50, kRowX, kBonusRowY) + ClickAt(frame + 100, 253, 235));
        frame += 170;
        RaceFromCarChoice();
    }
    // The award pop-up's OK (and the unlock pop-up's after it), the cup
    // panel's BACK (SAVE under it takes no click), SAVE, the slot row, a
    // description, OK, and the saved message's OK.
    void AwardAndSave(int row) {
        Add(ClickAt(frame + 10, kPopupOkX, kPopupOkY) + ClickAt(frame + 60, kPopupOkX, kPopupOkY) +
            ClickAt(frame + 110, 320, 341) + ClickAt(frame + 160, 523, 181));
        Expect(21, frame + 230);
        Add(ClickAt(frame + 240, 202, SlotRowY(row)) + std::to_string(frame + 280) + " type CUP" +
            std::to_string(row) + "\n" + ClickAt(frame + 320, 300, 357) + ClickAt(frame + 380, 320, 294));
        frame += 450;
        Expect(3, frame);
        frame += 10;
    }
    // The panel's BACK, the screen's BACK and YES: the main menu.  PLAY,
    // CAREER, its greeting's OK, LOAD, the slot row, LOAD and its OK.
    void ResetAndLoad(int row) {
        Add(ClickAt(frame, 320, 341) + ClickAt(frame + 50, 379, 329) + ClickAt(frame + 100, 230, 289));
        Expect(0, frame + 170);
        Add(ClickAt(frame + 180, 342, 26) + ClickAt(frame + 240, 306, 93));
        Expect(3, frame + 310);
        Add(ClickAt(frame + 320, kPopupOkX, kPopupOkY) + ClickAt(frame + 370, 523, 145));
        Expect(20, frame + 440);
        Add(ClickAt(frame + 450, 202, SlotRowY(row)) + ClickAt(frame + 490, 300, 357) +
            ClickAt(frame + 550, 320, 294));
        frame += 620;
        Expect(3, frame);
        frame += 10;
    }
};

struct CupRun : RaceRunTest {};

TEST_F(CupRun, Cup2AndItsBonusRacePayTheirPrizesAndTheSlotsReadBack) {
    const std::string dir = MakeTestGameFolder("cup", false, {10, 11, 20, 21, 30});
    // The hook's races are not worth watching again: the menus follow each.
    SetReplayOption(dir, 0);
    // Race 0 lost (third), then every race won.
    const std::vector<int> won = {0, 1, 2, 3, 4, 5, 6, 7};
    OrderFinishes({{1, 2, 0, 3}, won, won, won, won, won});

    CupScript s;
    // A profile through the single race, then the career (its greeting's OK).
    s.Add(NewProfileScript("CUPS") + ClickAt(680, 342, 26) + ClickAt(740, 306, 93));
    s.Expect(3, 810);
    s.Add(ClickAt(820, kPopupOkX, kPopupOkY));
    s.frame = 880;
    const int races[5] = {0, 0, 1, 2, 3};
    for (int k = 0; k < 5; k++) {
        s.CupRace(races[k]);
        s.AwardAndSave(k);
        if (k == 3)
            s.ResetAndLoad(3);
    }
    s.BonusRace();
    s.AwardAndSave(5);
    const int frames = s.frame + 50;
    ASSERT_EQ(RunScriptedGame(dir, s.text, frames), 0) << "a screen check failed";
    EXPECT_EQ(TestFinishRacesRun, 6) << "six races ran";

    // Fees 200 400 800 1500 and 2000 for the bonus; prizes 500 5000 15000
    // 30000 and 50000.
    const float money[6] = {200, 500, 5100, 19300, 47800, 95800};
    const int racesWon[6] = {0, 1, 2, 3, 4, 5};
    const int unlock[6] = {0, 0, 0, 1, 1, 1};
    const int track[6] = {20, 20, 10, 30, 11, 21};   // the race set up last
    RestoreProgressDefaults();
    static CareerRecordImage fresh;
    fresh = {};
    PackProgressInto(&fresh);
    const std::string garage((const char*)&fresh + SlotFile::GARAGE, SlotFile::GARAGE_BYTES);
    std::vector<SlotFile> slots;
    for (int k = 0; k < 6; k++) {
        char name[32];
        snprintf(name, sizeof name, "/USERS/CUPS/SAVE %02d.rb", k + 1);
        slots.push_back({ReadHostFile(dir + name)});
        const SlotFile& slot = slots.back();
        ASSERT_EQ(slot.bytes.size(), (size_t)SlotFile::SIZE) << name;
        EXPECT_EQ(slot.Money(), money[k]) << name;
        EXPECT_EQ(slot.Byte(SlotFile::RACES_WON), racesWon[k]) << name;
        EXPECT_EQ(slot.Byte(SlotFile::UNLOCK_LEVEL), unlock[k]) << name;
        for (int race = 0; race < 4; race++)
            EXPECT_EQ(slot.Won(2, race), race < racesWon[k] ? 1 : 0) << name << " race " << race;
        EXPECT_EQ(slot.Won(5, 2), k == 5 ? 1 : 0) << name << " bonus";
        EXPECT_EQ(10 * slot.Byte(CAREER_NEXT_GROUP) + slot.Byte(CAREER_NEXT_VARIANT), track[k]) << name;
        EXPECT_EQ(slot.Garage(), garage) << name << ": the built-in garage, packed";
    }

    // Loaded after the way through the main menu, the fourth slot went on
    // whole: the fifth differs from it only where a save and race 3 write
    // (the description, date, money, counts, race 3's won flag and the next
    // race's track group and variant).
    const int cup2 = SlotFile::CUPS + SlotFile::CUP_ROW * 2;
    for (int at = 0; at < SlotFile::SIZE; at++) {
        const bool written = (at >= 0x04 && at < 0x24) || (at >= 0x44 && at < 0x6a) || (at >= 0x84 && at < 0x88) ||
                             at == cup2 + SlotFile::WON_FLAGS + 3 || at == CAREER_NEXT_GROUP ||
                             at == CAREER_NEXT_VARIANT;
        if (!written) {
            EXPECT_EQ(slots[4].bytes[at], slots[3].bytes[at]) << "offset " << at;
        }
    }
    // The record in memory is the last slot written.
    EXPECT_EQ(memcmp(&CareerRecord, slots[5].bytes.data(), SlotFile::SIZE), 0);
    // The bonus race's fly-by counted the four races won before it.
    EXPECT_EQ(PresentationCountShown, 4);

    // The hook's laps were never driven: no record fell.
    const RecordTables after = RecordTables::Now();
    LoadDefaultRecords();
    EXPECT_TRUE(after == RecordTables::Now());
}

}  // namespace

namespace {

// A player who drives car 0 of a JUMP event, fed one frame at a time: full
// throttle, the wheels turned toward the road ahead (the track's guide
// line), keys let go once the jump is over; and every timed message the
// race shows, as it was first shown.
struct JumpDriver {
    bool held[256] = {};
    std::vector<std::string> messages;
} driver;

void Press(std::string& lines, int scan, const char* name, bool down) {
    if (driver.held[scan] == down)
        return;
    driver.held[scan] = down;
    lines += std::string("0 key ") + (down ? "down " : "up ") + name + "\n";
}

float Wrap(float a) {
    while (a > 3.14159265f)
        a -= 6.2831853f;
    while (a < -3.14159265f)
        a += 6.2831853f;
    return a;
}

void SteerAlongTheRoad(std::string& lines) {
    const int count = CpuLinePointCounts[3];
    const CpuLinePoint* line = CpuLineTable[3];
    if (count <= 0)
        return;
    int i = 0;
    float best = 1e30f;
    for (int k = 0; k < count; k++) {
        const float dx = line[k].x - SimPosX[0], dz = line[k].z - SimPosZ[0];
        if (dx * dx + dz * dz < best)
            best = dx * dx + dz * dz, i = k;
    }
    float ahead = 3000.0f + 25.0f * CarSpeed[0];
    for (int guard = 0; guard < count && line[i].length < ahead; guard++) {
        ahead -= line[i].length;
        i = (i + 1) % count;
    }
    const float tx = line[i].x + line[i].dirX * ahead, tz = line[i].z + line[i].dirZ * ahead;
    const float error = Wrap(std::atan2(tx - SimPosX[0], tz - SimPosZ[0]) - SimHeading[0]);
    const float want = std::fmax(-0.6f, std::fmin(0.6f, error * 2.0f));
    Press(lines, 0xCD, "RIGHT", SteeringAngle[0] < want - 0.03f);
    Press(lines, 0xCB, "LEFT", SteeringAngle[0] > want + 0.03f);
}

int DriveTheJump(int, char* out, int size) {
    for (const TimedMessage& m : TimedMessages) {
        if (m.timeLeft > 0 && std::find(driver.messages.begin(), driver.messages.end(), m.text) == driver.messages.end())
            driver.messages.push_back(m.text);
    }
    std::string lines;
    const bool racing = FrontEndActive == 0 && RacePhase == 0 && SceneReady && TrackGroup == 4;
    if (racing && EnginesReleased && !RaceOver) {
        Press(lines, 0xC8, "UP", true);
        SteerAlongTheRoad(lines);
    } else if (racing && RaceOver) {
        Press(lines, 0xC8, "UP", false);
        Press(lines, 0xCD, "RIGHT", false);
        Press(lines, 0xCB, "LEFT", false);
    }
    if (lines.empty())
        return 0;
    std::snprintf(out, (size_t)size, "%s", lines.c_str());
    return 1;
}

}  // namespace

// A record set in a career race pays the race's prize at once and says so
// after the record line.  Profile JUMPER's records table (its folder's own,
// which the profile takes) holds 20.00 on the first JUMP event, track 40;
// the career's PLATINUM CUP (cup row 4) opens its RACE 1 there (fee 200,
// prize 500), and a full-throttle drive up the ramp flies beyond 20.00.
// The record line ends with the prize, the money holds it on the way back
// to the career screen (400 - 200 + 500), and the won race's prize follows
// when the award pop-up's OK is clicked.
TEST_F(CupRun, ACareerRecordPaysTheRacesPrizeAndShowsIt) {
    enum { SINGLE_GREETING_OK = 47, SINGLE_BACK = 14, MAIN_PLAY = 13, MAIN_CAREER = 39, CAREER_OK = 47 };
    enum { CAREER_PLATINUM_CUP = 28, CAREER_FIRST_RACE = 71, CHOICE_START_RACE = 41 };
    const std::string dir = MakeTestGameFolder("record", false, {10, 40});
    SetReplayOption(dir, 0);
    ASSERT_TRUE(BuildLayoutForPoints());
    snprintf(CurrentPlayerName, sizeof CurrentPlayerName, "JUMPER");
    ASSERT_TRUE(PlatMakeDir("USERS") || PlatIsDirectory("USERS"));
    ASSERT_TRUE(PlatMakeDir("USERS\\JUMPER"));
    LoadDefaultRecords();
    SetBestLapTime(40, {0, 20, 0});
    SetBestRaceTime(40, {0, 20, 0});
    ASSERT_TRUE(SaveRecords());
    memset(CurrentPlayerName, 0, sizeof CurrentPlayerName);

    std::string s = NewProfileToSingleRaceScript("JUMPER") + ClickItem(560, 2, SINGLE_GREETING_OK) +
                    ClickItem(600, 2, SINGLE_BACK) + ExpectScreen(670, 0) + ClickItem(680, 0, MAIN_PLAY) +
                    ClickItem(740, 0, MAIN_CAREER) + ExpectScreen(810, 3) + ClickItem(820, 3, CAREER_OK) +
                    ClickItem(860, 3, CAREER_PLATINUM_CUP) + ClickItem(910, 3, CAREER_FIRST_RACE) +
                    ExpectScreen(980, 5) + ClickItem(990, 5, CHOICE_START_RACE) + SpaceAt(1060);

    const int back = 3000;
    s += ExpectScreen(back, 3);
    driver = JumpDriver{};
    PlatScriptSetFeed(DriveTheJump);
    const int status = RunScriptedGame(dir, s, back + 10);
    PlatScriptSetFeed(nullptr);
    ASSERT_EQ(status, 0) << "a screen check failed";
    std::string record;
    for (const std::string& m : driver.messages)
        if (m.find("RECORD") != std::string::npos)
            record = m;
    ASSERT_EQ(record.rfind("NEW DISTANCE RECORD! \x1fJUMPER ", 0), 0u) << record;
    EXPECT_EQ(record.substr(record.size() - 7), "\x1f *500*") << record;
    EXPECT_EQ(TargetMoney, 400 - 200 + 500) << "the record's prize is paid at once";
    EXPECT_GT(BestLapTimes[40].seconds, 20) << "the record is the jump's";
    EXPECT_EQ(PendingPrize, 500) << "the race is won too";
}

namespace {

// The pictures shown, by the video the game was asked to play.
int videoPictures[4];
void CountVideoPicture(PlatSurface*) {
    if (VideoRequest >= 0 && VideoRequest < 4)
        videoPictures[VideoRequest]++;
}

}  // namespace

// A career slot that has the special race (its record's flag), loaded
// through the career's LOAD: back on the career screen its SPECIAL RACE
// button has slid in.  Its click starts the special race at once, eight set
// cars on track 24 over three laps, car 0 the first over the line.  The
// win plays the ending video and leads to the credits screen, whose BACK
// leads to the main menu; the race costs and pays nothing, and wins no
// cup race.
TEST_F(CupRun, TheSpecialRaceWonPlaysTheEndingThenTheCreditsAndBack) {
    enum { SINGLE_GREETING_OK = 47, SINGLE_BACK = 14, MAIN_PLAY = 13, MAIN_CAREER = 39, CAREER_OK = 47 };
    enum { CAREER_LOAD = 12, LOAD_FIRST_ROW = 27, LOAD_LOAD = 11, LOAD_OK = 38, SPECIAL_RACE = 164, CREDITS_BACK = 5 };
    const std::string dir = MakeTestGameFolder("special", false, {10, 24});
    SetReplayOption(dir, 0);
    ASSERT_TRUE(BuildLayoutForPoints());
    // The slot: a new career that has won the race to the special race.
    snprintf(CurrentPlayerName, sizeof CurrentPlayerName, "ACE");
    ASSERT_TRUE(PlatMakeDir("USERS") || PlatIsDirectory("USERS"));
    ASSERT_TRUE(PlatMakeDir("USERS\\ACE"));
    ResetCareer();
    snprintf(CareerRecord.description, sizeof CareerRecord.description, "ENDING");
    memcpy(CareerRecord.tag, "V1.0", 4);
    snprintf(CareerRecord.playerName, sizeof CareerRecord.playerName, "ACE");
    CareerRecord.saveCount = 1;
    CareerRecord.specialRace = 1;
    ASSERT_TRUE(WriteCareerSlot(1, CareerRecord));
    static CareerRecordImage slot;
    slot = CareerRecord;
    memset(CurrentPlayerName, 0, sizeof CurrentPlayerName);
    FreshGameModes();

    OrderFinishes({{0, 1, 2, 3, 4, 5, 6, 7}});
    std::string s = NewProfileToSingleRaceScript("ACE") + ClickItem(560, 2, SINGLE_GREETING_OK) +
                    ClickItem(600, 2, SINGLE_BACK) + ExpectScreen(670, 0) + ClickItem(680, 0, MAIN_PLAY) +
                    ClickItem(740, 0, MAIN_CAREER) + ExpectScreen(810, 3) + ClickItem(820, 3, CAREER_OK) +
                    ClickItem(860, 3, CAREER_LOAD) + ExpectScreen(930, 20) + ClickItem(940, 20, LOAD_FIRST_ROW) +
                    ClickItem(980, 20, LOAD_LOAD) + ClickItem(1040, 20, LOAD_OK) + ExpectScreen(1110, 3) +
                    ClickItem(1180, 3, SPECIAL_RACE) + SpaceAt(1250);
    const int credits = 1180 + 10 + 1100;
    s += ExpectScreen(credits, 4) + ClickItem(credits + 60, 4, CREDITS_BACK) + ExpectScreen(credits + 130, 0);
    memset(videoPictures, 0, sizeof videoPictures);
    VideoRequest = 0;
    VideoPictureShownHook = CountVideoPicture;
    const int status = RunScriptedGame(dir, s, credits + 140);
    VideoPictureShownHook = nullptr;
    ASSERT_EQ(status, 0) << "a screen check failed";
    EXPECT_EQ(TestFinishRacesRun, 1) << "one race ran";
    EXPECT_EQ(TrackCode, 24);
    EXPECT_EQ(CarCount, 8);
    EXPECT_EQ(LapsToRun, 3);
    const int cars[8][2] = {{16, 0}, {0, 2}, {1, 2}, {16, 1}, {6, 2}, {6, 1}, {16, 2}, {6, 0}};
    for (int car = 0; car < 8; car++) {
        EXPECT_EQ(CarModel[car], cars[car][0]) << car;
        EXPECT_EQ(CarColour[car], cars[car][1]) << car;
    }
    EXPECT_GT(videoPictures[2], 0) << "the ending video played";
    EXPECT_EQ(videoPictures[0] + videoPictures[1] + videoPictures[3], 0) << "and no other";
    EXPECT_EQ(SpecialRaceMode, 0);
    EXPECT_EQ(TargetMoney, 400) << "no fee, no prize";
    EXPECT_EQ(PendingPrize, 0);
    for (int cup = 0; cup < 7; cup++)
        EXPECT_EQ(memcmp(CareerRecord.cups[cup].won, slot.cups[cup].won, 5), 0) << "cup " << cup;
    EXPECT_EQ(CareerRecord.racesWon, slot.racesWon);
}
