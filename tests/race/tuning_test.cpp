// The tuning files (Config\Motion.dat, CONFIG\springs.cfg, ruedas.dat) and
// the developer panels that edit a car live.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frontend/frontend_state.h"
#include "platform/plat_file.h"
#include "platform/plat_keys.h"
#include "platform/plat_surface.h"
#include "race/motion_table.h"
#include "race/physics.h"
#include "race/race_state.h"
#include "race/tuning.h"
#include "race/hud.h"
#include "render/debug_labels.h"
#include "render/render_state.h"
#include "render/surface_test_util.h"
#include "race_test_util.h"
#include "track/track_state.h"

namespace {

// One float per model and column, the same shape as MotionTable, so an image can be copied over
// the live table with memcpy and written out as the raw bytes of a tuning file.
typedef float MotionImage[MOTION_MODELS][MOTION_COLUMNS];

// The current test's scratch folder; the saves and loads resolve their files against it once
// FreshFolder makes it the current directory.
std::string Folder;

// Starts each test with an empty folder made current, with Config inside it, so every save and
// load under test uses files this test wrote and none left by another.
void FreshFolder() {
    Folder = MakeTestFolder("tuning");
    ASSERT_TRUE(PlatSetCurrentDir(Folder.c_str()));
    PlatMakeDir("Config");
}

// Resets every row of the live MotionTable to the built-in values, so a check after a load can
// tell a row that was loaded from one that kept the built-in values.
void BuiltInTable() {
    for (int model = 0; model < MOTION_MODELS; model++)
        memcpy(MotionTable[model], BuiltInMotionRow(model), sizeof MotionTable[model]);
}

// Writes raw bytes under Config; "wb" truncates, so a second write of the same name replaces the
// file whole rather than appending to it.
void WriteImage(const char* name, const void* bytes, size_t size) {
    FILE* f = fopen((Folder + "/Config/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes, 1, size, f);
    fclose(f);
}

// The built-in table with one value changed in every row.
void MarkedImage(MotionImage image, float mark) {
    // Model m gets mass mark + m, so one lookup names both the file and the row: mark 7 gives row
    // 3 a mass of 10, mark 9 gives it 12.
    for (int model = 0; model < MOTION_MODELS; model++) {
        memcpy(image[model], BuiltInMotionRow(model), sizeof image[model]);
        image[model][MOTION_MASS] = mark + (float)model;
    }
}

// The files' tests load tables over the live car table: each gives it back
// as it found it, so the body tests that follow drive the built-in cars.
struct TuningFiles : ::testing::Test {
    // Copied in SetUp and copied back in TearDown, so loads and edits made by a test never reach
    // the next one.
    float keptTable[MOTION_MODELS][MOTION_COLUMNS];
    void SetUp() override { memcpy(keptTable, MotionTable, sizeof keptTable); }
    void TearDown() override { memcpy(MotionTable, keptTable, sizeof keptTable); }
};

TEST_F(TuningFiles, SavedAndLoadedTheTableComesBackWhole) {
    FreshFolder();
    BuiltInTable();
    // Two cells moved off their built-in values, so a load that fell back to the built-in table
    // would fail the memcmp below.
    MotionTable[4][MOTION_INERTIA1] = 123.5f;
    MotionTable[19][MOTION_SPRING_STOP] = -77.0f;
    MotionImage saved;
    memcpy(saved, MotionTable, sizeof saved);
    ASSERT_EQ(SaveMotionTable(), 1);
    EXPECT_EQ(ReadHostFile(Folder + "/Config/Motion.dat").size(), (size_t)MOTION_FILE_BYTES);
    BuiltInTable();
    ASSERT_EQ(LoadMotionTable(), 1);
    EXPECT_EQ(memcmp(saved, MotionTable, sizeof saved), 0);

    // springs.cfg goes through the same save, reset and load on the same saved image, so both
    // files hold the same layout.
    ASSERT_EQ(SaveSpringsTable(), 1);
    BuiltInTable();
    ASSERT_EQ(LoadSpringsTable(), 1);
    EXPECT_EQ(memcmp(saved, MotionTable, sizeof saved), 0);
}

// The race start reads springs.cfg first and Motion.dat after it.
TEST_F(TuningFiles, MotionDatWinsOverSpringsCfg) {
    FreshFolder();
    MotionImage springs, motion;
    MarkedImage(springs, 7.0f);
    MarkedImage(motion, 9.0f);
    WriteImage("springs.cfg", springs, sizeof springs);
    BuiltInTable();
    // Motion.dat does not exist yet, so only springs.cfg changes the table: row 3 gets 7 + 3 = 10.
    LoadSpringsTable();
    LoadMotionTable();
    EXPECT_EQ(MotionTable[3][MOTION_MASS], 10.0f) << "springs.cfg alone";
    WriteImage("Motion.dat", motion, sizeof motion);
    // Loaded in the race-start order, Motion.dat is read last and overwrites springs.cfg: row 3
    // gets 9 + 3 = 12 and row 0 gets 9 + 0.
    LoadSpringsTable();
    LoadMotionTable();
    EXPECT_EQ(MotionTable[3][MOTION_MASS], 12.0f);
    EXPECT_EQ(MotionTable[0][MOTION_MASS], 9.0f);
}

TEST_F(TuningFiles, BadFilesAndBadRowsLeaveTheBuiltInValues) {
    FreshFolder();
    MotionImage image;
    MarkedImage(image, 5.0f);
    // Any size but 1,120 bytes: ignored.
    for (size_t size : {(size_t)0, (size_t)1119, (size_t)1121, (size_t)560}) {
        BuiltInTable();
        // The buffer is zero-filled and the copy is capped at the image size, so the 1,121-byte
        // case writes the whole image plus one zero byte, and the 0-byte case writes an empty
        // file.
        unsigned char bytes[1121] = {};
        memcpy(bytes, image, size < sizeof image ? size : sizeof image);
        WriteImage("Motion.dat", bytes, size);
        EXPECT_EQ(LoadMotionTable(), 0) << size;
        EXPECT_EQ(MotionTable[2][MOTION_MASS], BuiltInMotionRow(2)[MOTION_MASS]) << size;
    }
    // Rows that cannot drive a body keep the built-in row; the others load.
    image[1][MOTION_REAR_DAMPING] = std::numeric_limits<float>::quiet_NaN();
    // Rows 1 to 6 each get one value that cannot drive a body: a NaN, a zero mass, a negative
    // inertia, a zero radius, a zero rest value and an infinite friction.
    image[2][MOTION_MASS] = 0.0f;
    image[3][MOTION_INERTIA2] = -1.0f;
    image[4][MOTION_FRONT_RADIUS] = 0.0f;
    image[5][MOTION_REST] = 0.0f;
    image[6][MOTION_ROTATION_FRICTION] = std::numeric_limits<float>::infinity();
    WriteImage("Motion.dat", image, sizeof image);
    BuiltInTable();
    // Row 1 is moved off its built-in value before the load, and the loop below still expects the
    // built-in row, so a rejected row is reset to the built-in values and not left as it was.
    MotionTable[1][MOTION_MASS] = 42.0f;
    ASSERT_EQ(LoadMotionTable(), 1);
    for (int model = 1; model <= 6; model++)
        EXPECT_EQ(memcmp(MotionTable[model], BuiltInMotionRow(model), sizeof MotionTable[model]), 0) << model;
    EXPECT_EQ(MotionTable[0][MOTION_MASS], 5.0f);
    // Rows 0 and 7 had no bad value and load from the file: 5 + 0 and 5 + 7 = 12.
    EXPECT_EQ(MotionTable[7][MOTION_MASS], 12.0f);
}

TEST_F(TuningFiles, WheelHeightsFileHoldsTheTableAndSixteenZeros) {
    FreshFolder();
    // The wheel file is saved under AssetFolder's BIN folder, whose parents are made one level at
    // a time before the save.
    snprintf(AssetFolder, sizeof AssetFolder, "3d\\Tracks\\Track-10\\");
    PlatMakeDir("3d");
    PlatMakeDir("3d\\Tracks");
    PlatMakeDir("3d\\Tracks\\Track-10");
    PlatMakeDir("3d\\Tracks\\Track-10\\BIN");
    for (int car = 0; car < MAX_CARS; car++) {
        for (int k = 0; k < 4; k++)
            WheelHeights[car][k] = 100.0f * car + k;
    }
    ASSERT_EQ(SaveWheelHeights(), 1);
    const std::string bytes = ReadHostFile(Folder + "/3d/Tracks/Track-10/BIN/ruedas.dat");
    ASSERT_EQ(bytes.size(), (size_t)WHEEL_FILE_BYTES);
    float values[48];
    memcpy(values, bytes.data(), sizeof values);
    EXPECT_EQ(values[0], 0.0f);
    // Car c's wheel k holds 100c + k, so float 7 * 4 + 3 is car 7, wheel 3, which holds 703; the
    // file keeps the table car by car, four floats per car, in its first 32 floats.
    EXPECT_EQ(values[7 * 4 + 3], 703.0f);
    for (int i = 32; i < 48; i++)
        EXPECT_EQ(values[i], 0.0f);
}

// ---------------------------------------------------------------------------
// The panel.

class TuningPanel : public testing::Test {
protected:
    // A 640 by 480 RGB565 surface that DrawTuningPanel draws into on every frame that Hold runs.
    PlatSurface* surface = nullptr;
    // The car table as the test found it: the panel edits it live.
    float keptTable[MOTION_MODELS][MOTION_COLUMNS];

    // Cars 0 to 3 are placed 1,000 units apart, each driving the model of its own number, and the
    // panel starts on with selector 1, which draws the physics panel editing car 0.
    void SetUp() override {
        memcpy(keptTable, MotionTable, sizeof keptTable);
        FreshFolder();
        BuiltInTable();
        memset(KeyState, 0, sizeof KeyState);
        TuningPanelOn = 1;
        TuningPanelSelector = 1;
        TunedCar = 0;
        CarCount = 4;
        for (int car = 0; car < 4; car++)
            race_test::PlaceCar(car, car, race_test::Centre + 1000.0f * car, race_test::Centre, 100.0f);
        ASSERT_EQ(PlatSurfaceCreate(640, 480, PLAT_PF_RGB565, PLAT_SURF_SYSTEMMEMORY, &surface), DD_OK);
        // Row 0 selected, whatever an earlier test left.
        for (int i = 0; i < TUNING_ROWS; i++)
            Frame(SCAN_UP);
    }
    // The panel is switched off so that drawing in a later test edits nothing, and the table goes
    // back as SetUp found it.
    void TearDown() override {
        PlatSurfaceRelease(surface);
        TuningPanelOn = 0;
        memcpy(MotionTable, keptTable, sizeof keptTable);
    }
    // One frame with this key down, then one with it released.
    void Frame(int scan) { Hold(scan, 1); }
    // 0x80 marks a key as down in KeyState; the released frame at the end makes the next Hold
    // count as a fresh press and not as part of this one.
    void Hold(int scan, int frames) {
        memset(KeyState, 0, sizeof KeyState);
        for (int i = 0; i < frames; i++) {
            KeyState[scan] = 0x80;
            DrawTuningPanel(surface);
        }
        memset(KeyState, 0, sizeof KeyState);
        DrawTuningPanel(surface);   // released
    }
    // The panel's step for a row comes from that row's range alone, so the tests can predict each
    // move from PhysicsRowRange.
    static float Step(int row) { return PanelStep(PhysicsRowRange(row)); }
};

TEST_F(TuningPanel, ATapMovesOneStepAndAHeldKeyRepeatsAfterTenFrames) {
    const float start = CarBodies[0].wheel[0].stiffness;
    // Row 0 is the front damping: one tap moves wheels 0 and 1 by one step and leaves wheel 2 on
    // the rear damping.
    Hold(SCAN_RIGHT, 1);
    EXPECT_NEAR(CarBodies[0].wheel[0].stiffness, start + Step(0), 1e-7f);
    EXPECT_EQ(CarBodies[0].wheel[1].stiffness, CarBodies[0].wheel[0].stiffness) << "both front wheels";
    EXPECT_EQ(CarBodies[0].wheel[2].stiffness, BuiltInMotionRow(0)[MOTION_REAR_DAMPING]);
    Hold(SCAN_RIGHT, 10);
    EXPECT_NEAR(CarBodies[0].wheel[0].stiffness, start + 2 * Step(0), 1e-7f) << "ten frames held: still one step";
    Hold(SCAN_RIGHT, 15);
    // The 15-frame hold steps once on the press and once more on each of frames 11 to 15, six
    // steps, on top of the two steps already taken: eight in all.
    EXPECT_NEAR(CarBodies[0].wheel[0].stiffness, start + 8 * Step(0), 1e-6f) << "the press and frames 11..15";
    EXPECT_EQ(MotionTable[0][MOTION_FRONT_DAMPING], CarBodies[0].wheel[0].stiffness) << "and the model's row";
    // Exact float equality, so PanelStep must compute range times this factor as one product.
    EXPECT_EQ(PanelStep(87.0f), 87.0f * 0.011494253f);
}

TEST_F(TuningPanel, ValuesStayWithinTheirRange) {
    // 300 frames is enough to move the value across its whole range, so it stops at 0 at one end
    // and at the row's range at the other.
    Hold(SCAN_LEFT, 300);
    EXPECT_EQ(CarBodies[0].wheel[0].stiffness, 0.0f) << "row 0 stops at 0";
    Hold(SCAN_RIGHT, 300);
    EXPECT_NEAR(CarBodies[0].wheel[0].stiffness, PhysicsRowRange(0), 1e-6f);
    // Row 6, the spring stop, may go negative.
    Hold(SCAN_DOWN, 1);
    for (int i = 0; i < 5; i++)
        Hold(SCAN_DOWN, 1);
    Hold(SCAN_LEFT, 400);
    EXPECT_NEAR(CarBodies[0].wheel[3].springStop, -PhysicsRowRange(6), 1e-4f);
    EXPECT_LT(CarBodies[0].wheel[3].springStop, 0.0f);
    // The ranges are twice the largest built-in values.
    float largest = 0.0f;
    for (int model = 0; model < MOTION_MODELS; model++)
        largest = std::max(largest, BuiltInMotionRow(model)[MOTION_MASS]);
    // Row 9 is the mass, with a range of twice the largest built-in mass.
    EXPECT_EQ(PhysicsRowRange(9), 2.0f * largest);
    EXPECT_EQ(PhysicsRowRange(10), 0.3f);
}

// The frictions show less 0.7 and go back with it.
TEST_F(TuningPanel, FrictionsAreWrittenBackWithThe07) {
    // Ten moves down select row 10, the rotation friction, with a range of 0.3.
    for (int i = 0; i < 10; i++)
        Hold(SCAN_DOWN, 1);
    const float before = CarBodies[0].rotationFriction;
    Hold(SCAN_RIGHT, 1);
    EXPECT_NEAR(CarBodies[0].rotationFriction, before + Step(10), 1e-6f);
    EXPECT_EQ(MotionTable[0][MOTION_ROTATION_FRICTION], CarBodies[0].rotationFriction);
    Hold(SCAN_LEFT, 300);
    // At the bottom of the shown range the stored friction is 0.7, so the panel adds 0.7 back when
    // it writes the value.
    EXPECT_NEAR(CarBodies[0].rotationFriction, 0.7f, 1e-6f) << "the shown 0 is 0.7";
    Hold(SCAN_DOWN, 1);
    Hold(SCAN_RIGHT, 300);
    EXPECT_NEAR(CarBodies[0].movementFriction, 1.0f, 1e-6f) << "the shown 0.3 is 1.0";
}

TEST_F(TuningPanel, DigitKeysChooseTheCarAndGSavesTheTable) {
    // A digit key selects the tuned car; the edits that follow reach car 3's body and model 3's
    // row and leave car 0 as built.
    Hold(PlatKeyScanOfVirtual('3'), 1);
    EXPECT_EQ(TunedCar, 3);
    const float start = CarBodies[3].wheel[0].stiffness;
    Hold(SCAN_RIGHT, 1);
    EXPECT_NEAR(CarBodies[3].wheel[0].stiffness, start + Step(0), 1e-7f);
    EXPECT_EQ(MotionTable[3][MOTION_FRONT_DAMPING], CarBodies[3].wheel[0].stiffness) << "car 3 drives model 3";
    EXPECT_EQ(CarBodies[0].wheel[0].stiffness, BuiltInMotionRow(0)[MOTION_FRONT_DAMPING]);

    // No Motion.dat exists before G is pressed, so the file checked below can only have come from
    // that key, holding the live table byte for byte.
    EXPECT_TRUE(ReadHostFile(Folder + "/Config/Motion.dat").empty());
    Hold(PlatKeyScanOfVirtual('G'), 1);
    const std::string bytes = ReadHostFile(Folder + "/Config/Motion.dat");
    ASSERT_EQ(bytes.size(), (size_t)MOTION_FILE_BYTES);
    EXPECT_EQ(memcmp(bytes.data(), MotionTable, MOTION_FILE_BYTES), 0);
}

TEST_F(TuningPanel, TheComputerDriverPanelEditsTheTolerances) {
    // Selector 0 draws the computer driver panel, whose row 0 edits CpuSteerTolerance[1] with a
    // range of 0.5 and whose row 1 edits CpuSteerTolerance[2].
    TuningPanelSelector = 0;
    CpuSteerTolerance[1] = 0.1f;
    Frame(SCAN_UP);
    Hold(SCAN_RIGHT, 1);
    EXPECT_NEAR(CpuSteerTolerance[1], 0.1f + PanelStep(0.5f), 1e-6f);
    Hold(SCAN_DOWN, 1);
    Hold(SCAN_LEFT, 300);
    EXPECT_EQ(CpuSteerTolerance[2], 0.0f);
}

TEST_F(TuningPanel, NothingMovesWhileThePanelIsOff) {
    // With the panel off, five frames of a held key leave the stiffness exactly as it was.
    TuningPanelOn = 0;
    const float start = CarBodies[0].wheel[0].stiffness;
    Hold(SCAN_RIGHT, 5);
    EXPECT_EQ(CarBodies[0].wheel[0].stiffness, start);
}

TEST_F(TuningPanel, TheFunctionKeysToggleTheOverlaysInDeveloperMode) {
    TuningPanelOn = 0;
    TuningPanelSelector = 0;
    PhysicsValuesOn = 0;
    const int f5 = PlatKeyScanOfVirtual(VK_F5), f6 = PlatKeyScanOfVirtual(VK_F6), f7 = PlatKeyScanOfVirtual(VK_F7);
    // Three calls per press: key down, still down, and released. The second call with the key
    // still down shows that a toggle fires only once per press.
    auto press = [](int scan) {
        memset(KeyState, 0, sizeof KeyState);
        KeyState[scan] = 0x80;
        TuningKeys();
        TuningKeys();   // held: no second toggle
        memset(KeyState, 0, sizeof KeyState);
        TuningKeys();
    };
    DeveloperSwitch = 0;
    // With DeveloperSwitch at 0, F6 leaves the panel off; the same press with the switch at 1
    // turns it on.
    press(f6);
    EXPECT_EQ(TuningPanelOn, 0);
    DeveloperSwitch = 1;
    press(f6);
    EXPECT_EQ(TuningPanelOn, 1);
    press(f7);
    EXPECT_EQ(TuningPanelSelector, 1);
    press(f5);
    EXPECT_EQ(PhysicsValuesOn, 1);
    press(f6);
    EXPECT_EQ(TuningPanelOn, 0);
    // Drawn once while PhysicsValuesOn is 1; the globals set here are then cleared so that later
    // tests see no overlay.
    DrawPhysicsValues(surface);
    DeveloperSwitch = 0;
    PhysicsValuesOn = 0;
}

// The frame-rate readout prints in the yellow row and the panels in the
// light grey one, whatever row was last set: row 0 is the shadow's, dark on
// the dark strips.  The small font here is coded, its pixel (x, y) holding
// y * 1024 + x, so a letter's top-left pixel tells the row it came from.
TEST_F(TuningPanel, TheOverlaysPrintInAColourRowNotTheShadows) {
    // Every glyph is 5 pixels wide, so the glyph for character c starts at x = 5 + 5 * (c - 33).
    std::vector<uint8_t> widths(SMALL_FONT_WIDTH_BYTES, 5);
    ASSERT_EQ(ParseSmallFontWidths(widths.data(), (int)widths.size()), 1);
    PlatSurface* kept = SmallFontSurface;
    SmallFontSurface = MakeSurface565(543, 40);
    // Each pixel of the font holds y * 1024 + x, so the pixel copied to the surface names its font
    // position: '5' (code 53) from row 2 reads 2 * SMALL_FONT_ROW_HEIGHT * 1024 + 105.
    CodeSurface(SmallFontSurface, [](int x, int y) { return (uint16_t)(y * 1024 + x); });
    // The top-left pixel of `code`'s glyph from colour row `row`.
    auto letter = [](int code, int row) { return (uint16_t)(row * SMALL_FONT_ROW_HEIGHT * 1024 + 5 + 5 * (code - 33)); };

    // DebugTextColour is set to the shadow row before each draw, so each check shows that the
    // drawing picks its own colour row.
    DebugTextColour = 0;
    FpsDisplay = 1;
    DrawFrameRate(surface, 59.5f);
    EXPECT_EQ(PixelAt(surface, 2, 2), letter('5', 2)) << "the frame rate in yellow";

    DebugTextColour = 0;
    TuningPanelSelector = 1;
    DrawTuningPanel(surface);
    EXPECT_EQ(PixelAt(surface, 4, 4), letter('A', 1)) << "the physics panel's first label";
    DebugTextColour = 0;
    TuningPanelSelector = 0;
    DrawTuningPanel(surface);
    EXPECT_EQ(PixelAt(surface, 4, 4), letter('L', 1)) << "the computer driver panel's first label";

    DebugTextColour = 0;
    PhysicsValuesOn = 1;
    DrawPhysicsValues(surface);
    EXPECT_EQ(PixelAt(surface, 420, 4), letter('a', 1)) << "the physics values' first line";

    PhysicsValuesOn = 0;
    FpsDisplay = 0;
    TuningPanelSelector = 1;
    PlatSurfaceRelease(SmallFontSurface);
    // The real font goes back, so later tests draw with their own glyphs.
    SmallFontSurface = kept;
}

}  // namespace
