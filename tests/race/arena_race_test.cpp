// An arena event on its sample track, frame and tick in lockstep: car 0
// holding accelerate from the start knocks the cone on its start straight,
// and the time limit then stands 5 s below a race without input; the cone
// leaves its mark on the floor, and a car crushed under car 0 smokes.

#include <gtest/gtest.h>

#include <cmath>

#include "frame/window_proc.h"
#include "frontend/frontend_state.h"
#include "race/race_state.h"
#include "race/race_test_util.h"
#include "render/polylist.h"
#include "render/render_state.h"
#include "render/scene_builder.h"
#include "track/ground.h"
#include "race_track_util.h"

namespace {

using namespace race_track;

struct ArenaRace : TrackRaceTest {};

int SecondsLeft() { return TimeLeft.minutes * 60 + TimeLeft.seconds; }

// Code 50 for `ticks` ticks from GO, accelerating or not; the seconds left.
int RunCode50(int ticks, bool accelerate, std::string& dir) {
    dir = LoadTrack(50, 3);
    EXPECT_EQ(ArenaCounts[ARENA_CONES], 21);
    Hold(SCAN_UP, accelerate);
    for (int tick = 0; tick < ticks; tick++)
        FrameAndTick();
    Hold(SCAN_UP, false);
    return SecondsLeft();
}

struct ArenaEffects : TrackRaceTest {
    int keptEffects = EffectsEnabled;
    void SetUp() override { EffectsEnabled = 1; }
    void TearDown() override {
        EffectsEnabled = keptEffects;
        TrackRaceTest::TearDown();
    }
};

TEST_F(ArenaEffects, AKnockedConeLeavesAGroundSpriteWhereItStood) {
    dir = LoadTrack(50, 3);
    const float x = ConeProps[0].x, y = ConeProps[0].y, z = ConeProps[0].z;
    Hold(SCAN_UP, true);
    for (int tick = 0; tick < 900 && !ConeStates[0].moving && !ConeStates[0].done; tick++)
        FrameAndTick();
    Hold(SCAN_UP, false);
    ASSERT_TRUE(ConeStates[0].moving || ConeStates[0].done) << "the cone was knocked";
    int marks = 0;
    for (const GroundSprite& sprite : GroundSpritePool) {
        if (!sprite.inUse)
            continue;
        marks++;
        EXPECT_EQ(sprite.kind, 2014);
        EXPECT_EQ(sprite.life, 120) << "the scene builder ages it, not the frame";
        EXPECT_NEAR(sprite.x, x, 4.0f);
        EXPECT_EQ(sprite.y, y);
        EXPECT_NEAR(sprite.z, z, 4.0f);
    }
    EXPECT_EQ(marks, 1);
    // The scene builder draws it with the effects on, on the Direct3D path.
    const int keptKind = RenderKind, keptOption = EffectsOption, keptBlend = DeviceBlendOk;
    RenderKind = 1, EffectsOption = 1, DeviceBlendOk = 1;
    const int end = BuildScene(0, 0);
    RenderKind = keptKind, EffectsOption = keptOption, DeviceBlendOk = keptBlend;
    int drawn = 0;
    for (int c = 0; c < end; c += POLYGON_WORDS)
        drawn += PolygonAt(c).slot == 2014;
    EXPECT_GT(drawn, 0);
}

TEST_F(ArenaEffects, ACarCrushedUnderCar0SmokesAllRoundItsBody) {
    dir = LoadTrack(50, 3);
    ASSERT_EQ(ArenaOpponents, 2);
    // Car 0 comes down on the roof of the first arena car and stays there.
    const float x = SimPosX[1], z = SimPosZ[1];
    CarModel[1] = 3;   // a truck's roof, wider than car 0's wheels
    race_test::PlaceCar(0, CarModel[0], x, z, SimPosY[1] + 500.0f, SimHeading[1]);
    for (int tick = 0; tick < 300 && CrushLevel[1] == 0; tick++)
        FrameAndTick();
    ASSERT_EQ(CrushLevel[1], 1) << "car 0's wheels on car 1: " << CrushContacts[1];
    int smokes = 0;
    for (int slot = 8; slot <= 63; slot++) {
        if (EffectEmitter[slot] == -1)
            continue;
        smokes++;
        // Its particles rose from a point of car 1's body.
        const float dx = ParticleStartX[slot] - x, dz = ParticleStartZ[slot] - z;
        EXPECT_LT(std::sqrt(dx * dx + dz * dz), 400.0f) << "slot " << slot;
        EXPECT_GT(ParticleStartY[slot], SimPosY[1] + 100.0f) << "slot " << slot;
    }
    EXPECT_EQ(smokes, 25);
    EXPECT_GT(WheelsOnCars, 0);
    // The race started again stands the car whole: its next crush smokes too.
    // No wheel is counted on a roof (a race of another kind after this one
    // never counts them again, and its car would drive in the air).
    StartRace();
    EXPECT_EQ(CrushLevel[1], 0);
    EXPECT_EQ(CrushContacts[1], 0);
    EXPECT_EQ(WheelsOnCars, 0);
}

TEST_F(ArenaRace, TheStartStraightsConeFallsToAnAcceleratingCar) {
    const int ticks = 900;
    int penalties = PenaltyCount;
    const int still = RunCode50(ticks, false, dir);
    EXPECT_EQ(ConeStates[0].moving + ConeStates[0].done, 0);
    EXPECT_EQ(PenaltyCount, penalties);
    Remove(dir);
    penalties = PenaltyCount;
    const int driven = RunCode50(ticks, true, dir);
    EXPECT_EQ(ConeStates[0].moving + ConeStates[0].done, 1) << "car 0 at z " << SimPosZ[0];
    EXPECT_GT(SimPosZ[0], ConeProps[0].z);
    EXPECT_EQ(driven, still - 5);
    EXPECT_EQ(PenaltyCount - penalties, 1);
}

// Car 0 on the ramp of code 53 stands at the ramp's height; once off it
// the ground under it is the floor again, frame after frame.
TEST_F(ArenaRace, OffTheRampCarZeroStandsOnTheFloorAgain) {
    dir = LoadTrack(53, 1);
    const float startX = SimPosX[0], startZ = SimPosZ[0], startY = SimPosY[0], heading = SimHeading[0];
    // The ramp's top, 400 above the floor.
    const float rampX = 24049.0f, rampZ = 82136.0f;
    const float floor = GroundHeight(rampX, rampZ, -1, 0);
    race_test::PlaceCar(0, CarModel[0], rampX, rampZ, floor + 600.0f, 0.0f);
    for (int tick = 0; tick < 60; tick++)
        FrameAndTick();
    EXPECT_GT(CarGroundHeight[0], floor + 300.0f) << "on the ramp";

    // The first frame after still follows the last tick on the ramp.
    race_test::PlaceCar(0, CarModel[0], startX, startZ, startY, heading);
    FrameAndTick();
    for (int tick = 1; tick < 30; tick++) {
        FrameAndTick();
        ASSERT_EQ(CarGroundHeight[0], GroundHeight(cocheX[0], cocheZ[0], -1, 0)) << "tick " << tick;
    }
}

// The arena's bars of code 54 count no car while the fly-by flies (a low
// camera carries car 0 through them); once Space has ended it, a car on a
// bar knocks it.
TEST_F(ArenaRace, TheFlyByKnocksNoBarAndTheRaceDoes) {
    dir = LoadTrack(54, 2);
    ASSERT_GT(PoleCount, 0);
    // As the race start leaves a single race: the presentation screen waits
    // and the fly-by flies.
    StartStage = 4;
    RacePhase = 2;
    PresentationRun = 1;
    PresentationCamera = 1;
    const PoleBar bar = PoleBars[0];
    auto parkOnTheBar = [&] {
        race_test::PlaceCar(1, CarModel[1], bar.cx, bar.cz, GroundHeight(bar.cx, bar.cz, -1, 0), 0.0f);
    };
    parkOnTheBar();
    ASSERT_LT(cocheY[1], bar.top);
    for (int tick = 0; tick < 30; tick++)
        FrameAndTick();
    for (int i = 0; i < PoleCount; i++)
        EXPECT_EQ(PoleStates[i].moving + PoleStates[i].done, 0) << "bar " << i;

    EndPresentationWait();
    ASSERT_EQ(PresentationRun, 0);
    parkOnTheBar();
    for (int tick = 0; tick < 30; tick++)
        FrameAndTick();
    EXPECT_EQ(PoleStates[0].moving + PoleStates[0].done, 1);
}

// Every arena variant as its race starts: its cars take their places, the
// countdown runs and the race's first second goes by with no key held.  No
// prop stands under a car (none is knocked, no penalty counted) and every
// timed event's clock holds its full time less that second.
TEST_F(ArenaRace, NoPropStandsUnderACarAtTheStartAndTimedEventsStartWithTheirFullTime) {
    const struct {
        int code, seconds;   // 0: no time limit
    } events[] = {{50, 125}, {51, 160}, {52, 195}, {53, 260}, {54, 270}, {55, 0}, {56, 145}, {57, 124}};
    for (const auto& event : events) {
        SCOPED_TRACE(event.code);
        dir = LoadTrack(event.code, 8);
        const int penalties = PenaltyCount;
        if (event.seconds) {
            EXPECT_EQ(SecondsLeft(), event.seconds) << "as loaded";
        }
        StartStage = -1;   // the countdown, then the race's first second
        for (int tick = 0; tick < 1000 && StartStage < 3; tick++)
            FrameAndTick();
        ASSERT_EQ(StartStage, 3) << "the race runs";
        for (int tick = 0; tick < 60; tick++)
            FrameAndTick();
        for (int i = 0; i < ArenaCounts[ARENA_SLALOM]; i++)
            EXPECT_EQ(SlalomStates[i].moving + SlalomStates[i].done, 0) << "slalom prop " << i << " knocked";
        for (int i = 0; i < ArenaCounts[ARENA_CONES]; i++)
            EXPECT_EQ(ConeStates[i].moving + ConeStates[i].done, 0) << "cone " << i << " knocked";
        for (int i = 0; i < PoleCount && i < POLE_BARS; i++)
            EXPECT_EQ(PoleStates[i].moving + PoleStates[i].done, 0) << "bar " << i << " knocked";
        EXPECT_EQ(PenaltyCount, penalties);
        EXPECT_EQ(PenaltyDisplay, 0);
        if (event.seconds) {
            EXPECT_EQ(SecondsLeft(), event.seconds - 1);
        }
        Remove(dir);
        dir.clear();
    }
}

}  // namespace
