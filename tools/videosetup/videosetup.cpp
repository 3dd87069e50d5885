// videosetup: writes the display configuration Config\Vondel.cfg and the
// language the game starts in.
//
//   videosetup [--mode WxHxD] [--software | --direct3d] [--driver N] [--language NAME] [--dir GAMEDIR]
//
// Without options it writes 640 x 480 x 16 on the Direct3D path, the mode
// every machine can show.  The game starts it from its own folder when the
// configuration is missing.  --language NAME (english, deutsch, french or
// spanish) sets `language` in section Main of Config\vondel.ini, which the
// game reads at start-up; given alone, it leaves the display configuration
// as it is.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/frame_state.h"
#include "platform/plat_file.h"
#include "platform/plat_ini.h"

static void Usage() {
    fprintf(stderr,
            "usage: videosetup [--mode WxHxD] [--software | --direct3d] [--driver N] [--language NAME] "
            "[--dir GAMEDIR]\n"
            "       NAME: english, deutsch, french or spanish\n");
}

// The name as the game's language table has it, or null.
static const char* KnownLanguage(const char* name) {
    for (const LanguageRecord& row : LanguageTable) {
        if (strcmp(row.name, name) == 0)
            return row.name;
    }
    return nullptr;
}

int main(int argc, char** argv) {
    DisplayConfigRecord config = {640, 480, 16, 0, 0, 1};
    const char* language = nullptr;
    int displayOptions = 0;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (strcmp(arg, "--mode") == 0 && i + 1 < argc) {
            int w = 0, h = 0, d = 0;
            if (sscanf(argv[++i], "%dx%dx%d", &w, &h, &d) != 3 || w <= 0 || h <= 0 || d <= 0) {
                Usage();
                return 2;
            }
            config.width = w;
            config.height = h;
            config.bitDepth = d;
            displayOptions++;
        } else if (strcmp(arg, "--software") == 0) {
            config.displayKind = 0;
            displayOptions++;
        } else if (strcmp(arg, "--direct3d") == 0) {
            config.displayKind = 1;
            displayOptions++;
        } else if (strcmp(arg, "--driver") == 0 && i + 1 < argc) {
            config.driverIndex = atoi(argv[++i]);
            displayOptions++;
        } else if (strcmp(arg, "--language") == 0 && i + 1 < argc) {
            language = KnownLanguage(argv[++i]);
            if (!language) {
                fprintf(stderr, "videosetup: no such language: %s\n", argv[i]);
                Usage();
                return 2;
            }
        } else if (strcmp(arg, "--dir") == 0 && i + 1 < argc) {
            if (!PlatSetCurrentDir(argv[++i])) {
                fprintf(stderr, "videosetup: no such folder: %s\n", argv[i]);
                return 1;
            }
        } else {
            Usage();
            return 2;
        }
    }
    if (!PlatIsDirectory("Config"))
        PlatMakeDir("Config");
    if (language && !PlatIniSetString("Config\\vondel.ini", "Main", "language", language)) {
        fprintf(stderr, "videosetup: Config\\vondel.ini could not be written\n");
        return 1;
    }
    if (language && !displayOptions)
        return 0;
    if (!PlatWriteFileAtomic("Config\\Vondel.cfg", &config, sizeof config)) {
        fprintf(stderr, "videosetup: Config\\Vondel.cfg could not be written\n");
        return 1;
    }
    return 0;
}
