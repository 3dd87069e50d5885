// The front end's tests share one process: each starts from the state the
// program starts with and leaves it so, whatever ran before.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "frame/frame_state.h"
#include "frontend/car_shop.h"
#include "frontend/championship.h"
#include "frontend/file_lists.h"
#include "frontend/frontend_state.h"
#include "frontend/menu_frame.h"
#include "frontend/menu_init.h"
#include "frontend/menu_notices.h"
#include "frontend/player_files.h"
#include "frontend/profiles.h"
#include "frontend/progress.h"
#include "frontend/screen_setup.h"
#include "frontend/text_slots.h"
#include "menulayout/menu_table.h"
#include "menulayout/menulayout_state.h"
#include "net/net_state.h"
#include "platform/plat_surface.h"
#include "platform/plat_system.h"
#include "race/race_state.h"
#include "render/render_state.h"
#include "render/surfaces2d.h"
#include "sound/music.h"
#include "sound/sound_state.h"

// Puts back what the front-end tests change: the menu table, the text
// slots, the raw menu graphics, the keyboard cells, the pointer, the counts
// of menu sounds asked for (a whole race run leaves some) and the locked
// pixel buffers (which point into a finished test's memory).
inline void ResetFrontEndGlobals() {
    memset(MenuSoundRequests, 0, sizeof MenuSoundRequests);
    memset(MenuScreenTable, 0, sizeof MenuScreenTable);
    memset(TextSlotBlob, 0, sizeof TextSlotBlob);
    memset(TextSlotTable, 0, sizeof TextSlotTable);
    memset(TextSlotRoom, 0, sizeof TextSlotRoom);
    TextFileSize = 0;
    MenuGfxCount = 0;
    MenuGfxFill = 0;
    memset(MenuGfxOffsets, 0, sizeof MenuGfxOffsets);
    memset(MenuGfxSizes, 0, sizeof MenuGfxSizes);
    KeyboardCellCount = 0;
    KeyboardClick = 0;
    KeyboardCellStamp = 0;
    CreditsScrollY = 490.0f;
    MenuPointerLevel = 64.0f;
    MenuPointerRising = 1;
    MenuPointerShown = 1;
    KeyboardJumpGate = 0;
    MenuStateWord = 0;
    TypedCharCount = 0;
    GreenMaskBits = 6;    // the 5-6-5 format the display starts with
    MenuTarget = {};
    MenuOverlay = {};
    ChampionshipStartPending = 0;
    // The slow ticks a whole game run before this one left uncounted, and
    // the shared animation's step: a fresh process starts both at 0.
    SlowTicksPending = 0;
    SpriteAnimStep = 0;
    // A whole game run without a sound device leaves the mixer failed and
    // its pop-up told; a fresh process has neither until its mixer fails.
    MixerFailed = 0;
    SoundFailurePopupShown = 0;
    memset(TimedMessages, 0, sizeof TimedMessages);   // a demo's or a race's notices
    ForgetFileRefusals();   // each test's files are news
    ClearMenuNotices();
}

// Empties the record tables, as a fresh process has them.
inline void ClearRecordTables() {
    memset(BestLapTimes, 0, sizeof BestLapTimes);
    memset(BestRaceTimes, 0, sizeof BestRaceTimes);
    memset(LapRecordNames, 0, sizeof LapRecordNames);
    memset(RaceRecordNames, 0, sizeof RaceRecordNames);
    memset(LapRecordDates, 0, sizeof LapRecordDates);
    memset(RaceRecordDates, 0, sizeof RaceRecordDates);
}

// Puts back what loading a showroom car leaves: the car on show and its
// copy, the one-car race set-up, the menus' mode and the sounds asked for.
inline void ResetShowroomLoad() {
    FrontEndActive = 0;
    ShowroomModel = ShowroomColour = ChosenModel = ChosenColour = 0;
    PopupOpenFlag = 0;
    CarCount = 0;
    TrackGroup = TrackVariant = TrackCode = 0;
    memset(CarModel, 0, sizeof CarModel);
    memset(CarColour, 0, sizeof CarColour);
    memset(MenuSoundRequests, 0, sizeof MenuSoundRequests);
}

// The modes of play, the career, the championship, the player logged in,
// the garage and the record tables as a fresh program has them: a whole game
// run in this process leaves its own, and every test of the program starts
// from these (fresh_state.cpp).
inline void FreshGameModes() {
    CareerRecord = {};
    TargetMoney = PendingPrize = 0;
    CurrentCup = CurrentCupRace = Cup5Mode = Cup6Mode = 0;
    CareerChosen = SingleRaceMode = ChampionshipChosen = ChampionshipRunning = 0;
    // The next run's screens greet their first visit again.
    SingleRaceScreenPrepared = CareerScreenPrepared = ChampionshipScreenPrepared = 0;
    SpecialRaceMode = SpecialRaceUnlocked = ReplayWatched = RaceEntryFee = 0;
    CareerRace = RacePrize = MoneyGiftPending = 0;
    PointsLoopPlaying = 0;   // a run that ended while the money counted
    ChampionshipChoice = ChampionshipRace = ChampionshipClass = 0;
    ChampionshipGroupOffset = ChampionshipLastIndex = 0;
    memset(RacePoints, 0, sizeof RacePoints);
    memset(ChampionshipTotals, 0, sizeof ChampionshipTotals);
    memset(FinishedFlags, 0, sizeof FinishedFlags);
    FinishCount = 0;
    RaceWon = 0;
    VideoRequest = 0;
    memset(CurrentPlayerName, 0, sizeof CurrentPlayerName);
    CareerOwner[0] = 0;
    RestoreProgressDefaults();
    ClearRecordTables();
    NetworkChosen = NetworkGame = SplitScreen = 0;
    // The network screens' checks leave the session flag up: a race would
    // then take this machine for a client.
    NetSessionOpen = NetIsHost = 0;
    HiddenRaceRequest = RaceFromReplay = DemoReplay = 0;
    ChampionshipKind = PresentationCountShown = 0;
    SoundFailurePopupShown = 0;
    ShopFromCareer = ShopFromCarChoice = 0;   // a run that ended in the shop
    // The garage page a championship's heats or the shop left (the main
    // menu's entry clears it on the game's way to the career).
    GarageMode = GarageCategory = GaragePage = GaragePick = 0;
    // No unlock, bonus or reward waits to be told.
    NewUnlockNotice = NewBonusNotice = RewardNotice = 0;
    ScriptExitStatus = 0;   // a run's failed screen check is that run's alone
    // Every list at its top with its first row picked: a list screen run
    // before this one leaves its list scrolled and a row picked.
    memset(ListTop, 0, sizeof ListTop);
    memset(ListSelection, 0, sizeof ListSelection);
    memset(ListHoverItem, 0, sizeof ListHoverItem);
    ListScrollUp = ListScrollDown = ListThumbDrag = 0;
}

// The menu machine as tests that run menu frames need it, on the game
// folder made current: the headless backend, the work surfaces, the message
// file, the layout and its colours, the machine at its start without the
// start-up frame's set-up, and no sound.  false when a surface cannot be made.
inline bool StartHeadlessMenus() {
    if (!PlatInit(PLAT_BACKEND_HEADLESS) ||
        PlatSurfaceCreate(640, 1440, PLAT_PF_DISPLAY, PLAT_SURF_SYSTEMMEMORY, &WorkSurface) != 0 ||
        PlatSurfaceCreate(640, 480, PLAT_PF_DISPLAY, PLAT_SURF_SYSTEMMEMORY, &ScreenCopySurface) != 0 ||
        PlatSurfaceCreate(640, 480, PLAT_PF_DISPLAY, PLAT_SURF_SYSTEMMEMORY, &FadeFromSurface) != 0)
        return false;
    LoadMessageFile();
    InitMenus();
    FillMenuColourTable();
    StartMenuMachine();
    FirstMenuFrame = 0;
    ExitRequested = 0;    // a whole game run before this one ends by asking to exit
    MenuFrameTicksAverage = 1.0f;
    memset(MenuSoundRequests, 0, sizeof MenuSoundRequests);
    SoundUnavailable = 1;
    return true;
}

inline void StopHeadlessMenus() {
    FreeMenuGfxCache();
    PlatSurfaceRelease(WorkSurface);
    PlatSurfaceRelease(ScreenCopySurface);
    PlatSurfaceRelease(FadeFromSurface);
    WorkSurface = ScreenCopySurface = FadeFromSurface = nullptr;
    PlatShutdown();
    StartMenuMachine();
    SoundUnavailable = 0;
    memset(MenuSoundRequests, 0, sizeof MenuSoundRequests);
}

// The save screen as a player uses it: the logged-in profile's slots listed
// as the screen lists them, and a click on the row shown `shown` of the
// list as it stands, which picks that row's slot and starts typing its
// description into text slot 640 + `shown`.  The caller ends the entry;
// the screen's list slot is the caller's again afterwards.
inline void PickSaveRow(int shown) {
    const int listId = MenuListId;
    MenuListId = 2;
    ListFiles("USERS\\*", ".rb");
    KeyboardJumpGate = 0;
    MouseX = MouseY = 300;   // clear of the list's thumb
    ListHoverItem[2] = 27 + shown;
    MouseClick = 1;
    RunScreenLists(21);
    MouseClick = 0;
    ListHoverItem[2] = 0;
    KeyboardJumpGate = 0;
    MenuListId = listId;
}

struct FrontEndTest : ::testing::Test {
    void SetUp() override { ResetFrontEndGlobals(); }
    void TearDown() override { ResetFrontEndGlobals(); }
};
