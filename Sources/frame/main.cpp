// The program entry: reads the command line, starts the platform layer and
// runs the game's spine.
//
//   quorvix [--headless] [--frames N] [--autorace] [--screenshot] [--debug] [--intro] [--developer] [--track CODE]
//           [--script FILE] [--carlog FILE] [--net-port PORT] [--net-search ADDR[:PORT],...]
//           [--recording-device] [--sound-capture DIR] [--autopilot] [--cars N] [--laps N] [--car MODEL,COLOUR]
//           [--save-replay PATH] [--play-replay PATH]
//           [--network] [--net-host N | --net-join] [--player NAME] [--net-loss PCT]

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/frame_state.h"
#include "frame/startup.h"
#include "platform/plat_device.h"
#include "platform/plat_headless.h"
#include "platform/plat_headless_devices.h"
#include "platform/plat_net.h"
#include "platform/plat_script.h"
#include "platform/plat_sound_capture.h"
#include "platform/plat_system.h"
#include "race/car_log.h"
#include "race/car_setup.h"
#include "race/race_switches.h"

// Walks the arguments in order, writing each option into CommandLine or the network layer as it
// meets it. It returns 0 at the first bad value or unknown option, leaving earlier options
// applied. An option that needs a value but ends the line fails its `i + 1 < argc` test and falls
// through to the usage text.
static int ParseCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (strcmp(arg, "--headless") == 0) {
            CommandLine.headless = 1;
        } else if (strcmp(arg, "--frames") == 0 && i + 1 < argc) {
            // atoi yields 0 for non-numeric text and negatives are held at 0. RunIdleFrame counts
            // frames only when this is above 0, so 0 means run without a frame limit.
            CommandLine.frames = atoi(argv[++i]);
            if (CommandLine.frames < 0)
                CommandLine.frames = 0;
        } else if (strcmp(arg, "--autorace") == 0) {
            CommandLine.autorace = 1;
        } else if (strcmp(arg, "--screenshot") == 0) {
            CommandLine.screenshot = 1;
        } else if (strcmp(arg, "--debug") == 0) {
            CommandLine.debug = 1;
        } else if (strcmp(arg, "--intro") == 0) {
            CommandLine.intro = 1;
        } else if (strcmp(arg, "--recording-device") == 0) {
            CommandLine.recordingDevice = 1;
        } else if (strcmp(arg, "--net-port") == 0 && i + 1 < argc) {
            // 0: any free port, which a network run prints ("net port:").
            const char* text = argv[++i];
            char* end = nullptr;
            // The end pointer check refuses empty text (end stays at text) and trailing
            // characters: "8080" passes, while "80x" and "" are refused.
            const long port = strtol(text, &end, 10);
            if (end == text || *end || port < 0 || port > 65535) {
                fprintf(stderr, "quorvix: --net-port wants a port from 0 (any free port) to 65535\n");
                return 0;
            }
            PlatNetSetPort((int)port);
        } else if (strcmp(arg, "--net-search") == 0 && i + 1 < argc) {
            // A list that PlatNetSetSearchList refuses stops the parse with the expected form.
            if (!PlatNetSetSearchList(argv[++i])) {
                fprintf(stderr, "quorvix: --net-search wants ADDR[:PORT],...\n");
                return 0;
            }
        } else if (strcmp(arg, "--developer") == 0) {
            CommandLine.developer = 1;
        } else if (strcmp(arg, "--script") == 0 && i + 1 < argc) {
            CommandLine.script = argv[++i];
        } else if (strcmp(arg, "--carlog") == 0 && i + 1 < argc) {
            CommandLine.carlog = argv[++i];
        } else if (strcmp(arg, "--sound-capture") == 0 && i + 1 < argc) {
            CommandLine.soundCapture = argv[++i];
        } else if (strcmp(arg, "--track") == 0 && i + 1 < argc) {
            CommandLine.track = atoi(argv[++i]);
            // A non-numeric code parses as 0 and is caught by this range check, like 9 or 80.
            if (CommandLine.track < 10 || CommandLine.track > 79) {
                fprintf(stderr, "quorvix: --track wants a track code from 10 to 79\n");
                return 0;
            }
        } else if (strcmp(arg, "--autopilot") == 0) {
            CommandLine.autopilot = 1;
        } else if ((strcmp(arg, "--cars") == 0 || strcmp(arg, "--laps") == 0) && i + 1 < argc) {
            const int value = atoi(argv[++i]);
            // Character 2 tells "--cars" ('c') from "--laps" ('l'), which share this branch. Cars
            // run 1 to 8 and laps 1 to 6, so "--laps 7" is refused as wanting 1 to 6.
            const int most = arg[2] == 'c' ? 8 : 6;
            if (value < 1 || value > most) {
                fprintf(stderr, "quorvix: %s wants a number from 1 to %d\n", arg, most);
                return 0;
            }
            (arg[2] == 'c' ? CommandLine.cars : CommandLine.laps) = value;
        } else if (strcmp(arg, "--car") == 0 && i + 1 < argc) {
            int model = -1, colour = -1;
            char end = 0;
            // The trailing %c makes any text after the colour count as a third field. "3,1"
            // converts 2 and is accepted, "3,1x" converts 3 and "3" converts 1, so both are
            // refused.
            if (sscanf(argv[++i], "%d,%d%c", &model, &colour, &end) != 2 || model < 0 || model > 17 || colour < 0 ||
                colour > 3) {
                fprintf(stderr, "quorvix: --car wants MODEL,COLOUR: a model from 0 to 17 and a colour from 0 to 3\n");
                return 0;
            }
            // The car choice offers a model only in the colours it has an
            // engine for: another would race the engine the last race left.
            if (EngineChoiceOf(model, colour) < 0) {
                // Lists the colours the model does have an engine for, space-separated, for
                // example "0 2". Four one-digit colours fit easily in 32 bytes.
                char offered[32] = "";
                for (int c = 0; c < 4; c++) {
                    if (EngineChoiceOf(model, c) >= 0)
                        snprintf(offered + strlen(offered), sizeof offered - strlen(offered), "%s%d",
                                 offered[0] ? " " : "", c);
                }
                fprintf(stderr, "quorvix: --car: model %d comes only in the colours %s\n", model, offered);
                return 0;
            }
            // The chosen model and colour are stored only after both the range check and the
            // engine check pass.
            CommandLine.carChosen = 1;
            CommandLine.carModel = model;
            CommandLine.carColour = colour;
        } else if (strcmp(arg, "--save-replay") == 0 && i + 1 < argc) {
            CommandLine.saveReplay = argv[++i];
        } else if (strcmp(arg, "--network") == 0) {
            CommandLine.network = 1;
        } else if (strcmp(arg, "--net-join") == 0) {
            CommandLine.network = 1;
            CommandLine.netJoin = 1;
        } else if ((strcmp(arg, "--net-host") == 0 || strcmp(arg, "--net-loss") == 0) && i + 1 < argc) {
            const int value = atoi(argv[++i]);
            // Character 6 is 'h' for "--net-host" and 'l' for "--net-loss". The host takes 1 to 8
            // players and the loss takes 0 to 100 percent.
            const int host = arg[6] == 'h';
            if (host ? value < 1 || value > 8 : value < 0 || value > 100) {
                fprintf(stderr, "quorvix: %s wants a number from %d to %d\n", arg, host ? 1 : 0, host ? 8 : 100);
                return 0;
            }
            (host ? CommandLine.netHost : CommandLine.netLossPercent) = value;
            // Only --net-host switches network play on; --net-loss alone leaves
            // CommandLine.network as it was.
            CommandLine.network |= host;
        } else if (strcmp(arg, "--player") == 0 && i + 1 < argc) {
            CommandLine.player = argv[++i];
        } else if (strcmp(arg, "--play-replay") == 0 && i + 1 < argc) {
            CommandLine.playReplay = argv[++i];
            // Playing a replay also sets autorace, whatever order the options come in.
            CommandLine.autorace = 1;
        } else {
            // Reached for any unrecognised argument, and for a value option given as the last
            // argument.
            fprintf(stderr, "usage: quorvix [--headless] [--frames N] [--autorace] [--screenshot] [--debug] "
                            "[--intro] [--developer] [--script FILE] [--carlog FILE] [--track CODE] [--net-port PORT] "
                            "[--net-search ADDR[:PORT],...] [--recording-device] [--sound-capture DIR] [--autopilot] "
                            "[--cars N] [--laps N] [--car MODEL,COLOUR] [--save-replay PATH] [--play-replay PATH] [--network] "
                            "[--net-host N | --net-join] [--player NAME] [--net-loss PCT]\n");
            return 0;
        }
    }
    return 1;
}

// Exit status 2 means a bad command line or an unusable script, car log or capture folder, and 1
// means no display. Otherwise the status is the game's own code, unless the script set one.
int main(int argc, char** argv) {
    if (!ParseCommandLine(argc, argv))
        return 2;
    PlatSetDebugOutput(CommandLine.debug);
    // A headless run draws with OpenGL on EGL surfaceless when it can.
    if (CommandLine.headless)
        PlatHeadlessSetDeviceBackend(CommandLine.recordingDevice ? PLAT_DEVICE_RECORDING : PLAT_DEVICE_GL);
    // Network play runs with the other machines on the real clock.
    if (CommandLine.headless && CommandLine.network)
        PlatHeadlessSetLockstep(0);
    // From here on, every failure path calls PlatShutdown before returning.
    if (!PlatInit(CommandLine.headless ? PLAT_BACKEND_HEADLESS : PLAT_BACKEND_REAL)) {
        fprintf(stderr, "quorvix: no display could be opened (try --headless)\n");
        return 1;
    }
    char error[SCRIPT_ERROR_SIZE];
    // PlatScriptLoad fills error with the reason on failure, and that reason is printed after the
    // option name.
    if (CommandLine.script && !PlatScriptLoad(CommandLine.script, error, sizeof error)) {
        fprintf(stderr, "quorvix: --script: %s\n", error);
        PlatShutdown();
        return 2;
    }
    if (CommandLine.carlog && !OpenCarLog(CommandLine.carlog)) {
        fprintf(stderr, "quorvix: --carlog: cannot write %s\n", CommandLine.carlog);
        PlatShutdown();
        return 2;
    }
    if (CommandLine.soundCapture && !PlatSoundCaptureOpen(CommandLine.soundCapture)) {
        fprintf(stderr, "quorvix: --sound-capture: cannot write into %s\n", CommandLine.soundCapture);
        // The car log may already be open at this point, so it is closed before shutdown.
        CloseCarLog();
        PlatShutdown();
        return 2;
    }
    // WinMain runs start-up and the message loop until the game quits. The replay, car log, sound
    // capture and platform are then closed in that order.
    const int code = WinMain();
    SaveReplayAtExit();
    CloseCarLog();
    PlatSoundCaptureClose();
    PlatShutdown();
    // A nonzero script status wins: if the script set 3 and WinMain returned 0, the process exits
    // with 3.
    return ScriptExitStatus ? ScriptExitStatus : code;
}
