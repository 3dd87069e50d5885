// The --net-host run hosts through the host screen as a player does: it
// clicks the screen's ONE, TWO or THREE for the players it waits for (THREE
// for more), so the session is hosted for them and the lobby says so, here
// and on a machine that lists it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frontend/frontend_state.h"
#include "frontend/frontend_test_util.h"
#include "frontend/menu_frame.h"
#include "frontend/menu_items.h"
#include "frontend/text_slots.h"
#include "net/net_state.h"
#include "net/session.h"
#include "net_test_util.h"

namespace {

// Menu frames until the condition holds, at most `limit` of them.
bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit && !done(); i++) {
        MenuFrameTicksAverage = 4.0f;
        RunMenuFrame(nullptr, nullptr, 0, nullptr);
    }
    return done();
}

// A click in the middle of an item's hit box on the screen shown.
void ClickItem(int item) {
    const MenuItem& it = MenuScreenTable[MenuScreen][item];
    MouseX = (it.hitLeft + it.hitRight) / 2;
    MouseY = (it.hitTop + it.hitBottom) / 2;
    MouseClick = 1;
    FramesUntil([] { return false; }, 1);
    MouseClick = 0;
}

// The host screen's count button that stands alone, 0 when none or several.
int CountAlone() {
    int alone = 0, shown = 0;
    for (int item = 17; item <= 19; item++)
        if (ItemShown(10, item)) {
            alone = item;
            shown++;
        }
    return shown == 1 ? alone : 0;
}

// The players word of the hosted session as a machine listing it reads it.
int ListedPlayers() {
    PlatNet* reader = NewMember({PlatNetBoundPort(DirectPlayInterface)});
    PlatNetSessionDesc found{};
    const bool listed = FindSession(reader, SessionDesc.name, &found);
    PlatNetRelease(reader);
    return listed ? found.user[SESSION_WORD_PLAYERS] : -1;
}

std::string Slot(int slot) {
    GetText(slot);
    return TextBufferB;
}

// The run reaches the lobby hosting for `count` players: the host screen's
// button for it stands alone, the session carries it, the lobby shows it
// and a machine listing the session reads it.
void ExpectHostedFor(int count) {
    ASSERT_TRUE(FramesUntil([] { return Hosting && MenuScreenShown == 11; })) << "screen " << MenuScreen;
    EXPECT_EQ(CountAlone(), 16 + count) << "the host screen's button for " << count;
    EXPECT_EQ(SessionDesc.user[SESSION_WORD_PLAYERS], count);
    FramesUntil([] { return false; }, 10);
    EXPECT_EQ(Slot(313), std::to_string(count)) << "the lobby's players";
    EXPECT_EQ(ListedPlayers(), count);
}

}  // namespace

TEST(NetHostRun, HostsForThePlayersItWaitsForThroughTheHostScreen) {
    MakeTestGameFolder("nethost");
    ASSERT_TRUE(StartHeadlessMenus());
    PlatNetSetPort(0);
    ASSERT_TRUE(PlatNetSetSearchList(""));
    CommandLine = {};
    CommandLine.network = 1;
    CommandLine.netHost = 2;
    CommandLine.player = "Hana";
    ExpectHostedFor(2);

    // The lobby left, a run for five: the screen offers three at most, and
    // TWO, still alone, is clicked back before THREE.
    CommandLine.netHost = 5;
    ClickItem(11);
    ASSERT_EQ(Hosting, 0) << "the lobby's LEAVE";
    ExpectHostedFor(3);

    ShutdownDirectPlay();
    CommandLine = {};
    StopHeadlessMenus();
}
