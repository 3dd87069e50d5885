// The generated message files and font strip follow the rules the game
// reads them by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frame/vfs.h"
#include "frontend/championship.h"
#include "frontend/frontend_state.h"
#include "frontend/menu_init.h"
#include "frontend/replay_header.h"
#include "frontend/screen_setup.h"
#include "frontend/text_slots.h"
#include "menulayout/layout_builder.h"
#include "menulayout/menulayout_state.h"
#include "frontend_test_util.h"
#include "prompt_keys.h"
#include "race/race_state.h"
#include "render/bitmaps.h"
#include "render/objects.h"
#include "render/text_printer.h"
#include "track/asset_paths.h"
#include "track/track_state.h"

namespace {

struct MessageFiles : FrontEndTest {
    std::string dir;
    void SetUp() override {
        FrontEndTest::SetUp();
        dir = MakeTestGameFolder("messages");
    }
    std::string File(int language) { return ReadHostFile(dir + "/MENUS/mensaje" + std::to_string(language) + ".txt"); }
};

// A text upper-cased as the game's fonts upper-case it.
std::string Upper(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        out += (char)UpperCaseCode(c);
    return out;
}

// A text without its hot-key marks, as a player reads it.
std::string Unmarked(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), (char)126), text.end());
    return text;
}

// The words of three letters or more, upper-cased.
std::vector<std::string> LetterWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (unsigned char c : text + " ") {
        if (IsLetterCode(c)) {
            word += (char)UpperCaseCode(c);
            continue;
        }
        if (word.size() >= 3)
            words.push_back(word);
        word.clear();
    }
    return words;
}

}  // namespace

TEST_F(MessageFiles, FollowTheFileRules) {
    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::string file = File(language);
        ASSERT_FALSE(file.empty());
        ASSERT_LE(file.size(), (size_t)TEXT_SLOT_BLOB_SIZE);
        ASSERT_EQ(file.substr(file.size() - 2), "\r\n");
        EXPECT_NE(file.substr(0, 2), "\r\n");
        EXPECT_EQ(file.find("\r\n\r\n"), std::string::npos);   // no empty line
        for (size_t i = 0; i < file.size(); i++) {
            const unsigned char c = (unsigned char)file[i];
            if (c == '\r') {
                ASSERT_EQ(file[i + 1], '\n') << "a CR without LF at " << i;
            } else if (c < 32) {
                ASSERT_TRUE(c == '\n' || c == 11 || c == 27) << "code " << (int)c << " at " << i;
            }
        }
        const std::vector<std::string> lines = MessageFileLines(file);
        ASSERT_GE(lines.size(), 2007u);
        ASSERT_LE(lines.size(), (size_t)TEXT_SLOT_COUNT);

        // Slot n is line n.
        memcpy(TextSlotBlob, file.data(), file.size());
        IndexTextSlots((int)file.size());
        for (size_t n = 0; n < lines.size(); n++)
            ASSERT_EQ(std::string(TextSlotBlob + TextSlotTable[n].offset, TextSlotTable[n].length), lines[n]) << n;
    }
}

TEST_F(MessageFiles, EveryDrawnCharacterHasAGlyph) {
    for (int language = 0; language < 4; language++) {
        const std::string file = File(language);
        std::set<int> missing;
        for (unsigned char c : file) {
            if (c >= 33 && c != 126 && c != 127) {
                for (int font = 0; font < MENU_FONT_COUNT; font++) {
                    if (MenuFontMetrics[font].widths[c - 33] == 0)
                        missing.insert(c);
                }
            }
        }
        EXPECT_TRUE(missing.empty()) << "mensaje" << language << ": " << missing.size() << " codes, first "
                                     << (missing.empty() ? 0 : *missing.begin());
    }
}

TEST_F(MessageFiles, TheLayoutAndTheGameFindTheirTexts) {
    const std::vector<std::string> lines = MessageFileLines(File(1));
    // Every text item of the layout names a slot with a text or room.
    ASSERT_EQ(BuildMenuLayout(), 1190) << MenuLayoutError;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            if (item.flags & MENU_TEXT) {
                ASSERT_NE(lines[item.textSlot], "-") << "screen " << s << " item " << i << " slot " << item.textSlot;
            }
        }
    }
    // Page backgrounds, start-up texts, credits.
    for (int slot : {0, 1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 26, 27, 595})
        EXPECT_GT(lines[slot].size(), 1u) << slot;
    for (int slot = 1865; slot <= 2006; slot++)
        EXPECT_NE(lines[slot], "-") << slot;
    // The race overlays' texts: pause menu, help, every banner slot, the
    // shop's verdicts and the names of car models 18 and 19.
    for (int slot : {336, 337, 338, 339, 341, 342, 406, 407, 408, 412, 415, 427, 1701, 1702, 1705, 1707, 1713, 1722,
                     1723, 1843, 1844, 1846, 1849, 1852, 1855, 1856, 1859, 1861, 1862})
        EXPECT_GT(lines[slot].size(), 1u) << slot;
    for (int slot = 417; slot <= 425; slot++)
        EXPECT_GT(lines[slot].size(), 1u) << slot;
    for (int slot = 1835; slot <= 1842; slot++)
        EXPECT_GT(lines[slot].size(), 1u) << slot;
    for (int slot = 1686; slot <= 1693; slot++)
        EXPECT_GT(lines[slot].size(), 1u) << slot;
    for (int slot : {1866, 1867, 1870, 1929, 2005, 2006})
        EXPECT_NE(lines[slot], " ") << slot;

    // Slots written at run time have room for what is written there.
    const struct {
        int slot;
        size_t room;
    } rooms[] = {{29, 16}, {232, 20}, {307, 146}, {311, 146}, {621, 16}, {640, 16}, {651, 9},
                 {754, 16}, {762, 20}, {772, 20}, {780, 19}, {783, 19}, {118, 4}};
    for (const auto& r : rooms)
        EXPECT_GE(lines[r.slot].size(), r.room) << r.slot;
}

// Start-up reads slots 501 to 561 into the key table's rows 47 to 107 and
// slots 563 to 578 into the joystick rows; the championship rivals take
// slots 477 to 500 (eight for each of the three name sets) and must not
// spill into them.  Rows are found by their scan codes (which start-up
// keeps), so the slots are checked against the table's own order.
TEST_F(MessageFiles, KeyAndJoystickNamesKeepTheirSlots) {
    auto keySlot = [](int scanCode) {
        for (int row = 47; row < KEY_NAME_ROWS; row++) {
            if (KeyNameTable[row][0] == scanCode)
                return 501 + row - 47;
        }
        ADD_FAILURE() << "scan code " << scanCode << " is not a translated row of the key table";
        return 0;
    };
    // Names in the message files' order of languages: spanish, english,
    // french, german.
    const struct {
        int scanCode;
        const char* name[4];
    } keys[] = {{0x0C, {"-", "-", "-", "-"}},
                {0x0E, {"Retroceso", "Backspace", "Retour arr.", "R\xFC" "cktaste"}},
                {0x39, {"Espacio", "Space", "Espace", "Leertaste"}},
                {0x47, {"Num 7", "Num 7", "Pav\xE9 7", "Num 7"}},
                {0x9C, {"Num Intro", "Num Enter", "Pav\xE9 Entr\xE9" "e", "Num Enter"}},
                {0xC8, {"Arriba", "Up", "Haut", "Oben"}},
                {0xDC, {"Win der.", "Right Win", "Win droite", "Win rechts"}}};
    const struct {
        int row;
        const char* name[4];
    } joystick[] = {{0, {"Abajo", "Down", "Bas", "Unten"}},
                    {4, {"Disparo", "Fire", "Tir", "Feuer"}},
                    {15, {"Bot\xF3n 10", "Button 10", "Bouton 10", "Taste 10"}}};

    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::vector<std::string> lines = MessageFileLines(File(language));
        ASSERT_GE(lines.size(), 591u);
        for (const auto& k : keys)
            EXPECT_EQ(lines[(size_t)keySlot(k.scanCode)], k.name[language]) << "scan code " << k.scanCode;
        for (const auto& j : joystick)
            EXPECT_EQ(lines[(size_t)(563 + j.row)], j.name[language]) << "joystick row " << j.row;

        // Every name is there (the minus key's name is "-" itself), and no
        // rival's or computer driver's name sits among them.
        std::set<std::string> people;
        for (int slot = 477; slot <= 500; slot++) {
            EXPECT_NE(lines[(size_t)slot], "-") << slot;
            people.insert(lines[(size_t)slot]);
        }
        for (int slot = 579; slot <= 590; slot++)
            people.insert(lines[(size_t)slot]);
        for (int slot = 501; slot <= 578; slot++) {
            if (slot == 562)
                continue;
            EXPECT_TRUE(slot == 501 || lines[(size_t)slot] != "-") << slot;
            EXPECT_EQ(people.count(lines[(size_t)slot]), 0u) << slot << ": " << lines[(size_t)slot];
        }
    }
}

TEST_F(MessageFiles, LanguagesDiffer) {
    EXPECT_EQ(MessageFileLines(File(1))[26], "Loading...");
    EXPECT_EQ(MessageFileLines(File(3))[26], "Laden...");
    EXPECT_EQ(MessageFileLines(File(2))[26], "Chargement...");
    EXPECT_EQ(MessageFileLines(File(0))[26], "Cargando...");
    EXPECT_EQ(MessageFileLines(File(0)).size(), MessageFileLines(File(1)).size());
}

TEST_F(MessageFiles, TheFontStripMatchesTheGlyphWidths) {
    ASSERT_TRUE(VfsScanArchives());
    static char image[1 << 20];
    const int size = VfsReadFile("MENUS\\Fonts.raw", image, sizeof image);
    ASSERT_GT(size, 0);
    const std::string strip(image, (size_t)size);
    ASSERT_GE(strip.size(), (size_t)FONT_STRIP_WIDTH * FONT_STRIP_ROWS);
    EXPECT_EQ(strip.size() % 4, 0u);   // the next raw graphic starts on a word
    for (int font = 0; font < MENU_FONT_COUNT; font++) {
        const MenuFont& f = MenuFontMetrics[font];
        const int firstRow = f.stripOffset / FONT_STRIP_WIDTH;
        int column = 0;
        for (int g = 0; g < MENU_FONT_GLYPHS; g++) {
            bool ink = false;
            for (int y = 0; y < f.height; y++) {
                for (int x = column; x < column + f.widths[g]; x++) {
                    const unsigned char level = (unsigned char)strip[(size_t)(firstRow + y) * FONT_STRIP_WIDTH + x];
                    ASSERT_TRUE(level < 100 || level == 255) << font << "/" << g;
                    ink = ink || level == 0;
                }
            }
            EXPECT_EQ(ink, f.widths[g] > 0) << "font " << font << " code " << g + 33;
            column += f.widths[g];
        }
        // Past the last glyph the band is transparent.
        for (int y = 0; y < f.height; y++) {
            for (int x = column; x < FONT_STRIP_WIDTH; x++)
                ASSERT_EQ((unsigned char)strip[(size_t)(firstRow + y) * FONT_STRIP_WIDTH + x], 255);
        }
    }
}

// Each of the five cups has one name in a language: the name on the career's
// cup button is the one its panel's title, its row and the messages of its
// won races give it.
TEST_F(MessageFiles, EachCupHasOneNameInALanguage) {
    // The messages of races 1 to 3 won and of the cup won, by cup.
    const int awards[5] = {1819, 1827, 1815, 1831, 1823};
    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::vector<std::string> lines = MessageFileLines(File(language));
        ASSERT_GT(lines.size(), 1834u);
        for (int cup = 0; cup < 5; cup++) {
            std::string name;
            for (char c : lines[(size_t)(971 + cup)])
                if (c != 126)   // the button's hot-key mark
                    name += c;
            name = Upper(name);
            EXPECT_EQ(Upper(lines[(size_t)(868 + cup)]), name) << "the panel's title of cup " << cup;
            std::vector<int> slots = {240 + cup};
            for (int k = 0; k < 4; k++)
                slots.push_back(awards[cup] + k);
            for (int slot : slots)
                EXPECT_NE(Upper(lines[(size_t)slot]).find(name), std::string::npos)
                    << slot << ": \"" << lines[(size_t)slot] << "\" does not say " << name;
        }
    }
}

// The host and championship lists describe each championship they show
// (rows 0 to 11 on their first page, 24 to 35 on the second, described by
// the slots after the names 784 + 2 s), in every language: its number of
// races and the classes they are raced in, named as the car choice's tabs
// of that language name them, no other.
TEST_F(MessageFiles, TheChampionshipListsNameTheClassesTheirRacesAreRacedIn) {
    ASSERT_EQ(BuildMenuLayout(), 1190) << MenuLayoutError;
    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::vector<std::string> lines = MessageFileLines(File(language));
        std::string tab[5];   // by category, the car choice's tab labels
        for (int k = 0; k < 5; k++)
            tab[k] = Upper(lines[(size_t)MenuScreenTable[5][29 + k].textSlot]);
        for (int s = 0; s < 24; s++) {
            const int row = s < 12 ? s : s + 12;
            const std::string& text = lines[(size_t)(785 + 2 * s)];
            if (lines[(size_t)(784 + 2 * s)] == "-")
                continue;   // no championship by that name: the list shows no row
            const int races = ChampionshipLastRace(row) + 1;
            EXPECT_EQ(atoi(text.c_str()), races) << "row " << row << ": \"" << text << "\"";
            std::set<int> raced;
            for (int race = 0; race < races; race++)
                raced.insert(ClassToCategory(ChampionshipRaceClass(row, race)));
            for (int k = 0; k < 5; k++)
                EXPECT_EQ(Upper(text).find(tab[k]) != std::string::npos, raced.count(k) == 1)
                    << "row " << row << ": \"" << text << "\" and the " << tab[k] << " class";
            // A name that names a class or a track group ("Jump ...") holds
            // a race of that class or on that group's tracks.
            std::set<std::string> named;
            for (int race = 0; race < races; race++) {
                named.insert(tab[ClassToCategory(ChampionshipRaceClass(row, race))]);
                named.insert(Upper(lines[(size_t)RaceTypeSlot(ChampionshipTrackCode(row, race))]));
            }
            const std::vector<std::string> words = LetterWords(Upper(lines[(size_t)(784 + 2 * s)]));
            for (int slot : {148, 149, 150, 151, 154, 162, 163, 164, 165, 166}) {
                const std::string word = Upper(lines[(size_t)slot]);
                if (std::count(words.begin(), words.end(), word)) {
                    EXPECT_EQ(named.count(word), 1u) << "row " << row << ": \"" << lines[(size_t)(784 + 2 * s)]
                                                     << "\" holds no " << word << " race";
                }
            }
        }
    }
}

// With the replay option off, start-up makes the two SEND texts trade places,
// each written over the start of the other's line, whose length stays: the
// SEND button reads as it should only when both lines are the same length.
TEST_F(MessageFiles, TheSendTextsTradePlacesWhole) {
    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::vector<std::string> lines = MessageFileLines(File(language));
        ASSERT_GT(lines.size(), 329u);
        const std::string first = lines[328], second = lines[329];
        std::string traded = first;   // the first line after the second is written over it
        traded.replace(0, std::min(second.size(), first.size()), second.substr(0, first.size()));
        EXPECT_EQ(traded, second) << "\"" << first << "\" and \"" << second << "\"";
    }
}

// ---------------------------------------------------------------------------
// The texts a player reads from a race's loading to the standings after it:
// the network's waits, the fly-by's prompt, goal and record lines, the
// race's messages, the pause menu and the help, the banner at the race's
// end, the standings and the network race's console lines.

namespace {

const int kRaceSlots[] = {
    22, 23, 27, 595, 1768, 1769, 1770, 1772, 1773, 428, 429, 430, 431,                // loading, fly-by
    16, 25, 411, 1709, 1710, 1711,                                                   // race messages
    336, 337, 338, 339, 341, 342, 415, 417, 418, 419, 420, 421, 422, 423, 424, 425,  // pause, help
    427, 1701, 1702, 1705, 1707, 1713, 1714, 1715, 1716, 1717, 1718, 1719, 1720, 1721, 1722, 1723,  // banner
    1835, 1836, 1837, 1838, 1839, 1840, 1841, 1842, 1843, 1844, 1846, 1849, 1852, 1855, 1856, 1859, 1861, 1862,
    24, 452, 453, 454, 455, 456, 867,                                                // standings
    597, 598, 599, 600, 601, 602, 603, 1016, 1017,                                   // network console
    28,                                                                              // a replay's name, after it
};

// The words that a language shares with English in those texts (upper
// case), by message file: any other English word left in a translation is
// a text nobody translated.
const std::set<std::string> kSharedWords[4] = {
    {"NUM", "CTRL", "TURBO", "MANUAL", "INSERT", "PANEL", "ARENA"},
    {},
    {"PAUSE", "RECORD", "DISTANCE", "CTRL", "TURBO", "MENU", "PLACE", "PODIUM", "POINTS", "SESSION"},
    {"PAUSE", "NUM", "ENTER", "TURBO", "ARENA", "COMPUTER", "START", "NAME"},
};

}  // namespace

TEST_F(MessageFiles, EachLanguageHasItsOwnTextsAroundARace) {
    const std::vector<std::string> english = MessageFileLines(File(1));
    ASSERT_GT(english.size(), 1862u);
    for (int slot : kRaceSlots)
        EXPECT_NE(english[(size_t)slot], "-") << slot;
    for (int language : {0, 2, 3}) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::vector<std::string> lines = MessageFileLines(File(language));
        ASSERT_EQ(lines.size(), english.size());
        for (int slot : kRaceSlots) {
            const std::string& line = lines[(size_t)slot];
            EXPECT_NE(line, "-") << slot;
            EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << slot << " is blank";
            const std::vector<std::string> own = LetterWords(line);
            for (const std::string& word : LetterWords(english[(size_t)slot])) {
                if (kSharedWords[language].count(word))
                    continue;
                EXPECT_EQ(std::count(own.begin(), own.end(), word), 0)
                    << slot << ": \"" << line << "\" keeps the English \"" << word << "\"";
            }
        }
    }
}

// The start-up's message boxes, the menus' panel labels, the records'
// headings, the shop's verdicts, the career's awards and the credits'
// headings read in the language of the file: no English word of three
// letters or more is left in them but the words a language shares with
// English (the game's name, the words a language writes alike).
TEST_F(MessageFiles, EachLanguageHasItsOwnTextsOnTheMenusStartUpAndCredits) {
    std::vector<int> slots = {17,  18,  19,  20,  21,  55,  56,   71,   72,   112,  119,  120,  137,  160,  255,
                              259, 303, 304, 305, 406, 407, 408,  412,  926,  929,  933,  1012, 1787, 1788, 1789,
                              1790, 1795, 1796, 1797, 1798};
    const std::vector<std::string> english = MessageFileLines(File(1));
    ASSERT_GT(english.size(), 2006u);
    // The credits' headings: their lines in capitals (the people's names
    // between them are the same in every language).
    int headings = 0;
    for (int slot = 1865; slot <= 2006; slot++) {
        const std::string& line = english[(size_t)slot];
        if (!LetterWords(line).empty() && std::none_of(line.begin(), line.end(), [](char c) { return islower((unsigned char)c); }) &&
            line != "QUORVIX") {
            slots.push_back(slot);
            headings++;
        }
    }
    EXPECT_EQ(headings, 31);
    const std::set<std::string> shared[4] = {
        {"QUORVIX", "DIRECTX", "FINAL", "MANUAL"},
        {},
        {"QUORVIX", "DIRECTX", "SUPPORT", "CONFIGURATION", "CODE", "DIRECTION", "SESSION", "SESSIONS", "MESSAGES", "BONUS", "MENUS",
         "TEXTURES", "ANIMATION", "PRODUCTION", "MARKETING"},
        {"QUORVIX", "DIRECTX", "VIDEO", "ANIMATION", "MARKETING"},
    };
    for (int language : {0, 2, 3}) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::vector<std::string> lines = MessageFileLines(File(language));
        ASSERT_EQ(lines.size(), english.size());
        for (int slot : slots) {
            const std::string line = Unmarked(lines[(size_t)slot]);
            const std::vector<std::string> own = LetterWords(line), words = LetterWords(Unmarked(english[(size_t)slot]));
            ASSERT_TRUE(std::any_of(line.begin(), line.end(), [](char c) { return IsLetterCode((unsigned char)c); }))
                << slot << ": \"" << line << "\"";
            ASSERT_FALSE(words.empty()) << slot;
            for (const std::string& word : words) {
                if (!shared[language].count(word)) {
                    EXPECT_EQ(std::count(own.begin(), own.end(), word), 0)
                        << slot << ": \"" << line << "\" keeps the English \"" << word << "\"";
                }
            }
        }
        // The sale's question reads the price right after its label.
        EXPECT_EQ(lines[1012].back(), ' ') << "\"" << lines[1012] << "\"";
        // The controls screen writes the force feedback's level into its
        // room from the level words: the file's text there is the first of
        // them, in a room that holds each.
        std::string off = lines[395];
        while (!off.empty() && off.back() == ' ')
            off.pop_back();
        EXPECT_EQ(off, lines[392]);
        EXPECT_EQ(lines[395].size(), english[395].size());
        for (int level = 392; level <= 394; level++)
            EXPECT_LE(lines[(size_t)level].size(), lines[395].size()) << level;
    }
}

// The championships' names and descriptions and the cars' panel lines and
// names read in the language of the file: no English word of them is left,
// but for the names a language shares with English and the class words the
// car choice's tabs show in every language; every car keeps its model's
// name.
TEST_F(MessageFiles, EachLanguageNamesTheChampionshipsAndTheCarsInItsOwnWords) {
    ASSERT_EQ(BuildMenuLayout(), 1190) << MenuLayoutError;
    const std::set<std::string> shared[4] = {
        {"ARENA", "OASIS", "QUORVIX"}, {}, {"DUNE", "OASIS", "QUORVIX"}, {"QUORVIX", "GOLD"}};
    const std::vector<std::string> english = MessageFileLines(File(1));
    ASSERT_GT(english.size(), 1693u);
    for (int language : {0, 2, 3}) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::vector<std::string> lines = MessageFileLines(File(language));
        ASSERT_EQ(lines.size(), english.size());
        std::set<std::string> allowed = shared[language];
        for (int k = 0; k < 5; k++)
            for (const std::string& word : LetterWords(lines[(size_t)MenuScreenTable[5][29 + k].textSlot]))
                allowed.insert(word);
        // The English words of a slot's text left in the language's (but
        // `kept`, a word that stays by right).
        auto leftOver = [&](int slot, const std::string& kept = "") {
            std::string left;
            const std::vector<std::string> own = LetterWords(lines[(size_t)slot]);
            for (const std::string& word : LetterWords(english[(size_t)slot]))
                if (!allowed.count(word) && word != kept && std::count(own.begin(), own.end(), word))
                    left += " " + word;
            return left;
        };
        auto named = [&](int slot) {
            const std::string& line = lines[(size_t)slot];
            return line != "-" && line.find_first_not_of(' ') != std::string::npos;
        };
        for (int s = 0; s < 24; s++) {
            const int name = 784 + 2 * s;
            ASSERT_TRUE(named(name) && named(name + 1)) << "championship " << s;
            EXPECT_NE(lines[(size_t)name], english[(size_t)name]) << "championship " << s;
            EXPECT_EQ(leftOver(name), "") << "championship " << s << ": \"" << lines[(size_t)name] << "\"";
            EXPECT_EQ(leftOver(name + 1), "") << "championship " << s << ": \"" << lines[(size_t)(name + 1)] << "\"";
        }
        for (int model = 0; model < 18; model++) {
            for (int colour = 0; colour < 4; colour++) {
                const int base = 1040 + 28 * model + 7 * colour;
                for (int slot : {base, base + 5}) {
                    ASSERT_TRUE(named(slot)) << slot;
                    EXPECT_EQ(leftOver(slot), "") << slot << ": \"" << lines[(size_t)slot] << "\"";
                }
            }
        }
        for (int model = 0; model < 20; model++) {
            for (int colour = 0; colour < 4; colour++) {
                const size_t slot = (size_t)(1614 + 4 * model + colour);
                const std::vector<std::string> own = LetterWords(lines[slot]), words = LetterWords(english[slot]);
                ASSERT_EQ(words.size(), 2u) << english[slot];
                ASSERT_FALSE(own.empty()) << slot;
                EXPECT_EQ(own[0], words[0]) << slot << ": the model's name";
                EXPECT_EQ(leftOver((int)slot, words[0]), "") << slot << ": \"" << lines[slot] << "\"";
            }
        }
    }
}

// A car's colour, as the car choice and the shop name it (the car's name and
// its colour line), is the colour its body is painted: for each paint, the
// body texture the game loads for it (the paint shifts the texture number)
// from each folder of car art it draws from, its dominant hue named by the
// colour word of every language.
namespace {

enum Hue { HUE_NONE = -1, HUE_RED, HUE_YELLOW, HUE_GREEN, HUE_BLUE, HUES };

// The hue most of a picture's coloured pixels have (greys left out).
Hue DominantHue(const BmpImage& image) {
    int counts[HUES] = {};
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint32_t rgb = BmpPixelRgb(image, x, y);
            const int r = (int)(rgb >> 16 & 255), g = (int)(rgb >> 8 & 255), b = (int)(rgb & 255);
            const int high = std::max({r, g, b}), low = std::min({r, g, b}), chroma = high - low;
            if (chroma < 48)
                continue;
            double hue = high == r ? 60.0 * (g - b) / chroma : high == g ? 120.0 + 60.0 * (b - r) / chroma
                                                                       : 240.0 + 60.0 * (r - g) / chroma;
            if (hue < 0)
                hue += 360.0;
            const Hue h = hue < 25 || hue >= 330 ? HUE_RED
                          : hue >= 35 && hue < 75 ? HUE_YELLOW
                          : hue >= 90 && hue < 170 ? HUE_GREEN
                          : hue >= 190 && hue < 260 ? HUE_BLUE
                                                   : HUE_NONE;
            if (h != HUE_NONE)
                counts[h]++;
        }
    const int best = (int)(std::max_element(counts, counts + HUES) - counts);
    return counts[best] * 2 > image.width * image.height ? (Hue)best : HUE_NONE;
}

// The words a language names each hue with (upper case, as LetterWords
// gives them): a golden paint is a yellow one.
const std::set<std::string> kHueWords[4][HUES] = {
    {{"ROJO"}, {"DORADO", "AMARILLO"}, {"VERDE"}, {"AZUL"}},
    {{"RED"}, {"GOLD", "YELLOW"}, {"GREEN"}, {"BLUE"}},
    {{"ROUGE"}, {"DOR\xC9", "JAUNE"}, {"VERT"}, {"BLEU"}},
    {{"ROT"}, {"GOLD", "GELB"}, {"GR\xDCN"}, {"BLAU"}},
};

}  // namespace

TEST_F(MessageFiles, EachCarsColourWordNamesTheHueOfItsPaint) {
    ASSERT_TRUE(VfsScanArchives());
    Hue painted[4];
    for (int paint = 0; paint < 4; paint++) {
        SCOPED_TRACE("paint " + std::to_string(paint));
        const int texture = PaintShiftedTexture(1000, paint);   // the body's texture of paint 0
        // The day's art, the shop's art of a locked car and the night's.
        const int wasDay = DayCarArt, wasTrack = TrackCode;
        std::set<int> hues;
        for (const auto& [day, track] : {std::pair{1, 10}, std::pair{0, 10}, std::pair{1, 70}}) {
            DayCarArt = day;
            TrackCode = track;
            SetCarArtFolder();
            char path[256];
            snprintf(path, sizeof path, "%s%04d.bmp", AssetFolder, texture);   // as the texture loader names it
            BmpImage image;
            ASSERT_EQ(LoadBitmapFromVfs(path, &image), 1) << path;
            hues.insert(DominantHue(image));
        }
        DayCarArt = wasDay;
        TrackCode = wasTrack;
        ASSERT_EQ(hues.size(), 1u) << "the folders paint it alike";
        painted[paint] = (Hue)*hues.begin();
        ASSERT_NE(painted[paint], HUE_NONE) << "no one hue dominates its body";
    }
    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE("mensaje" + std::to_string(language));
        const std::vector<std::string> lines = MessageFileLines(File(language));
        ASSERT_GT(lines.size(), 1693u);
        for (int paint = 0; paint < 4; paint++) {
            const std::set<std::string>& words = kHueWords[language][painted[paint]];
            auto namesHue = [&](const std::string& text) {
                for (const std::string& word : LetterWords(text))
                    if (words.count(word))
                        return true;
                return false;
            };
            for (int model = 0; model < 20; model++) {
                const std::string& name = lines[(size_t)(1614 + 4 * model + paint)];
                EXPECT_TRUE(namesHue(name)) << "paint " << paint << ", hue " << painted[paint] << ": \"" << name
                                            << "\"";
                if (model >= 18)
                    continue;   // no panel lines
                const std::string& line = lines[(size_t)(1040 + 28 * model + 7 * paint + 5)];
                EXPECT_TRUE(namesHue(line)) << "paint " << paint << ", hue " << painted[paint] << ": colour line \""
                                            << line << "\"";
            }
        }
    }
}

// The race's printer draws them: every code has a glyph in each of its five
// fonts, and none is one of the printer's own signs (the arrowheads that
// frame the banner's title, the pieces of a text's frame).
TEST_F(MessageFiles, TheRacePrinterHasEveryLetterOfTheRaceTexts) {
    ASSERT_TRUE(VfsScanArchives());
    ASSERT_EQ(LoadGlyphWidths(), 1);
    for (int language = 0; language < 4; language++) {
        const std::vector<std::string> lines = MessageFileLines(File(language));
        for (int slot : kRaceSlots) {
            for (unsigned char c : lines[(size_t)slot]) {
                EXPECT_TRUE(c == ' ' || (c > 32 && c != 127 && c != 128 && (c < 132 || c > 134) && c != 165))
                    << "mensaje" << language << " slot " << slot << ": code " << (int)c;
                if (c <= 32)
                    continue;
                for (int font = 0; font < FONT_COUNT; font++)
                    EXPECT_GT(GlyphWidthTable[font][c - 33], 0)
                        << "mensaje" << language << " slot " << slot << ": code " << (int)c << " in font " << font;
            }
        }
    }
}

// A championship race's banner says what the place scores: the points the
// standings then add (none for the last places).
TEST_F(MessageFiles, TheChampionshipBannerGivesThePointsOfThePlace) {
    for (int language = 0; language < 4; language++) {
        const std::vector<std::string> lines = MessageFileLines(File(language));
        for (int place = 1; place <= 8; place++) {
            const std::string& line = lines[(size_t)(1834 + place)];
            std::vector<int> numbers;
            for (size_t at = line.find_first_of("0123456789"); at != std::string::npos;
                 at = line.find_first_of("0123456789", line.find_first_not_of("0123456789", at)))
                numbers.push_back(atoi(line.c_str() + at));
            const int points = PlacePoints(place - 1);
            EXPECT_EQ(numbers, points ? std::vector<int>{points} : std::vector<int>{})
                << "mensaje" << language << " place " << place << ": \"" << line << "\"";
        }
    }
}

// The prompts of the fly-by (23) and of the standings (24) each name one key
// by the name the language's key table gives it, the same key in every
// language (the whole runs check that the key ends its screen).
TEST_F(MessageFiles, ThePromptsNameTheSameKeyInEveryLanguage) {
    const std::vector<std::string> english = MessageFileLines(File(1));
    for (int slot : {23, 24}) {
        const std::vector<int> named = PromptKeys(english, english[(size_t)slot]);
        ASSERT_EQ(named.size(), 1u) << "\"" << english[(size_t)slot] << "\"";
        for (int language : {0, 2, 3}) {
            const std::vector<std::string> lines = MessageFileLines(File(language));
            EXPECT_EQ(PromptKeys(lines, lines[(size_t)slot]), named)
                << "mensaje" << language << ": \"" << lines[(size_t)slot] << "\"";
        }
    }
}

// The host screen's heading over its series list asks for a pick of one,
// with the verb the profile screen's instruction asks for a profile with.
TEST_F(MessageFiles, TheHostListsHeadingAsksForAPick) {
    for (int language = 0; language < 4; language++) {
        const std::vector<std::string> lines = MessageFileLines(File(language));
        const std::vector<std::string> heading = LetterWords(lines[109]), asked = LetterWords(lines[608]);
        ASSERT_FALSE(heading.empty()) << "mensaje" << language;
        EXPECT_NE(std::find(asked.begin(), asked.end(), heading[0]), asked.end())
            << "mensaje" << language << ": \"" << lines[109] << "\" and \"" << lines[608] << "\"";
    }
}

// The car choice of a network race, taken while others have not chosen,
// leaves a pop-up up until they have: it says that the game waits, with the
// first word of the network's other waits before a race, not what to do.
TEST_F(MessageFiles, TheNetworkCarChoicesPopUpSaysItWaits) {
    for (int language = 0; language < 4; language++) {
        const std::vector<std::string> lines = MessageFileLines(File(language));
        const std::vector<std::string> popup = LetterWords(lines[315]), wait = LetterWords(lines[27]);
        ASSERT_FALSE(popup.empty() || wait.empty()) << "mensaje" << language;
        EXPECT_EQ(popup[0], wait[0]) << "mensaje" << language << ": \"" << lines[315] << "\"";
    }
}

// Start-up reads the replay option (byte 10 of CONFIG\visual.cfg): on the
// replays screen, reached from the main menu, the button then reads the
// first of its two texts while the option is on and the second while it is
// off, run after run.
TEST_F(MessageFiles, TheReplaysButtonShowsTheReplayOptionStartUpRead) {
    const std::vector<std::string> lines = MessageFileLines(File(1));
    ASSERT_NE(lines[328], lines[329]);
    const std::string script = dir + "/replays.txt";
    std::ofstream(script) << "250 point 259 335\n252 click\n330 expect-screen 15\n";
    for (int on : {0, 1, 0}) {
        SetReplayOption(dir, on);
        ASSERT_EQ(RunHeadlessGame(340, 0, 1, script.c_str()), 0) << "option " << on;
        ASSERT_EQ(MenuScreenShown, 15) << "option " << on;
        const int slot = MenuScreenTable[15][36].textSlot;
        EXPECT_EQ(std::string(TextSlotBlob + TextSlotTable[slot].offset, TextSlotTable[slot].length),
                  lines[on ? 328 : 329])
            << "option " << on;
    }
}

// The labels of the host screen's panel (series, races, players) read in the
// language of the file.
TEST_F(MessageFiles, TheHostScreensLabelsAreInEachLanguage) {
    ASSERT_EQ(BuildMenuLayout(), 1190) << MenuLayoutError;
    const std::vector<std::string> english = MessageFileLines(File(1));
    for (int language : {0, 2, 3}) {
        const std::vector<std::string> lines = MessageFileLines(File(language));
        for (int item = 14; item <= 16; item++) {
            const int slot = MenuScreenTable[10][item].textSlot;
            EXPECT_NE(lines[(size_t)slot], english[(size_t)slot]) << "mensaje" << language << " slot " << slot;
        }
    }
}
