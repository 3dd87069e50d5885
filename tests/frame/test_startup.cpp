// Start-up: the display configuration and the set-up program, the language,
// the single instance, and a whole headless run.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/test_game.h"
#include "frame/fileio.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "frame/startup.h"
#include "frame/window_proc.h"
#include "frontend/text_slots.h"
#include "platform/plat_file.h"
#include "platform/plat_headless.h"
#include "platform/plat_ini.h"
#include "platform/plat_process.h"
#include "platform/plat_surface.h"
#include "platform/plat_system.h"
#include "platform/plat_window.h"

namespace {

void WriteHost(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write((const char*)data, (std::streamsize)size);
}

TEST(Startup, HeadlessRunOfThreeHundredFramesEndsNormally) {
    MakeTestGameFolder("game");
    EXPECT_EQ(RunHeadlessGame(300, 1), 0);
    EXPECT_EQ(FramesRun, 300);
    EXPECT_EQ(PlatHeadlessMessageBoxCount(), 0);
    EXPECT_EQ(FrontEndActive, 0) << "the quick race was running at the end";
}

TEST(Startup, MissingDisplayConfigRunsTheSetupProgramOnceAndGoesOn) {
    const std::string dir = MakeTestGameFolder("game");
    ASSERT_TRUE(PlatDeleteFile("Config\\Vondel.cfg"));
    EXPECT_EQ(RunHeadlessGame(20, 0), 0);
    EXPECT_EQ(PlatHeadlessMessageBoxCount(), 0);
    EXPECT_EQ(PlatFileSize("Config\\Vondel.cfg"), 24);
    EXPECT_EQ(DisplayConfig.width, 640);
    EXPECT_EQ(DisplayConfig.height, 480);
    EXPECT_EQ(FramesRun, 20);
}

TEST(Startup, NoConfigurationAndNoSetupProgramShowsTheMessageAndStops) {
    const std::string dir = MakeTestGameFolder("game");
    ASSERT_TRUE(PlatDeleteFile("Config\\Vondel.cfg"));
    ASSERT_TRUE(PlatDeleteFile("videosetup"));
    EXPECT_EQ(RunHeadlessGame(20, 0), 1) << "a failure, not a run";
    ASSERT_EQ(PlatHeadlessMessageBoxCount(), 2);
    EXPECT_STREQ(PlatHeadlessMessageBoxCaption(0), "Error");
    EXPECT_STREQ(PlatHeadlessMessageBoxText(0), "Program not found.\nCheck CDROM.");
    EXPECT_STREQ(PlatHeadlessMessageBoxCaption(1), "ERROR");
    GetText(21);
    EXPECT_GT(strlen(TextBufferB), 0u);
    EXPECT_STREQ(PlatHeadlessMessageBoxText(1), TextBufferB) << "the box says what is wrong";
    EXPECT_EQ(FramesRun, 0);
    EXPECT_EQ(MainWindow, 0) << "no window was opened";
}

TEST(Startup, ShortDisplayConfigIsUnreadable) {
    const std::string dir = MakeTestGameFolder("game");
    const int32_t half[3] = {800, 600, 16};
    WriteHost(dir + "/Config/Vondel.cfg", half, sizeof half);
    EXPECT_EQ(ReadDisplayConfig(), 0);
    ASSERT_TRUE(PlatDeleteFile("videosetup"));
    EXPECT_EQ(RunHeadlessGame(5, 0), 1);
    EXPECT_EQ(FramesRun, 0);
}

// A start that fails ends with status 1 and says why, never with a normal
// run's 0: outside a game folder (no display configuration, no set-up
// program, no message file to word the box) and in a folder whose archives,
// or any one of them, are gone.
TEST(Startup, AFailedStartEndsWithStatusOneAndItsMessage) {
    const std::string nowhere = MakeTestFolder("nowhere");
    EXPECT_EQ(RunGameLogged(nowhere, "--headless --frames 5", "start.log"), 1);
    std::string said = ReadHostFile(nowhere + "/start.log");
    EXPECT_NE(said.find("[Error] Program not found.\nCheck CDROM."), std::string::npos) << said;
    EXPECT_NE(said.find("[ERROR] The display configuration Config\\Vondel.cfg could not be read."),
              std::string::npos)
        << said;

    const std::string dir = MakeTestGameFolder("bare");
    for (const char* archive : {"3d", "ArtWork", "MENUS", "WAVE"})
        ASSERT_TRUE(PlatDeleteFile((std::string("data\\") + archive + ".dat").c_str()));
    EXPECT_EQ(RunGameLogged(dir, "--headless --frames 5", "start.log"), 1);
    said = ReadHostFile(dir + "/start.log");
    EXPECT_NE(said.find("[Virtual file system error!] You must reinstall the game."), std::string::npos) << said;
    // Any one of them gone, the others there: the game would start with
    // black menus, a race drawn in white, no track or no sound.
    for (const char* archive : {"3d", "ArtWork", "MENUS", "WAVE"}) {
        const std::string one = MakeTestGameFolder(std::string("without-") + archive);
        ASSERT_TRUE(PlatDeleteFile((std::string("data\\") + archive + ".dat").c_str()));
        EXPECT_EQ(RunGameLogged(one, "--headless --frames 5", "start.log"), 1) << archive;
        said = ReadHostFile(one + "/start.log");
        EXPECT_NE(said.find("[Virtual file system error!] You must reinstall the game."), std::string::npos) << said;
        EXPECT_NE(said.find(std::string("data/") + archive + ".dat is missing"), std::string::npos) << said;
    }

    // No display the 3D framework can be built on.
    MakeTestGameFolder("nodevice");
    PlatSetVideoMemorySize(640 * 480 * 2);   // room for the primary only
    EXPECT_EQ(RunHeadlessGame(5, 0), 1);
    PlatSetVideoMemorySize(256u << 20);
    EXPECT_EQ(FramesRun, 0);
    ASSERT_EQ(PlatHeadlessMessageBoxCount(), 1);
    EXPECT_EQ(std::string(PlatHeadlessMessageBoxText(0)).find("There was insufficient video memory"), 0u);
}

// Data that cannot serve, or no display to show the game on, stops the
// start with status 1 and a word on stderr, where the game used to run on:
// with black menus (a damaged archive skipped), blank labels (no message
// file) or unseen (SDL's offscreen driver standing in for the display).
TEST(Startup, DamagedArchiveNoMessageFileOrNoDisplayStopsTheStart) {
    const std::string damaged = MakeTestGameFolder("damaged");
    {
        std::fstream menus(damaged + "/data/MENUS.dat", std::ios::in | std::ios::out | std::ios::binary);
        const unsigned char noise[8] = {0x3c, 0x9a, 0x71, 0x0e, 0xd2, 0x45, 0xb8, 0x6f};
        menus.write((const char*)noise, sizeof noise);
        ASSERT_TRUE(menus.good());
    }
    EXPECT_EQ(RunGameLogged(damaged, "--headless --frames 5", "start.log"), 1);
    std::string said = ReadHostFile(damaged + "/start.log");
    EXPECT_NE(said.find("[Virtual file system error!] You must reinstall the game."), std::string::npos) << said;
    EXPECT_NE(said.find("data/MENUS.dat is damaged"), std::string::npos) << "it names the archive: " << said;

    // The message file of the language chosen, here French.
    const std::string wordless = MakeTestGameFolder("wordless");
    ASSERT_EQ(RunBuiltProgram("videosetup", {"--dir", wordless, "--language", "french"}, wordless), 0);
    ASSERT_TRUE(PlatDeleteFile("MENUS\\mensaje2.txt"));
    EXPECT_EQ(RunGameLogged(wordless, "--headless --frames 5", "start.log"), 1);
    said = ReadHostFile(wordless + "/start.log");
    EXPECT_NE(said.find("[ERROR] The message file menus\\mensaje2.txt could not be read."), std::string::npos)
        << said;
    // An empty one says nothing either.
    std::ofstream(wordless + "/MENUS/mensaje2.txt", std::ios::trunc).close();
    EXPECT_EQ(RunGameLogged(wordless, "--headless --frames 5", "empty.log"), 1);
    // The other languages' files do not stand in for it, and with it back
    // the game starts.
    std::filesystem::copy_file(wordless + "/MENUS/mensaje1.txt", wordless + "/MENUS/mensaje2.txt",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(RunGameLogged(wordless, "--headless --frames 5", "back.log"), 0) << ReadHostFile(wordless + "/back.log");

    // No display: no X server, no Wayland socket, no driver asked for.
    EXPECT_EQ(RunGameLoggedIn("-u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY=quorvix-no-such-display", wordless,
                              "--frames 5", "nodisplay.log"),
              1);
    said = ReadHostFile(wordless + "/nodisplay.log");
    EXPECT_NE(said.find("no display could be opened"), std::string::npos) << said;
}

// --car takes a model in the colours the car choice offers it: the colours
// a model has no engine for are refused as other bad values are (status 2
// and why), where a race used to run on the engine the last race left.
TEST(Startup, ACarColourItsModelHasNoEngineForIsRefused) {
    const std::string dir = MakeTestGameFolder("carswitch");
    for (const char* car : {"3,2", "3,3", "15,2", "13,3"}) {
        EXPECT_EQ(RunGameLogged(dir, std::string("--headless --autorace --frames 3 --car ") + car, "car.log"), 2)
            << car;
        const std::string said = ReadHostFile(dir + "/car.log");
        const std::string model = std::string(car).substr(0, std::string(car).find(','));
        EXPECT_NE(said.find("--car: model " + model + " comes only in the colours 0 1"), std::string::npos) << said;
    }
    for (const char* car : {"3,1", "9,3", "0,3"})
        EXPECT_EQ(RunGameLogged(dir, std::string("--headless --autorace --frames 3 --car ") + car, "car.log"), 0)
            << car << ": " << ReadHostFile(dir + "/car.log");
}

TEST(Startup, DisplayKindOtherThanZeroOrOneMeansDirect3D) {
    const std::string dir = MakeTestGameFolder("game");
    DisplayConfigRecord config = {640, 480, 16, 0, 0, 7};
    WriteHost(dir + "/Config/Vondel.cfg", &config, sizeof config);
    EXPECT_EQ(RunHeadlessGame(3, 0), 0);
    EXPECT_EQ(DisplayConfig.displayKind, 1);
    EXPECT_EQ(RenderKind, 1);
}

TEST(Startup, SoftwareKindRunsOnDriverZeroAtSixteenBits) {
    const std::string dir = MakeTestGameFolder("game");
    DisplayConfigRecord config = {640, 480, 32, 3, 0, 0};
    WriteHost(dir + "/Config/Vondel.cfg", &config, sizeof config);
    EXPECT_EQ(RunHeadlessGame(3, 0), 0);
    EXPECT_EQ(RenderKind, 0);
    EXPECT_EQ(DisplayConfig.driverIndex, 0);
    EXPECT_EQ(DisplayConfig.bitDepth, 16);
}

TEST(Startup, LanguageComesFromTheIniAndDefaultsToEnglish) {
    const std::string dir = MakeTestGameFolder("game");
    EXPECT_STREQ(SelectLanguage()->name, "english");
    const std::string german = "[Main]\r\nlanguage=deutsch\r\n";
    WriteHost(dir + "/Config/vondel.ini", german.data(), german.size());
    EXPECT_STREQ(SelectLanguage()->messageFile, "menus\\mensaje3.txt");
    EXPECT_EQ(SelectLanguage()->languageNumber, 3);
    const std::string capital = "[MAIN]\r\nLanguage=Spanish\r\n";
    WriteHost(dir + "/Config/vondel.ini", capital.data(), capital.size());
    EXPECT_STREQ(SelectLanguage()->name, "english") << "the value compares with its case";
    PlatDeleteFile("config\\vondel.ini");
    EXPECT_STREQ(SelectLanguage()->name, "english");
}

// The language a player chooses the README's way, with the set-up program:
// the game starts in it, its other settings (the display, the network
// latencies) kept; a name the game does not know is refused and changes
// nothing.
TEST(Startup, TheSetupProgramChoosesTheLanguageTheGameStartsIn) {
    const std::string dir = MakeTestGameFolder("game");
    ASSERT_EQ(RunBuiltProgram("videosetup", {"--dir", dir, "--software"}, dir), 0);
    const int latency = PlatIniGetInt("config\\vondel.ini", "Network", "latency5", -1);
    ASSERT_GT(latency, 0);
    ASSERT_EQ(RunBuiltProgram("videosetup", {"--dir", dir, "--language", "french"}, dir), 0);
    EXPECT_EQ(RunHeadlessGame(3, 0), 0);
    EXPECT_STREQ(SelectLanguage()->messageFile, "menus\\mensaje2.txt");
    GetText(26);
    EXPECT_STREQ(TextBufferB, "Chargement...") << "the French message file is loaded";
    EXPECT_EQ(RenderKind, 0) << "the display configuration stays as it was";
    EXPECT_EQ(PlatIniGetInt("config\\vondel.ini", "Network", "latency5", -1), latency);

    std::ifstream before(dir + "/Config/vondel.ini", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    EXPECT_EQ(RunBuiltProgram("videosetup", {"--dir", dir, "--language", "klingon"}, dir), 2);
    std::ifstream after(dir + "/Config/vondel.ini", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), kept);

    ASSERT_EQ(RunBuiltProgram("videosetup", {"--dir", dir, "--language", "deutsch", "--mode", "800x600x16"}, dir), 0);
    EXPECT_STREQ(SelectLanguage()->name, "deutsch");
    EXPECT_EQ(ReadDisplayConfig(), 1);
    EXPECT_EQ(DisplayConfig.width, 800);
    EXPECT_EQ(DisplayConfig.displayKind, 1) << "the display options given are written whole, as before";
}

TEST(Startup, DirectXCheckLeavesItsMarker) {
    MakeTestGameFolder("game");
    PlatDeleteFile("Config\\dx.dat");
    EXPECT_EQ(CheckDirectX(), 1);
    EXPECT_EQ(PlatFileSize("config\\DX.DAT"), 2);
    EXPECT_EQ(CheckDirectX(), 1);
}

// A second copy in the same folder says why it stops, on stderr, and exits
// with status 1; once the first is gone the game starts again.
TEST(Startup, ASecondInstanceSaysWhyAndExitsWithCodeOne) {
    const std::string dir = MakeTestGameFolder("game");
    ASSERT_EQ(PlatInstanceAcquire(), 1);
    EXPECT_EQ(RunGameLogged(dir, "--headless --frames 5", "second.log"), 1);
    const std::string said = ReadHostFile(dir + "/second.log");
    EXPECT_NE(said.find("the game already runs in this folder"), std::string::npos) << said;
    EXPECT_NE(said.find("brought to the front"), std::string::npos) << said;
    EXPECT_NE(said.find(dir), std::string::npos) << "it names the folder: " << said;
    PlatInstanceRelease();
    EXPECT_EQ(RunGameLogged(dir, "--headless --frames 5", "alone.log"), 0);
    EXPECT_EQ(ReadHostFile(dir + "/alone.log").find("already runs"), std::string::npos);
}

// The first game is minimised and inactive, so its loop waits in the
// message queue: a second start must still bring it back.
TEST(Startup, ASecondInstanceRestoresAMinimisedInactiveGame) {
    const std::string dir = MakeTestGameFolder("game");
    ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
    ASSERT_EQ(PlatInstanceAcquire(), 1);
    ASSERT_TRUE(PlatCreateWindow("Quorvix", MainWindowProc));
    PlatMsg msg;
    while (PlatPeekMessage(&msg))
        PlatDispatchMessage(&msg);
    ASSERT_EQ(AppActive, 1);
    PlatHeadlessSetMinimised(1);
    PlatSendMessage(WM_ACTIVATE, 0, 0);
    ASSERT_EQ(AppActive, 0);

    EXPECT_EQ(RunBuiltProgram("quorvix", {"--headless", "--frames", "5"}, dir), 1);
    ASSERT_EQ(PlatGetMessage(&msg), 1);
    EXPECT_EQ(msg.message, WM_ACTIVATE) << "the waiting queue woke for the request";
    EXPECT_EQ(msg.wParam & 0xFFFF, 1u);
    PlatDispatchMessage(&msg);
    EXPECT_EQ(AppActive, 1);
    EXPECT_EQ(PlatWindowIsMinimised(), 0);

    PlatDestroyWindow();
    KeyboardRelease();
    PlatInstanceRelease();
    PlatShutdown();
}

// "Program not found" is for a set-up program that cannot be started; one
// that starts and then dies is not missing.
TEST(Startup, ASetupProgramThatDiesIsNotReportedMissing) {
    const std::string dir = MakeTestGameFolder("game");
    ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
    const std::string program = dir + "/videosetup";
    std::ofstream(program, std::ios::trunc) << "#!/bin/sh\nkill -9 $$\n";
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    RunSetupProgram(0);
    EXPECT_EQ(PlatHeadlessMessageBoxCount(), 0);
    ASSERT_TRUE(PlatDeleteFile("videosetup"));
    RunSetupProgram(0);
    ASSERT_EQ(PlatHeadlessMessageBoxCount(), 1);
    EXPECT_STREQ(PlatHeadlessMessageBoxText(0), "Program not found.\nCheck CDROM.");
    PlatShutdown();
}

TEST(Startup, TheProgramRunsHeadlessFromItsFolder) {
    const std::string dir = MakeTestGameFolder("game");
    EXPECT_EQ(RunBuiltProgram("quorvix", {"--headless", "--autorace", "--frames", "300"}, dir), 0);
    EXPECT_EQ(RunBuiltProgram("quorvix", {"--bogus"}, dir), 2);
}

}  // namespace
