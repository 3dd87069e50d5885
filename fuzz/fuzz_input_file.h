// The fuzzer's input as the one file a target reads: ReadWholeFile,
// QueryFileSize (and LastFileSize) serve it as the game's reader would, the
// message console and the menus' notices count their lines, copies of a
// refused file are counted (and always kept), and Check stops the
// run when a target's promise is broken.  Included by one source per
// target.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzzinput {
inline const uint8_t* fileData;
inline size_t fileSize;
inline int consoleLines;   // lines put on the message console
inline int menuLines;      // lines put on the menus' notices
inline int keptCopies;     // refused files copied aside
}  // namespace fuzzinput

inline void Check(bool ok) {
    if (!ok)
        abort();
}

// The input becomes the file's contents.
inline void SetFuzzFile(const uint8_t* data, size_t size) {
    fuzzinput::fileData = data;
    fuzzinput::fileSize = size;
}

int LastFileSize;
int ReadWholeFile(const char*, void* buffer, int capacity) {
    if (fuzzinput::fileSize == 0 || fuzzinput::fileSize > (size_t)capacity) {
        LastFileSize = 0;
        return -1;
    }
    memcpy(buffer, fuzzinput::fileData, fuzzinput::fileSize);
    LastFileSize = (int)fuzzinput::fileSize;
    return 1;
}
// Replays are read from the disk alone, by the same reader.
int ReadDiskFile(const char* path, void* buffer, int capacity) { return ReadWholeFile(path, buffer, capacity); }
int QueryFileSize(const char*) {
    LastFileSize = (int)fuzzinput::fileSize;
    return fuzzinput::fileSize > 0;
}
void ConsoleAddLine(const char*) { fuzzinput::consoleLines++; }
void PostMenuNotice(const char*) { fuzzinput::menuLines++; }
int PlatKeepCopy(const char*, const char*) {
    fuzzinput::keptCopies++;
    return 1;
}
// The file is there while the input holds bytes.
int64_t PlatFileSize(const char*) { return fuzzinput::fileSize > 0 ? (int64_t)fuzzinput::fileSize : -1; }
// Saves go through (WriteWholeFile), so no file is asked whether it is read-only.
int PlatIsReadOnlyFile(const char*) { return 0; }
void DebugLogText(const char*) {}
