// The file layer: Windows paths mapped onto the disk without regard to case,
// the virtual current folder, searches, safe writes and deletions.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "common/test_game.h"
#include "platform/plat_file.h"

namespace {

// Creates or truncates the file at a host path and writes the text in binary mode, so the byte
// counts checked later match the text length exactly; the default is the one byte "x".
void Touch(const std::string& path, const std::string& text = "x") {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class FilesTest : public ::testing::Test {
protected:
    // Builds Config, Replay and Replay/Users under the test folder, with Config/Visual.CFG holding
    // the six bytes "visual". It then points the virtual current folder at that root, so relative
    // Windows paths in each test resolve under it. The ASSERT stops the test if that fails.
    void SetUp() override {
        root = MakeTestFolder("files");
        mkdir((root + "/Config").c_str(), 0755);
        mkdir((root + "/Replay").c_str(), 0755);
        mkdir((root + "/Replay/Users").c_str(), 0755);
        Touch(root + "/Config/Visual.CFG", "visual");
        ASSERT_TRUE(PlatSetCurrentDir(root.c_str()));
    }
    std::string root;
};

TEST_F(FilesTest, AnyLetterCaseAndEitherSeparatorFindsTheFile) {
    char host[PLAT_MAX_PATH];
    // Backslashes, all-lower or all-upper case, forward slashes and a leading ".\" must all
    // resolve to the one spelling on disk, and the size is 6 because the file holds "visual".
    for (const char* path : {"Config\\Visual.CFG", "config\\visual.cfg", "CONFIG/VISUAL.cfg", ".\\Config\\visual.cfg"}) {
        ASSERT_TRUE(PlatResolvePath(path, host, sizeof host)) << path;
        EXPECT_EQ(std::string(host), root + "/Config/Visual.CFG") << path;
        EXPECT_EQ(PlatFileSize(path), 6) << path;
    }
}

TEST_F(FilesTest, MissingComponentsKeepTheirSpelling) {
    char host[PLAT_MAX_PATH];
    // Config exists and takes its disk spelling "Config", while the missing parts New and File.dat
    // keep the caller's letters.
    ASSERT_TRUE(PlatResolvePath("CONFIG\\New\\File.dat", host, sizeof host));
    EXPECT_EQ(std::string(host), root + "/Config/New/File.dat");
    EXPECT_EQ(PlatFileSize("config\\new\\file.dat"), -1);
    // A folder is not reported as a file, even though it resolves.
    EXPECT_FALSE(PlatFileExists("Config"));
    EXPECT_TRUE(PlatIsDirectory("config"));
}

TEST_F(FilesTest, TheCurrentFolderIsVirtual) {
    char before[PLAT_MAX_PATH];
    // The process working folder is recorded so the test can show that changing the virtual folder
    // leaves it alone.
    ASSERT_TRUE(getcwd(before, sizeof before));
    ASSERT_TRUE(PlatSetCurrentDir("replay\\users"));
    EXPECT_EQ(std::string(PlatGetCurrentDir()), root + "/Replay/Users");
    char after[PLAT_MAX_PATH];
    ASSERT_TRUE(getcwd(after, sizeof after));
    EXPECT_STREQ(before, after) << "the process folder never changes";
    // From Replay/Users, two ".." steps climb back to the root, where config\visual.cfg resolves
    // to the six-byte file.
    EXPECT_EQ(PlatFileSize("..\\..\\config\\visual.cfg"), 6);
    // A failed change leaves the earlier virtual folder in place, as the next check confirms.
    EXPECT_FALSE(PlatSetCurrentDir("nowhere"));
    EXPECT_EQ(std::string(PlatGetCurrentDir()), root + "/Replay/Users");
}

TEST_F(FilesTest, SearchMatchesWildcardsWithoutCase) {
    Touch(root + "/Replay/Users/one.RB");
    Touch(root + "/Replay/Users/two.rb");
    Touch(root + "/Replay/Users/three.txt");
    // A folder whose name matches the pattern is returned too, marked by isDirectory; three.txt
    // does not match "*.rb".
    mkdir((root + "/Replay/Users/folder.rb").c_str(), 0755);
    std::set<std::string> names;
    PlatFindData data;
    PlatFind* find = PlatFindFirst("REPLAY\\users\\*.rb", &data);
    ASSERT_NE(find, nullptr);
    // The loop is do-while because PlatFindFirst has already filled data with the first match.
    do {
        names.insert(std::string(data.name) + (data.isDirectory ? "/" : ""));
    } while (PlatFindNext(find, &data));
    PlatFindClose(find);
    EXPECT_EQ(names, (std::set<std::string>{"one.RB", "two.rb", "folder.rb/"}));
    // A pattern with no matches and a pattern in a missing folder both give null instead of an
    // empty search.
    EXPECT_EQ(PlatFindFirst("Replay\\Users\\*.zip", &data), nullptr);
    EXPECT_EQ(PlatFindFirst("Nowhere\\*", &data), nullptr);
}

TEST(Wildcard, MatchesLikeTheShell) {
    EXPECT_TRUE(PlatWildcardMatch("*.dat", "3D.DAT"));
    EXPECT_TRUE(PlatWildcardMatch("SAVE ??.rb", "save 07.RB"));
    EXPECT_TRUE(PlatWildcardMatch("*a*b*", "xxaYYbzz"));
    // The trailing ".bak" is left unmatched, so the whole name fails.
    EXPECT_FALSE(PlatWildcardMatch("*.dat", "3d.dat.bak"));
    // "?" needs exactly one character, while "*" below also matches an empty name.
    EXPECT_FALSE(PlatWildcardMatch("?", ""));
    EXPECT_TRUE(PlatWildcardMatch("*", ""));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeOrNotAtAll) {
    // The length 12 is the byte count of "new contents".
    ASSERT_TRUE(PlatWriteFileAtomic("config\\visual.cfg", "new contents", 12));
    EXPECT_EQ(ReadHostFile(root + "/Config/Visual.CFG"), "new contents");
    // A write that cannot be completed leaves the old file as it was.
    Touch(root + "/Config/blocker", "file");
    // Config/blocker is a file, so no file can be created inside it and the write reports failure.
    EXPECT_FALSE(PlatWriteFileAtomic("Config\\blocker\\inside.cfg", "x", 1));
    EXPECT_EQ(ReadHostFile(root + "/Config/blocker"), "file");
    EXPECT_EQ(ReadHostFile(root + "/Config/Visual.CFG"), "new contents");
    // No temporary file is left behind.
    PlatFindData data;
    PlatFind* find = PlatFindFirst("Config\\*.tmp*", &data);
    EXPECT_EQ(find, nullptr);
    PlatFindClose(find);
}

// A kept copy never replaces anything: a name that holds other bytes, a
// link or a folder is left as it is and reported, one that holds the same
// bytes counts as kept; a file larger than any buffer is copied whole.
TEST_F(FilesTest, AKeptCopyNeverReplacesAFileALinkOrAFolder) {
    // Each byte is (i * 7) cast to char, so the 70000 bytes run through varied values.
    std::string big;
    for (int i = 0; i < 70000; i++)
        big += (char)(i * 7);
    Touch(root + "/Config/config.cfg", big);
    ASSERT_TRUE(PlatKeepCopy("Config\\config.cfg", "Config\\config.cfg.refused"));
    EXPECT_EQ(ReadHostFile(root + "/Config/config.cfg.refused"), big);
    EXPECT_TRUE(PlatKeepCopy("config\\CONFIG.CFG", "Config\\config.cfg.refused")) << "the same bytes are kept";

    // One byte shorter, the source no longer equals the earlier kept copy, so the keep is refused
    // and that copy stays unchanged.
    Touch(root + "/Config/config.cfg", big.substr(0, 69999));
    EXPECT_FALSE(PlatKeepCopy("Config\\config.cfg", "Config\\config.cfg.refused"));
    EXPECT_EQ(ReadHostFile(root + "/Config/config.cfg.refused"), big) << "an earlier copy of other bytes";

    Touch(root + "/precious.txt", "keep");
    ASSERT_EQ(symlink((root + "/precious.txt").c_str(), (root + "/Config/linked").c_str()), 0);
    // Keeping onto a link fails, and the file it points at still reads "keep".
    EXPECT_FALSE(PlatKeepCopy("Config\\config.cfg", "Config\\linked"));
    EXPECT_EQ(ReadHostFile(root + "/precious.txt"), "keep");
    mkdir((root + "/Config/folder").c_str(), 0755);
    EXPECT_FALSE(PlatKeepCopy("Config\\config.cfg", "Config\\folder"));
    // A missing source fails and leaves no target file behind.
    EXPECT_FALSE(PlatKeepCopy("Config\\missing.cfg", "Config\\missing.cfg.refused"));
    EXPECT_FALSE(PlatFileExists("Config\\missing.cfg.refused"));
}

TEST_F(FilesTest, DeletionNeverFollowsALink) {
    Touch(root + "/precious.txt", "keep");
    ASSERT_EQ(symlink((root + "/precious.txt").c_str(), (root + "/Replay/link").c_str()), 0);
    // dirlink points at the test root itself, so following it while removing would reach Config.
    ASSERT_EQ(symlink(root.c_str(), (root + "/Replay/dirlink").c_str()), 0);
    EXPECT_TRUE(PlatIsSymlink("replay\\link"));
    EXPECT_TRUE(PlatDeleteFile("replay\\link"));
    EXPECT_EQ(ReadHostFile(root + "/precious.txt"), "keep");
    EXPECT_FALSE(PlatRemoveDir("replay\\dirlink")) << "a link to a folder is not a folder";
    // Deleting the link as a file removes only the link, and Config still exists afterward.
    EXPECT_TRUE(PlatDeleteFile("replay\\dirlink"));
    EXPECT_TRUE(PlatIsDirectory("Config"));
    EXPECT_FALSE(PlatDeleteFile("Config")) << "folders are not files";
    EXPECT_TRUE(PlatMakeDir("Replay\\Empty"));
    EXPECT_TRUE(PlatRemoveDir("REPLAY\\EMPTY"));
}

TEST_F(FilesTest, FreeSpaceIsReported) {
    // Only a positive count for the virtual current folder is checked, not an exact amount.
    EXPECT_GT(PlatDiskFreeBytes("."), 0u);
}

}  // namespace
