// Race set-up.
#pragma once

// Fills the race tables with a valid race for the current set-up variables:
// clocks, laps and flags from the start, every car at the start pose and
// then on the grid, and the chase camera behind car 0.
void StartRace();
// The same for the restart from the grid that ends the fly-by: the crowd the
// fly-by started plays on into the countdown; the other cars' engines fall
// silent until its second stage (engine_sound.cpp).
void StartRaceKeepingSounds();
// A new race (not a restart, not a replay) draws a fresh RaceSeed from the
// shared generator before its StartRace.
void NewRaceSeed();
// The race start's StartRace: a new race with a seed of its own, a replay
// (ReplayPlayback) with the seed of the race it holds.
void BeginRace();
// The per-car arrays, the JUMP attempt and the shared shake counter as a race
// starts from them.
void ClearCarArrays();
// The lighting files, the per-car start values, the grid and the cameras.
void LoadLightingAndSetUpCars();
// The plan position of a track group's common start pose (group 1's for a
// group outside 1..7).
void StartPosePosition(int group, float* x, float* z);
