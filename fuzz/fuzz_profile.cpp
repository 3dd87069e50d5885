// libFuzzer target of a profile file: any bytes as USERS\<name>.usr.  Only a
// 256-byte file whose first byte is a slot 1..12 or 0xFF is taken, and a
// refused one leaves the profile as it was, is copied aside and puts two
// console lines (the file and its reason, where its copy is).

#include <cstdint>
#include <cstring>

#include "frame/fileio.h"
#include "fuzz_input_file.h"
#include "frontend/player_files.h"
#include "frontend/profiles.h"

int WriteWholeFile(const char*, int, const void*) { return 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFuzzFile(data, size);
    memset(PlayerProfile, 0x42, sizeof PlayerProfile);
    ForgetFileRefusals();   // each input is a run of its own
    fuzzinput::consoleLines = fuzzinput::menuLines = fuzzinput::keptCopies = 0;
    const int taken = ReadProfileFile("Fuzz");
    // A file that is there and refused is kept aside and says so on the
    // console and in the menus.
    const int refused = !taken && size > 0;
    Check(fuzzinput::consoleLines == 2 * refused && fuzzinput::keptCopies == refused);
    Check(fuzzinput::menuLines == fuzzinput::consoleLines);
    if (taken) {
        Check(size == 256);
        Check(PlayerProfile[0] == 0xFF || (PlayerProfile[0] >= 1 && PlayerProfile[0] <= 12));
    } else {
        Check(PlayerProfile[0] == 0x42 && PlayerProfile[255] == 0x42);
    }
    Check(ReadProfileFile("../up") == 0);
    return 0;
}
