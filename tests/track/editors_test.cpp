// The track editors on the sample circuit in a loose-track folder: menu
// keys through the headless keyboard, mouse tools through the game's mouse
// state, the files they write and what a reload reads back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <cstring>
#include <string>
#include <vector>

#include "common/test_game.h"
#include "frame/fileio.h"
#include "frame/frame_state.h"
#include "frame/startup.h"
#include "frame/vfs.h"
#include "frame/window_proc.h"
#include "frontend/frontend_state.h"
#include "mkdata.h"
#include "mkdata_track.h"
#include "platform/plat_clock.h"
#include "platform/plat_file.h"
#include "platform/plat_headless.h"
#include "platform/plat_keys.h"
#include "platform/plat_script.h"
#include "platform/plat_surface.h"
#include "platform/plat_system.h"
#include "platform/plat_window.h"
#include "race/car_log.h"
#include "race/messages.h"
#include "race/race_state.h"
#include "render/render_state.h"
#include "track/builders.h"
#include "track/editors.h"
#include "track/ground.h"
#include "track/track_files.h"
#include "track/track_state.h"
#include "track/zones.h"
#include "track_checks.h"
#include "track_test_util.h"

namespace {

// Lays the cell offsets and then the lists end to end, so one vector comparison checks both the
// per-cell starts and the list contents of a grid.
std::vector<int> GridImage(const CellListGrid& grid) {
    std::vector<int> image(grid.offsets, grid.offsets + grid.columns * grid.rows);
    image.insert(image.end(), grid.lists, grid.lists + grid.listCount);
    return image;
}

// Each test builds a fresh folder holding the sample circuit of group 1, loads it as track 10 and
// turns developer mode on; TearDown clears the mouse and the queued headless events before
// shutting the platform down, so no test sees another's input.
struct Editors : ::testing::Test {
    std::string dir;

    void SetUp() override {
        ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
        dir = MakeTestFolder("editors");
        // The third argument true makes the loose-track folder that the editors write into;
        // EditorFiles below builds its folder without it.
        ASSERT_TRUE(MkMakeCircuitFolder(dir, MkCircuitForGroup(1), true));
        Load();
        // Set after Load, because the editor keys and F11 act only while DeveloperSwitch is 1.
        DeveloperSwitch = 1;
    }
    void TearDown() override {
        DeveloperSwitch = 0;
        MouseX = MouseY = MouseClick = MouseButtons = 0;
        PlatHeadlessClearEvents();
        PlatShutdown();
    }

    // The race start's loading of track 10 from the folder.
    void Load() {
        std::string error;
        ASSERT_TRUE(LoadTrackForCheck(dir.c_str(), 10, &error)) << error;
        SurfaceWidth = 640;
        SurfaceHeight = 480;
        ScreenCentreX = 320.0f;
        ScreenCentreY = 240.0f;
        ViewFocalScale = 224.0f;
    }

    // One frame of the developer-overlay step, without a surface.
    static void Frame() {
        BeginEditorFrame();
        if (ZoneEditorOn == 1)
            RunZoneEditor(nullptr);
        if (LightEditorOn == 1)
            DrawEditorInfo(nullptr);
        if (CollisionEditorOn == 1)
            RunCollisionEditor(nullptr);
        if (CpuLineEditorOn == 1)
            RunCpuLineEditor(nullptr);
        if (EditorMenuOn == 1)
            RunEditorMenu(nullptr);
        RunLightEditor(nullptr);
        MouseClick = 0;
    }
    // The event carries the current time. PlatPeekMessage is then called until it returns false,
    // which empties the headless queue before the next Frame runs.
    static void KeyEvent(int vk, bool down) {
        PlatHeadlessQueueEvent(PlatTimeMs(), down ? WM_KEYDOWN : WM_KEYUP, (uintptr_t)vk, 0);
        PlatMsg msg;
        while (PlatPeekMessage(&msg)) {
        }
    }
    // A press and release, one frame each.
    static void Press(int vk) {
        KeyEvent(vk, true);
        Frame();
        KeyEvent(vk, false);
        Frame();
    }
    // The menu has to be raised first, because key presses only reach it while EditorMenuOn is 1.
    static void MenuKey(int vk) {
        EditorMenuOn = 1;
        Press(vk);
    }

    // TrackFilePath fills the pattern's number into the track's path, and HostPathOf turns that
    // into a host path the C library can open or remove.
    std::string Host(const char* pattern, int number) {
        char path[256];
        TrackFilePath(path, sizeof path, pattern, number);
        return HostPathOf(path);
    }
    std::string FileBytes(const char* pattern, int number) { return ReadHostFile(Host(pattern, number)); }
    void RemoveFile(const char* pattern, int number) { std::remove(Host(pattern, number).c_str()); }

    // A camera 4,000 above and 3,000 behind (x, z), looking down toward +z.
    static void AimAt(float x, float y, float z) {
        EyeX[0] = -x;
        EyeY[0] = -(y + 4000.0f);
        EyeZ[0] = -(z - 3000.0f);
        CameraPitch[0] = -0.9273f;
        AnguloDeDeriva[0] = 0.0f;
        CameraRoll[0] = 0.0f;
    }
    // The pointer on the world point.
    static void PointAt(float x, float y, float z) {
        float sx, sy, depth;
        ASSERT_TRUE(ProjectToScreen(x, y, z, &sx, &sy, &depth));
        ASSERT_TRUE(sx >= 0.0f && sx < 640.0f && sy >= 0.0f && sy < 480.0f) << sx << "," << sy;
        MouseX = (int)std::lround(sx);
        MouseY = (int)std::lround(sy);
    }
    // The button is held for one frame, with the click flag set, and released in the next frame.
    // Tools that act on release see both edges.
    static void Click() {
        MouseClick = 1;
        MouseButtons = 0x80;
        Frame();
        MouseButtons = 0;
        Frame();
    }
};

// The pixels of one 5-6-5 surface that hold `pixel`, as (x, y) pairs.
std::vector<std::pair<int, int>> PixelsOf(PlatSurface* surface, uint16_t pixel) {
    // An empty result also means the lock failed.
    std::vector<std::pair<int, int>> found;
    void* bits = nullptr;
    int pitch = 0;
    if (PlatSurfaceLock(surface, nullptr, PLAT_WAIT, &bits, &pitch) != DD_OK)
        return found;
    // Rows are addressed through the pitch in bytes, not through the width, so padded rows are
    // read correctly.
    for (int y = 0; y < PlatSurfaceHeight(surface); y++)
        for (int x = 0; x < PlatSurfaceWidth(surface); x++)
            if (((const uint16_t*)((const uint8_t*)bits + (long)y * pitch))[x] == pixel)
                found.push_back({x, y});
    PlatSurfaceUnlock(surface);
    return found;
}

// A 640 x 480 5-6-5 surface in black.
PlatSurface* BlackSurface() {
    // A failed create is recorded as a test failure and returns null, which the callers assert
    // against.
    PlatSurface* surface = nullptr;
    EXPECT_EQ(PlatSurfaceCreate(640, 480, PLAT_PF_RGB565, PLAT_SURF_SYSTEMMEMORY, &surface), DD_OK);
    if (surface)
        PlatSurfaceFill(surface, nullptr, 0, PLAT_WAIT);
    return surface;
}

// GDI 0x00BBGGRR in 5-6-5.
uint16_t Pixel565(uint32_t gdi) {
    // Worked example: 0x00FFFFFF gives r = g = b = 255, which becomes (31 << 11) | (63 << 5) | 31
    // = 0xFFFF. The low bits of each channel are dropped.
    const uint32_t r = gdi & 0xFF, g = (gdi >> 8) & 0xFF, b = (gdi >> 16) & 0xFF;
    return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The first zone with a polygon.
int FirstZone() {
    for (int z = 0; z < ZONE_RECORDS; z++)
        if (ZoneVertexCount(ZoneTable.records[z]) >= 3)
            return z;
    return -1;
}

}  // namespace

// F11 toggles the menu only when developer mode is on and the front end is not active. The last
// two presses show it closes the menu as well as opening it.
TEST_F(Editors, F11OpensTheMenuOnlyInDeveloperModeDuringARace) {
    DeveloperSwitch = 0;
    MainWindowProc(WM_KEYDOWN, VK_F11, 0);
    EXPECT_EQ(EditorMenuOn, 0);
    DeveloperSwitch = 1;
    FrontEndActive = 1;
    MainWindowProc(WM_KEYDOWN, VK_F11, 0);
    EXPECT_EQ(EditorMenuOn, 0) << "not in the menus";
    FrontEndActive = 0;
    MainWindowProc(WM_KEYDOWN, VK_F11, 0);
    EXPECT_EQ(EditorMenuOn, 1);
    MainWindowProc(WM_KEYDOWN, VK_F11, 0);
    EXPECT_EQ(EditorMenuOn, 0);
}

// 'A' is held for five frames but flips CollisionsOn only once. '8' is held for three frames, yet
// BuilderProgress rises by one grid's worth of cells, which is a single build.
TEST_F(Editors, MenuKeysActOncePerPressAndTheMenuIsNotAnEditor) {
    const int collisions = CollisionsOn;
    EditorMenuOn = 1;
    KeyEvent('A', true);
    for (int frame = 0; frame < 5; frame++)
        Frame();
    EXPECT_EQ(CollisionsOn, !collisions) << "a held key toggles once";
    KeyEvent('A', false);
    Frame();
    const int progress = BuilderProgress;
    KeyEvent('8', true);
    for (int frame = 0; frame < 3; frame++)
        Frame();
    KeyEvent('8', false);
    EXPECT_EQ(BuilderProgress - progress, HEIGHT_GRID_COLUMNS * HEIGHT_GRID_ROWS) << "one build for a held key";
    // Restores the switch so the collision state does not leak into later tests.
    CollisionsOn = collisions;
    EXPECT_EQ(EditorMenuOn, 1);
}

// The three light files are removed first, so their presence afterwards proves the closing key
// wrote them.
TEST_F(Editors, LightEditorClosingWritesLightsAndShadingThatTheNextLoadReads) {
    for (const char* pattern : {"%sBIN\\Ilumina%d.dat", "%sBIN\\GouMun%02d.dat", "%sBIN\\GouCoh%02d.dat"})
        RemoveFile(pattern, 1);
    MenuKey('1');
    EXPECT_EQ(LightEditorOn, 1);
    EXPECT_EQ(EditorActive, 1);
    EXPECT_EQ(EditorMenuOn, 0);
    LightTable[0].x += 123.0f;
    MenuKey('1');
    EXPECT_EQ(LightEditorOn, 0);
    EXPECT_EQ(EditorActive, 0);
    // The shading file is expected to be 400 bytes plus 12 for each world section in the section
    // header.
    EXPECT_EQ(FileBytes("%sBIN\\Ilumina%d.dat", 1).size(), 8192u);
    EXPECT_EQ(FileBytes("%sBIN\\GouMun%02d.dat", 1).size(),
              400u + 12u * (unsigned)WorldSectionTable.header[WORLD_SECTION_TOTAL_INT]);
    EXPECT_FALSE(FileBytes("%sBIN\\GouCoh%02d.dat", 1).empty());

    std::vector<Light> edited(LightTable, LightTable + LIGHT_CAPACITY);
    const int count = LightCount;
    // The table is wiped before reloading, so a match can only come from the files just written.
    memset(LightTable, 0, sizeof LightTable);
    Load();
    EXPECT_EQ(LightCount, count);
    EXPECT_EQ(memcmp(edited.data(), LightTable, sizeof LightTable), 0);
}

// A light is picked by aiming the camera at light 2 and clicking on its projected position, which
// selects it as the mouse tool would.
TEST_F(Editors, InsertAddsALightBesideTheSelectedOneAndAFullTableRefuses) {
    MenuKey('1');
    ASSERT_GT(LightCount, 0);
    AimAt(LightTable[2].x, LightTable[2].y - 3000.0f, LightTable[2].z);
    Frame();
    PointAt(LightTable[2].x, LightTable[2].y, LightTable[2].z);
    Click();
    ASSERT_EQ(LuzSelect, 2);
    const Light picked = LightTable[2];
    const int count = LightCount;
    Press(VK_INSERT);
    // The new light goes at the table's end, index count, placed 200 beyond the picked light in x
    // at the same z. The selection moves to it, and the next record keeps x = -1 after it.
    EXPECT_EQ(LightCount, count + 1);
    EXPECT_EQ(LuzSelect, count);
    EXPECT_EQ(LightTable[count].x, picked.x + 200.0f);
    EXPECT_EQ(LightTable[count].z, picked.z);
    EXPECT_EQ(LightTable[count + 1].x, -1.0f);

    // Fills every slot, so AddLight must refuse: it returns 0 and leaves the count and the last
    // record as they were.
    for (int i = 0; i < LIGHT_CAPACITY; i++)
        LightTable[i] = {1000.0f + i, 0.0f, 0.0f, 0.1f};
    LightCount = LIGHT_CAPACITY;
    const Light last = LightTable[LIGHT_CAPACITY - 1];
    EXPECT_EQ(AddLight(), 0);
    EXPECT_EQ(LightCount, LIGHT_CAPACITY);
    EXPECT_EQ(LightTable[LIGHT_CAPACITY - 1].x, last.x);

    // Deleting the first light keeps the selection on a light.
    LuzSelect = 0;
    // Removing record 0 shifts the rest down, so 1001 moves to the front and the freed last slot
    // gets x = -1. The selection moves to the new last light rather than staying on the removed
    // one.
    DeleteLight();
    EXPECT_EQ(LightCount, LIGHT_CAPACITY - 1);
    EXPECT_EQ(LuzSelect, LightCount - 1);
    EXPECT_EQ(LightTable[0].x, 1001.0f);
    EXPECT_EQ(LightTable[LIGHT_CAPACITY - 1].x, -1.0f);
}

// The three frames are a left control, then handbrake with brake, then Page Down. Together they
// move the selected light by 15 in x, 300 in z and 15 in y.
TEST_F(Editors, LightsMoveWithTheControlsAndTakeTheNumericPadColours) {
    MenuKey('1');
    LuzSelect = 1;
    const Light before = LightTable[1];
    ControlLeft = 1;
    Frame();
    ControlLeft = 0;
    ControlHandbrake = 1;
    ControlBrake = 1;
    Frame();
    ControlHandbrake = 0;
    ControlBrake = 0;
    KeyEvent(VK_NEXT, true);
    Frame();
    KeyEvent(VK_NEXT, false);
    EXPECT_EQ(LightTable[1].x, before.x + 15.0f);
    EXPECT_EQ(LightTable[1].z, before.z + 300.0f);
    EXPECT_EQ(LightTable[1].y, before.y + 15.0f);

    // Starting at 254, two frames of numpad 8 would pass 255, so the check shows the red value is
    // held at 255 and copied into the light's colour record.
    EditorR = 254;
    KeyEvent(VK_NUMPAD8, true);
    Frame();
    Frame();
    KeyEvent(VK_NUMPAD8, false);
    EXPECT_EQ(EditorR, 255) << "held to 0..255";
    EXPECT_EQ(LightColourTable[1].r, 255);
}

// Space followed by a digit chooses the editor mode. In type mode, Right at 31 stays at 31, Left
// from 10 goes to 0 and Down adds one; Return goes back to create mode.
TEST_F(Editors, ZoneTypesClampAndSelectionStaysInTheTable) {
    MenuKey('2');
    ASSERT_EQ(ZoneEditorOn, 1);
    Press(VK_SPACE);
    Press('4');
    ASSERT_EQ(ZoneEditorMode, ZONE_MODE_TYPE);
    ZoneRecord& zone = ZoneTable.records[ZoneSelected];
    zone.type = 31;
    Press(VK_RIGHT);
    EXPECT_EQ(zone.type, 31);
    zone.type = 10;
    Press(VK_LEFT);
    EXPECT_EQ(zone.type, 0);
    Press(VK_DOWN);
    EXPECT_EQ(zone.type, 1);
    Press(VK_RETURN);
    EXPECT_EQ(ZoneEditorMode, ZONE_MODE_CREATE);

    // Mode '5' steps the selected record, and nine Rights stop at the last record instead of going
    // past the table.
    Press(VK_SPACE);
    Press('5');
    for (int i = 0; i < 9; i++)
        Press(VK_RIGHT);
    EXPECT_EQ(ZoneSelected, ZONE_RECORDS - 1);
    Press(VK_UP);
    EXPECT_EQ(ZoneSelected, ZONE_RECORDS - 2);

    // Visibility position 2 takes id 97.
    Press(VK_RETURN);
    Press(VK_SPACE);
    Press('A');
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_EQ(ZoneAssociateId, ZONE_FIRST_VISIBILITY);
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_EQ(ZoneTable.records[ZONE_RECORDS - 2].visibility[2], 97);
}

// The zone file is removed before each key 3 press, so its full size afterwards shows that both
// opening and closing wrote it.
TEST_F(Editors, ZoneFileWrittenByKey3EveryTimeAndRoundTripsThroughGAndL) {
    RemoveFile("%sBIN\\Cajas%02d.dat", 1);
    MenuKey('3');
    EXPECT_EQ(ZoneEditorOn, 1);
    EXPECT_EQ(DrawTraceEditorOn, 1);
    EXPECT_EQ(FileBytes("%sBIN\\Cajas%02d.dat", 1).size(), sizeof(ZoneFile));
    RemoveFile("%sBIN\\Cajas%02d.dat", 1);
    MenuKey('3');
    EXPECT_EQ(ZoneEditorOn, 0);
    EXPECT_EQ(FileBytes("%sBIN\\Cajas%02d.dat", 1).size(), sizeof(ZoneFile)) << "closing writes it too";

    MenuKey('2');
    const int z = FirstZone();
    ASSERT_GE(z, 0);
    // The copy is taken after the first edit, so G must save exactly that state. The later edits
    // then have to be undone by L, which reloads the saved file.
    ZoneTable.records[z].vertices[0].x += 500;
    std::vector<char> saved((char*)&ZoneTable, (char*)&ZoneTable + sizeof ZoneTable);
    Press(VK_SPACE);
    Press('G');
    ZoneTable.records[z].vertices[0].x += 500;
    ZoneTable.records[z].type = 7;
    Press(VK_SPACE);
    Press('L');
    EXPECT_EQ(memcmp(saved.data(), &ZoneTable, sizeof ZoneTable), 0);
}

// Every vertex of the zone is moved 6,000 in x and saved with G, so the grid built on closing
// differs from the one loaded earlier. Both the reload and FillZoneGrid must give back the same
// image.
TEST_F(Editors, ClosingTheZoneEditorBuildsTheGridANewLoadReads) {
    MenuKey('2');
    const int z = FirstZone();
    ASSERT_GE(z, 0);
    for (int i = 0; i < ZoneVertexCount(ZoneTable.records[z]); i++)
        ZoneTable.records[z].vertices[i].x += 6000;
    Press(VK_SPACE);
    Press('G');
    MenuKey('2');
    ASSERT_EQ(ZoneEditorOn, 0);
    const std::vector<int> built = GridImage(ZoneGrid);
    Load();
    EXPECT_EQ(GridImage(ZoneGrid), built);
    FillZoneGrid();
    EXPECT_EQ(GridImage(ZoneGrid), built);
}

// V writes a 4-byte word count of 16 words per line, plus 64 bytes per line in the line file. The
// editor's own word count has to agree with both.
TEST_F(Editors, CollisionLinesWrittenOnVAndHeightGridMatchesTheBuilder) {
    MenuKey('I');
    ASSERT_EQ(CollisionEditorOn, 1);
    const int lines = CollisionLineCount();
    ASSERT_GT(lines, 0);
    Press('V');
    const std::string count = FileBytes("%sBIN\\NumCol%02d.dat", 1);
    ASSERT_EQ(count.size(), 4u);
    int32_t words;
    memcpy(&words, count.data(), 4);
    EXPECT_EQ(words, lines * 16);
    EXPECT_EQ(FileBytes("%sBIN\\coli%02d.ppp", 1).size(), (size_t)lines * 64);
    EXPECT_EQ(CollisionEditorWords[0], lines * 16);

    // Key 8 builds the height grid from the menu, and the grid is then compared with what a reload
    // and a fresh FillHeightGrid produce.
    MenuKey('8');
    const std::vector<int> built = GridImage(HeightGrid);
    Load();
    EXPECT_EQ(GridImage(HeightGrid), built);
    FillHeightGrid();
    EXPECT_EQ(GridImage(HeightGrid), built);
}

// Tool 6 sets the material, and twenty Rights stop at 15. Return moves on to tool 7, which edits
// the height limit of the selected line.
TEST_F(Editors, MaterialAndHeightLimitKeysActOnTheSelectedLine) {
    MenuKey('I');
    Press('6');
    EXPECT_EQ(CollisionEditorTool, 6);
    for (int i = 0; i < 20; i++)
        Press(VK_RIGHT);
    EXPECT_EQ(CollisionMaterial, 15);
    Press(VK_RETURN);
    EXPECT_EQ(CollisionEditorTool, 7);
    CollisionSelectedLine = 3 * 16;
    Press(VK_NUMPAD8);
    Press(VK_NUMPAD8);
    EXPECT_EQ(CollisionLineTable[3].heightLimit, 2.0f);
    Press(VK_NUMPAD0);
    EXPECT_EQ(CollisionLineTable[3].heightLimit, 0.0f);
    // N sets the limit from the line's first y, or 1 when that is 0. It then ends the edit,
    // returning to tool 1 with no line selected.
    Press('N');
    EXPECT_EQ(CollisionLineTable[3].heightLimit,
              CollisionLineTable[3].y1 != 0.0f ? CollisionLineTable[3].y1 : 1.0f);
    EXPECT_EQ(CollisionEditorTool, 1);
    EXPECT_EQ(CollisionSelectedLine, -1);
}

// The guide line's first length and last direction are spoiled on purpose, so the written file can
// only pass the checks if closing the editor recomputed them.
TEST_F(Editors, ClosingTheCpuLineEditorRecomputesTheGuideLineAndWritesIt) {
    // Each press of Y, opening or closing, sends the computer cars' targets
    // back to the start of their lines.
    for (int car = 0; car < MAX_CARS; car++)
        CpuTargetNode[car] = 7 + car;
    MenuKey('Y');
    ASSERT_EQ(CpuLineEditorOn, 1);
    for (int car = 0; car < MAX_CARS; car++)
        EXPECT_EQ(CpuTargetNode[car], 0) << car;
    CpuTargetNode[3] = 12;
    const int count = CpuLinePointCounts[CPU_LINE_GUIDE];
    ASSERT_GT(count, 2);
    CpuLineTable[CPU_LINE_GUIDE][0].length = 0.0f;
    CpuLineTable[CPU_LINE_GUIDE][count - 1].dirX = 5.0f;

    // C remembers line 0, then 5..9 choose line 2 and C copies onto it.
    Press('5');
    Press('C');
    EXPECT_EQ(CpuLineEditorTool, 5);
    Press('7');
    Press('C');
    EXPECT_EQ(CpuLinePointCounts[2], CpuLinePointCounts[0]);
    EXPECT_EQ(memcmp(CpuLineTable[2], CpuLineTable[0], sizeof CpuLineTable[0]), 0);

    RemoveFile("%sBIN\\IACPU%d.dat", 1);
    MenuKey('Y');
    EXPECT_EQ(CpuLineEditorOn, 0);
    // The node set to 12 after opening is back at 0, which shows the closing press also resets the
    // targets.
    EXPECT_EQ(CpuTargetNode[3], 0);
    const std::string file = FileBytes("%sBIN\\IACPU%d.dat", 1);
    ASSERT_EQ(file.size(), 64000u);
    CpuLinePoint guide[CPU_LINE_RECORDS];
    // Each line fills CPU_LINE_RECORDS records in the file, so the guide line starts
    // CPU_LINE_GUIDE blocks in.
    memcpy(guide, file.data() + sizeof(CpuLinePoint) * CPU_LINE_RECORDS * CPU_LINE_GUIDE, sizeof guide);
    for (int i = 0; i < count; i++) {
        // The segment from the last point wraps round to point 0, so the line is treated as
        // closed.
        const CpuLinePoint& next = guide[(i + 1) % count];
        const float dx = next.x - guide[i].x, dz = next.z - guide[i].z;
        const float length = std::sqrt(dx * dx + dz * dz);
        EXPECT_NEAR(guide[i].length, length, 0.01f) << i;
        EXPECT_NEAR(guide[i].dirX, dx / length, 1e-5f) << i;
        EXPECT_NEAR(guide[i].dirZ, dz / length, 1e-5f) << i;
    }
    // The count is stored as a float of 16 per point; with 40 points it would read 640.
    EXPECT_EQ(guide[CPU_LINE_RECORDS - 1].x, (float)(count * 16)) << "record 199 holds the count";
    EXPECT_EQ(CpuLinePointCounts[2], CpuLinePointCounts[0]);
}

// The last record's x holds 16 times the point count. NaN and negative values give 0, 80,000 is
// held to the maximum, and 33.9 gives 33 floats, which is 33 / 16 = 2 whole points.
TEST_F(Editors, LineCountsFromRecordsAreHeldTo199Points) {
    CpuLineTable[0][CPU_LINE_RECORDS - 1].x = NAN;
    CpuLineTable[1][CPU_LINE_RECORDS - 1].x = 5000.0f * 16.0f;
    CpuLineTable[2][CPU_LINE_RECORDS - 1].x = -32.0f;
    CpuLineTable[3][CPU_LINE_RECORDS - 1].x = 33.9f;
    CpuLineCountsFromRecords(1);
    EXPECT_EQ(CpuLinePointCounts[0], 0);
    EXPECT_EQ(CpuLinePointCounts[1], CPU_LINE_MAX_POINTS);
    EXPECT_EQ(CpuLinePointCounts[2], 0);
    EXPECT_EQ(CpuLineFloatCounts[3], 33);
    EXPECT_EQ(CpuLinePointCounts[3], 2);
}

TEST_F(Editors, ADragMovesOneZoneVertexAndNothingElse) {
    MenuKey('2');
    const int z = FirstZone();
    ASSERT_GE(z, 0);
    const ZoneVertex v = ZoneTable.records[z].vertices[1];
    AimAt((float)v.x, (float)v.y, (float)v.z);
    Press(VK_SPACE);
    Press('1');
    ASSERT_EQ(ZoneEditorMode, ZONE_MODE_MOVE);
    // A byte image of the whole table is taken, so the end of the test can show that only the
    // dragged vertex changed.
    std::vector<char> before((char*)&ZoneTable, (char*)&ZoneTable + sizeof ZoneTable);

    PointAt((float)v.x, (float)v.y, (float)v.z);
    MouseClick = 1;
    MouseButtons = 0x80;
    Frame();
    // Pressing over the vertex makes the zone the owner of the held point, which is what later
    // pointer moves drag.
    ASSERT_EQ(EditorHeld.owner, z);
    PointAt(v.x + 800.0f, (float)v.y, v.z + 400.0f);
    Frame();
    MouseButtons = 0;
    Frame();
    // This move happens after the release and must not reach the vertex.
    PointAt(v.x + 1600.0f, (float)v.y, (float)v.z);
    Frame();
    EXPECT_EQ(EditorHeld.owner, -1) << "released";

    const ZoneVertex& moved = ZoneTable.records[z].vertices[1];
    EXPECT_NEAR(moved.x, v.x + 800, 30);
    EXPECT_NEAR(moved.z, v.z + 400, 30);
    EXPECT_EQ(moved.y, v.y);
    std::vector<char> after((char*)&ZoneTable, (char*)&ZoneTable + sizeof ZoneTable);
    // The offset of vertex 1 inside the table; its bytes are the only ones allowed to differ.
    const size_t at = (const char*)&ZoneTable.records[z].vertices[1] - (const char*)&ZoneTable;
    int changed = 0;
    for (size_t i = 0; i < before.size(); i++)
        if (before[i] != after[i] && (i < at || i >= at + sizeof(ZoneVertex)))
            changed++;
    EXPECT_EQ(changed, 0) << "bytes outside the vertex changed";
}

TEST_F(Editors, ZoneVerticesAreCreatedOnTheGroundDeletedAndJoined) {
    MenuKey('2');
    // Record 200 starts empty, so each click in create mode adds a vertex to it.
    ZoneSelected = 200;
    ASSERT_EQ(ZoneVertexCount(ZoneTable.records[200]), 0);
    // The clicks are aimed at the ground height under the point, and the new vertices are expected
    // to take that height within 5.
    const float x = 59312.0f, z = 60000.0f;
    const float ground = GroundHeight(x, z, -1, 0);
    AimAt(x, ground, z);
    for (int k = 0; k < 3; k++) {
        PointAt(x + 600.0f * k, ground, z + 300.0f * (k % 2));
        Click();
    }
    ZoneRecord& zone = ZoneTable.records[200];
    ASSERT_EQ(ZoneVertexCount(zone), 3);
    EXPECT_NEAR(zone.vertices[2].x, x + 1200.0f, 30);
    EXPECT_NEAR(zone.vertices[0].y, ground, 5);

    Press(VK_SPACE);
    // Join mode: the first click picks vertex 0 and switches to join-to mode, and the second click
    // moves it onto vertex 2's plan position.
    Press('U');
    PointAt((float)zone.vertices[0].x, (float)zone.vertices[0].y, (float)zone.vertices[0].z);
    Click();
    EXPECT_EQ(ZoneEditorMode, ZONE_MODE_JOIN_TO);
    const ZoneVertex target = zone.vertices[2];
    PointAt((float)target.x, (float)target.y, (float)target.z);
    Click();
    EXPECT_EQ(zone.vertices[0].x, target.x);
    EXPECT_EQ(zone.vertices[0].z, target.z);

    Press(VK_SPACE);
    // Mode 2 deletes the vertex that is clicked, which leaves two vertices.
    Press('2');
    PointAt((float)zone.vertices[1].x, (float)zone.vertices[1].y, (float)zone.vertices[1].z);
    Click();
    EXPECT_EQ(ZoneVertexCount(zone), 2);
}

TEST_F(Editors, CollisionLinesAreCreatedMovedAndDeletedWithTheMouse) {
    MenuKey('I');
    // Tool 0 needs two clicks, one for each end, and the line count only rises after the second
    // click.
    const int lines = CollisionLineCount();
    const float x = 59312.0f, z = 60000.0f;
    const float ground = GroundHeight(x, z, -1, 0);
    AimAt(x, ground, z);
    Press('0');
    PointAt(x, ground, z);
    Click();
    EXPECT_EQ(CollisionLineCount(), lines) << "one end placed";
    PointAt(x + 1000.0f, ground, z);
    Click();
    ASSERT_EQ(CollisionLineCount(), lines + 1);
    const CollisionLine& line = CollisionLineTable[lines];
    EXPECT_NEAR(line.x2 - line.x1, 1000.0f, 30.0f);
    // A line run along +x is expected to get a normal with x near 1.
    EXPECT_NEAR(line.normalDx, 1.0f, 0.05f);

    // Tool 2 drags a line's end; the line is still watched through the reference to its table
    // entry.
    Press('2');
    PointAt(line.x2, line.y2, line.z2);
    MouseClick = 1;
    MouseButtons = 0x80;
    Frame();
    PointAt(x + 1000.0f, ground, z + 500.0f);
    Frame();
    MouseButtons = 0;
    Frame();
    EXPECT_NEAR(line.z2 - line.z1, 500.0f, 30.0f);

    // Tool 3 deletes the line clicked on, which brings the count back to its start.
    Press('3');
    PointAt(line.x1, line.y1, line.z1);
    Click();
    EXPECT_EQ(CollisionLineCount(), lines);
}

// Each editor is opened and closed without edits (with V in between for the collision lines), and
// key 9 is pressed from the menu. The written files must then pass every check in the track check.
TEST_F(Editors, AnUnchangedRoundTripPassesTheTrackCheck) {
    MenuKey('3');
    MenuKey('3');
    MenuKey('I');
    Press('V');
    MenuKey('I');
    MenuKey('Y');
    MenuKey('Y');
    MenuKey('1');
    MenuKey('1');
    MenuKey('9');
    TrackCheckReport report;
    EXPECT_EQ(RunTrackCheck(dir.c_str(), 10, report), 0);
    for (const std::string& failure : report.failures)
        ADD_FAILURE() << failure;
}

TEST_F(Editors, OutlinesShowTheZonesWithTheSelectionHighlighted) {
    PlatSurface* surface = BlackSurface();
    ASSERT_NE(surface, nullptr);
    const int z = FirstZone();
    ASSERT_GE(z, 0);
    const ZoneVertex v = ZoneTable.records[z].vertices[0];
    AimAt((float)v.x, (float)v.y, (float)v.z);
    ZoneSelected = z;
    MenuKey('2');
    BeginEditorFrame();
    RunZoneEditor(surface);
    // More than 20 pixels in each colour: one set for the selected zone's outline and one for the
    // other zones.
    EXPECT_GT(PixelsOf(surface, Pixel565(EDITOR_COLOUR_SELECTED)).size(), 20u);
    EXPECT_GT(PixelsOf(surface, Pixel565(EDITOR_COLOUR_NORMAL)).size(), 20u) << "the other zones";

    // Switch C draws them without the editor, and only in a race.
    MenuKey('2');
    MenuKey('C');
    ASSERT_EQ(ZoneDisplayOn, 1);
    PlatSurfaceFill(surface, nullptr, 0, PLAT_WAIT);
    DrawZoneDisplay(surface);
    EXPECT_GT(PixelsOf(surface, Pixel565(EDITOR_COLOUR_NORMAL)).size(), 20u);
    PlatSurfaceFill(surface, nullptr, 0, PLAT_WAIT);
    FrontEndActive = 1;
    DrawZoneDisplay(surface);
    FrontEndActive = 0;
    EXPECT_TRUE(PixelsOf(surface, Pixel565(EDITOR_COLOUR_NORMAL)).empty());
    PlatSurfaceRelease(surface);
}

TEST(EditorCursor, DrawnAtThePointerClippedToTheScreenWhileAnEditorIsActive) {
    ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
    MakeTestGameFolder("cursor");
    SurfaceWidth = 640;
    SurfaceHeight = 480;
    PlatSurface* surface = BlackSurface();
    ASSERT_NE(surface, nullptr);
    const uint16_t white = Pixel565(0x00FFFFFF);
    EditorActive = 1;
    MouseX = 100;
    MouseY = 200;
    DrawLightCursor(surface);
    const auto drawn = PixelsOf(surface, white);
    ASSERT_FALSE(drawn.empty());
    // Every pixel of the cursor falls in an 11 x 19 box whose corner is at the pointer.
    for (const auto& p : drawn) {
        EXPECT_TRUE(p.first >= 100 && p.first < 111 && p.second >= 200 && p.second < 219) << p.first << "," << p.second;
    }
    // The scan goes row by row from the top left, so the first pixel found is the topmost one on
    // the left, which is the tip.
    EXPECT_EQ(drawn.front().first, 100) << "the tip at the pointer";
    EXPECT_EQ(drawn.front().second, 200);

    PlatSurfaceFill(surface, nullptr, 0, PLAT_WAIT);
    // Near the bottom right corner, only the part on the screen may be drawn.
    MouseX = 636;
    MouseY = 470;
    DrawLightCursor(surface);
    const auto edge = PixelsOf(surface, white);
    EXPECT_FALSE(edge.empty());
    for (const auto& p : edge)
        EXPECT_TRUE(p.first >= 636 && p.second >= 470);

    PlatSurfaceFill(surface, nullptr, 0, PLAT_WAIT);
    // Neither call may draw: the first because textures are reloading, the second because no
    // editor is active.
    TextureReloadFlag = 1;
    DrawLightCursor(surface);
    TextureReloadFlag = 0;
    EditorActive = 0;
    DrawLightCursor(surface);
    EXPECT_TRUE(PixelsOf(surface, white).empty()) << "not while textures reload, nor with no editor";
    PlatSurfaceRelease(surface);
    MouseX = MouseY = 0;
    PlatShutdown();
}

// The folder is made without the loose-track flag, unlike the fixture's. The write still returns 1
// but adds exactly one console line, the message that the archived copy wins.
TEST(EditorFiles, AWriteBesideAnArchivedCopySaysTheArchiveWins) {
    ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
    const std::string dir = MakeTestFolder("archived");
    ASSERT_TRUE(MkMakeCircuitFolder(dir, MkCircuitForGroup(1)));
    std::string error;
    ASSERT_TRUE(LoadTrackForCheck(dir.c_str(), 10, &error)) << error;
    MakeBinFolder();
    const int lines = ConsoleLineCount();
    const int32_t words = CollisionLineWords;
    EXPECT_EQ(WriteTrackBinFile("%sBIN\\NumCol%02d.dat", 1, &words, 4), 1);
    EXPECT_EQ(ConsoleLineCount(), lines + 1);
    PlatShutdown();
}

namespace {

// A sample game folder with loose tracks, the named files of track 10's BIN
// folder removed; their host paths.
std::vector<std::string> EditorRunFolder(const std::string& dir, const std::vector<const char*>& names) {
    // Builds a full game folder whose tracks are loose files, using the built videosetup, and
    // makes it the current directory so the game finds it.
    MkOptions options;
    options.outDir = dir;
    options.looseTracks = 1;
    options.videosetup = std::string(QUORVIX_BIN_DIR) + "/videosetup";
    EXPECT_TRUE(MakeGameFolder(options));
    EXPECT_TRUE(PlatSetCurrentDir(dir.c_str()));
    std::vector<std::string> files;
    for (const char* name : names) {
        files.push_back(HostPathOf(std::string("3d\\Tracks\\Track-10\\BIN\\") + name));
        // A zero return shows the file was there, so a file present after the run was written by
        // that run.
        EXPECT_EQ(std::remove(files.back().c_str()), 0) << "a loose file: " << files.back();
    }
    return files;
}

// The quick race in developer mode for `frames` frames, with the script.
void RunDeveloperRace(const std::string& script, int frames, const char* carlog) {
    char error[SCRIPT_ERROR_SIZE];
    ASSERT_TRUE(PlatScriptParse(script.c_str(), error, sizeof error)) << error;
    // CommandLine is reset before and after, so nothing set here carries into other tests. The car
    // log is opened before WinMain and closed after it.
    CommandLine = {};
    CommandLine.headless = 1;
    CommandLine.frames = frames;
    CommandLine.autorace = 1;
    CommandLine.developer = 1;
    CommandLine.carlog = carlog;
    if (carlog) {
        ASSERT_TRUE(OpenCarLog(carlog));
    }
    // Lockstep is set before PlatInit, so each script frame lines up with one game frame and the
    // key times in the script are exact.
    PlatHeadlessSetLockstep(1);
    ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
    EXPECT_EQ(WinMain(), 0);
    if (carlog)
        CloseCarLog();
    PlatScriptClear();
    PlatShutdown();
    CommandLine = {};
    // The developer flag turns on DeveloperSwitch, which is put back here.
    DeveloperSwitch = 0;
}

// A key pressed for a frame at `frame`, the next key three frames on.
void PressAt(std::string& script, int& frame, const char* key) {
    // Worked example: at frame 20 the key goes down at 20 and up at 21, and the next key starts at
    // 23.
    script += std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) + " key up " + key + "\n";
    frame += 3;
}

}  // namespace

TEST(EditorRun, ScriptedKeysInADeveloperRaceOpenTheEditorsAndWriteTheTrackFiles) {
    const std::string dir = MakeTestFolder("run");
    const std::vector<std::string> files =
        EditorRunFolder(dir, {"Ilumina1.dat", "GouMun01.dat", "GouCoh01.dat", "IACPU1.dat", "NumCol01.dat"});
    // F11 then a menu key, each pressed for a frame: the light editor opened
    // and closed, the collision-line editor opened, V, and closed, the
    // CPU-line editor opened and closed.
    std::string script = "2 key down SPACE\n3 key up SPACE\n";   // the fly-by ends
    int frame = 20;
    auto press = [&](const char* key) { PressAt(script, frame, key); };
    // An empty entry stands for V pressed on its own, without F11, while the collision editor is
    // open.
    for (const char* key : {"0x02", "0x02", "I", "", "I", "Y", "Y"}) {
        if (*key == 0) {
            press("V");
            continue;
        }
        press("F11");
        press(key);
    }
    // Then car 0 accelerates from frame 250 on, with the light editor open
    // from frame 304 to 404: the physics stand still meanwhile.
    script += "250 key down UP\n";
    // UP stays held from frame 250 on. The editor pair at 300 to 304 opens the light editor and
    // the pair at 400 to 404 closes it, so ticks 315 to 395 fall while it is open.
    frame = 300;
    press("F11");
    press("0x02");
    frame = 400;
    press("F11");
    press("0x02");
    const std::string log = dir + "/car.log";
    // Run for 470 frames, so the last tick checked, 460, is in the log.
    RunDeveloperRace(script, 470, log.c_str());

    EXPECT_EQ(EditorMenuOn, 0);
    EXPECT_EQ(LightEditorOn + CollisionEditorOn + CpuLineEditorOn, 0);
    EXPECT_EQ(ReadHostFile(files[0]).size(), 8192u);
    EXPECT_FALSE(ReadHostFile(files[1]).empty());
    EXPECT_FALSE(ReadHostFile(files[2]).empty());
    EXPECT_EQ(ReadHostFile(files[3]).size(), 64000u);
    EXPECT_EQ(ReadHostFile(files[4]).size(), 4u);

    // Car 0's plan position by tick.
    std::map<int, std::pair<double, double>> at;
    std::istringstream lines(ReadHostFile(log));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, x, y, z;
        int tick = -1, car = -1;
        // Only lines of the form "car tick car x y z" for car 0 are kept, and only x and z, which
        // give the plan position.
        if (words >> kind >> tick >> car >> x >> y >> z && kind == "car" && car == 0)
            at[tick] = {std::strtod(x.c_str(), nullptr), std::strtod(z.c_str(), nullptr)};
    }
    ASSERT_TRUE(at.count(260) && at.count(295) && at.count(315) && at.count(395) && at.count(415) && at.count(460));
    auto moved = [&](int from, int to) {
        return std::hypot(at[to].first - at[from].first, at[to].second - at[from].second);
    };
    EXPECT_GT(moved(260, 295), 50.0) << "the car drives before";
    // Exactly 0: with the editor open the physics do not move the car at all.
    EXPECT_EQ(moved(315, 395), 0.0) << "no physics while the editor is open";
    EXPECT_GT(moved(415, 460), 50.0) << "and drives on after";
}

// The editors and builders opened while the fly-by still flies (its texture
// loads leave the art folder as the asset folder), each file written into
// the track's own BIN folder and none refused.
TEST(EditorRun, DuringTheFlyByTheEditorsWriteIntoTheTracksFolder) {
    const std::string dir = MakeTestFolder("flyby");
    const std::vector<std::string> files = EditorRunFolder(
        dir, {"Ilumina1.dat", "GouMun01.dat", "GouCoh01.dat", "Cajas01.dat", "NumCol01.dat", "coli01.ppp",
              "OffCuadr01.Alt", "TCuadran01.Alt"});
    // The height grid (key 8, the menu stays), the collision editor's V,
    // the light editor opened and closed, and key 3 (the zones; the draw
    // trace it builds sets the track folder), the keys by their scan codes;
    // no Space.
    std::string script;
    int frame = 20;
    // There is no Space in the script, so the fly-by is still running when the keys arrive.
    for (const char* key : {"F11", "0x09", "I", "V", "F11", "I", "F11", "0x02", "F11", "0x02", "F11", "0x04"})
        PressAt(script, frame, key);
    // Ten frames after the last key, so the final press is taken in before the run ends.
    RunDeveloperRace(script, frame + 10, nullptr);
    EXPECT_EQ(PresentationRun, 1) << "the fly-by flew all the while";
    // Each file was removed beforehand, so any content shows that the editors wrote it during the
    // fly-by.
    for (const std::string& file : files)
        EXPECT_FALSE(ReadHostFile(file).empty()) << file;
}
