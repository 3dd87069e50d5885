// INI reading and writing: sections and keys without regard to case,
// defaults, every other line kept.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/test_game.h"
#include "platform/plat_file.h"
#include "platform/plat_ini.h"

namespace {

// Each test gets its own folder holding vondel.ini, and the current directory is moved there so
// every call below can name its file without a path; the file is written in binary so its CRLF
// endings reach the disk unchanged.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTestFolder("ini");
        std::ofstream out(root + "/vondel.ini", std::ios::binary);
        // Each quirk here is relied on below: a comment line, a blank line, spaces around
        // "french", keys and sections in mixed case, a quoted number, and the key language in two
        // sections.
        out << "; settings\r\n[Main]\r\nlanguage = french \r\n\r\n[Network]\r\nLatency1=4\r\nlatency2=\"7\"\r\n"
               "[Other]\r\nlanguage=spanish\r\n";
        out.close();
        ASSERT_TRUE(PlatSetCurrentDir(root.c_str()));
    }
    std::string root;
};

TEST_F(IniTest, SectionsAndKeysIgnoreCase) {
    char value[32];
    // The return of 6 is the length of "french", so the spaces around the value are neither copied
    // nor counted.
    EXPECT_EQ(PlatIniGetString("VONDEL.INI", "main", "LANGUAGE", "english", value, sizeof value), 6);
    EXPECT_STREQ(value, "french");
    EXPECT_EQ(PlatIniGetInt("vondel.ini", "NETWORK", "latency1", 1), 4);
    // The quotes around 7 are dropped before the number is read.
    EXPECT_EQ(PlatIniGetInt("vondel.ini", "Network", "latency2", 1), 7);
    PlatIniGetString("vondel.ini", "other", "language", "", value, sizeof value);
    EXPECT_STREQ(value, "spanish") << "a key is looked up in its own section only";
}

TEST_F(IniTest, MissingFileSectionOrKeyGivesTheDefault) {
    char value[32];
    PlatIniGetString("missing.ini", "Main", "language", "english", value, sizeof value);
    EXPECT_STREQ(value, "english");
    PlatIniGetString("vondel.ini", "Nowhere", "language", "english", value, sizeof value);
    EXPECT_STREQ(value, "english");
    EXPECT_EQ(PlatIniGetInt("vondel.ini", "Network", "latency8", 3), 3);
}

TEST_F(IniTest, LongValuesAreCutToTheBuffer) {
    // A buffer of 4 takes three characters and the terminator, and the return counts only what was
    // copied.
    char value[4];
    EXPECT_EQ(PlatIniGetString("vondel.ini", "Main", "language", "", value, sizeof value), 3);
    EXPECT_STREQ(value, "fre");
}

// Reads the raw bytes in binary mode, so line endings are compared exactly as written.
std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(IniTest, SettingAKeyRewritesItsLineOnlyOrAddsIt) {
    // The line is rewritten with the key as spelled in this call and no spaces around the equals
    // sign, while every other byte stays as it was.
    ASSERT_EQ(PlatIniSetString("vondel.ini", "MAIN", "Language", "deutsch"), 1);
    EXPECT_EQ(ReadBack(root + "/vondel.ini"),
              "; settings\r\n[Main]\r\nLanguage=deutsch\r\n\r\n[Network]\r\nLatency1=4\r\nlatency2=\"7\"\r\n"
              "[Other]\r\nlanguage=spanish\r\n");
    // A new key goes at the end of its section, before the blank line.
    ASSERT_EQ(PlatIniSetString("vondel.ini", "main", "mode", "1"), 1);
    // [Network] has no blank line before [Other], so latency3 lands directly above the next
    // header.
    ASSERT_EQ(PlatIniSetString("vondel.ini", "Network", "latency3", "2"), 1);
    EXPECT_EQ(ReadBack(root + "/vondel.ini"),
              "; settings\r\n[Main]\r\nLanguage=deutsch\r\nmode=1\r\n\r\n[Network]\r\nLatency1=4\r\nlatency2=\"7\"\r\n"
              "latency3=2\r\n[Other]\r\nlanguage=spanish\r\n");
    char value[32];
    PlatIniGetString("vondel.ini", "Main", "language", "", value, sizeof value);
    EXPECT_STREQ(value, "deutsch");
    EXPECT_EQ(PlatIniGetInt("vondel.ini", "Network", "latency3", 0), 2);
}

TEST_F(IniTest, SettingAKeyMakesItsSectionOrFile) {
    {
        std::ofstream out(root + "/unix.ini", std::ios::binary);
        out << "[Network]\nlatency1=2";   // LF ends, and no end on the last line
    }
    // The writer keeps the file's LF endings, ends the unfinished last line, and puts a blank line
    // before the new section.
    ASSERT_EQ(PlatIniSetString("unix.ini", "Main", "language", "french"), 1);
    EXPECT_EQ(ReadBack(root + "/unix.ini"), "[Network]\nlatency1=2\n\n[Main]\nlanguage=french\n");
    // A file that does not exist yet is created with CRLF endings.
    ASSERT_EQ(PlatIniSetString("new.ini", "Main", "language", "spanish"), 1);
    EXPECT_EQ(ReadBack(root + "/new.ini"), "[Main]\r\nlanguage=spanish\r\n");
    // A value that would break its line is refused, the file as it was.
    EXPECT_EQ(PlatIniSetString("new.ini", "Main", "language", "a\r\n[Main]"), 0);
    EXPECT_EQ(ReadBack(root + "/new.ini"), "[Main]\r\nlanguage=spanish\r\n");
}

}  // namespace
