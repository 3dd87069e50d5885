// The README's first paragraph, where a player first reads what the game
// offers, says what the menus give for two players: the main menu's
// MULTIPLAYER entries only show the NOT AVAILABLE notice, and network play
// starts from the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/test_game.h"
#include "frontend/menu_actions.h"
#include "frontend/menu_frame.h"
#include "frontend/menu_init.h"
#include "frontend/menu_panels.h"
#include "frontend/text_slots.h"
#include "frontend_test_util.h"

namespace {

struct ReadmeOpening : FrontEndTest {
    static void SetUpTestSuite() { MakeTestGameFolder("readme"); }
};

// The paragraph after the title, in upper case.
std::string FirstParagraph() {
    std::ifstream in(std::string(QUORVIX_SOURCE_DIR) + "/README.md", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = text.find("\n\n");
    const size_t end = text.find("\n\n", start + 2);
    std::string paragraph = start == std::string::npos ? std::string() : text.substr(start + 2, end - start - 2);
    for (char& c : paragraph)
        c = (char)UpperCaseCode((unsigned char)c);
    for (size_t at; (at = paragraph.find('\n')) != std::string::npos;)
        paragraph[at] = ' ';
    return paragraph;
}

}  // namespace

TEST_F(ReadmeOpening, SaysThatTheMenusOfferNoSplitScreenOrNetworkGame) {
    LoadMessageFile();   // the sample folder's language, English
    InitMenus();
    StartMenuMachine();
    FrontEndActive = 1;   // the menus run, on the main menu
    const std::string opening = FirstParagraph();
    ASSERT_FALSE(opening.empty());
    for (int item : {40, 41}) {
        // The entry as the menu shows it, and what a click on it gives.
        std::string label;
        GetText(MenuScreenTable[0][item].textSlot);
        for (const char* c = TextBufferB; *c; c++)
            if (*c != TEXT_MARK_ONE)
                label += (char)UpperCaseCode((unsigned char)*c);
        NoticeTicks = 0;
        int screen = 0;
        MainMenuAction(&screen, item);
        EXPECT_GT(NoticeTicks, 0) << label << " shows the notice";
        EXPECT_NE(opening.find(label), std::string::npos) << "the README's opening does not name " << label;
    }
    EXPECT_NE(opening.find("NOT AVAILABLE"), std::string::npos) << "nor say what they show";
    EXPECT_NE(opening.find("--NETWORK"), std::string::npos) << "nor how network play starts";
    NoticeTicks = 0;
    FrontEndActive = 0;
}
