/*
 * Drives one frame of the program and the two switches between menus and race. FrameUpdate runs
 * the network work, the race update and drawing, the overlays and the menu frame, then presents.
 * When StartRaceRequest or BackToMenusRequest is set, it calls StartRaceHandover or
 * BackToMenusHandover, which reload sound, display, graphics and track and restart the tick timer
 * (16 for a race, 17 for the menus). Anything the timer thread's tick also touches is done under
 * SimLockGuard. SceneReady stays 0 while a handover reloads and is set to 1 only at its end.
 */
#include "frame/frame_update.h"

#include <cstdio>

#include "frame/display.h"
#include "frame/frame_state.h"
#include "frame/framework.h"
#include "frame/handover_trace.h"
#include "frame/input.h"
#include "frame/joystick.h"
#include "frame/sim_lock.h"
#include "frame/tick.h"
#include "frame/utils.h"
#include "frame/window_proc.h"
#include "frontend/career.h"
#include "frontend/frontend_state.h"
#include "frontend/menu_frame.h"
#include "frontend/menu_panels.h"
#include "frontend/progress.h"
#include "frontend/race_overlays.h"
#include "frontend/race_select.h"
#include "frontend/records.h"
#include "frontend/replay_header.h"
#include "frontend/text_entry.h"
#include "frontend/text_slots.h"
#include "net/net_drive.h"
#include "net/net_state.h"
#include "net/net_texts.h"
#include "net/remote_cars.h"
#include "net/session.h"
#include "platform/plat_system.h"
#include "platform/plat_window.h"
#include "race/hud.h"
#include "race/laps.h"
#include "race/messages.h"
#include "race/presentation.h"
#include "race/race_frame.h"
#include "race/race_setup.h"
#include "race/race_state.h"
#include "race/race_switches.h"
#include "race/rank_overlay.h"
#include "race/tuning.h"
#include "race/wrong_way.h"
#include "render/d3d_scene.h"
#include "render/d3d_textures.h"
#include "render/debug_labels.h"
#include "render/lookup_tables.h"
#include "render/model_sets.h"
#include "render/render_state.h"
#include "render/scene_builder.h"
#include "render/soft_frame.h"
#include "render/surfaces2d.h"
#include "render/text_printer.h"
#include "render/textures.h"
#include "sound/music.h"
#include "sound/sound_control.h"
#include "sound/sound_session.h"
#include "sound/sound_state.h"
#include "track/asset_paths.h"
#include "track/editors.h"
#include "track/scene_points.h"
#include "track/track_files.h"

// Prints a text slot on the back buffer with ForceTargetBlit on.
static void PrintSlotOnTarget(int slot, int x, int y, int font) {
    // GetText puts the slot's text in TextBufferB, which PrintText then draws; ForceTargetBlit is
    // cleared again at once, so it affects only this one print.
    GetText(slot);
    ForceTargetBlit = 1;
    PrintText(x, y, TextBufferB, font, ALIGN_CENTRE, GetRenderTarget(), 0);
    ForceTargetBlit = 0;
}

void StartRaceHandover() {
    // Sound is held off for the whole handover and put back as it was, either on the failure path
    // or once the race is ready.
    const int keptSoundOn = SoundOn;
    SoundOn = 0;
    // The tick stays stopped while the race loads and is restarted only at the end, with 16
    // instead of the menus' 17.
    STEP(StopTickTimer());
    STEP(PlatSleepMs(10));
    FrontEndActive = 0;

    // Each change made before this point is undone here: the request, FrontEndActive, sound and
    // the menus' tick timer.
    if (!STEP(PrepareRace())) {
        // No track to load: the menus go on where they were.
        StartRaceRequest = 0;
        FrontEndActive = 1;
        SoundOn = keptSoundOn;
        STEP(PlayErrorSound());
        STEP(StartTickTimer(17, MainWindow));
        return;
    }
    STEP(ApplyReplayHeader());   // a playback keeps the track and cars of its header
    STEP(ApplyRaceSwitches());
    STEP(FadeEffectsStep());
    STEP(SetTrackFolder());
    STEP(LoadZones());

    // The menu music fades out over the race's first ticks; its wave
    // outlives the bank freed here.
    MusicFadeActive = 1;
    if (!SoundUnavailable) {
        STEP(ResetRaceSounds());
        STEP(FreeAllWaves());
        STEP(LoadSoundBank());
        STEP(SetCrowdPoints());
    }

    // The tick counters start from zero, and SceneReady 0 keeps the tick's race part out until the
    // end of the handover.
    TimerTicks = 0;
    PrevFrameTickCount = 0;
    LastFrameTicks = 1;
    DayCarArt = 1;
    SceneReady = 0;

    STEP(ClearScreens());
    STEP(PresentFrame());
    STEP(ClearScreens());
    STEP(PresentFrame());
    RaceClock.seconds = 0;

    // When SettingsInts[0] is 1, or in split screen SettingsInts[1] is 1, the joystick is closed
    // and opened again. The dead zone is set first because JoystickInit applies it while opening;
    // 1000 in 1/10000 of the axis range is a tenth of it.
    if (SettingsInts[0] == 1 || (SplitScreen && SettingsInts[1] == 1)) {
        if (JoystickActive)
            STEP(JoystickRelease());
        JoystickDeadzone = 1000;
        JoystickActive = STEP(JoystickInit(AppInstance, MainWindow)) != 0;
    }

    // A race takes its mode from the Vondel.cfg record; the menus always use 640 x 480 x 16.
    WantedWidth = DisplayConfig.width;
    WantedHeight = DisplayConfig.height;
    WantedDepth = DisplayConfig.bitDepth;
    STEP(RecreateDisplay(1));
    STEP(TryLowerModes());

    STEP(FreeHudSurfaces());
    STEP(LoadHudSurfaces());
    STEP(FreePreloadedMenuGfx());
    STEP(FreeMenuGfxCache());
    GetRenderTarget();

    RacePhase = 1;
    AnimTicks = 31;
    LastFrameTicks = 0;
    STEP(ShowWorldPreview());
    STEP(BlitLoadingScreen());
    FullSizeFonts = 0;
    STEP(PrintSlotOnTarget(26, 320, 440, 1));
    STEP(PresentFrame());

    FinishSequence = 0;
    RacePhase = 0;
    ReplayPlaying = 0;
    RaceOver = 0;
    STEP(SetTrackFolder());
    // A new race draws its grid afresh; a replay plays the race it holds.
    STEP(BeginRace());

    STEP(ClearRaceObjectCounters());
    VertexTotal = 0;
    TriangleTotal = 0;
    STEP(LoadTrackData());
    TextureReloadFlag = 1;
    TexturesReloading = 1;
    STEP(PrepareTrackGraphics(GetRenderTarget()));

    // A race records its replay; ReplayPlayback is cleared before the header is applied a second
    // time.
    StartRaceRequest = 0;
    ReplayRecording = 1;
    ReplayPlayback = 0;
    RacePhase = 2;
    InRaceMenuCounter = 12;

    // In network play each machine loads the remote cars and waits for every player to finish
    // loading; a machine that is not the host then sleeps a further 1000.
    if (NetSessionOpen) {
        STEP(PrintSlotOnTarget(27, 320, 400, 1));
        STEP(PresentFrame());
        STEP(WarmUpRemoteCars());
        STEP(WaitAllLoaded());
        if (!NetIsHost)
            STEP(PlatSleepMs(1000));
    }

    STEP(ApplyReplayHeader());

    // The start presentation and its camera run only in a single-screen, offline race that is not
    // a playback.
    if (!SplitScreen && !NetworkGame && !ReplayPlayback) {
        StartStage = 4;
        PresentationRun = 1;
        PresentationCamera = 1;
    } else {
        PresentationRun = 0;
        PresentationCamera = 0;
    }

    STEP(ReloadTextureTable());

    SoundOn = keptSoundOn;
    SceneReady = 1;
    TimerTicks = 0;
    PrevFrameTickCount = 0;
    LastFrameTicks = 1;
    TextureSortPairCount = 0;

    STEP(StartTickTimer(16, MainWindow));
    STEP(PlatSleepMs(10));
    FrameRateRestart = 1;
    FramesPerSecond = 11;
}

void BackToMenusHandover() {
    STEP(SaveRaceLeft());
    ReplayFromFile = 0;
    DemoReplay = 0;
    AttractIdleTimer = 0;
    SaveFallenRecords();

    STEP(ClearScreens());
    STEP(PresentFrame());
    STEP(ClearScreens());
    STEP(PresentFrame());

    // From here the tick's race part is kept out while the race's surfaces and sounds are freed.
    SceneReady = 0;
    STEP(DrawTimedMessages(1));
    STEP(CaptureScreen());
    STEP(FreeHudSurfaces());
    STEP(FreeMenuGfxCache());

    WantedWidth = 640;
    WantedHeight = 480;
    WantedDepth = 16;
    BackToMenusRequest = 0;
    MenuScreenShown = 0;
    FrontEndActive = 1;

    // The fade of the menu music belongs to the race start.  With the music
    // off it found nothing to fade and is still set: a tune the sound screen
    // starts in the menus would fade out on the next tick.
    MusicFadeActive = 0;
    if (!SoundUnavailable) {
        STEP(FadeEffectsStep());
        STEP(StopMusicAndMute());
        {
            // The tick may still run here and step the engine sounds.
            SimLockGuard lock;
            STEP(ResetRaceSounds());
        }
        STEP(FreeAllWaves());
        STEP(LoadSoundBank());
        STEP(SetCrowdPoints());
        STEP(ResetChannelFrequencies());
    }

    STEP(CheckProgressNotice());
    if (CareerWinMarker > 0)
        STEP(AwardRaceWin());
    SpecialRaceMode = 0;   // won or lost, the special race is over

    STEP(RecreateDisplay(0));
    GetRenderTarget();
    STEP(LoadHudSurfaces());
    STEP(PrintSlotOnTarget(26, 320, 440, 1));
    STEP(PresentFrame());
    STEP(LoadMenuGfxSet());
    STEP(PreloadMenuGfx());
    STEP(BuildColourRamp(0, 0, 0));

    BackToMenusRequest = 0;
    MenuScreenShown = 0;
    FrontEndActive = 1;
    // Only now does the race's tick stop; it restarts at the menus' 17.
    STEP(StopTickTimer());
    STEP(StartTickTimer(17, MainWindow));

    TextureSortPairCount = 0;
    STEP(ClearRaceObjectCounters());
    VertexTotal = 0;
    TriangleTotal = 0;
    ReplayPlaying = 0;
    TypedChar = 0;
    RacePaused = 0;
    MouseFloatX = 320.0f;
    MouseFloatY = 250.0f;
    MouseX = 320;
    MouseY = 250;
    SceneReady = 1;

    if (MusicEnabled == 1 && !MenuMusicHeld)
        STEP(PlayTrackMusic(0));
    if (NewBonusSoundPending == 1)
        STEP(PlayNewBonusSound());

    TimerTicks = 0;
    PrevFrameTickCount = 0;
    LastFrameTicks = 1;
}

// EditorMenuOn is left out: EditorOpen counts only the six editors.
static int EditorSum() {
    return TuningPanelOn + ZoneEditorOn + LightEditorOn + CollisionEditorOn + CpuLineEditorOn + TextLabelsOn;
}

static void RunDeveloperOverlays(PlatSurface* target) {
    EditorOpen = EditorSum();
    BeginEditorFrame();
    if (TuningPanelOn == 1) {
        SimLockGuard lock;   // the panel edits the cars' bodies
        DrawTuningPanel(target);
    }
    // ZoneEditorOn 0 shows the physics values under the lock, 1 runs the zone editor, and any
    // other value does neither.
    if (ZoneEditorOn == 0) {
        SimLockGuard lock;
        DrawPhysicsValues(target);
    } else if (ZoneEditorOn == 1)
        RunZoneEditor(target);
    if (LightEditorOn == 1)
        DrawEditorInfo(target);
    if (CollisionEditorOn == 1)
        RunCollisionEditor(target);
    if (CpuLineEditorOn == 1)
        RunCpuLineEditor(target);
    if (EditorMenuOn == 1)
        RunEditorMenu(target);
    if (TextLabelsOn == 1)
        DrawTextLabels(target);
    DrawZoneDisplay(target);
    RunLightEditor(target);
    DrawLightCursor(target);
    DrawReplayLogo(target);
    ShowTimedNotice(0);
}

static void WriteRequestedScreenshot(PlatSurface* target) {
    if (ScreenshotRequest != 1)
        return;
    // The counter numbers the files: 7 gives 0007.TGA, and 12345 gives 12345.TGA, which still fits
    // the 16 bytes.
    char name[16];
    snprintf(name, sizeof name, "%04d.TGA", ScreenshotCounter);
    ScreenshotCounter++;
    SaveScreenshotTga(name, target);
    ScreenshotRequest = 0;
}

int FrameUpdate() {
    if (!TestCooperativeLevel() || !AppActive)
        return 0;

    PopTypedChar();
    NetDriveFrame();
    // Only during a race does the frame leave a lost race and do the network's work itself.
    if (!FrontEndActive) {
        // Leaving closes the session, which waits for the receive thread:
        // not under the lock, which that thread's handlers take.
        NetLeaveLostRace();
        // The menus carry out the network's lines in their own frame; the
        // tick ages the console lines under the lock.
        SimLockGuard lock;
        NetFrameWork();
    }
    {
        // The fly-by camera reads the screen's width on the tick.
        SimLockGuard lock;
        UpdateScreenMetrics();
    }

    // SingleStepRequest lets one frame's update run while GameLogicRunning is 0, and is cleared so
    // that the next frame stops again.
    if (GameLogicRunning || SingleStepRequest) {
        SingleStepRequest = 0;
        // Floats are single precision throughout, so no precision switch
        // is needed around the race update.
        if (!EditorMenuOn) {
            SimLockGuard lock;
            UpdateRaceFrame();
        }
        // The software path draws the race here; Direct3D renders it below, after the viewport is
        // selected.
        if (RaceSceneDue() && RenderKind == 0) {
            SimLockGuard lock;
            DrawRaceFrame();
        }
    }

    SelectViewport(0);
    RectI screenRect = {0, 0, SurfaceWidth, SurfaceHeight};
    // An open pause menu renders the scene even when no race scene is due; a failed render ends
    // the frame with FRAME_E_FAIL before anything is presented.
    if ((RaceSceneDue() && RenderKind == 1) || PauseMenuOpen) {
        SimLockGuard lock;
        if (RenderScene(GetDevice3D(), CurrentViewport, &screenRect) < 0)
            return FRAME_E_FAIL;
    }

    PlatSurface* target = GetRenderTarget();
    DrawPresentationText(target);
    RunHelpOverlay(target);
    RunPauseMenu(target);
    if (ConsoleLineCount() > 0)
        ConsoleDraw();
    SaveReplayPrompt(target);
    DrawCarNameTags(target);

    if (NetSessionOpen && NetWaitingForPlayer) {
        GetText(595);
        PrintOnBackBuffer(320, 400, TextBufferB, 2, ALIGN_CENTRE);
    }

    if (!FrontEndActive) {
        SimLockGuard lock;
        // p is 0 only, or 0 and 1 in split screen. A player's time follows RaceClock until their
        // LapsDone equals LapsToRun, which freezes the finished time.
        for (int p = 0; p <= SplitScreen && p < 2; p++) {
            if (LapsDone[p] != LapsToRun) {
                PlayerRaceTime[p].minutes = RaceClock.minutes;
                PlayerRaceTime[p].seconds = RaceClock.seconds;
                PlayerRaceTime[p].ticks = RaceClock.ticks;
            }
        }
        // LapAndFinish works on the global CurrentCar, so every car is swept through it and the
        // previous value is put back afterwards.
        const int keptCar = CurrentCar;
        for (CurrentCar = 0; CurrentCar < CarCount; CurrentCar++)
            LapAndFinish();
        CurrentCar = keptCar;
    }

    DrawRaceHudPanel(target);
    RecordsChanged = 0;
    DrawTimedMessages(0);

    if (NetSessionOpen && NetStartSignal && RacePhase != 0) {
        NetStartSignal = 0;
        RacePhase = 0;
        FinishSequence = 0;
    }

    // The handover replaces this frame: nothing more is drawn or presented.
    if (StartRaceRequest == 1) {
        StartRaceHandover();
        return 0;
    }

    if (FrontEndActive == 1) {
        if (StartRaceRequest == 0) {
            MenuFrameRan = 1;
            RunMenuFrame(target, GetDevice3D(), CurrentViewport, &screenRect);
            if (!SoundUnavailable) {
                UpdateMenuHoverSounds();
                PlayScrollSound(MenuRefreshFlag, 1);
            }
        }
        ClearTargetFrames = 0;
        // With Direct3D the menu's work surface is copied first and the scene renders over it; on
        // the software path the copy comes last, after DrawRaceFrame.
        if (RenderKind == 1)
            CopyToBackBuffer(WorkSurface, 640, 480);
        const int screen = MenuScreenShown;
        // Menu screens 5 and 19 also build and draw the 3D scene; 19 does so only while no race
        // start is pending.
        if (screen == 5 || (screen == 19 && StartRaceRequest == 0)) {
            SimLockGuard lock;
            BuildScene(0, 0);
            if (!ShowroomHidden) {
                if (RenderKind == 1)
                    RenderScene(GetDevice3D(), CurrentViewport, &screenRect);
                else
                    DrawRaceFrame();
            }
        }
        if (RenderKind == 0)
            CopyToBackBuffer(WorkSurface, 640, 480);
    } else if (RenderKind == 0 && BackToMenusRequest != 1) {
        CopyToBackBuffer(WorkSurface, SurfaceWidth, SurfaceHeight);
    }

    // The way back re-creates the display, which frees the back buffer this
    // frame has drawn on so far: the rest of the frame draws on the new one.
    if (BackToMenusRequest == 1) {
        BackToMenusHandover();
        target = GetRenderTarget();
    }

    DrawFrameRate(target, MeasureFrameRate());
    if (SceneReady == 1 && !FrontEndActive && !PresentationCamera)
        CheckWrongWay(target);
    RankDebugOverlay(target);
    DrawMapDots(target);

    RunDeveloperOverlays(target);

    // A race frame is presented only when FrameTicks is above zero, unless the menus, a pause or
    // the pause menu are showing.
    if (FrameTicks > 0 || FrontEndActive == 1 || RacePaused == 1 || PauseMenuOpen == 1) {
        HandoverTrace("frame presented");
        PresentFrame();
    }

    WriteRequestedScreenshot(target);
    return 0;
}
