// Drives on the sample circuit (track 10), frame and tick in lockstep, with
// the player's keys through the bindings of the sample settings, checked
// after every tick: straight up the start straight, into the wall, and two
// cars into each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "frontend/frontend_state.h"
#include "platform/plat_mixer.h"
#include "race/car_pose.h"
#include "race/race_state.h"
#include "render/bitmaps.h"
#include "render/dial_map.h"
#include "render/objects.h"
#include "render/polylist.h"
#include "render/render_state.h"
#include "render/scene_builder.h"
#include "sound/sound_control.h"
#include "sound/sound_session.h"
#include "sound/sound_state.h"
#include "race_track_util.h"

namespace {

using namespace race_track;

struct TrackDrive : TrackRaceTest {};

// The countdown from the race start: the cars settle on their springs
// while the engines are held, and the race opens at GO (stage 3).
void CountDownToGo() {
    StartStage = -1;
    CountdownTimer = 0;
    int ticks = 0;
    while (StartStage < 3 && ticks < 1000) {
        FrameAndTick();
        ticks++;
    }
    ASSERT_EQ(StartStage, 3);
    EXPECT_EQ(ticks, 4 * 61) << "four stages of 61 ticks";
}

// The texture numbers of a loaded object's triangles.
std::set<int> ObjectTextures(const char* name) {
    std::set<int> textures;
    const ObjectEntry& entry = ObjectEntries[FindObject(name)];
    const int first = entry.triangleOffset / (int)sizeof(ObjectTriangle);
    for (int t = first; t < first + entry.triangleCount && t < TriangleTotal; t++)
        textures.insert((int)(TrianglePool[t].texture & 0xFFFF));
    return textures;
}

// The screen x of every vertex of the view's polygons of the given textures,
// by its texture coordinates: a vertex of the object keeps them, one that
// the near plane cut gets new ones.
using Uv = std::pair<float, float>;
std::map<Uv, float> ScreenXByUv(const std::set<int>& textures) {
    const int end = BuildScene(0, 0);
    std::map<Uv, float> drawn;
    for (int c = 0; c < end; c += POLYGON_WORDS) {
        const ScreenPolygon& p = PolygonAt(c);
        if (!textures.count(p.slot))
            continue;
        for (const ScreenVertex& v : p.vertex)
            drawn[{v.u, v.v}] = v.sx;
    }
    return drawn;
}

// The least and the largest move across the screen of the vertices seen
// near the screen at both times, and how many there were.
struct Shifts {
    float least = 1e9f, largest = -1e9f;
    int count = 0;
};
Shifts ScreenShifts(const std::map<Uv, float>& before, const std::map<Uv, float>& after) {
    Shifts s;
    for (const auto& [uv, x] : after) {
        const auto it = before.find(uv);
        if (it == before.end() || std::fabs(x) > 1000.0f || std::fabs(it->second) > 1000.0f)
            continue;
        s.least = std::fmin(s.least, x - it->second);
        s.largest = std::fmax(s.largest, x - it->second);
        s.count++;
    }
    return s;
}

TEST_F(TrackDrive, TheSkyDriftsOverTheRaceWhileTheWorldStandsStill) {
    dir = LoadTrack10(1);
    const int keptKind = RenderKind, keptSky = SkyOption;
    RenderKind = 1;   // the sky object is drawn on the Direct3D path
    SkyOption = 1;
    const std::set<int> sky = ObjectTextures("CIELO"), world = ObjectTextures("MUNDO01");
    ASSERT_FALSE(sky.empty());
    // Car 0 stands on the grid: the camera settles behind it, then stays.
    for (int tick = 0; tick < 120; tick++)
        FrameAndTick();
    const float drift = SkyDrift;
    const auto skyBefore = ScreenXByUv(sky), worldBefore = ScreenXByUv(world);
    for (int tick = 0; tick < 1200; tick++)
        FrameAndTick();
    const auto skyAfter = ScreenXByUv(sky), worldAfter = ScreenXByUv(world);
    RenderKind = keptKind;
    SkyOption = keptSky;
    // The race preparation's rate, a tick at a time: 20 seconds turn the
    // sky by half of 0.257 radians.
    EXPECT_NEAR(SkyDrift - drift, 1200 * 0.00021428571f, 1e-4f);
    // Every vertex of the sky's horizon ring in sight moved the same way,
    // by some pixels; the world's stood.
    const Shifts skyMoved = ScreenShifts(skyBefore, skyAfter), worldMoved = ScreenShifts(worldBefore, worldAfter);
    ASSERT_GE(skyMoved.count, 4);
    ASSERT_GE(worldMoved.count, 3);
    EXPECT_GT(skyMoved.least, 10.0f) << "the sky turned";
    EXPECT_LT(std::fmax(std::fabs(worldMoved.least), std::fabs(worldMoved.largest)), 0.5f) << "the camera stood";
}

TEST_F(TrackDrive, TheCollisionObjectsAreFootprintQuadsFourVerticesAModel) {
    dir = LoadTrack10(4);
    ASSERT_GE(CollisionBoxBase, 0);
    for (int model = 0; model < 20; model++) {
        char name[16];
        snprintf(name, sizeof name, "COLI%02d", model);
        const ObjectEntry& entry = ObjectEntries[FindObject(name)];
        EXPECT_EQ(entry.vertexCount, 4) << name;
        EXPECT_EQ(entry.firstVertex, CollisionBoxBase + 4 * model) << name;
    }
    // Every car's footprint lies round the car: its body's width and
    // length, the car's centre well inside.
    FrameAndTick();
    for (int car = 0; car < CarCount; car++) {
        const std::vector<Point> quad = Footprint(car);
        const float a = std::hypot(quad[1].x - quad[0].x, quad[1].z - quad[0].z);
        const float b = std::hypot(quad[2].x - quad[1].x, quad[2].z - quad[1].z);
        EXPECT_GT(std::fmin(a, b), 200.0f) << car;
        EXPECT_GT(std::fmax(a, b), 600.0f) << car;
        EXPECT_GT(DepthInside(quad, {SimPosX[car], SimPosZ[car]}), 90.0f) << car;
    }
}

TEST_F(TrackDrive, OneCarHoldingAccelerateRunsStraightUpTheStartStraight) {
    dir = LoadTrack10(1);
    CountDownToGo();
    const float x0 = SimPosX[0], z0 = SimPosZ[0], h0 = SimHeading[0];
    Hold(SCAN_UP, true);
    for (int tick = 0; tick < 300; tick++) {
        FrameAndTick();
        SCOPED_TRACE(tick);
        ASSERT_LT(std::fabs(SimPosX[0] - x0), 100.0f);
        ASSERT_LT(std::fabs(SimHeading[0] - h0), 0.01f);
        ASSERT_GE(SimPosZ[0], z0 - 1.0f) << "never backwards";
        const float height = HeightAboveGround(0);
        ASSERT_GE(height, 60.0f);
        ASSERT_LE(height, 120.0f);
    }
    EXPECT_GE(SimPosZ[0] - z0, 10000.0f);
    EXPECT_LE(SimPosZ[0] - z0, 20000.0f);
}

TEST_F(TrackDrive, SteeringIntoTheWallNeverTakesTheCarThroughIt) {
    dir = LoadTrack10(1);
    CountDownToGo();
    Hold(SCAN_UP, true);
    int touched = 0;
    float deepestCorner = -1.0e9f;
    for (int tick = 0; tick < 900; tick++) {
        // A turn towards the right-hand wall, then right held against it.
        Hold(SCAN_RIGHT, (tick >= 60 && tick < 90) || SimPosX[0] > 63000.0f);
        FrameAndTick();
        SCOPED_TRACE(tick);
        ASSERT_LE(DepthBehindWalls({SimPosX[0], SimPosZ[0]}), 0.0f) << "the centre lies behind a wall";
        for (Point corner : Footprint(0)) {
            const float depth = DepthBehindWalls(corner);
            deepestCorner = std::fmax(deepestCorner, depth);
            ASSERT_LE(depth, 25.0f);
        }
        touched += WallContactA[0] | WallContactB[0];
        ASSERT_TRUE(std::isfinite(SimPosX[0]) && std::isfinite(SimPosZ[0]));
    }
    EXPECT_GT(touched, 0) << "the drive never reached a wall";
    EXPECT_GT(deepestCorner, -50.0f) << "a corner came within 50 of a wall";
}

// Car 0 on player 1's keys, car 1 on player 2's (split screen keeps the
// computer driver off it), released after `drive` ticks; the cars must never be deep inside each other, car 1 must stay on
// its side of car 0 (`side` gives the axis), and 60 ticks after the release
// they stand apart.
void DriveIntoEachOther(float x1, float z1, float heading1, Point side, int drive, bool car0Drives) {
    SimPosX[1] = x1;
    SimPosZ[1] = z1;
    SimHeading[1] = HeadingAccum[1] = CarHeading[1] = heading1;
    cocheX[1] = x1;
    cocheZ[1] = z1;
    CarBodies[1].x = x1;
    CarBodies[1].z = z1;
    const auto sideOf = [&]() {
        return (SimPosX[1] - SimPosX[0]) * side.x + (SimPosZ[1] - SimPosZ[0]) * side.z;
    };
    ASSERT_GT(sideOf(), 0.0f);
    float deepest = 0.0f;
    int met = 0;
    SplitScreen = 1;
    for (int tick = 0; tick < drive + 60; tick++) {
        const bool driving = tick < drive;
        Hold(SCAN_UP, driving && car0Drives);
        Hold(0x11, driving);   // W: player 2 accelerates
        FrameAndTick();
        SCOPED_TRACE(tick);
        const float overlap = Overlap(0, 1);
        deepest = std::fmax(deepest, overlap);
        ASSERT_LE(overlap, 40.0f);
        ASSERT_GT(sideOf(), 0.0f) << "the cars swapped sides";
        met += CarCrashKind[0] != 0;
    }
    EXPECT_GT(met, 0) << "the cars never met";
    EXPECT_EQ(Overlap(0, 1), 0.0f) << "still inside each other 60 ticks after the release";
}

TEST_F(TrackDrive, CarsDrivenHeadOnStayApart) {
    dir = LoadTrack10(2);
    // Car 1 faces car 0 from 4,000 up the straight.
    DriveIntoEachOther(SimPosX[0], SimPosZ[0] + 4000.0f, 3.14159265f, {0.0f, 1.0f}, 200, true);
}

TEST_F(TrackDrive, ACarDrivenIntoAnothersSideStaysOnItsSide) {
    dir = LoadTrack10(2);
    // Car 1 comes across the road from the left into the side of car 0.
    DriveIntoEachOther(SimPosX[0] - 2500.0f, SimPosZ[0], 3.14159265f / 2.0f, {-1.0f, 0.0f}, 150, false);
}

// Car 0 on player 1's keys runs up the start straight into the tail of car
// 1, standing 3,000 ahead on player 2's idle keys (split screen keeps the
// computer driver off it), for a narrow car into a wide one and the other
// way round: the car hit is pushed off up the road, and no tick gives the
// pair more speed than car 0's engine can (its pull is at most 2 a tick).
TEST_F(TrackDrive, CarsOfTwoWidthsNoseToTailPushTheOneAheadOff) {
    for (const std::vector<int>& models : {std::vector<int>{0, 1}, std::vector<int>{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "model " << models[0] << " into model " << models[1]);
        Remove(dir);
        dir = LoadTrack(10, 2, true, 0, models);
        SplitScreen = 1;
        const float x1 = SimPosX[0], z1 = SimPosZ[0] + 3000.0f;
        SimPosX[1] = cocheX[1] = CarBodies[1].x = x1;
        SimPosZ[1] = cocheZ[1] = CarBodies[1].z = z1;
        SimHeading[1] = HeadingAccum[1] = CarHeading[1] = SimHeading[0];
        Hold(SCAN_UP, true);
        float speeds = CarSpeed[0] + CarSpeed[1], largestGain = 0.0f, fastest1 = 0.0f;
        int met = 0;
        for (int tick = 0; tick < 300; tick++) {
            FrameAndTick();
            const float now = CarSpeed[0] + CarSpeed[1];
            largestGain = std::fmax(largestGain, now - speeds);
            speeds = now;
            fastest1 = std::fmax(fastest1, CarSpeed[1]);
            met += CarCrashKind[0] != 0;
        }
        Hold(SCAN_UP, false);
        EXPECT_GT(met, 0) << "the cars never met";
        EXPECT_GT(SimPosZ[1] - z1, 2000.0f) << "the car hit stayed where it stood";
        EXPECT_GT(fastest1, 20.0f);
        EXPECT_LT(largestGain, 2.5f) << "a blow made speed";
        printf("model %d into model %d: car 1 pushed %.0f up the road, at most %.1f a tick, "
               "the pair's speed rose by at most %.2f a tick\n",
               models[0], models[1], SimPosZ[1] - z1, fastest1, largestGain);
    }
}

// A car of one length coasting up the start straight beside a standing car
// of another, their sides overlapping by 10, either car the shorter: the
// one contact pushes them apart across the road and makes no speed along
// it, nor takes any (the spin term may pass a car a quarter of a percent
// more of its share).
TEST_F(TrackDrive, CarsOfTwoLengthsSideBySideMakeNoSpeedAlongTheRoad) {
    for (const std::vector<int>& models : {std::vector<int>{2, 12}, std::vector<int>{12, 2}}) {
        SCOPED_TRACE(testing::Message() << "model " << models[0] << " beside model " << models[1]);
        Remove(dir);
        dir = LoadTrack(10, 2, true, 0, models);
        SplitScreen = 1;   // car 1 stands on player 2's idle keys
        SimHeading[1] = HeadingAccum[1] = CarHeading[1] = SimHeading[0];
        SimPosX[1] = SimPosX[0];
        SimPosZ[1] = SimPosZ[0];
        // Car 1 to car 0's left, the middles of their lengths side by side.
        const auto extent = [](int car, bool alongZ, bool high) {
            float value = high ? -1.0e9f : 1.0e9f;
            for (Point p : Footprint(car))
                value = high ? std::fmax(value, alongZ ? p.z : p.x) : std::fmin(value, alongZ ? p.z : p.x);
            return value;
        };
        const float lengths[2] = {extent(0, true, true) - extent(0, true, false),
                                  extent(1, true, true) - extent(1, true, false)};
        ASSERT_GT(std::fabs(lengths[0] - lengths[1]), 10.0f) << "two lengths";
        const float middle0 = (extent(0, true, true) + extent(0, true, false)) / 2.0f;
        const float middle1 = (extent(1, true, true) + extent(1, true, false)) / 2.0f;
        // Car 0 coasts 10 up the road in the tick's step before the cars
        // meet: car 1 stands that much ahead.
        SimPosZ[1] += middle0 - middle1 + 10.0f;
        SimPosX[1] += extent(0, false, false) - extent(1, false, true) + 10.0f;
        cocheX[1] = CarBodies[1].x = SimPosX[1];
        cocheZ[1] = CarBodies[1].z = SimPosZ[1];
        ASSERT_GT(Overlap(0, 1), 5.0f);
        VelocityZ[0] = 10.0f;
        VelocityX[0] = VelocityX[1] = VelocityZ[1] = 0.0f;
        CarSpeed[0] = 10.0f;
        FrameAndTick();
        EXPECT_NE(CarCrashKind[0], 0) << "the cars met";
        EXPECT_LE(VelocityZ[0] + VelocityZ[1], 10.0f * 1.0025f) << "speed made along the road";
        EXPECT_GT(VelocityZ[0] + VelocityZ[1], 9.5f) << "more lost along it than the coasting takes";
        EXPECT_NEAR(VelocityX[0] + VelocityX[1], 0.0f, 0.05f) << "speed made across it";
        EXPECT_LT(Overlap(0, 1), 2.0f) << "pushed apart";
    }
}

// Car `car` at (x, z) heading along `heading` at `speed`.
void PutCar(int car, float x, float z, float heading, float speed) {
    SimPosX[car] = cocheX[car] = CarBodies[car].x = x;
    SimPosZ[car] = cocheZ[car] = CarBodies[car].z = z;
    SimHeading[car] = HeadingAccum[car] = CarHeading[car] = heading;
    VelocityX[car] = speed * std::sin(heading);
    VelocityZ[car] = speed * std::cos(heading);
    CarSpeed[car] = speed;
}

// The race's sound bank on the manual mixer, for as long as it lives.
struct RaceSound {
    RaceSound() {
        PlatMixerSetBackend(PLAT_MIXER_MANUAL, nullptr);
        InitSoundMixer();
        LoadSoundBank();
        SoundOn = 1;
        EffectsLevel = 3;
    }
    ~RaceSound() {
        ResetRaceSounds();
        ShutdownSound();
        PlatMixerSetBackend(-1, nullptr);
    }
};

// The volumes of the wall crashes (slots 110 to 113 on channel 16) heard in
// `ticks` frames and ticks, and the ticks in which `car` touched a wall.
std::vector<int> WallCrashVolumes(int ticks, int car, int* touched) {
    std::vector<int> volumes;
    for (int tick = 0; tick < ticks; tick++) {
        const int before = PlatMixerEventCount();
        FrameAndTick();
        *touched += WallContactA[car] | WallContactB[car];
        for (int i = before; i < PlatMixerEventCount(); i++) {
            PlatMixerPlayEvent e;
            if (PlatMixerEventAt(i, &e) && e.channel == 16 && e.tag >= 110 && e.tag <= 113)
                volumes.push_back(PlatMixerGetVolume(16));
        }
    }
    return volumes;
}

// Three cars by the start straight's right-hand wall, car 0's camera behind
// car 0: one car runs into the wall 1,000 ahead of car 0 while the other
// stands 9,000 up the road, and then the other way round.  The crash is
// heard from the crashing car's own distance: the near one loud, the far
// one not at all, whichever car stands in the distance order at the
// crashing car's index.
TEST_F(TrackDrive, ACrashIsHeardFromTheCrashingCarsOwnDistance) {
    for (int crashing : {2, 1}) {
        const bool near = crashing == 2;
        SCOPED_TRACE(near ? "the near car crashes" : "the far car crashes");
        Remove(dir);
        dir = LoadTrack10(3);
        RaceSound sound;
        ASSERT_EQ(MixerOpen, 1);
        const float x0 = SimPosX[0], z0 = SimPosZ[0];
        float wall = x0;
        while (DepthBehindWalls({wall, z0}) <= 0.0f && wall < x0 + 20000.0f)
            wall += 50.0f;
        ASSERT_LT(wall, x0 + 20000.0f) << "no wall to the right";
        PutCar(0, wall - 1500.0f, z0, 0.0f, 0.0f);
        const int standing = 3 - crashing;
        PutCar(crashing, wall - 700.0f, near ? z0 + 1000.0f : z0 + 9000.0f, 1.5707963f, 40.0f);
        PutCar(standing, wall - 1500.0f, near ? z0 + 9000.0f : z0 + 1000.0f, 0.0f, 0.0f);
        int touched = 0;
        const std::vector<int> volumes = WallCrashVolumes(30, crashing, &touched);
        EXPECT_GT(touched, 0) << "the car reached the wall";
        if (near) {
            EXPECT_FALSE(volumes.empty()) << "a crash 1,000 ahead is heard";
            for (int volume : volumes)
                EXPECT_GT(volume, 0);
        } else {
            EXPECT_TRUE(volumes.empty()) << "a crash 9,000 away is heard at " << volumes.front();
        }
    }
}

// Car 0 moved `across` to the side of track 10's start straight, first
// standing there for `standTicks` with the engines released, then driven
// straight up on accelerate to top speed: the ticks of that drive in which
// its body leans sideways (on the flat straight only a shaking surface
// rolls it).
int RolledTicksBesideTheStraight(float across, int standTicks) {
    SimPosX[0] = cocheX[0] = CarBodies[0].x = SimPosX[0] + across;
    for (int tick = 0; tick < standTicks; tick++)
        FrameAndTick();
    Hold(SCAN_UP, true);
    int rolled = 0;
    for (int tick = 0; tick < 280; tick++) {
        FrameAndTick();
        rolled += std::fabs(SimRoll[0]) > 0.001f;
    }
    Hold(SCAN_UP, false);
    return rolled;
}

// The grass verge shakes a car driven over it at speed however long a car
// stood or crawled on it before (one shake rhythm serves every car).
TEST_F(TrackDrive, TheGrassShakesACarAfterItStoodOnIt) {
    const float road = 0.0f, verge = 4500.0f;
    dir = LoadTrack10(1);
    EXPECT_EQ(RolledTicksBesideTheStraight(road, 0), 0) << "the road rolled the car";
    for (int standTicks : {0, 60, 300}) {
        Remove(dir);
        dir = LoadTrack10(1);
        const int rolled = RolledTicksBesideTheStraight(verge, standTicks);
        printf("rolled in %d ticks of 280 on the grass after standing %d\n", rolled, standTicks);
        EXPECT_GT(rolled, 150) << "after standing " << standTicks << " ticks on the grass";
    }
}

// Car 1 stands on the hill of track 10's back straight, once along the road
// and once across it: the ground tilt its shadow is drawn with pitches it
// along the slope under its nose and rolls it across the slope under its
// sides, so the shadow lies in the ground.
TEST_F(TrackDrive, ACarsShadowLiesInTheSlopeOfTheHill) {
    dir = LoadTrack10(2);
    // The back straight runs along -z at x 20,000; its hill is steepest
    // where the road's height changes fastest.
    const float x = 20000.0f;
    float z = 0.0f, steepest = 0.0f;
    for (float at = 30000.0f; at < 72000.0f; at += 500.0f) {
        const float slope = (GroundHeight(x, at + 100.0f, -1, 0) - GroundHeight(x, at - 100.0f, -1, 0)) / 200.0f;
        if (std::fabs(slope) > std::fabs(steepest))
            steepest = slope, z = at;
    }
    ASSERT_GT(std::fabs(steepest), 0.05f) << "track 10 has its hill";
    const float pi = 3.14159265f;
    for (float heading : {pi, pi / 2.0f, 0.3f}) {
        SCOPED_TRACE(heading);
        SimPosX[1] = cocheX[1] = CarBodies[1].x = x;
        SimPosZ[1] = cocheZ[1] = CarBodies[1].z = z;
        SimPosY[1] = cocheY[1] = CarBodies[1].y = GroundHeight(x, z, -1, 0) + 100.0f;
        SimHeading[1] = HeadingAccum[1] = CarHeading[1] = Angle1[1] = heading;
        for (int frame = 0; frame < 2; frame++)
            FrameAndTick();
        // The slope along the car and across it (to its +x side) where it stands.
        const float px = cocheX[1], pz = cocheZ[1], h = CarHeading[1];
        const auto slopeTowards = [&](float dx, float dz) {
            return (GroundHeight(px + 50.0f * dx, pz + 50.0f * dz, -1, 0) -
                    GroundHeight(px - 50.0f * dx, pz - 50.0f * dz, -1, 0)) / 100.0f;
        };
        const float along = slopeTowards(std::sin(h), std::cos(h));
        const float across = slopeTowards(std::cos(h), -std::sin(h));
        // The shadow's nose and side points, turned by the tilt as the scene
        // builder turns them, rise as the ground does.
        const float pitch = GroundTiltPitch[1], roll = GroundTiltRoll[1];
        EXPECT_NEAR(-std::sin(pitch) * std::cos(roll), along, 0.1f * std::fabs(steepest)) << "nose";
        EXPECT_NEAR(std::sin(roll), across, 0.1f * std::fabs(steepest)) << "side";
    }
}

// Each track's map is drawn through the window the HUD puts the cars' dots
// in: every car's dot on the grid falls on the road the map shows (a
// window of the wrong scale or offset puts the grid beside it or off it).
TEST_F(TrackDrive, EachCarsMapDotFallsOnTheMapsRoad) {
    for (int code : {10, 20, 30, 55, 60, 70, 79}) {
        SCOPED_TRACE(code);
        Remove(dir);
        dir = LoadTrack(code, code == 55 ? 2 : 4);
        const MapPlacement window = TrackMapPlacement(code);
        char path[64];
        snprintf(path, sizeof path, "ArtWork\\Extras\\S-Boards\\%04d.bmp", TrackMapTexture(code, code / 10));
        BmpImage map;
        ASSERT_EQ(LoadBitmapFromVfs(path, &map), 1) << path;
        for (int car = 0; car < CarCount; car++) {
            const int px = (int)std::floor(cocheX[car] / window.divisor + 2.0f) + window.offsetX;
            const int py = (int)std::floor(126.0f - cocheZ[car] / window.divisor) + window.offsetY;
            ASSERT_TRUE(px >= 0 && px < map.width && py >= 0 && py < map.height) << "car " << car << " off the map";
            // The map draws the guide line; the grid spreads across the road
            // some 2,000 units (under 4 pixels) either side of it.
            int road = 0;
            for (int y = std::max(py - 4, 0); y <= std::min(py + 4, map.height - 1); y++)
                for (int x = std::max(px - 4, 0); x <= std::min(px + 4, map.width - 1); x++)
                    road += BmpPixelRgb(map, x, y) != 0u;
            EXPECT_GT(road, 0) << "car " << car << " beside the road at " << px << "," << py;
        }
    }
}

}  // namespace

