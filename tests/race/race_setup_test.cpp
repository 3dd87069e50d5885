// Race set-up: the event rules by track, what a replay start keeps, the
// bodies on the grid and the first chase eye.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frontend/frontend_state.h"
#include "frontend/menu_actions.h"
#include "frontend/visual_settings.h"
#include "platform/plat_file.h"
#include "race/car_pose.h"
#include "race/car_setup.h"
#include "race/messages.h"
#include "race/race_setup.h"
#include "race/race_state.h"

namespace {

struct RaceSetup : ::testing::Test {
    void SetUp() override {
        FrontEndActive = 0;
        SceneReady = 0;
        ReplayPlaying = 0;
        SplitScreen = 0;
        CarCount = 4;
        FillBuiltInCameraTable();
        for (int car = 0; car < MAX_CARS; car++)
            CarModel[car] = car % 3;
    }
    void TearDown() override {
        ReplayPlaying = 0;
        PresentationRun = 0;
        PresentationCamera = 0;
        TrackGroup = 1;
        TrackVariant = 0;
        CarCount = 1;
        FrontEndActive = 1;
    }
    static void Start(int group, int variant) {
        TrackGroup = group;
        TrackVariant = variant;
        StartRace();
    }
};

TEST_F(RaceSetup, TheArenaEventsSetTheirCarCountByVariant) {
    Start(5, 0);
    EXPECT_EQ(CarCount, 3) << "two opponents";
    EXPECT_EQ(ArenaOpponents, 2);
    CarCount = 4;
    Start(5, 5);
    EXPECT_EQ(CarCount, 4) << "the two-car race keeps the selection";
    Start(5, 7);
    EXPECT_EQ(CarCount, 1) << "alone";
    Start(1, 0);
    EXPECT_EQ(ArenaOpponents, 0);
}

// The race start reads CONFIG\visual.cfg for the players' views and takes
// it as start-up does, each byte held to its range: the sound screen's OK,
// which writes the options back, writes no byte the start-up refused.
TEST_F(RaceSetup, TheVisualOptionsTheRaceStartReadsAreHeldToTheirRanges) {
    const std::string dir = MakeTestFolder("visual");
    ASSERT_TRUE(PlatSetCurrentDir(dir.c_str()));
    ASSERT_TRUE(PlatMakeDir("Config"));
    unsigned char file[VISUAL_FILE_BYTES] = {0, 1, 1, 1, 1, 2, 4, 4, 0, 1, 0, 2, 2};
    file[VISUAL_EFFECTS_LEVEL] = 0x80;   // -128
    file[VISUAL_MUSIC_LEVEL] = 0x7f;
    file[VISUAL_STEREO] = 0x80;
    file[VISUAL_VIEW_PLAYER1] = 0x80;
    file[VISUAL_VIEW_PLAYER2] = 9;
    ASSERT_TRUE(PlatWriteFileAtomic("Config\\visual.cfg", file, sizeof file));
    unsigned char before[VISUAL_FILE_BYTES];
    memcpy(before, VisualSettings, sizeof before);

    Start(1, 0);
    EXPECT_EQ(VisualSettings[VISUAL_EFFECTS_LEVEL], 0);
    EXPECT_EQ(VisualSettings[VISUAL_MUSIC_LEVEL], 5);
    EXPECT_EQ(VisualSettings[VISUAL_STEREO], 0);
    EXPECT_EQ(VisualSettings[VISUAL_VIEW_PLAYER1], 1);
    EXPECT_EQ(VisualSettings[VISUAL_VIEW_PLAYER2], 3);
    EXPECT_EQ(ViewMode[0], 0) << "the chase view";
    int screen = 7;
    SoundOptionsAction(&screen, 12);   // the sound screen's OK
    const std::string written = ReadHostFile(dir + "/Config/visual.cfg");
    ASSERT_EQ(written.size(), (size_t)VISUAL_FILE_BYTES);
    EXPECT_EQ((unsigned char)written[VISUAL_EFFECTS_LEVEL], 0);
    EXPECT_EQ((unsigned char)written[VISUAL_MUSIC_LEVEL], 5);
    EXPECT_EQ((unsigned char)written[VISUAL_VIEW_PLAYER1], 1);
    memcpy(VisualSettings, before, sizeof before);
    ViewMode[0] = ViewMode[1] = 0;
}

TEST_F(RaceSetup, AJumpEventRacesOneCarAndSaysSoOnTheConsole) {
    // The JUMP grid has places for car 0 alone: a second car would stand
    // at the world's origin.
    CarCount = 4;
    Start(4, 1);
    EXPECT_EQ(CarCount, 1);
    EXPECT_FLOAT_EQ(SimPosZ[0], 57110.0f) << "car 0 at its jump pose";
    char lines[CONSOLE_LIVE_LINES][CONSOLE_LINE_BYTES];
    const int count = ConsoleCopyLines(lines);
    ASSERT_GT(count, 0);
    EXPECT_STREQ(lines[count - 1], "JUMP events race one car, not 4");
    Start(4, 1);
    EXPECT_EQ(ConsoleCopyLines(lines), count) << "a restart of the one car says nothing";
}

// Event 67's grid lies outside its walls: it races car 0 alone, at its
// own place.
TEST_F(RaceSetup, Event67RacesOneCarAndSaysSoOnTheConsole) {
    CarCount = 4;
    Start(6, 7);
    EXPECT_EQ(CarCount, 1);
    EXPECT_FLOAT_EQ(SimPosX[0], 31000.0f);
    EXPECT_FLOAT_EQ(SimPosZ[0], 13000.0f);
    char lines[CONSOLE_LIVE_LINES][CONSOLE_LINE_BYTES];
    const int count = ConsoleCopyLines(lines);
    ASSERT_GT(count, 0);
    EXPECT_STREQ(lines[count - 1], "Event 67 races one car, not 4");
}

// Track 79 holds its start order until car 0 reaches the guide line's
// first point, and keeps a copy of it; every other track sorts from the
// start.
TEST_F(RaceSetup, Track79FreezesItsStartOrderAndKeepsACopy) {
    CarCount = 6;
    Start(7, 9);
    EXPECT_EQ(RankingFrozen, 1);
    for (int rank = 0; rank < MAX_CARS; rank++)
        EXPECT_EQ(FrozenStartOrder[rank], rank_coche[rank]) << rank;
    EXPECT_EQ(FrozenStartOrder[0], 5) << "car 0 starts last";
    EXPECT_EQ(FrozenStartOrder[5], 0);
    Start(1, 0);
    EXPECT_EQ(RankingFrozen, 0);
}

TEST_F(RaceSetup, ASelectionOutsideOneToEightCarsIsHeldToIt) {
    CarCount = 12;
    Start(1, 0);
    EXPECT_EQ(CarCount, 8);
    CarCount = 0;
    Start(1, 0);
    EXPECT_EQ(CarCount, 1);
}

TEST_F(RaceSetup, TimedEventsGetTheirLimitAndEvent31KeepsItsSeconds) {
    TimeLeft.minutes = 7;
    TimeLeft.seconds = 17;   // as the front end's race preparation left it
    Start(3, 1);
    EXPECT_EQ(TimeLeft.minutes, 1);
    EXPECT_EQ(TimeLeft.seconds, 17);
    Start(5, 0);
    EXPECT_EQ(TimeLeft.minutes, 2);
    EXPECT_EQ(TimeLeft.seconds, 5);
    Start(5, 7);
    EXPECT_EQ(TimeLeft.minutes, 2);
    EXPECT_EQ(TimeLeft.seconds, 4);
}

TEST_F(RaceSetup, AReplayStartKeepsThePresentationFlags) {
    ReplayPlaying = 1;
    PresentationRun = 1;
    PresentationCamera = 1;
    Start(1, 0);
    EXPECT_EQ(PresentationRun, 1);
    EXPECT_EQ(PresentationCamera, 1);
    ReplayPlaying = 0;
    Start(1, 0);
    EXPECT_EQ(PresentationRun, 0);
    EXPECT_EQ(PresentationCamera, 0);
}

TEST_F(RaceSetup, ARaceStartsPausedNoLongerAtTheCountdownsFirstStageWithEmptyClocks) {
    RaceClock.seconds = 30;
    CarRaceClock[2].ticks = 12;
    LapsDone[1] = 2;
    CarInputBits[0] = INPUT_ACCELERATE;
    FinishSequence = 1;
    RaceWon = 0;
    Start(1, 0);
    EXPECT_EQ(RacePaused, 0);
    EXPECT_EQ(StartStage, -1);
    EXPECT_EQ(RaceClock.seconds, 0);
    EXPECT_EQ(CarRaceClock[2].ticks, 0);
    EXPECT_EQ(LapsDone[1], 0);
    EXPECT_EQ(CarInputBits[0], 0);
    EXPECT_EQ(FinishSequence, 0);
    EXPECT_EQ(RaceWon, 1) << "the last race's end stays known";
    EXPECT_EQ(TrackCode, 10);
}

TEST_F(RaceSetup, TheBodiesStandAtTheirGridPlaces) {
    Start(1, 0);
    for (int car = 0; car < CarCount; car++) {
        SCOPED_TRACE(car);
        float x, y, z;
        ASSERT_TRUE(GridPlacePosition(10, rank_pos[car], &x, &y, &z));
        EXPECT_FLOAT_EQ(SimPosX[car], x);
        EXPECT_FLOAT_EQ(SimPosZ[car], z);
        EXPECT_FLOAT_EQ(CarBodies[car].x, x);
        EXPECT_FLOAT_EQ(CarBodies[car].z, z);
        EXPECT_FLOAT_EQ(CarBodies[car].y, y);
        EXPECT_FLOAT_EQ(SimHeading[car], 0.0f);
        EXPECT_FLOAT_EQ(CarBodies[car].angVel[2], 0.0f);
        EXPECT_GT(CarBodies[car].mass, 0.0f) << "the model's body";
    }
    EXPECT_EQ(rank_pos[0], 3) << "car 0 starts last";
}

TEST_F(RaceSetup, TheFirstEyeStands679BehindCar0AlongItsHeading) {
    Start(3, 0);   // a track whose grid faces off the axes
    const float h = CarHeading[0];
    ASSERT_NE(h, 0.0f);
    const float eyeX = -EyeX[0], eyeZ = -EyeZ[0];
    EXPECT_NEAR(cocheX[0] - eyeX, 679.0f * std::sin(h), 0.05f);
    EXPECT_NEAR(cocheZ[0] - eyeZ, 679.0f * std::cos(h), 0.05f);
    EXPECT_FLOAT_EQ(ChaseEyeX[0], EyeX[0]) << "the tick's eye starts there too";
    EXPECT_EQ(ViewMode[0], 0);
    EXPECT_EQ(CameraLag[3], 29.0f);
    // The chase camera looks along the heading.
    const float yaw = AnguloDeDeriva[0];
    EXPECT_NEAR(std::remainder(yaw + h, 2.0f * 3.14159265f), 0.0f, 1e-4f);
}

}  // namespace
