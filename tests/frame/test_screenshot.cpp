// Screenshots (the TGA layout and the 16-bit widening, byte for byte; no
// partial files; the game's own --screenshot and F8), the pixel format,
// the folder-tree delete, MulDiv64 and the other small utilities.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frame/startup.h"
#include "frame/utils.h"
#include "frontend/frontend_state.h"
#include "platform/plat_clock.h"
#include "platform/plat_file.h"
#include "platform/plat_headless.h"
#include "platform/plat_keys.h"
#include "platform/plat_surface.h"
#include "platform/plat_system.h"
#include "platform/plat_window.h"

namespace {

// Creates a system-memory surface. EXPECT is used rather than ASSERT because gtest's fatal
// assertions only work in functions returning void, so a failed creation is recorded and the
// caller goes on with the pointer it got back.
PlatSurface* Make(int w, int h, int format) {
    PlatSurface* s = nullptr;
    EXPECT_EQ(PlatSurfaceCreate(w, h, format, PLAT_SURF_SYSTEMMEMORY, &s), DD_OK);
    return s;
}

void Put(PlatSurface* s, int x, int y, uint32_t v) {
    // The rectangle excludes its right and bottom edges, so {x, y, x+1, y+1} covers exactly one
    // pixel, and the fill value is the raw pixel in the surface's own format.
    const PlatRect r = {x, y, x + 1, y + 1};
    // A fatal assertion inside this helper returns only from the helper, not from the calling
    // test.
    ASSERT_EQ(PlatSurfaceFill(s, &r, v, PLAT_WAIT), DD_OK);
}

bool Exists(const std::string& path) {
    struct stat st;
    // stat follows links, so a link whose target is gone reads as absent.
    return stat(path.c_str(), &st) == 0;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    // Each int is narrowed to one byte, so 0xFF is stored as the byte 0xFF whether char is signed
    // or not.
    for (int v : values)
        s.push_back((char)v);
    return s;
}

}  // namespace

TEST(Screenshot, SixteenBitPixelsWidenToBlueGreenRed) {
    // The expected bytes follow bit replication. A 5-bit channel v becomes (v<<3)|(v>>2) and the
    // 6-bit green becomes (v<<2)|(v>>4). For 0x8410, red and blue are 16, giving 128|4 = 0x84, and
    // green is 32, giving 128|2 = 0x82. For 0x7BEF, 15 gives 0x7B and 31 gives 0x7D.
    const std::string dir = MakeTestFolder("tga565");
    PlatSurface* s = Make(4, 2, PLAT_PF_RGB565);
    Put(s, 0, 0, 0xFFFF);
    Put(s, 1, 0, 0x0000);
    Put(s, 2, 0, 0xF800);
    Put(s, 3, 0, 0x07E0);
    Put(s, 0, 1, 0x001F);
    Put(s, 1, 1, 0x8410);   // 16, 32, 16
    Put(s, 2, 1, 0x0821);   // 1, 1, 1
    Put(s, 3, 1, 0x7BEF);   // 15, 31, 15
    const std::string path = dir + "/shot.tga";
    ASSERT_EQ(SaveScreenshotTga(path.c_str(), s), 1);
    const std::string tga = ReadHostFile(path);
    // Pixels take 24 bits each with no row padding: 18 header bytes plus 4×2 pixels × 3 bytes =
    // 42.
    ASSERT_EQ(tga.size(), 18u + 4 * 2 * 3);
    // The header has no image id and no colour map. It gives type 2 (uncompressed true colour),
    // origin 0,0, width 4 and height 2 as little-endian 16-bit values, 24 bits per pixel, and
    // descriptor 0x20 for rows stored top row first.
    EXPECT_EQ(tga.substr(0, 18), Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 24, 0x20}));
    // Pixels are written blue, green, red: 0xF800 (pure red) writes 00 00 FF and 0x001F (pure
    // blue) writes FF 00 00.
    EXPECT_EQ(tga.substr(18),
              Bytes({0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0,          // first row
                     0xFF, 0, 0, 0x84, 0x82, 0x84, 0x08, 0x04, 0x08, 0x7B, 0x7D, 0x7B}));
    PlatSurfaceRelease(s);
}

TEST(Screenshot, FiveFiveFiveWidensAllThreeChannelsAlike) {
    // In 1555 every channel has 5 bits, so green widens like the others. 0x4210 holds 16 in each
    // channel and writes 0x84 three times, and 0x03E0 is green 31, which writes 0xFF.
    const std::string dir = MakeTestFolder("tga555");
    PlatSurface* s = Make(3, 1, PLAT_PF_XRGB1555);
    Put(s, 0, 0, 0x7FFF);
    Put(s, 1, 0, 0x03E0);   // green
    Put(s, 2, 0, 0x4210);   // 16, 16, 16
    const std::string path = dir + "/shot.tga";
    ASSERT_EQ(SaveScreenshotTga(path.c_str(), s), 1);
    EXPECT_EQ(ReadHostFile(path).substr(18), Bytes({0xFF, 0xFF, 0xFF, 0, 0xFF, 0, 0x84, 0x84, 0x84}));
    PlatSurfaceRelease(s);
}

TEST(Screenshot, ThirtyTwoBitRowsAreWrittenAsTheyAre) {
    const std::string dir = MakeTestFolder("tga32");
    PlatSurface* s = Make(2, 1, PLAT_PF_XRGB8888);
    Put(s, 0, 0, 0x00112233);
    Put(s, 1, 0, 0x00445566);
    const std::string path = dir + "/shot.tga";
    ASSERT_EQ(SaveScreenshotTga(path.c_str(), s), 1);
    const std::string tga = ReadHostFile(path);
    // Byte 16 of the header is the pixel depth: a 32-bit surface is saved at 32 bits, not narrowed
    // to 24.
    EXPECT_EQ((unsigned char)tga[16], 32);
    // Each pixel is its little-endian 32-bit value as stored, so 0x00112233 becomes 33 22 11 00,
    // blue first, with the unused byte kept.
    EXPECT_EQ(tga.substr(18), Bytes({0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0}));
    PlatSurfaceRelease(s);
}

TEST(Screenshot, AFrameOf640By480IsTheHeaderAndThreeBytesAPixel) {
    const std::string dir = MakeTestFolder("tga640");
    // 640×480 pixels at 3 bytes each plus the 18-byte header is 921618 bytes, the size the
    // whole-game test below expects for each shot.
    PlatSurface* s = Make(640, 480, PLAT_PF_RGB565);
    const std::string path = dir + "/0000.TGA";
    ASSERT_EQ(SaveScreenshotTga(path.c_str(), s), 1);
    EXPECT_EQ(ReadHostFile(path).size(), 18u + 640u * 480u * 3u);
    PlatSurfaceRelease(s);
}

TEST(Screenshot, AFailedScreenshotLeavesNoFile) {
    const std::string dir = MakeTestFolder("tgafail");
    PlatSurface* s = Make(8, 8, PLAT_PF_RGB565);
    // Three failures follow, and each must leave nothing behind. Here a path through folders that
    // do not exist must not create them on the way.
    const std::string missingFolder = dir + "/no/such/folder/0000.TGA";
    EXPECT_EQ(SaveScreenshotTga(missingFolder.c_str(), s), 0);
    EXPECT_FALSE(Exists(dir + "/no"));

    void* bits = nullptr;
    // The test holds the lock itself, so the save's own lock fails and no file may appear at the
    // path.
    ASSERT_EQ(PlatSurfaceLock(s, nullptr, 0, &bits, nullptr), DD_OK);
    const std::string path = dir + "/locked.tga";
    EXPECT_EQ(SaveScreenshotTga(path.c_str(), s), 0);   // the surface cannot be locked again
    EXPECT_FALSE(Exists(path));
    PlatSurfaceUnlock(s);

    // A screenshot over a file that cannot be replaced keeps the old one.
    if (getuid() != 0) {
        // This part is skipped for root, which POSIX lets write into a read-only folder. The file
        // itself stays writable and only its folder becomes 0555, yet the save must fail and leave
        // "old" intact.
        const std::string sealed = dir + "/sealed";
        mkdir(sealed.c_str(), 0755);
        std::ofstream(sealed + "/0001.TGA") << "old";
        chmod(sealed.c_str(), 0555);
        EXPECT_EQ(SaveScreenshotTga((sealed + "/0001.TGA").c_str(), s), 0);
        EXPECT_EQ(ReadHostFile(sealed + "/0001.TGA"), "old");
        chmod(sealed.c_str(), 0755);
    }
    PlatSurfaceRelease(s);
}

TEST(Screenshot, TheGameWritesItsLastFrameAndF8Shots) {
    // A whole headless game in lockstep mode runs 40 frames with --screenshot for a shot of the
    // last frame, and one F8 key-down is queued for the run.
    const std::string dir = MakeTestGameFolder("shots");
    CommandLine = {};
    CommandLine.headless = 1;
    CommandLine.frames = 40;
    CommandLine.screenshot = 1;
    PlatHeadlessSetLockstep(1);
    ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
    // This is switched on after PlatInit and before WinMain, so that the queued F8 press is taken
    // as a shot.
    ScreenshotsEnabled = 1;
    PlatHeadlessQueueEvent(200, WM_KEYDOWN, VK_F8, 0);
    EXPECT_EQ(WinMain(), 0);
    PlatShutdown();
    // F8 during the run took 0000; the last frame's shot is 0001.
    EXPECT_EQ(ReadHostFile(dir + "/0000.TGA").size(), 921618u);
    const std::string last = ReadHostFile(dir + "/0001.TGA");
    ASSERT_EQ(last.size(), 921618u);
    EXPECT_EQ((unsigned char)last[16], 24);
    // There is no 0002, so exactly two shots were written.
    EXPECT_FALSE(Exists(dir + "/0002.TGA"));
}

TEST(PixelFormat, MaskBitsAreCountedFromBitZeroUpwards) {
    // ReadPixelFormat counts the set bits of each colour mask. RGB565 gives 5, 6 and 5, XRGB1555
    // gives 5 for green as for red, and XRGB8888 gives 8.
    PlatSurface* s565 = Make(1, 1, PLAT_PF_RGB565);
    PlatSurface* s555 = Make(1, 1, PLAT_PF_XRGB1555);
    PlatSurface* s32 = Make(1, 1, PLAT_PF_XRGB8888);
    ASSERT_EQ(ReadPixelFormat(s565), 1);
    EXPECT_EQ(PixelBitCount, 16);
    EXPECT_EQ(BlueMaskBits, 5);
    EXPECT_EQ(GreenMaskBits, 6);
    EXPECT_EQ(RedMaskBits, 5);
    ASSERT_EQ(ReadPixelFormat(s555), 1);
    EXPECT_EQ(GreenMaskBits, 5);
    EXPECT_EQ(RedMaskBits, 5);
    ASSERT_EQ(ReadPixelFormat(s32), 1);
    EXPECT_EQ(PixelBitCount, 32);
    EXPECT_EQ(GreenMaskBits, 8);
    // A null surface returns 0 and clears the globals, so counts from the previous call do not
    // survive.
    EXPECT_EQ(ReadPixelFormat(nullptr), 0);
    EXPECT_EQ(PixelBitCount, 0);
    EXPECT_EQ(GreenMaskBits, 0);
    PlatSurfaceRelease(s565);
    PlatSurfaceRelease(s555);
    PlatSurfaceRelease(s32);
}

TEST(Utilities, MulDiv64KeepsTheWholeProduct) {
    // 100000×100000 = 10^10 does not fit in 32 bits. Kept whole in 64 bits and divided by 7, it
    // truncates 1428571428.57 to 1428571428.
    EXPECT_EQ(MulDiv64(100000, 100000, 7), 1428571428);
    EXPECT_EQ(MulDiv64(-7, 1, 2), -3);   // toward zero
    EXPECT_EQ(MulDiv64(7, -1, 2), -3);
    // A zero divisor returns 0.
    EXPECT_EQ(MulDiv64(123, 456, 0), 0);
    // Results beyond int range are clamped: INT_MAX² gives INT_MAX and INT_MIN×INT_MAX gives
    // INT_MIN. INT_MIN×−1÷−1 needs no clamp, because in 64 bits it comes back to exactly INT_MIN.
    EXPECT_EQ(MulDiv64(INT_MAX, INT_MAX, 1), INT_MAX);
    EXPECT_EQ(MulDiv64(INT_MIN, INT_MAX, 1), INT_MIN);
    EXPECT_EQ(MulDiv64(INT_MIN, -1, -1), INT_MIN);
}

// The developer timings: what passed less the reading's own 60 cycles,
// never a wrapped difference when less than that passed.
TEST(Utilities, TheCycleTimerReadsZeroBelowItsOwnCost) {
    // The reading is end − start − 60, floored at zero: 59 and 60 cycles give 0, and 61 gives 1.
    EXPECT_EQ(CycleTimerReading(1000, 1059), 0u);
    EXPECT_EQ(CycleTimerReading(1000, 1060), 0u);
    EXPECT_EQ(CycleTimerReading(1000, 1061), 1u);
    EXPECT_EQ(CycleTimerReading(1000, 900), 0u) << "a counter that went back";
    // Only the low 32 bits of the difference count: 2^32 + 100 keeps 100, and less 60 that is 40.
    EXPECT_EQ(CycleTimerReading(5, 5 + (1ull << 32) + 100), 40u) << "the low 32 bits";

    // On the manual clock the counter moves only with the clock.
    PlatClockSetManual(1);
    StartCycleTimer();
    // Right after StartCycleTimer no manual time has passed, so fewer than 60 cycles read as 0.
    EXPECT_EQ(ReadCycleTimer(), 0u);
    PlatClockAdvance(2);
    // Two manual milliseconds are 2 × PLAT_MANUAL_CYCLES_PER_MS cycles, less the 60 taken by the
    // reading.
    EXPECT_EQ(ReadCycleTimer(), 2u * PLAT_MANUAL_CYCLES_PER_MS - 60);
    PlatClockSetManual(0);
}

TEST(Utilities, FloatToIntRoundsToNearestEven) {
    int v = 0;
    // Ties go to the even neighbour, 2.5 to 2 and 3.5 to 4, not away from zero. −1.6 simply goes
    // to the nearest value, −2.
    FloatToInt(&v, 2.5f);
    EXPECT_EQ(v, 2);
    FloatToInt(&v, 3.5f);
    EXPECT_EQ(v, 4);
    FloatToInt(&v, -1.6f);
    EXPECT_EQ(v, -2);
}

TEST(Utilities, WorkBuffersAreMadeOnceAndFreed) {
    // A second AllocWorkBuffers must keep the first buffers, which the unchanged SoftTexels
    // pointer confirms.
    AllocWorkBuffers();
    ASSERT_TRUE(WorkBuffersAllocated);
    unsigned char* texels = SoftTexels;
    ASSERT_NE(texels, nullptr);
    ASSERT_NE(ScanlineRows, nullptr);
    // Writing the last element of each buffer touches its whole stated size: WORK_BUFFER_BYTES,
    // 65536 darken entries and SCANLINE_TABLE_ENTRIES rows.
    texels[WORK_BUFFER_BYTES - 1] = 1;
    DarkenTableWeak[65535] = 0xFFFF;
    ScanlineRows[SCANLINE_TABLE_ENTRIES - 1] = texels;
    AllocWorkBuffers();
    EXPECT_EQ(SoftTexels, texels);
    // Freeing sets each pointer to null and clears the allocated flag.
    FreeWorkBuffers();
    EXPECT_EQ(SoftTexels, nullptr);
    EXPECT_EQ(DepthRows, nullptr);
    EXPECT_FALSE(WorkBuffersAllocated);
}

TEST(DeleteTree, DeletesEverythingBelowAndTheFolder) {
    // The tree has three levels with one file each, and the name passed below differs in case from
    // the folder on disk.
    const std::string dir = MakeTestFolder("tree");
    const std::string root = dir + "/Profile";
    mkdir(root.c_str(), 0755);
    mkdir((root + "/Sub").c_str(), 0755);
    mkdir((root + "/Sub/Deeper").c_str(), 0755);
    std::ofstream(root + "/a.rb") << "x";
    std::ofstream(root + "/Sub/b.rb") << "y";
    std::ofstream(root + "/Sub/Deeper/c.rb") << "z";
    ASSERT_TRUE(PlatSetCurrentDir(dir.c_str()));
    EXPECT_EQ(DeleteDirectoryTree("PROFILE"), 1);   // any letter case
    EXPECT_FALSE(Exists(root));
    // With the tree gone, the same call finds nothing and returns 0.
    EXPECT_EQ(DeleteDirectoryTree("Profile"), 0);   // nothing to enter
}

TEST(DeleteTree, LinksAreDeletedNeverFollowed) {
    // A link inside the tree to a folder outside it is removed as a link, and the target folder
    // and its file survive.
    const std::string dir = MakeTestFolder("links");
    const std::string keep = dir + "/Keep";
    mkdir(keep.c_str(), 0755);
    std::ofstream(keep + "/precious.dat") << "keep me";
    const std::string root = dir + "/Victim";
    mkdir(root.c_str(), 0755);
    ASSERT_EQ(symlink(keep.c_str(), (root + "/link").c_str()), 0);
    ASSERT_TRUE(PlatSetCurrentDir(dir.c_str()));
    EXPECT_EQ(DeleteDirectoryTree("Victim"), 1);
    EXPECT_FALSE(Exists(root));
    EXPECT_EQ(ReadHostFile(keep + "/precious.dat"), "keep me");
    // A link given as the tree itself is not entered either.
    ASSERT_EQ(symlink(keep.c_str(), (dir + "/Alias").c_str()), 0);
    // A link named as the tree's root is refused with 0, and the folder it points to is left as it
    // was.
    EXPECT_EQ(DeleteDirectoryTree("Alias"), 0);
    EXPECT_TRUE(Exists(keep + "/precious.dat"));
}

// A folder the deletion would not empty (one named with a leading '.',
// which it never enters, or one made read-only) or a read-only folder
// holding the tree keeps the tree whole, every file of it, and the check
// made first names the reason.  Root may write any folder: the write bits
// decide all the same.
TEST(DeleteTree, ATreeWithAFolderThatCannotBeEmptiedIsLeftWhole) {
    const std::string dir = MakeTestFolder("stuck");
    const std::string root = dir + "/Stuck";
    mkdir(root.c_str(), 0755);
    mkdir((root + "/Sub").c_str(), 0755);
    std::ofstream(root + "/a.rb") << "x";
    std::ofstream(root + "/Sub/b.rb") << "y";
    ASSERT_TRUE(PlatSetCurrentDir(dir.c_str()));
    struct Case {
        const char* what;
        std::string folder;   // made before the deletion, removed after
        mode_t mode;
        int block;
    };
    // Each case adds one folder under Sub holding a file, so only that folder blocks the delete.
    // TreeDeleteBlock is asked for the reason first, then the delete must fail with every file
    // still readable.
    const Case cases[] = {
        {"a dot folder", root + "/Sub/.hidden", 0755, TREE_FOLDER_STUCK},
        {"a read-only folder", root + "/Sub/Shut", 0555, TREE_FOLDER_STUCK},
    };
    for (const Case& c : cases) {
        mkdir(c.folder.c_str(), 0755);
        std::ofstream(c.folder + "/c.rb") << "z";
        ASSERT_EQ(chmod(c.folder.c_str(), c.mode), 0);
        EXPECT_EQ(TreeDeleteBlock("Stuck"), c.block) << c.what;
        EXPECT_EQ(DeleteDirectoryTree("Stuck"), 0) << c.what;
        EXPECT_EQ(ReadHostFile(root + "/a.rb"), "x") << c.what;
        EXPECT_EQ(ReadHostFile(root + "/Sub/b.rb"), "y") << c.what;
        EXPECT_EQ(ReadHostFile(c.folder + "/c.rb"), "z") << c.what;
        // Each case is undone afterwards, so the next one starts from the same two-file tree.
        ASSERT_EQ(chmod(c.folder.c_str(), 0755), 0);
        ASSERT_EQ(unlink((c.folder + "/c.rb").c_str()), 0);
        ASSERT_EQ(rmdir(c.folder.c_str()), 0);
    }
    // Here the tree's root is made read-only, so its entries cannot be removed. This is reported
    // as TREE_FOLDER_STUCK, the same as a stuck subfolder.
    ASSERT_EQ(chmod(root.c_str(), 0555), 0);
    EXPECT_EQ(TreeDeleteBlock("Stuck"), TREE_FOLDER_STUCK) << "the tree's own folder";
    EXPECT_EQ(DeleteDirectoryTree("Stuck"), 0);
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    // Here the folder holding the tree is made read-only instead, so the root cannot be removed
    // from it. This is reported as TREE_PARENT_READ_ONLY.
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    EXPECT_EQ(TreeDeleteBlock("Stuck"), TREE_PARENT_READ_ONLY);
    EXPECT_EQ(DeleteDirectoryTree("Stuck"), 0);
    EXPECT_EQ(ReadHostFile(root + "/Sub/b.rb"), "y");
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    // With every block lifted, the check reports TREE_DELETABLE and the delete goes through.
    EXPECT_EQ(TreeDeleteBlock("Stuck"), TREE_DELETABLE);
    EXPECT_EQ(DeleteDirectoryTree("Stuck"), 1);
    EXPECT_FALSE(Exists(root));
}

// A file the player made read-only cannot be deleted: the tree holding it
// is left whole, every file of it, and the deletion says it failed.  Made
// writable again, the same tree goes.
TEST(DeleteTree, ATreeHoldingAReadOnlyFileIsLeftWhole) {
    const std::string dir = MakeTestFolder("readonly");
    const std::string root = dir + "/Guarded";
    mkdir(root.c_str(), 0755);
    mkdir((root + "/Sub").c_str(), 0755);
    std::ofstream(root + "/a.rb") << "x";
    std::ofstream(root + "/Sub/kept.rb") << "y";
    // Only the deepest file is read-only, yet a.rb at the top is kept too, because the check runs
    // before anything is deleted.
    ASSERT_EQ(chmod((root + "/Sub/kept.rb").c_str(), 0444), 0);
    ASSERT_TRUE(PlatSetCurrentDir(dir.c_str()));
    EXPECT_EQ(TreeDeleteBlock("Guarded"), TREE_READ_ONLY_FILE);
    EXPECT_EQ(DeleteDirectoryTree("Guarded"), 0);
    EXPECT_EQ(ReadHostFile(root + "/a.rb"), "x");
    EXPECT_EQ(ReadHostFile(root + "/Sub/kept.rb"), "y");
    ASSERT_EQ(chmod((root + "/Sub/kept.rb").c_str(), 0644), 0);
    EXPECT_EQ(DeleteDirectoryTree("Guarded"), 1);
    EXPECT_FALSE(Exists(root));
}
