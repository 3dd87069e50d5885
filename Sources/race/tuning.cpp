/*
 * Developer tuning panels and their files. Each frame, TuningKeys lets F5, F6 and F7 flip the
 * overlay flags, but only while DeveloperSwitch is 1. DrawTuningPanel then runs one of two panels
 * chosen by TuningPanelSelector. Each panel copies its live values into PanelRow entries, applies
 * the arrow, car and save keys, clamps the selected row and draws the rows. It then writes every
 * row back, so edits take effect at once. The KeyRepeat hold counters, the selected row of each
 * panel and TunedCar persist from frame to frame.
 */
#include "race/tuning.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "frame/fileio.h"
#include "frame/frame_state.h"
#include "frontend/frontend_state.h"
#include "platform/plat_keys.h"
#include "platform/plat_surface.h"
#include "race/engine.h"
#include "race/motion_table.h"
#include "race/race_state.h"
#include "render/debug_labels.h"
#include "render/render_state.h"
#include "track/track_state.h"

// 1 shows the physics panel, anything else the CPU driver panel; F7 flips it.
int TuningPanelSelector;
// Nonzero lets DrawPhysicsValues print its overlay; F5 flips it.
int PhysicsValuesOn;
// Set by the keys 0 to 7; a value outside 0 to MAX_CARS-1 makes the physics panel use car 0.
int TunedCar;

namespace {

// ---------------------------------------------------------------------------
// Files.

int ReadMotionFile(const char* path) {
    static unsigned char image[MOTION_FILE_BYTES];
    if (ReadWholeFile(path, image, sizeof image) != 1)
        return 0;
    // The image is read whole into the buffer, and ApplyMotionImage judges the byte count read; a
    // failed read returns 0 without touching the table.
    return ApplyMotionImage(image, (size_t)LastFileSize);
}

int WriteMotionFile(const char* path) {
    // MotionTable is written as it lies in memory, so the file is exactly its bytes.
    static_assert(sizeof MotionTable == MOTION_FILE_BYTES, "the table is the file's image");
    return WriteWholeFile(path, MOTION_FILE_BYTES, MotionTable) == 1;
}

// ---------------------------------------------------------------------------
// Keys: a key acts when pressed and, held longer than 10 frames, every
// frame.

struct KeyRepeat {
    int scan;
    int heldFrames;
};

// Scan 0 counts as never down, so keys that BindKeys has not yet bound cannot act.
int KeyDown(int scan) { return scan > 0 && scan < 256 && KeyState[scan] == 0x80; }

// 1 when the key acts this frame.
int KeyActs(KeyRepeat& key, int repeats) {
    if (!KeyDown(key.scan)) {
        key.heldFrames = 0;
        return 0;
    }
    // The count rises once per call, so each KeyRepeat must be polled exactly once per frame. For
    // a held arrow it acts on the first frame, then on every frame after PANEL_REPEAT_FRAMES;
    // releasing the key resets the count.
    key.heldFrames++;
    return key.heldFrames == 1 || (repeats && key.heldFrames > PANEL_REPEAT_FRAMES);
}

KeyRepeat ArrowUp = {SCAN_UP, 0}, ArrowDown = {SCAN_DOWN, 0};
KeyRepeat ArrowLeft = {SCAN_LEFT, 0}, ArrowRight = {SCAN_RIGHT, 0};
KeyRepeat SaveKey = {0, 0};
KeyRepeat CarKeys[8];
KeyRepeat ToggleKeys[3];   // F5, F6, F7

// The static flag makes the scan lookups happen once, though both PanelKeys and TuningKeys call
// this every frame.
void BindKeys() {
    static int bound;
    if (bound)
        return;
    bound = 1;
    SaveKey.scan = PlatKeyScanOfVirtual('G');
    for (int car = 0; car < 8; car++)
        CarKeys[car].scan = PlatKeyScanOfVirtual('0' + car);
    ToggleKeys[0].scan = PlatKeyScanOfVirtual(VK_F5);
    ToggleKeys[1].scan = PlatKeyScanOfVirtual(VK_F6);
    ToggleKeys[2].scan = PlatKeyScanOfVirtual(VK_F7);
}

// ---------------------------------------------------------------------------
// Panel rows.

struct PanelRow {
    float range;
    float value;
    int mayBeNegative;
};

// Labels follow the row order that RowsFromBody builds.
const char* const PhysicsLabels[TUNING_ROWS] = {
    "Amortiguacion ruedas delanteras",
    "Amortiguacion ruedas traseros",
    "Radio de las rueda delanteras",
    "Radio de las rueda traseras",
    "Separacion rueda-coche delanteras",
    "Separacion rueda-coche traseras",
    "Tope del muelle",
    "Inercia principal I1",
    "Inercia principal I2",
    "Masa del coche",
    "Rozamiento de la rotacion",
    "Rozamiento del movimiento",
    "rest J",
    "rest",
};

// The panel shows the two frictions less this.
const float FrictionShown = 0.7f;

PanelRow PhysicsRows[TUNING_ROWS];
int PhysicsSelected;
PanelRow CpuRows[CPU_TUNING_ROWS];
int CpuSelected;
int CpuLineShown;

// The order of the panel rows in the body and the table: front, rear and
// shared wheel values, then the body's.
void RowsFromBody(const CarBody& body) {
    // Front values come from wheel 0 and rear values from wheel 2; the spring stop is read from
    // wheel 0 alone. Frictions show 0.7 less, so a body friction of 0.85 appears as 0.15.
    const float values[TUNING_ROWS] = {
        body.wheel[0].stiffness,      body.wheel[2].stiffness,      body.wheel[0].radius,
        body.wheel[2].radius,         body.wheel[0].restSeparation, body.wheel[2].restSeparation,
        body.wheel[0].springStop,     body.inertia1,                body.inertia2,
        body.mass,                    body.rotationFriction - FrictionShown,
        body.movementFriction - FrictionShown,
        body.restJ,                   body.rest,
    };
    for (int row = 0; row < TUNING_ROWS; row++) {
        PhysicsRows[row].value = values[row];
        PhysicsRows[row].range = PhysicsRowRange(row);
        // Rows 4 to 6 are clamped to [-range, range]; every other row to [0, range].
        PhysicsRows[row].mayBeNegative = row >= 4 && row <= 6;
    }
}

// Wheels 0 and 1 take the front rows and 2 and 3 the rear; all four share the spring stop. The
// same 14 values, frictions restored, fill the table row, which must hold MOTION_COLUMNS floats.
void RowsIntoBody(CarBody& body, float* table) {
    const PanelRow* r = PhysicsRows;
    for (int k = 0; k < 4; k++) {
        const int front = k < 2;
        body.wheel[k].stiffness = r[front ? 0 : 1].value;
        body.wheel[k].radius = r[front ? 2 : 3].value;
        body.wheel[k].restSeparation = r[front ? 4 : 5].value;
        body.wheel[k].springStop = r[6].value;
    }
    body.inertia1 = r[7].value;
    body.inertia2 = r[8].value;
    body.mass = r[9].value;
    body.rotationFriction = r[10].value + FrictionShown;
    body.movementFriction = r[11].value + FrictionShown;
    body.restJ = r[12].value;
    body.rest = r[13].value;
    const float row[MOTION_COLUMNS] = {r[0].value,  r[1].value, r[2].value, r[3].value, r[4].value,
                                       r[5].value,  r[6].value, r[7].value, r[8].value, r[9].value,
                                       r[10].value + FrictionShown, r[11].value + FrictionShown,
                                       r[12].value, r[13].value};
    memcpy(table, row, sizeof row);
}

// Every row starts with range 1 and no negatives. Rows 7 to 15 and 19 keep whatever value they
// held, and no driver field receives them.
void CpuRowsFromDrivers() {
    for (int row = 0; row < CPU_TUNING_ROWS; row++) {
        CpuRows[row].range = 1.0f;
        CpuRows[row].mayBeNegative = 0;
    }
    // Row k edits CpuSteerTolerance[k+1], so index 0 of that array is never shown.
    for (int k = 0; k < 7; k++) {
        CpuRows[k].value = CpuSteerTolerance[k + 1];
        CpuRows[k].range = 0.5f;
    }
    CpuRows[16] = {2.0f * 3500.0f, CpuTrafficAhead, 0};
    CpuRows[17] = {2.0f * 900.0f, CpuTrafficAcross, 0};
    // Range 4: CpuRowsIntoDrivers truncates the value, so the line runs 0 to 4; 2.99 gives 2.
    CpuRows[18] = {4.0f, (float)CpuLineShown, 0};
}

void CpuRowsIntoDrivers() {
    for (int k = 0; k < 7; k++)
        CpuSteerTolerance[k + 1] = CpuRows[k].value;
    CpuTrafficAhead = CpuRows[16].value;
    CpuTrafficAcross = CpuRows[17].value;
    CpuLineShown = (int)CpuRows[18].value;
}

void ClampRow(PanelRow& row) {
    const float low = row.mayBeNegative ? -row.range : 0.0f;
    if (row.value < low)
        row.value = low;
    if (row.value > row.range)
        row.value = row.range;
}

// Car keys, G, and the arrows on the panel's rows.
void PanelKeys(PanelRow* rows, int count, int& selected, int saves) {
    // Car keys act first, then save, then selection, then the selected row's value; clamping last
    // keeps the edited row in range.
    BindKeys();
    for (int car = 0; car < 8; car++) {
        if (KeyActs(CarKeys[car], 0))
            TunedCar = car;
    }
    // KeyActs is evaluated before `saves`, so the G hold count stays current on the CPU panel too.
    if (KeyActs(SaveKey, 0) && saves)
        SaveMotionTable();
    if (KeyActs(ArrowUp, 1) && selected > 0)
        selected--;
    if (KeyActs(ArrowDown, 1) && selected < count - 1)
        selected++;
    PanelRow& row = rows[selected];
    if (KeyActs(ArrowLeft, 1))
        row.value -= PanelStep(row.range);
    if (KeyActs(ArrowRight, 1))
        row.value += PanelStep(row.range);
    ClampRow(row);
}

// A row strip of the panel: dark, the selected row lighter.
void DrawStrip(PlatSurface* surface, int y, int selected) {
    const int format = PlatSurfaceFormat(surface);
    const uint32_t pixel = selected ? PlatPixelFromRgb(format, 40, 60, 110) : PlatPixelFromRgb(format, 16, 16, 24);
    // A strip spans 520 pixels from y-2 to y+18, clipped to the surface; an empty rectangle is not
    // filled.
    PlatRect rect = {0, y - 2, 520, y + 18};
    if (rect.right > PlatSurfaceWidth(surface))
        rect.right = PlatSurfaceWidth(surface);
    if (rect.bottom > PlatSurfaceHeight(surface))
        rect.bottom = PlatSurfaceHeight(surface);
    if (rect.top < rect.bottom && rect.left < rect.right)
        PlatSurfaceFill(surface, &rect, pixel, 0);
}

void DrawRows(PlatSurface* surface, const PanelRow* rows, const char* const* labels, int count, int selected) {
    char text[64];
    for (int row = 0; row < count; row++) {
        // Rows sit 21 pixels apart from y=4, so the twentieth row starts at y=403.
        const int y = 4 + 21 * row;
        DrawStrip(surface, y, row == selected);
        if (labels[row])
            DrawDebugText(4, y, labels[row], surface);
        snprintf(text, sizeof text, "%0.12f", rows[row].value);
        DrawDebugText(200, y, text, surface);
        const float step = PanelStep(rows[row].range);
        // The marker sits at x = 225 + value/step, so a value equal to the range lands at 312 and
        // negative values fall left of 225. A zero step leaves it at 225 rather than dividing by
        // zero.
        const int marker = step > 0.0f ? (int)(rows[row].value / step) + 225 : 225;
        DrawDebugText(marker, y, "L", surface);
    }
    snprintf(text, sizeof text, "Car:%d", TunedCar);
    DrawDebugText(288, 2, text, surface);
}

void PhysicsPanel(PlatSurface* surface) {
    // Rows are reloaded from the tuned car before the keys run, so an edit applies to that car.
    const int car = TunedCar >= 0 && TunedCar < MAX_CARS ? TunedCar : 0;
    RowsFromBody(CarBodies[car]);
    PanelKeys(PhysicsRows, TUNING_ROWS, PhysicsSelected, 1);
    const int shown = TunedCar >= 0 && TunedCar < MAX_CARS ? TunedCar : 0;
    // Without this reload, a car key pressed this frame would write the previous car's rows into
    // the new car.
    if (shown != car)
        RowsFromBody(CarBodies[shown]);   // a new car: its own values from now on
    if (surface)
        DrawRows(surface, PhysicsRows, PhysicsLabels, TUNING_ROWS, PhysicsSelected);
    // Values are written back every frame, edited or not, into the body and into the motion row of
    // the car's model.
    RowsIntoBody(CarBodies[shown], MotionRowOf(CarModel[shown]));
}

void CpuPanel(PlatSurface* surface) {
    static const char* const labels[CPU_TUNING_ROWS] = {
        "Limite 1", "Limite 2", "Limite 3", "Limite 4", "Limite 5", "Limite 6", "Limite 7",
        nullptr,    nullptr,    nullptr,    nullptr,    nullptr,    nullptr,    nullptr,
        nullptr,    nullptr,    "Cuidao Largo", "Coches encima", "Linea", nullptr,
    };
    CpuRowsFromDrivers();
    PanelKeys(CpuRows, CPU_TUNING_ROWS, CpuSelected, 0);
    if (surface)
        DrawRows(surface, CpuRows, labels, CPU_TUNING_ROWS, CpuSelected);
    // The driver fields are rewritten every frame, including rows the keys left alone.
    CpuRowsIntoDrivers();
}

}  // namespace

// Range/87: at most 87 steps from 0 to the range.
float PanelStep(float range) { return range * 0.011494253f; }

// Both frictions have a fixed range of 0.3. Other rows get twice the largest magnitude across the
// built-in models, so a largest value of 2.5 gives 5; an unknown row gets 0, hence a step of 0.
float PhysicsRowRange(int row) {
    if (row == 10 || row == 11)
        return 0.3f;
    if (row < 0 || row >= TUNING_ROWS)
        return 0.0f;
    float largest = 0.0f;
    for (int model = 0; model < MOTION_MODELS; model++) {
        const float v = std::fabs(BuiltInMotionRow(model)[row]);
        if (v > largest)
            largest = v;
    }
    return 2.0f * largest;
}

int LoadMotionTable() { return ReadMotionFile("Config\\Motion.dat"); }
int SaveMotionTable() { return WriteMotionFile("Config\\Motion.dat"); }
int LoadSpringsTable() { return ReadMotionFile("CONFIG\\springs.cfg"); }
int SaveSpringsTable() { return WriteMotionFile("CONFIG\\springs.cfg"); }

int SaveWheelHeights() {
    // The file image is zero-filled, and only its first 128 bytes take the 32 heights.
    float image[WHEEL_FILE_BYTES / 4] = {};
    static_assert(sizeof WheelHeights == 128, "32 wheel heights");
    memcpy(image, WheelHeights, sizeof WheelHeights);
    char path[192];
    snprintf(path, sizeof path, "%sBIN\\ruedas.dat", AssetFolder);
    return WriteWholeFile(path, WHEEL_FILE_BYTES, image) == 1;
}

void TuningKeys() {
    BindKeys();
    // All three keys are polled before the developer check, so their hold counts keep running. A
    // key still held when the switch turns on does not act until pressed again.
    const int acts[3] = {KeyActs(ToggleKeys[0], 0), KeyActs(ToggleKeys[1], 0), KeyActs(ToggleKeys[2], 0)};
    if (DeveloperSwitch != 1)
        return;
    if (acts[0])
        PhysicsValuesOn ^= 1;
    if (acts[1])
        TuningPanelOn ^= 1;
    if (acts[2])
        TuningPanelSelector ^= 1;
}

// The panels print in the light grey row: row 0 is the shadow's, too dark
// to read over the strips.
enum { PANEL_TEXT_ROW = 1 };

void DrawTuningPanel(PlatSurface* surface) {
    if (TuningPanelOn != 1)
        return;
    // Set before either panel draws, so its text uses the readable row.
    DebugTextColour = PANEL_TEXT_ROW;
    if (TuningPanelSelector == 1)
        PhysicsPanel(surface);
    else
        CpuPanel(surface);
}

void DrawPhysicsValues(PlatSurface* surface) {
    if (!PhysicsValuesOn || !surface)
        return;
    DebugTextColour = PANEL_TEXT_ROW;
    const int car = CurrentCar >= 0 && CurrentCar < MAX_CARS ? CurrentCar : 0;
    // Developer variables that only this overlay shows.
    static float DesplaPunto, Off4;
    static int ElPrimero, ElSegundo, Longi;
    uint32_t total = 0, available = 0;
    // Used memory is the unsigned difference between the two figures the platform reports.
    PlatVideoMemory(&total, &available);
    // There is room for 26 lines; 25 are filled, drawn at x=420, 10 pixels apart.
    char lines[26][80];
    int n = 0;
    snprintf(lines[n++], 80, "adhesion 0  %f ", adhesion[0]);
    snprintf(lines[n++], 80, "adhesion 1  %f ", adhesion[1]);
    snprintf(lines[n++], 80, "motor 0  %f ", (double)motor[0]);
    snprintf(lines[n++], 80, "motor 1  %f ", (double)motor[1]);
    snprintf(lines[n++], 80, "_VelAnguloGiroRuedas %f", SteerSpeed[car]);
    snprintf(lines[n++], 80, "MaximoRuedas %f", EngineTable[0].MaximoRuedas);
    snprintf(lines[n++], 80, "MaximoRuedas %f", EngineTable[1].MaximoRuedas);
    snprintf(lines[n++], 80, "DesplaPunto %f", DesplaPunto);
    snprintf(lines[n++], 80, "Centri %d", Centri);
    snprintf(lines[n++], 80, "ElPrimero: %d , ElSegundo: %d", ElPrimero, ElSegundo);
    snprintf(lines[n++], 80, "Angle1: %f", Angle1[car]);
    snprintf(lines[n++], 80, "-AnguloDeCaida %0.10f", AnguloDeCaida[car]);
    snprintf(lines[n++], 80, "-AnguloDeDeriva %0.10f", CarHeading[car]);
    snprintf(lines[n++], 80, "-AnguloDeBalanza %0.10f", AnguloDeBalanza[car]);
    snprintf(lines[n++], 80, "AnguloDeDeriva %0.10f", AnguloDeDeriva[car]);
    snprintf(lines[n++], 80, "Longi %d", Longi);
    snprintf(lines[n++], 80, "cocheX %f %f", cocheX[car], EyeX[car]);
    snprintf(lines[n++], 80, "cocheY %f %f", cocheY[car], EyeY[car]);
    snprintf(lines[n++], 80, "cocheZ %f %f", cocheZ[car], EyeZ[car]);
    snprintf(lines[n++], 80, "Off4: %f Angle1: %f", Off4, Angle1[car]);
    snprintf(lines[n++], 80, "MemTotal:%d", (int)total);
    snprintf(lines[n++], 80, "MemLibre:%d", (int)available);
    snprintf(lines[n++], 80, "MemUsada:%d", (int)(total - available));
    snprintf(lines[n++], 80, "MemTexturaSoft:%d", (int)SOFT_TEXTURE_AREA_BYTES);
    snprintf(lines[n++], 80, "TicksSound:%d", (int)SoundStepCycles);
    for (int i = 0; i < n; i++)
        DrawDebugText(420, 4 + 10 * i, lines[i], surface);
}
