// Reading a player's file (settings, visual options, profile, career slot,
// championship, records): whole into a staging copy, believed only when its
// format's check passes it.
#pragma once

// Why a file's bytes are refused, or null when they are taken; null bytes
// are always refused.
typedef const char* (*FileProblemFn)(const unsigned char* bytes, int size);

// Reads the file at `path` into `staging` (`size` bytes at most) and checks
// it: 1 when it was taken.  A file that is there but refused is told (see
// TellFileRefused), so the player learns why the game fell back, and its
// bytes are first copied beside it ("<file>.refused", never over an earlier
// copy of other bytes), so no fall-back saved under its name loses them: a
// second line says where, "  kept as <copy>".  A missing file says nothing.
// When no copy can be made, nothing is saved over it (WritePlayerFile).
int ReadPlayerFile(const char* path, const char* shown, void* staging, int size, FileProblemFn problemOf);
// Saves a player's file whole (WriteWholeFile), unless it is a refused file
// whose bytes no copy keeps ("  and no copy of it could be kept: the game
// will not save over it"): then the copy is tried again, and without it
// nothing is written (0).  A save that fails (a file the player made
// read-only is never saved over) leaves the file as it was and says so, on
// the console and the menus' notice lines, once until a save of it goes
// through.  Every save of a player's file goes through here.
int WritePlayerFile(const char* path, int count, const void* buffer);
// Puts "<shown> refused: <reason>" (`shown` is the path when null) on the
// message console and on the menus' notice lines, once: the same file
// refused again with the same bytes (`bytes` may be null: then its size)
// and reason says nothing more, until it is taken, gone, or refused for
// other bytes or another reason.  1 when the line was said.
int TellFileRefused(const char* path, const char* shown, const unsigned char* bytes, int size, const char* problem);
// Every file's refusal is news again (the start of a run).
void ForgetFileRefusals();
