// The car log of whole-program runs (`--carlog FILE`): one line per race
// tick and car with the car's simulated state, floats in C's exact
// hexadecimal form (%a), so two runs compare byte for byte.
//
//   # quorvix carlog 1
//   # car TICK CAR X Y Z HEADING VX VZ SPEED PITCH ROLL REVS GEAR LAPS RANK DISTANCE
//   # finish TICK CAR
//   # over TICK FAILED JUMP    (the race is over from this tick on; the
//                              event's failure flag and the JUMP distance)
//   # go TICK TRACK CARS SECONDSLEFT   (the race's engines are released:
//                              its track code, its cars and the timed
//                              events' time left, in seconds)
//   car 0 0 0x1.cc3p+15 ...
//
// Every line starts with its kind; columns are only ever added at the end of
// a kind's line, and new kinds get lines of their own.
#pragma once

// 1 when the file was opened (replacing it).
int OpenCarLog(const char* hostPath);
void CloseCarLog();
// Tick: the lines of every car of the race (nothing without a log).
void LogCarTick();
// The race's end, once: with the tick's car lines, and again after the
// tick's clocks, which end a timed event lost on time; the line is written
// before a frame's banner clears the failure flag it carries.
void LogRaceOver();
// Frame: a car completed its last lap (after the ticks logged so far).
void LogCarFinish(int car);
