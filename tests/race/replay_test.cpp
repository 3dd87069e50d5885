// Replay recording, playback and files: the body's size, the playback's
// keyframes and interpolation, its end, and crafted files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/test_game.h"
#include "frontend/frontend_state.h"
#include "platform/plat_file.h"
#include "race/replay.h"
#include "race/race_state.h"

namespace {

// Each test records or loads in a test folder of its own, made the current directory so the replay
// calls' bare file names land there; the header describes the three-car, three-lap race on track
// 10 that Record builds.
struct Replay : ::testing::Test {
    std::string folder;
    ReplayHeaderRecord header = {};

    void SetUp() override {
        folder = MakeTestFolder("replay");
        PlatSetCurrentDir(folder.c_str());
        CarCount = 3;
        ReplayPlayback = 0;
        BackToMenusRequest = 0;
        RaceOver = 0;
        LapsToRun = 3;
        // ResetReplay runs after CarCount and ReplayPlayback are set, so the recorder starts from
        // an empty buffer for three cars.
        ResetReplay();
        header.trackCode = 10;
        header.carCount = 3;
        header.laps = 3;
    }
    void TearDown() override {
        ReplayPlayback = 0;
        BackToMenusRequest = 0;
        // The counters and car poses are globals shared with the other tests of the process, so
        // they are put back to zero here.
        ReplaySavedCount = 0;
        for (int car = 0; car < MAX_CARS; car++)
            SimPosX[car] = SimPosZ[car] = SimHeading[car] = HeadingAccum[car] = 0.0f;
        (void)system(("rm -rf '" + folder + "'").c_str());
    }

    // The cars move on a pattern of the tick; their control words too.
    static void Record(int ticks) {
        // Tick-major order, each car in turn within a tick, so the saved body lays its entries
        // tick by tick, car by car.
        for (int t = 0; t < ticks; t++) {
            for (int car = 0; car < CarCount; car++) {
                SimPosX[car] = 1000.0f * (float)car + 7.0f * (float)t;
                SimPosZ[car] = 50.0f * (float)t * (float)(car + 1);
                SimHeading[car] = 0.01f * (float)t - (float)car;
                // The mask keeps six bits, so tick 5 of car 1 records (5 + 1) & 0x3F = 6.
                CarInputBits[car] = (t + car) & 0x3F;
                RecordReplayTick(car);
            }
        }
    }

    // Returns what SaveReplayData returns, which the tests compare with the count of items it
    // wrote (see the first test), or test for being positive.
    int Save(const char* name) { return SaveReplayData(name, &header); }

    std::string Bytes(const char* name) { return ReadHostFile(folder + "/" + name); }

    void Write(const char* name, const std::string& bytes) {
        FILE* file = fopen((folder + "/" + name).c_str(), "wb");
        ASSERT_TRUE(file);
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }

    // Overwrites four bytes at `at` in place; `at` plus 4 must lie within the string.
    static void PutInt(std::string& bytes, size_t at, int32_t v) { memcpy(&bytes[at], &v, 4); }
};

TEST_F(Replay, TRecordedTicksSaveTMinusOneWithTheirKeyframesAndBytes) {
    Record(101);
    // Recording T ticks saves T - 1 of them: 101 recorded, 100 saved.
    EXPECT_EQ(ReplaySavedCount, 100);
    // 100 saved ticks give 100 / 8 = 12 keyframes a car, so 2 + 36 + 300 = 338.
    EXPECT_EQ(Save("a.rb"), 1 + 1 + (100 / 8) * 3 + 100 * 3);
    const std::string bytes = Bytes("a.rb");
    // A 124-byte header, the saved count and the car count at 124 and 128, 12 bytes a keyframe,
    // then one input byte per car per tick: 124 + 8 + 432 + 300 = 864 bytes.
    ASSERT_EQ(bytes.size(), 124u + 8u + 12u * (100 / 8) * 3 + 100u * 3);
    int32_t count, cars;
    memcpy(&count, &bytes[124], 4);
    memcpy(&cars, &bytes[128], 4);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(cars, 3);
    // Keyframe 1 of car 2 (tick 8) and the input byte of car 1 at tick 5.
    float x;
    // Keyframes are stored keyframe by keyframe, car by car from offset 132; index 1 * 3 + 2 is
    // keyframe 1 of car 2, taken at tick 8, whose x is 2000 + 7 * 8.
    memcpy(&x, &bytes[132 + 12 * (1 * 3 + 2)], 4);
    EXPECT_EQ(x, 2000.0f + 56.0f);
    // The input bytes follow the 36 keyframes, tick by tick: tick 5, car 1.
    EXPECT_EQ(bytes[132 + 12 * (100 / 8) * 3 + 5 * 3 + 1], (char)6);
}

TEST_F(Replay, RecordingStopsAtFiftyThousandTicks) {
    CarCount = 1;
    header.carCount = 1;
    Record(50010);
    // The tick counter stops at 50,000, so 50,010 recorded ticks save 49,999.
    EXPECT_EQ(ReplaySavedCount, 49999);
    EXPECT_EQ(ReplayTickCounter, 50000);
    Save("long.rb");
    EXPECT_EQ(Bytes("long.rb").size(), (size_t)ReplayFileSize(49999, 1));
}

TEST_F(Replay, PlaybackHandsOverKeyframesExactlyAndInterpolatesBetween) {
    Record(201);
    ASSERT_GT(Save("p.rb"), 0);
    ReplaySavedCount = 0;
    // Clearing the keyframe buffer makes the checks below hold only if playback comes from what
    // the file loaded.
    memset(ReplayKeyframes, 0, sizeof(ReplayKeyframe) * 300);
    ReplayHeaderRecord read = {};
    // 201 recorded ticks save 200, 25 keyframes a car: 2 + 75 + 600.
    ASSERT_EQ(LoadReplayData("p.rb", &read), 1 + 1 + 25 * 3 + 200 * 3);
    EXPECT_EQ(read.trackCode, 10);
    EXPECT_EQ(ReplaySavedCount, 200);
    ReplayPlayback = 1;
    ResetReplay();
    for (int t = 0; t < 180; t++) {
        for (int car = 0; car < 3; car++) {
            PlayReplayTick(car);
            // The keyframe at or before tick t, taken every 8 ticks; the motion is linear in t, so
            // interpolating between keyframes gives 7 * t to within rounding.
            const float key = 7.0f * (float)(t - t % 8);
            if (t % 8 == 0) {
                EXPECT_EQ(SimPosX[car], 1000.0f * (float)car + key) << t;
                EXPECT_EQ(SimHeading[car], 0.01f * (float)t - (float)car) << t;
            } else {
                EXPECT_NEAR(SimPosX[car], 1000.0f * (float)car + 7.0f * (float)t, 0.01f) << t;
            }
            EXPECT_EQ(HeadingAccum[car], SimHeading[car]);
            EXPECT_EQ(CarInputBits[car], (t + car) & 0x3F);
        }
        ASSERT_EQ(BackToMenusRequest, 0) << t;
    }
    // Tick 180 is the saved count 200 less 20.
    PlayReplayTick(0);
    EXPECT_EQ(BackToMenusRequest, 1) << "20 ticks before the stored end";
    EXPECT_EQ(ReplayTickCounter, 180);
}

TEST_F(Replay, ShortRecordingsEndAtTheirFirstTickAndNothingPlaysPastTheData) {
    // 21 recorded ticks save 20, and 20 - 20 leaves playback ending at tick 0.
    Record(21);
    Save("twenty.rb");
    ReplayHeaderRecord read;
    ASSERT_GT(LoadReplayData("twenty.rb", &read), 0);
    EXPECT_EQ(ReplaySavedCount, 20);
    ReplayPlayback = 1;
    ResetReplay();
    PlayReplayTick(0);
    EXPECT_EQ(BackToMenusRequest, 1);
    // Fewer than 20 stored ticks, and none, end there too: nothing plays
    // from the buffers beyond the stored data.
    for (int ticks : {19, 0}) {
        BackToMenusRequest = 0;
        // Sets the count directly, with no reload, so the buffers still hold the 20-tick data
        // beyond it.
        ReplaySavedCount = ticks;
        ResetReplay();
        SimPosX[0] = -1.0f;
        PlayReplayTick(0);
        EXPECT_EQ(BackToMenusRequest, 1) << ticks;
        EXPECT_EQ(SimPosX[0], -1.0f) << ticks;
    }
}

TEST_F(Replay, ARoundTripKeepsTheHeaderAndTheBody) {
    header.carModels[2] = 12;
    strcpy(header.playerName, "ROUND TRIP");
    Record(64);
    Save("one.rb");
    ReplayHeaderRecord read = {};
    ASSERT_GT(LoadReplayData("one.rb", &read), 0);
    EXPECT_EQ(memcmp(&read, &header, sizeof header), 0);
    Save("two.rb");
    // Saving what was loaded gives the same bytes, so loading and saving lose nothing.
    EXPECT_EQ(Bytes("one.rb"), Bytes("two.rb"));
}

TEST_F(Replay, CraftedFilesAreRefusedOrHeldToWhatTheyHold) {
    Record(81);
    Save("good.rb");
    const std::string good = Bytes("good.rb");
    ReplayHeaderRecord read;
    const auto load = [&](const std::string& bytes) {
        Write("bad.rb", bytes);
        // A sentinel no load would set, so each refused file can be seen to leave the count alone.
        ReplaySavedCount = -7;
        return LoadReplayData("bad.rb", &read);
    };
    EXPECT_EQ(load(good.substr(0, 100)), 0) << "shorter than a header";
    EXPECT_EQ(ReplaySavedCount, -7) << "a refused file changes nothing";
    // 0 and 9 lie out of range; 2 is in range but no longer fits the body's size for 80 saved
    // ticks.
    for (int cars : {0, 9, 2}) {
        std::string bytes = good;
        PutInt(bytes, 128, cars);
        EXPECT_EQ(load(bytes), 0) << cars << " cars";
    }
    std::string bytes = good;
    bytes[26] = 90;   // track code
    EXPECT_EQ(load(bytes), 0);
    bytes = good;
    bytes[37] = 7;    // laps past the six-lap tables
    EXPECT_EQ(load(bytes), 0);
    bytes = good;
    const float nan = std::nanf("");
    // Keyframe index 4 is keyframe 1 of car 1; the offset 4 sets its second float.
    memcpy(&bytes[132 + 12 * 4 + 4], &nan, 4);
    EXPECT_EQ(load(bytes), 0) << "a keyframe that is no number";
    // Two huge keyframes, each a number, would step the car to infinity.
    bytes = good;
    const float huge = 3.0e38f, minusHuge = -3.0e38f;
    memcpy(&bytes[132], &huge, 4);
    // Index 3 is keyframe 1 of car 0, so x steps from 3e38 to -3e38 across one keyframe gap.
    memcpy(&bytes[132 + 12 * 3], &minusHuge, 4);
    EXPECT_EQ(load(bytes), 0) << "a keyframe far outside any track";
    // Counts that are not the file's (a huge one, a negative one, a file cut
    // short or run long) refuse it whole: the loader takes whole files only.
    std::string hugeCount = good, negativeCount = good;
    PutInt(hugeCount, 124, 2000000000);
    PutInt(negativeCount, 124, -5);
    for (const std::string& b : {hugeCount, negativeCount, good.substr(0, good.size() - 30), good + "xx"}) {
        EXPECT_EQ(load(b), 0) << b.size() << " bytes";
        EXPECT_EQ(ReplaySavedCount, -7);
    }
    // Models 18 and 19 race; 20 does not exist, nor a fifth paint or a
    // fourth mode.
    bytes = good;
    bytes[84] = 19;
    bytes[91] = 18;
    bytes[92] = 3;
    EXPECT_GT(load(bytes), 0);
    // Each pair is an offset into the header and a value one past what the loader accepts there.
    for (const auto& [at, value] : std::vector<std::pair<int, char>>{{84, 20}, {92, 4}, {39, 3}}) {
        bytes = good;
        bytes[at] = value;
        EXPECT_EQ(load(bytes), 0) << "byte " << at << " = " << (int)value;
    }
}

// The sample folder's demos pass the game's own replay check, and the JUMP
// demo races one car, as a JUMP event does.
TEST(SampleDemos, EachPassesTheReplayCheckAndTheJumpDemoRacesOneCar) {
    const std::string dir = MakeTestGameFolder("demos");
    for (const char* name : {"Buggy.rb", "jump.rb", "NewVondel.rb"}) {
        SCOPED_TRACE(name);
        ReplayHeaderRecord header = {};
        // The demos are read from the sample folder's Replay/Users directory; on failure the
        // loader's reason is printed.
        ASSERT_GT(LoadReplayData((dir + "/Replay/Users/" + name).c_str(), &header), 0) << ReplayLoadProblem();
        ASSERT_GE(header.carCount, 1);
        // Tracks 40 to 49 are taken as JUMP events.
        if (header.trackCode / 10 == 4) {
            EXPECT_EQ(header.carCount, 1) << "a JUMP demo";
        }
    }
}

}  // namespace
