// The --net-host run hosts through the host screen as a player does: it
// clicks the screen's ONE, TWO or THREE for the players it waits for (THREE
// for more), so the session is hosted for them and the lobby says so, here
// and on a machine that lists it.  And the sessions screen as a player
// uses it: the rows of the sessions listed, a join and its lobby, a join
// refused.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frontend/frontend_state.h"
#include "frontend/championship.h"
#include "frontend/frontend_test_util.h"
#include "frontend/menu_actions.h"
#include "frontend/menu_frame.h"
#include "frontend/menu_items.h"
#include "frontend/text_slots.h"
#include "net/net_state.h"
#include "net/session.h"
#include "net_test_util.h"

namespace {

// Menu frames until the condition holds, at most `limit` of them; each
// frame is 4 ticks long, as the frame spine would pass them.
bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit && !done(); i++) {
        MenuFrameTicksAverage = 4.0f;
        LastFrameTicks = 4;
        RunMenuFrame(nullptr, nullptr, 0, nullptr);
    }
    return done();
}

// The pointer in the middle of an item's hit box on the screen shown.
void PointAt(int item) {
    const MenuItem& it = MenuScreenTable[MenuScreen][item];
    MouseX = (it.hitLeft + it.hitRight) / 2;
    MouseY = (it.hitTop + it.hitBottom) / 2;
}

// A click there.
void ClickItem(int item) {
    PointAt(item);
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

// What an item of the screen shown prints: its text when it is shown, ""
// when it is hidden.
std::string Printed(int screen, int item) {
    return ItemShown(screen, item) ? Slot(MenuScreenTable[screen][item].textSlot) : "";
}

// The host screen's panel names the series of championship row `row` of the
// first page under its Series: and its number of races beside its Races:.
void ExpectHostPanelFor(int row) {
    ASSERT_EQ(MenuScreenShown, 10);
    EXPECT_EQ(Printed(10, 48), Slot(784 + 2 * row)) << "Series: of row " << row;
    EXPECT_EQ(Printed(10, 49), std::to_string(ChampionshipLastRace(row) + 1)) << "Races: of row " << row;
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
    EXPECT_EQ(Printed(11, 12), Slot(784)) << "the lobby's Series: names the series hosted";
    EXPECT_EQ(ListedPlayers(), count);
}

// The menus headless in a game folder of their own, network play on any
// free port, searching `search` (the broadcast addresses when empty).
bool StartMenus(const std::string& tag, const std::string& search = "") {
    MakeTestGameFolder(tag);
    if (!StartHeadlessMenus())
        return false;
    PlatNetSetPort(0);
    CommandLine = {};
    return PlatNetSetSearchList(search.c_str()) != 0;
}

}  // namespace

TEST(NetHostRun, HostsForThePlayersItWaitsForThroughTheHostScreen) {
    ASSERT_TRUE(StartMenus("nethost"));
    CommandLine.network = 1;
    CommandLine.netHost = 2;
    CommandLine.player = "Hana";
    ASSERT_TRUE(FramesUntil([] { return MenuScreenShown == 10; })) << "screen " << MenuScreen;
    ExpectHostPanelFor(0);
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

// On the host screen, as a player picks one series after another, the
// panel names each and says how many races it has.
TEST(NetHostRun, TheHostScreensPanelNamesTheSeriesPickedAndItsRaces) {
    ASSERT_TRUE(StartMenus("nethostpanel"));
    FramesUntil([] { return false; }, 10);
    GoToScreen(&MenuScreen, 9);   // NETWORK GAME, as the profile screen's OK leads there
    ASSERT_TRUE(FramesUntil([] { return MenuScreenShown == 9; }));
    ClickItem(14);                // CREATE GAME
    ASSERT_TRUE(FramesUntil([] { return MenuScreenShown == 10; }));
    ExpectHostPanelFor(0);
    FramesUntil([] { return false; }, 60);   // the screen's boards slide in
    for (int row : {2, 1, 5}) {
        PointAt(41 + row);   // the list takes the row under the pointer
        FramesUntil([] { return false; }, 1);
        ClickItem(41 + row);
        FramesUntil([] { return false; }, 2);
        ExpectHostPanelFor(row);
    }
    ShutdownDirectPlay();
    CommandLine = {};
    StopHeadlessMenus();
}

// The sessions screen with two sessions listed: every refresh of the list
// (its rows rewritten about every two seconds) keeps the rows' colours, the
// first session picked in the selection colours and the other in the
// list's, and so does the session the player picks then.
TEST(NetHostRun, TheSessionRowsKeepTheirColoursAsTheListIsRefreshed) {
    uint32_t hanaId, brunoId;
    PlatNet* hana = HostMember("Rookie Series\tHana", "Hana", 8, &hanaId);
    PlatNet* bruno = HostMember("Rookie Series\tBruno", "Bruno", 8, &brunoId);
    ASSERT_TRUE(StartMenus("netsessionrows", "127.0.0.1:" + std::to_string(PlatNetBoundPort(hana)) +
                                                 ",127.0.0.1:" + std::to_string(PlatNetBoundPort(bruno))));
    FramesUntil([] { return false; }, 10);
    GoToScreen(&MenuScreen, 9);
    // The hosts answer on their own threads: a frame at a time until both
    // rows name them.
    ASSERT_TRUE(WaitFor([] {
        FramesUntil([] { return false; }, 1);
        const std::string a = Slot(622), b = Slot(623);
        return (a == "Hana" && b == "Bruno") || (a == "Bruno" && b == "Hana");
    })) << "the two hosts' rows";
    auto colours = [](int row) { return std::to_string(FileListRow[row][25]) + "/" + std::to_string(FileListRow[row][26]); };
    // Watches the rows through `redraws` rewrites of the list.
    auto watch = [&](int picked, int redraws) {
        int seen = 0, parity = NetRefreshParity;
        for (int frame = 0; frame < 20000 && seen < redraws; frame++) {
            FramesUntil([] { return false; }, 1);
            if (NetRefreshParity != parity && (parity = NetRefreshParity) == 0)
                seen++;   // the rows were written this frame
            ASSERT_EQ(colours(picked), "5/5") << "the session picked, after " << seen << " refreshes";
            ASSERT_EQ(colours(1 - picked), "3/4") << "the other session, after " << seen << " refreshes";
        }
        EXPECT_EQ(seen, redraws);
    };
    watch(0, 3);
    PointAt(17);   // the second row, then a click on it
    FramesUntil([] { return false; }, 1);
    ClickItem(17);
    watch(1, 3);
    ShutdownDirectPlay();
    CommandLine = {};
    StopHeadlessMenus();
    PlatNetRelease(bruno);
    PlatNetRelease(hana);
}

namespace {

// The player rows of the lobby (slots 628 to 635), the names before the
// first blank row.
std::vector<std::string> PlayerRows() {
    std::vector<std::string> rows;
    for (int i = 0; i < 8; i++) {
        const std::string row = Slot(628 + i);
        if (row == "  ")
            break;
        rows.push_back(row);
    }
    return rows;
}

// The sessions screen, searching the given hosts, once every host's row is
// listed.
bool SessionsListed(const std::string& tag, const std::vector<PlatNet*>& hosts) {
    std::string search;
    for (PlatNet* h : hosts)
        search += (search.empty() ? "" : ",") + std::string("127.0.0.1:") + std::to_string(PlatNetBoundPort(h));
    if (!StartMenus(tag, search))
        return false;
    snprintf(CurrentPlayerName, sizeof CurrentPlayerName, "Gil");
    FramesUntil([] { return false; }, 10);
    GoToScreen(&MenuScreen, 9);
    const int wanted = (int)hosts.size();
    return WaitFor([wanted] {
        FramesUntil([] { return false; }, 1);
        int listed = 0;
        for (int row = 0; row < wanted; row++)
            listed += Slot(622 + row) != " ";
        return listed == wanted;
    });
}

// JOIN GAME, clicked again while a search under way changes the count the
// join lists against, until the lobby or a pop-up shows.
void ClickJoin() {
    for (int i = 0; i < 50 && !Joined && Printed(9, 34).empty(); i++) {
        FramesUntil([] { return false; }, 60);   // the screen's boards slide in
        ClickItem(12);
    }
}

}  // namespace

// Two sessions listed; the player picks the second row and joins it.  Its
// lobby lists the players of the session joined, refresh after refresh,
// never those of the first session listed.
TEST(NetHostRun, AJoinersLobbyListsItsOwnSessionsPlayers) {
    uint32_t hanaId, annId, brunoId;
    PlatNet* hana = HostMember("Rookie Series\tHana", "Hana", 8, &hanaId);
    PlatNet* ann = JoinMember(PlatNetBoundPort(hana), "Rookie Series\tHana", "Ann", &annId);
    PlatNet* bruno = HostMember("Rookie Series\tBruno", "Bruno", 8, &brunoId);
    ASSERT_TRUE(SessionsListed("netjoinerlobby", {hana, bruno})) << "the two hosts' rows";
    FramesUntil([] { return false; }, 60);
    PointAt(17);   // the second row, then a click on it
    FramesUntil([] { return false; }, 1);
    ClickItem(17);
    ASSERT_EQ(ListSelection[6], 1);
    ClickJoin();
    ASSERT_EQ(Joined, 1) << "pop-up: " << Printed(9, 34);
    // The sessions are listed in one order, search after search: the second
    // is Bruno's or Hana's.
    const std::vector<std::string> own = std::string(SessionList[1].hostName) == "Bruno"
                                             ? std::vector<std::string>{"Bruno", "Gil"}
                                             : std::vector<std::string>{"Hana", "Ann", "Gil"};
    ASSERT_TRUE(FramesUntil([] { return MenuScreenShown == 11; }));
    EXPECT_TRUE(FramesUntil([&] { return PlayerRows() == own; }, 200)) << "the lobby lists " << PlayerRows().size()
                                                                         << " players, the first " << Slot(628);
    for (int frame = 0; frame < 600 && !HasFailure(); frame++) {
        FramesUntil([] { return false; }, 1);
        ASSERT_EQ(PlayerRows(), own) << "after " << frame << " lobby frames, the first row " << Slot(628);
    }
    EXPECT_EQ(NetPlayerCount, (int)own.size());
    ShutdownDirectPlay();
    CommandLine = {};
    StopHeadlessMenus();
    PlatNetRelease(bruno);
    PlatNetRelease(ann);
    PlatNetRelease(hana);
}

// A join the session refuses says why: the session of two players is filled
// by another joiner after the join's own listing showed it with room (the
// game is full), or closed there by its race's start (the race has started).
static void RefusedJoin(const char* tag, bool full, int status, int message) {
    static PlatNet* hana;
    static PlatNet* ann;
    static bool fill;
    uint32_t hanaId;
    hana = HostMember("Rookie Series\tHana", "Hana", 2, &hanaId);
    ann = nullptr;
    fill = full;
    ASSERT_TRUE(SessionsListed(tag, {hana}));
    NetTestBeforeJoinAsks = [] {
        if (fill && !ann) {
            uint32_t annId;
            ann = JoinMember(PlatNetBoundPort(hana), "Rookie Series\tHana", "Ann", &annId);
        } else if (!fill) {
            PlatNetSessionDesc d;
            PlatNetGetSessionDesc(hana, &d);
            d.flags |= PLAT_NET_SESSION_JOINDISABLED;
            PlatNetSetSessionDesc(hana, &d);
        }
    };
    ClickJoin();
    EXPECT_EQ(Joined, 0);
    EXPECT_EQ(GetNetStatus(), status);
    EXPECT_EQ(Printed(9, 34), Slot(message)) << "the pop-up's message";
    NetTestBeforeJoinAsks = nullptr;
    ShutdownDirectPlay();
    CommandLine = {};
    StopHeadlessMenus();
    if (ann)
        PlatNetRelease(ann);
    PlatNetRelease(hana);
}

TEST(NetHostRun, AJoinRefusedByAFullSessionSaysTheGameIsFull) {
    RefusedJoin("netjoinfull", true, NETSTATUS_SESSION_FULL, 321);
}

TEST(NetHostRun, AJoinRefusedByARaceUnderWaySaysTheRaceHasStarted) {
    RefusedJoin("netjoinstarted", false, NETSTATUS_ACCESS_DENIED, 322);
}
