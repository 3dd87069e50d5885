// The JUMP events can be won, and only by a good drive.  Every JUMP event
// the game starts, with every car the shop sells for it, is driven through
// the whole game loop (headless, lockstep) by a player who follows the road
// with the arrow keys: a good drive holds full throttle and fires the turbo
// at the right moment, the best of three moments counting; a plain drive
// is the computer driver's (--autopilot) or full throttle without the
// turbo.  The distance is the car log's "over" line, the record the one the
// race took from the records tables, and the game's own verdict (a jump of
// the record or more starts the finish sequence) must agree with both.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frontend/progress.h"
#include "frontend/race_select.h"
#include "frontend/records.h"
#include "platform/plat_script.h"
#include "race/car_log.h"
#include "race/race_state.h"
#include "track/asset_paths.h"
#include "track/track_state.h"

namespace {

// The take-off line of every JUMP event.
const float TakeOffZ = 158812.0f;

struct Plan {
    bool autopilot = false;
    float fireTicks = 0.0f;   // the turbo when the ramp's edge is this many ticks ahead; 0 never
};

struct Drive {
    float distance = -1.0f;
    float record = -1.0f;   // the record the race held at its start
    int won = -1;           // the finish sequence started
};

// The player, fed one frame at a time: the keys held, and what the drive
// left, with the keys as a script of the whole program would give them.
// The feed is a plain function, so its state is the file's.
struct Player {
    Plan plan;
    Drive drive;
    bool held[256] = {};
    bool recordTaken = false;
    bool over = false;
    int frame = 0;
    int lastFrame = 0;
    std::string script;
} player;

void Press(std::string& lines, int scan, const char* name, bool down) {
    if (player.held[scan] == down)
        return;
    player.held[scan] = down;
    const std::string line = std::string(" key ") + (down ? "down " : "up ") + name + "\n";
    lines += "0" + line;
    player.script += std::to_string(player.frame) + line;
}

float Wrap(float a) {
    while (a > 3.14159265f)
        a -= 6.2831853f;
    while (a < -3.14159265f)
        a += 6.2831853f;
    return a;
}

// The point of the track's guide line `ahead` units on from its point
// nearest (x, z): where a player looks down the road.
void RoadAhead(float x, float z, float ahead, float* tx, float* tz) {
    const int count = CpuLinePointCounts[3];
    const CpuLinePoint* line = CpuLineTable[3];
    int i = 0;
    float best = 1e30f;
    for (int k = 0; k < count; k++) {
        const float d = (line[k].x - x) * (line[k].x - x) + (line[k].z - z) * (line[k].z - z);
        if (d < best)
            best = d, i = k;
    }
    for (int guard = 0; guard < count && line[i].length < ahead; guard++) {
        ahead -= line[i].length;
        i = (i + 1) % count;
    }
    *tx = line[i].x + line[i].dirX * ahead;
    *tz = line[i].z + line[i].dirZ * ahead;
}

// The wheels turned toward the road ahead, a key at a time.
void Steer(std::string& lines) {
    float tx, tz;
    RoadAhead(SimPosX[0], SimPosZ[0], 3000.0f + 25.0f * CarSpeed[0], &tx, &tz);
    const float error = Wrap(std::atan2(tx - SimPosX[0], tz - SimPosZ[0]) - SimHeading[0]);
    const float want = std::fmax(-0.6f, std::fmin(0.6f, error * 2.0f));
    Press(lines, 0xCD, "RIGHT", SteeringAngle[0] < want - 0.03f);
    Press(lines, 0xCB, "LEFT", SteeringAngle[0] > want + 0.03f);
}

// Space ends the fly-by; in the race the player drives (unless the computer
// does), and the run ends soon after the jump is over.
int Feed(int frame, char* out, int size) {
    std::string lines;
    player.frame = frame;
    if (frame == 2 || frame == 3)
        Press(lines, 0x39, "SPACE", frame == 2);
    const bool racing = FrontEndActive == 0 && RacePhase == 0 && SceneReady && TrackGroup == 4;
    if (racing && EnginesReleased && !player.recordTaken) {
        player.recordTaken = true;
        player.drive.record = JumpRecordTable[TrackVariant];
    }
    if (racing && !player.plan.autopilot && !RaceOver) {
        Press(lines, 0xC8, "UP", true);
        if (EnginesReleased)
            Steer(lines);
        // The turbo, once the car runs north up to the ramp and its edge is
        // near enough.
        const bool lined = std::fabs(Wrap(SimHeading[0])) < 0.3f && SimPosZ[0] < TakeOffZ && CarSpeed[0] > 1.0f;
        if (player.plan.fireTicks > 0.0f && lined && (TakeOffZ - SimPosZ[0]) / CarSpeed[0] < player.plan.fireTicks)
            Press(lines, 0x52, "NUMPAD0", true);
    }
    if (racing && RaceOver && !player.over) {
        player.over = true;
        player.drive.won = FinishSequence > 0;
        CommandLine.frames = player.lastFrame = frame + 20;
    }
    if (lines.empty())
        return 0;
    std::snprintf(out, (size_t)size, "%s", lines.c_str());
    return 1;
}

// The JUMP distance of a car log's "over TICK FAILED JUMP" line.
float OverDistance(const std::string& log) {
    const size_t at = log.find("\nover ");
    int tick = 0, failed = 0;
    char jump[64] = {};
    if (at == std::string::npos || std::sscanf(log.c_str() + at + 1, "over %d %d %63s", &tick, &failed, jump) != 3)
        return -1.0f;
    return std::strtof(jump, nullptr);
}

struct Car {
    int model, colour;
};

// The cars the shop sells for the JUMP events: the category whose showroom
// stands on a JUMP track.
std::vector<Car> JumpCars() {
    std::vector<Car> cars;
    for (int category = 0; category < 5; category++) {
        int group = 0, variant = 0;
        ShowroomSceneOf(category, &group, &variant);
        for (int pick = 0; group == 4 && pick <= CategoryPickLast[category]; pick++) {
            Car car = {};
            CatalogueCar(category, pick, &car.model, &car.colour);
            cars.push_back(car);
        }
    }
    return cars;
}

std::vector<int> JumpCodes() {
    std::vector<int> codes;
    for (int code : RaceTrackCodes)
        if (code / 10 == 4)
            codes.push_back(code);
    return codes;
}

struct JumpReach : testing::TestWithParam<int> {
    std::string game;

    void SetUp() override {
        game = MakeTestGameFolder("jump-reach", false, JumpCodes());
        std::filesystem::copy(game + "/Config", game + "/Config.kept", std::filesystem::copy_options::recursive);
    }

    // One drive of `car` on the event; every drive meets the records the
    // folder came with (a record jump saves a new one).
    Drive Race(const Car& car, const Plan& plan) {
        std::filesystem::remove_all(game + "/Config");
        std::filesystem::copy(game + "/Config.kept", game + "/Config", std::filesystem::copy_options::recursive);
        player = Player{};
        player.plan = plan;
        const std::string log = game + "/jump.log";
        CommandLineOptions options = {};
        options.frames = 6000;
        options.autorace = 1;
        options.track = GetParam();
        options.carChosen = 1;
        options.carModel = car.model;
        options.carColour = car.colour;
        options.autopilot = plan.autopilot;
        EXPECT_TRUE(OpenCarLog(log.c_str()));
        PlatScriptSetFeed(Feed);
        RunHeadlessGameWith(options);
        PlatScriptSetFeed(nullptr);
        CloseCarLog();
        Drive drive = player.drive;
        drive.distance = OverDistance(ReadHostFile(log));
        return drive;
    }

    // The last drive's keys as a script of the whole program, run with the
    // switches that choose the event and the car: its car log's distance.
    // The program runs in a folder of its own (one copy of the game to a
    // folder): the test's folder's read-only parts, its own settings.
    float ReplayAsProgram(const Car& car, const std::string& keys, int frames) {
        namespace fs = std::filesystem;
        const std::string dir = game + "-program";
        fs::remove_all(dir);
        fs::create_directory(dir);
        for (const char* part : {"data", "MENUS", "Music", "Video"})
            fs::create_directory_symlink(game + "/" + part, dir + "/" + part);
        fs::copy(game + "/Config.kept", dir + "/Config", fs::copy_options::recursive);
        for (const char* part : {"USERS", "Replay"})
            fs::copy(game + "/" + part, dir + "/" + part, fs::copy_options::recursive);
        const std::string script = dir + "/good.txt";
        FILE* file = std::fopen(script.c_str(), "w");
        if (!file)
            return -1.0f;
        std::fputs(keys.c_str(), file);
        std::fclose(file);
        const std::string args = "--headless --autorace --track " + std::to_string(GetParam()) + " --car " +
                                 std::to_string(car.model) + "," + std::to_string(car.colour) +
                                  " --script good.txt --carlog good.log --frames " + std::to_string(frames);
        EXPECT_EQ(RunGameLogged(dir, args, "good-err.txt"), 0) << ReadHostFile(dir + "/good-err.txt");
        return OverDistance(ReadHostFile(dir + "/good.log"));
    }
};

TEST_P(JumpReach, TheRecordFallsToAGoodDriveWithEveryCarAndToNoPlainOne) {
    const int code = GetParam();
    LoadDefaultRecords();
    const RecordTime& table = BestLapTimes[code];
    const float record = (float)table.seconds + (float)table.hundredths / 100.0f;
    const std::vector<Car> cars = JumpCars();
    ASSERT_EQ(cars.size(), 6u) << "the JUMP cars of the shop";
    for (const Car& car : cars) {
        SCOPED_TRACE("car " + std::to_string(car.model) + "," + std::to_string(car.colour));
        for (const bool autopilot : {true, false}) {
            const Drive plain = Race(car, Plan{autopilot, 0.0f});
            std::printf("%d car %d,%d record %.2f %s %.2f\n", code, car.model, car.colour, plain.record,
                        autopilot ? "autopilot" : "full throttle", plain.distance);
            EXPECT_EQ(plain.record, record) << "the race holds the records table's distance";
            EXPECT_GT(plain.distance, 0.0f) << "the car flew";
            EXPECT_LT(plain.distance, record) << (autopilot ? "the computer driver" : "full throttle, no turbo");
            EXPECT_EQ(plain.won, 0);
        }
        Drive best;
        std::string bestKeys;
        int bestFrames = 0;
        for (const float fire : {200.0f, 260.0f, 320.0f}) {
            const Drive good = Race(car, Plan{false, fire});
            std::printf("%d car %d,%d turbo %.0f ticks before the edge: %.2f\n", code, car.model, car.colour, fire,
                        good.distance);
            EXPECT_EQ(good.won, good.distance >= record) << "the game's verdict";
            if (good.distance > best.distance) {
                best = good;
                bestKeys = player.script;
                bestFrames = player.lastFrame;
            }
            if (best.distance >= record)
                break;
        }
        EXPECT_GE(best.distance, record) << "the best of the good drives";
        EXPECT_EQ(best.won, 1);
        // The first car's good drive, its keys as a script of the program
        // (`quorvix --script` with --track and --car), flies as far.
        if (&car == &cars.front()) {
            EXPECT_EQ(ReplayAsProgram(car, bestKeys, bestFrames), best.distance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryJumpEvent, JumpReach, testing::ValuesIn(JumpCodes()),
                         [](const testing::TestParamInfo<int>& info) { return "Track" + std::to_string(info.param); });

}  // namespace
