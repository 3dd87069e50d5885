// libFuzzer target: any bytes as CONFIG\visual.cfg.
//
// The file is read through the game's reader of a player's file, then the
// display variables are set from it.  Only a 48-byte file may change the
// settings, and after it every byte something reads must lie in its range
// and the texture filter must be given byte 5; any other file is copied
// aside and told once.
// Built and run by scripts/fuzz.sh (clang, ASan + UBSan).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame/fileio.h"
#include "fuzz_input_file.h"
#include "frontend/frontend_state.h"
#include "frontend/player_files.h"
#include "frontend/visual_settings.h"
#include "render/d3d_scene.h"

int RaceWon;   // the race's win latch, which the career reads
int WriteWholeFile(const char*, int, const void*) { return 1; }

// The Direct3D path's filter, which the display variables set: the byte it
// was given.
static int filterGiven;
void SetTextureFilter(int option) { filterGiven = option; }

namespace {

struct Range {
    int byte, low, high;
};
const Range kRanges[] = {{0, 0, 2}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 1, 2},
                         {6, 0, 5}, {7, 0, 5}, {9, 0, 1}, {11, 1, 3}, {12, 1, 3}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFuzzFile(data, size);
    ForgetFileRefusals();   // each input is a run of its own
    fuzzinput::consoleLines = fuzzinput::menuLines = fuzzinput::keptCopies = 0;
    memset(VisualSettings, 0x55, sizeof VisualSettings);
    const int taken = ReadVisualSettings();
    if (taken != (size == VISUAL_FILE_BYTES))
        abort();
    const int refused = !taken && size > 0;
    Check(fuzzinput::consoleLines == 2 * refused && fuzzinput::menuLines == 2 * refused);
    Check(fuzzinput::keptCopies == refused);
    if (!taken) {
        for (unsigned char b : VisualSettings) {
            if (b != 0x55)
                abort();   // a refused file changed the settings
        }
        return 0;
    }
    for (const Range& r : kRanges) {
        const int v = (signed char)VisualSettings[r.byte];
        if (v < r.low || v > r.high)
            abort();
    }
    filterGiven = 0;
    ApplyDisplayVariables();
    if (VisualOptions[5] < 1 || VisualOptions[5] > 2 || EffectsEnabled < 0 || EffectsEnabled > 1)
        abort();
    if (filterGiven != VisualOptions[5])
        abort();   // the filter follows byte 5 as it was taken
    return 0;
}
