// Whole network races of the program: copies of the game on loopback, each
// with its own game folder and port, host and join through their menus
// (--net-host, --net-join), race a lap with the autopilot, print the race
// order and where every car ended, and exit.  These runs use the real clock:
// the bounds only end a run that never finishes, they measure no speed.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/test_game.h"
#include "frontend/championship.h"
#include "net/net_wire.h"
#include "net_test_util.h"

extern char** environ;

namespace {

// The sanitizer builds run the game several times slower.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define SANITIZED_BUILD 1
enum { RUN_LIMIT_S = 840 };
#else
#define SANITIZED_BUILD 0
enum { RUN_LIMIT_S = 270 };
#endif

// A port no socket holds right now: one where nobody answers.
int FreeLoopbackPort() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (s < 0 || bind(s, (sockaddr*)&a, sizeof a) != 0 || getsockname(s, (sockaddr*)&a, &size) != 0) {
        if (s >= 0)
            close(s);
        return 0;
    }
    close(s);
    return ntohs(a.sin_port);
}

struct Copy {
    pid_t pid = -1;
    int status = -1;
    std::string dir, out;
};

pid_t Spawn(const std::vector<std::string>& args, const std::string& dir, const std::string& out) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string Game() { return std::string(QUORVIX_BIN_DIR) + "/quorvix"; }

// The arguments of copy k of n: copy 0 hosts and starts at n players.  Each
// copy binds a port of the system's pick (a port chosen here and bound later
// could be taken meanwhile by another program) and prints it.
std::vector<std::string> GameArgs(int k, int n, int hostPort, const std::vector<std::string>& extra,
                                  int ownPort = 0) {
    std::vector<std::string> a = {Game(), "--headless", "--recording-device", "--autopilot", "--laps", "1",
                                  "--carlog", "carlog.txt"};
    if (k == 0) {
        a.push_back("--net-host");
        a.push_back(std::to_string(n));
    } else {
        a.push_back("--net-join");
    }
    // The host never joins: what its own screen's search finds is not asked.
    const std::string search = hostPort > 0 ? "127.0.0.1:" + std::to_string(hostPort) : "127.0.0.1";
    for (const std::string& s : {std::string("--player"), "P" + std::to_string(k), std::string("--net-port"),
                                 std::to_string(ownPort), std::string("--net-search"), search})
        a.push_back(s);
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

struct Printed {
    int port = 0, players = -1, ownIndex = -1;
    std::vector<int> order;
    std::vector<float> grid, final;
};

std::vector<float> Floats(std::istringstream& in) {
    std::vector<float> v;
    float f;
    while (in >> f)
        v.push_back(f);
    return v;
}

Printed ReadPrinted(const std::string& path) {
    Printed p;
    std::istringstream in(ReadHostFile(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string a, b;
        words >> a >> b;
        if (a == "net" && b == "port:") {
            words >> p.port;
        } else if (a == "players:") {
            p.players = std::stoi(b);
            std::string own, index;
            words >> own >> index >> p.ownIndex;
        } else if (a == "race" && b == "order:") {
            int i;
            while (words >> i)
                p.order.push_back(i);
        } else if (a == "grid") {
            p.grid = Floats(words);
        } else if (a == "car" && b == "positions:") {
            p.final = Floats(words);
        }
    }
    return p;
}

// Each copy prints its cars 240 ticks after it saw the race over, and
// exits.  The host's race over reaches the copies at moments of their own,
// and a copy's samples of another car arrive late: on a loaded machine the
// copies' prints lie seconds apart, while the cars still roll.  So a car is
// looked for on the whole stretch its own copy drove from a little before
// its race over to its exit (where the others keep its last sample), not
// around one moment.
enum { PRINT_SLACK_TICKS = 120 };
// Eight copies share the machine's cores with whatever else runs: a copy's
// samples of the others may come in seconds late, and it prints a car that
// far back on the stretch it drove.  Ten seconds before its race over still
// leave a copy that put a car elsewhere on the track (frozen, or another
// player's car in its place) thousands of units off.
enum { EIGHT_COPY_SLACK_TICKS = 600 };

// Where a copy's own car (car 0 of its car log) was, X and Z, from
// `slackTicks` before its race over to the end of its log.  The log's
// race over line comes after the ticks just before it, so the ticks are
// kept as they come and those too early dropped at the race over.
std::vector<std::pair<float, float>> OwnCarAroundThePrint(const std::string& dir, int slackTicks) {
    std::istringstream in(ReadHostFile(dir + "/carlog.txt"));
    std::vector<std::pair<int, std::pair<float, float>>> ticks;
    int overAt = -1;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, x, y, z;
        int tick = -1, car = -1;
        words >> kind >> tick;
        if (kind == "over" && overAt < 0)
            overAt = tick;
        if (kind != "car" || !(words >> car >> x >> y >> z) || car != 0)
            continue;
        ticks.push_back({tick, {std::strtof(x.c_str(), nullptr), std::strtof(z.c_str(), nullptr)}});
    }
    std::vector<std::pair<float, float>> path;
    if (overAt < 0)
        return path;
    for (const auto& t : ticks)
        if (t.first >= overAt - slackTicks)
            path.push_back(t.second);
    return path;
}

// The track code of the copy's race, from its car log's go line; -1 when
// it logged no race.
int RaceTrack(const std::string& dir) {
    std::istringstream in(ReadHostFile(dir + "/carlog.txt"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        int tick, track;
        if (words >> kind >> tick >> track && kind == "go")
            return track;
    }
    return -1;
}

float DistanceToPath(float x, float z, const std::vector<std::pair<float, float>>& path) {
    float best = INFINITY;
    for (const auto& p : path)
        best = std::min(best, std::hypot(x - p.first, z - p.second));
    return best;
}

bool Exited(Copy& c) {
    if (c.pid < 0)
        return true;
    int status;
    const pid_t r = waitpid(c.pid, &status, WNOHANG);
    if (r == c.pid) {
        c.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        c.pid = -1;
        return true;
    }
    return false;
}

void Kill(Copy& c) {
    if (c.pid < 0)
        return;
    kill(c.pid, SIGKILL);
    int status;
    waitpid(c.pid, &status, 0);
    c.status = 128 + SIGKILL;
    c.pid = -1;
}

std::string Describe(const Copy& c) {
    return "exit " + std::to_string(c.status) + "\n" + ReadHostFile(c.out) + ReadHostFile(c.out + ".err");
}

struct NetRace {
    std::vector<Copy> copies;

    // Starts n copies: the host first, then, once it has its port, the
    // joiners in order, each a moment after the last.  On a loaded machine
    // two joins may still come in the other order: a copy's player index is
    // the one it printed.
    void Start(const std::string& tag, int n, const std::vector<std::string>& extra = {},
               const std::string& wrapper = "") {
        Copies(n);
        for (int k = 0; k < n; k++) {
            StartCopy(tag, k, extra, wrapper);
            if (k > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
        }
    }

    // Room for n copies, none started yet.
    void Copies(int n) { copies.resize(n); }

    // A joiner starts once the host has printed its port.
    void StartCopy(const std::string& tag, int k, const std::vector<std::string>& extra = {},
                   const std::string& wrapper = "") {
        const int hostPort = k == 0 ? 0 : Port(0);
        ASSERT_TRUE(k == 0 || hostPort > 0) << "the host printed no port: " << Describe(copies[0]);
        Copy& c = copies[k];
        // The host hosts the first championship row, whose first race is on
        // track 60; track 10 is the quick race's.
        c.dir = MakeTestGameFolder(tag + "_" + std::to_string(k), false, {10, 60});
        c.out = c.dir + "/out.txt";
        std::vector<std::string> args = GameArgs(k, (int)copies.size(), hostPort, extra);
        if (!wrapper.empty())
            args.insert(args.begin(), wrapper);
        c.pid = Spawn(args, c.dir, c.out);
        ASSERT_GT(c.pid, 0);
    }

    // Copy k's UDP port, once it has printed it; 0 if it ended first.
    int Port(int k) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_LIMIT_S);
        for (;;) {
            const int port = ReadPrinted(copies[k].out).port;
            if (port > 0 || Exited(copies[k]) || std::chrono::steady_clock::now() > end)
                return port;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // Copy k has started racing (its grid line is out).
    bool Racing(int k) { return ReadPrinted(copies[k].out).grid.size() > 0; }

    bool WaitRacing(int k) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_LIMIT_S);
        while (!Racing(k) && copies[k].pid > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return Racing(k);
    }

    // Every copy ends by itself, or is killed at the limit.
    void Finish() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_LIMIT_S);
        for (;;) {
            bool all = true;
            for (Copy& c : copies)
                all = Exited(c) && all;
            if (all)
                return;
            if (std::chrono::steady_clock::now() > end)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (size_t k = 0; k < copies.size(); k++) {
            if (copies[k].pid < 0)
                continue;
            ADD_FAILURE() << "copy " << k << " did not finish";
            Kill(copies[k]);
        }
    }

    ~NetRace() {
        for (Copy& c : copies)
            Kill(c);
    }
};

// Every copy's end and output: a race that never began may have failed in
// any of them.
std::string DescribeAll(const NetRace& race) {
    std::string all;
    for (size_t k = 0; k < race.copies.size(); k++)
        all += "--- copy " + std::to_string(k) + ": " + Describe(race.copies[k]);
    return all;
}

// The copies in `survivors` ended well, printed one race order of `n` players
// and every car where its own copy drove it about then; every car moved.
// The cars still roll on when the copies print them, each at its own
// moment, so a car is looked for on the stretch its own copy logged from
// just before its race over to its exit.
void CheckOneRace(NetRace& race, const std::vector<int>& survivors, int n, int reference,
                  bool comparePositions = true, int slackTicks = PRINT_SLACK_TICKS) {
    const Printed ref = ReadPrinted(race.copies[reference].out);
    // Each player's own stretch, by player: the copy that printed the
    // player's index as its own (the joins may come in any order).
    std::vector<std::vector<std::pair<float, float>>> ownPaths(n);
    for (int k : comparePositions ? survivors : std::vector<int>()) {
        const int own = ReadPrinted(race.copies[k].out).ownIndex;
        EXPECT_TRUE(own >= 0 && own < n) << "copy " << k << ": " << Describe(race.copies[k]);
        if (own < 0 || own >= n)
            continue;
        EXPECT_TRUE(ownPaths[own].empty()) << "copy " << k << ": another copy has player " << own << " too";
        ownPaths[own] = OwnCarAroundThePrint(race.copies[k].dir, slackTicks);
        EXPECT_FALSE(ownPaths[own].empty()) << "copy " << k << " logged no race over, or no ticks after it";
    }
    ASSERT_EQ((int)ref.order.size(), n) << "the order of copy " << reference << "\n" << DescribeAll(race);
    std::vector<int> seen(n, 0);
    for (int p : ref.order) {
        ASSERT_TRUE(p >= 0 && p < n) << p;
        seen[p]++;
    }
    for (int s : seen)
        EXPECT_EQ(s, 1) << "the race order names a player twice";
    for (int k : survivors) {
        const Copy& c = race.copies[k];
        EXPECT_EQ(c.status, 0) << "copy " << k << ": " << Describe(c);
        const Printed p = ReadPrinted(c.out);
        EXPECT_EQ(p.players, n) << "copy " << k;
        EXPECT_EQ(RaceTrack(c.dir), ChampionshipTrackCode(0, 0))
            << "copy " << k << " raced another track than the first of the championship row hosted";
        EXPECT_EQ(p.order, ref.order) << "copy " << k << ": " << Describe(c);
        ASSERT_EQ((int)p.final.size(), 2 * n) << "copy " << k << ": " << Describe(c);
        ASSERT_EQ((int)p.grid.size(), 2 * n) << "copy " << k;
        for (int q = 0; q < n; q++) {
            const float moved = std::hypot(p.final[2 * q] - p.grid[2 * q], p.final[2 * q + 1] - p.grid[2 * q + 1]);
            EXPECT_GT(moved, 100.0f) << "copy " << k << ": the car of player " << q << " did not move";
            if (!comparePositions)
                continue;
            if (ownPaths[q].empty())
                continue;
            const float off = DistanceToPath(p.final[2 * q], p.final[2 * q + 1], ownPaths[q]);
            EXPECT_LT(off, 1000.0f) << "copy " << k << ": player " << q
                                    << " ended off the stretch its own copy drove then";
        }
    }
}

TEST(NetRaces, TwoCopiesRaceOneRace) {
    NetRace race;
    race.Start("net2", 2);
    race.Finish();
    CheckOneRace(race, {0, 1}, 2, 0);
    EXPECT_EQ(ReadPrinted(race.copies[1].out).ownIndex, 1);
    // The host's lobby named the joiner as it came in.
    const std::string hostOut = ReadHostFile(race.copies[0].out);
    EXPECT_NE(hostOut.find("chat: * P1 has joined the game.\n"), std::string::npos) << hostOut;
}

// Three copies race; copy `killed` is killed a few seconds into the race and
// the others finish it; each survivor's output holds `leftLine` if given.
void RaceWithOneKilled(const std::string& tag, int killed, const std::vector<int>& survivors, int reference,
                       const char* leftLine = nullptr) {
    NetRace race;
    race.Start(tag, 3);
    ASSERT_TRUE(race.WaitRacing(killed)) << Describe(race.copies[killed]);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    Kill(race.copies[killed]);
    race.Finish();
    // One order, every car moved; the end positions are not compared: after
    // the kill the left car is driven by the host and reaches the other copy
    // as samples, so on a loaded machine that copy prints it where its last
    // samples put it, a second or more behind.
    CheckOneRace(race, survivors, 3, reference, false);
    if (!leftLine)
        return;
    for (int k : survivors) {
        const std::string out = ReadHostFile(race.copies[k].out);
        EXPECT_NE(out.find(leftLine), std::string::npos) << "copy " << k << ":\n" << out;
    }
}

// Every survivor tells, in its console, that the killed player left.
TEST(NetRaces, AClientKilledMidRaceLeavesItsCarToTheHost) {
    RaceWithOneKilled("netkc", 2, {0, 1}, 0, "console: P2 has left the race.");
}

// The earliest joiner becomes the host and ends the race.
TEST(NetRaces, TheHostKilledMidRaceHandsTheRaceToTheEarliestJoiner) { RaceWithOneKilled("netkh", 0, {1, 2}, 1); }

// Waits until the copy's output holds the text; false if the copy ends, or
// the run's limit passes, first.
bool WaitPrinted(Copy& c, const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_LIMIT_S);
    for (;;) {
        if (ReadHostFile(c.out).find(text) != std::string::npos)
            return true;
        if (Exited(c) || std::chrono::steady_clock::now() > end)
            return ReadHostFile(c.out).find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The joiner is stopped in the race until the host has dropped it, and as
// long again, so that its own time-outs have fired too when it runs on.
// The host finishes the race with the joiner's car; the joiner, back, is
// told it is out: it says the session was lost and leaves, and prints no
// race order of its own.
TEST(NetRaces, AJoinerStoppedPastTheKeepAliveLeavesTheRaceToTheHost) {
    NetRace race;
    race.Start("netstop", 2);
    Copy& host = race.copies[0];
    Copy& joiner = race.copies[1];
    ASSERT_TRUE(race.WaitRacing(1)) << Describe(joiner);
    ASSERT_EQ(kill(joiner.pid, SIGSTOP), 0);
    const bool dropped = WaitPrinted(host, "console: P1 has left the race.");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    ASSERT_EQ(kill(joiner.pid, SIGCONT), 0);
    ASSERT_TRUE(dropped) << Describe(host);
    race.Finish();
    CheckOneRace(race, {0}, 2, 0);
    EXPECT_NE(joiner.status, 0) << Describe(joiner);
    const std::string out = ReadHostFile(joiner.out);
    EXPECT_NE(out.find("console: The network session was lost."), std::string::npos) << Describe(joiner);
    EXPECT_EQ(out.find("P0 has left the race."), std::string::npos) << Describe(joiner);
    EXPECT_TRUE(ReadPrinted(joiner.out).order.empty()) << Describe(joiner);
    EXPECT_NE(ReadHostFile(joiner.out + ".err").find("the network session was lost"), std::string::npos)
        << Describe(joiner);
}

// The host's race ended as races end: a car finished before the race was
// over (the host logs each car's finish, then the race's end).
bool OverAfterAFinish(const std::string& dir) {
    std::istringstream in(ReadHostFile(dir + "/carlog.txt"));
    bool finished = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("finish ", 0) == 0)
            finished = true;
        else if (line.rfind("over ", 0) == 0)
            return finished;
    }
    return false;
}

// Lists, as a program reading the public listing does, until a session shows
// (joining disabled or not).
bool ListAnySession(PlatNet* net, PlatNetSessionDesc* out) {
    for (int attempt = 0; attempt < LISTING_ATTEMPTS; attempt++) {
        Listed l;
        PlatNetEnumSessions(net, &kTestApp, 300, CollectSession, &l, 0);
        if (!l.sessions.empty()) {
            *out = l.sessions[0];
            return true;
        }
    }
    return false;
}

// A stranger's attack on one copy of the race: the session's hello as a
// member of its own, a player asked for, then, as the player it was given
// (or the one it would be: the third), itself named host at every index, a
// made-up result that has the joiner win and standings.  True when the copy
// closed the connection while its race still ran (not by ending), and gave
// no player.
bool StrangerRefused(int port, Copy& copy, const PlatNetSessionDesc& session, std::string* what) {
    Stranger s;
    if (!s.Connect(port)) {
        *what = "no connection to port " + std::to_string(port);
        return false;
    }
    s.Hello(session.instance, 7);
    s.AskPlayer("Intruder");
    WaitFor([&] { return s.Closed() || s.PlayerGiven() != 0; });
    const uint32_t id = s.PlayerGiven() ? s.PlayerGiven() : 3;
    uint8_t m[TABLE_MESSAGE_SIZE];
    for (int index = 0; index < 8; index++)
        s.Game(id, m, EncodeIndexMessage(m, MSG_HOST_INDEX, index));
    int order[8] = {1, 0, 2}, positions[8] = {1, 0, 2}, points[8] = {0, 99, 0};
    s.Game(id, m, EncodeTables(m, MSG_RACE_RESULTS, order, positions));
    s.Game(id, m, EncodeTables(m, MSG_STANDINGS, points, points));
    const bool closed = WaitFor([&] { return s.Closed(); });
    const bool racing = ReadPrinted(copy.out).order.empty();
    const uint32_t given = s.PlayerGiven();
    *what = "port " + std::to_string(port) + ": closed " + std::to_string(closed) + ", its race still running " +
            std::to_string(racing) + ", player given " + std::to_string(given);
    return closed && racing && given == 0;
}

// A stranger who reads the public session listing comes at a running race
// of two copies, at the host and at the joiner: the join is refused, and so
// is its hello, which names a member of its own.  It gets no player, and
// what it sends as one (itself named host, a made-up result) reaches no
// game: neither copy hears of it, the host's race ends when a car finishes,
// and both copies print one order.
TEST(NetRaces, AStrangerReadingTheListingIsKeptOutOfARunningRace) {
    NetRace race;
    race.Start("netstranger", 2);
    ASSERT_TRUE(race.WaitRacing(0)) << Describe(race.copies[0]);
    ASSERT_TRUE(race.WaitRacing(1)) << Describe(race.copies[1]);
    PlatNetSessionDesc session;
    {
        Stranger lister({race.Port(0)});
        ASSERT_TRUE(ListAnySession(lister.net, &session));
        EXPECT_TRUE(session.flags & PLAT_NET_SESSION_JOINDISABLED);
        EXPECT_EQ(PlatNetOpen(lister.net, &session, PLAT_NET_OPEN_JOIN), PLAT_NET_ERR_ACCESSDENIED);
    }
    for (int k = 0; k < 2; k++) {
        std::string what;
        EXPECT_TRUE(StrangerRefused(race.Port(k), race.copies[k], session, &what)) << "copy " << k << ": " << what;
    }
    race.Finish();
    CheckOneRace(race, {0, 1}, 2, 0);
    EXPECT_TRUE(OverAfterAFinish(race.copies[0].dir)) << "the host's race ended before any car finished";
    for (int k = 0; k < 2; k++)
        EXPECT_EQ(ReadHostFile(race.copies[k].out).find("Intruder"), std::string::npos) << Describe(race.copies[k]);
}

// In the lobby a stranger who read the listing says hello to the first
// joiner as the next member (the host hands out the numbers in order from
// 2), before the second joiner comes and is given that number.  The first
// joiner takes the second's hello, not the stranger's: the stranger is
// closed with no player, and the three copies race one race, each exiting
// well.
TEST(NetRaces, AStrangersHelloInTheLobbyTakesNoJoinersPlace) {
    NetRace race;
    race.Copies(3);
    race.StartCopy("netlobby", 0);
    race.StartCopy("netlobby", 1);
    ASSERT_TRUE(WaitPrinted(race.copies[0], "chat: * P1 has joined the game.")) << Describe(race.copies[0]);
    PlatNetSessionDesc session;
    Stranger lister({race.Port(0)});
    ASSERT_TRUE(ListAnySession(lister.net, &session));
    EXPECT_FALSE(session.flags & PLAT_NET_SESSION_JOINDISABLED) << "the lobby takes joiners";
    // Member 1 hosts, the first joiner is member 2.  On loopback the hello
    // is in the first joiner's socket once sent, before the second joiner
    // has started.
    Stranger s;
    ASSERT_TRUE(s.Connect(race.Port(1)));
    ASSERT_TRUE(s.Hello(session.instance, 3));
    race.StartCopy("netlobby", 2);
    race.Finish();
    // One order, every car moved; the end positions are not compared (three
    // copies on a loaded machine print them seconds apart).
    CheckOneRace(race, {0, 1, 2}, 3, 0, false);
    EXPECT_TRUE(s.Closed()) << "the first joiner kept the stranger's connection";
    EXPECT_EQ(s.PlayerGiven(), 0u);
}

// Mo joins the host of a race of three through the host's join, gets the
// third player, chooses a car and says it has loaded, but never comes to
// the joiner (a program of the test's own on a bare connection to the host,
// which says hello to nobody).  The joiner's car choice waits for Mo up to
// its bound, gives Mo up as gone (its console says Mo left) and races with
// the host.  Mo goes once the joiner races; the host's computer drives its
// car on, and both copies print one order of three.
TEST(NetRaces, AJoinerRacesOnWithoutAMemberThatNeverCameToIt) {
    NetRace race;
    race.Copies(3);   // the host waits for three players; Mo is the third
    race.StartCopy("netstuck", 0);
    race.StartCopy("netstuck", 1);
    ASSERT_TRUE(WaitPrinted(race.copies[0], "chat: * P1 has joined the game.")) << Describe(race.copies[0]);
    PlatNetSessionDesc session;
    {
        Stranger lister({race.Port(0)});
        ASSERT_TRUE(ListAnySession(lister.net, &session));
    }
    {
        Stranger mo;
        ASSERT_TRUE(mo.Connect(race.Port(0)));
        ASSERT_TRUE(mo.Join(session));
        mo.AskPlayer("Mo");
        ASSERT_TRUE(WaitFor([&] { return mo.PlayerGiven() != 0; })) << DescribeAll(race);
        const uint32_t id = mo.PlayerGiven();
        uint8_t m[CAR_CHOICE_SIZE + COMMAND_SIZE];
        mo.Game(id, m, EncodeCarChoice(m, 2, 0, 0));
        mo.Game(id, m, EncodeIntPair(m, MSG_COMMAND, 2, NETCMD_LOADED));
        ASSERT_TRUE(race.WaitRacing(1)) << DescribeAll(race);
    }
    race.Finish();
    CheckOneRace(race, {0, 1}, 3, 0, false);
    const std::string joiner = ReadHostFile(race.copies[1].out);
    EXPECT_NE(joiner.find("console: Mo has left the race."), std::string::npos) << joiner;
}

// One copy of the game on its own, until it ends.
Copy RunAlone(const std::string& tag, const std::vector<std::string>& args) {
    Copy c;
    c.dir = MakeTestGameFolder(tag);
    c.out = c.dir + "/out.txt";
    c.pid = Spawn(args, c.dir, c.out);
    EXPECT_GT(c.pid, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_LIMIT_S);
    while (!Exited(c) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (c.pid > 0) {
        ADD_FAILURE() << tag << " did not end";
        Kill(c);
    }
    return c;
}

// Where nobody hosts, the joiner searches a bounded number of times, says
// so and stops.
TEST(NetRaces, AJoinerThatFindsNoSessionSaysSoAndStops) {
    const int nobody = FreeLoopbackPort();
    Copy c = RunAlone("netnone", {Game(), "--headless", "--recording-device", "--net-join", "--player", "P1",
                                  "--net-port", "0", "--net-search",
                                  "127.0.0.1:" + std::to_string(nobody)});
    EXPECT_EQ(c.status, 1) << Describe(c);
    EXPECT_NE(ReadHostFile(c.out + ".err").find("no network session found"), std::string::npos) << Describe(c);
}

// A session that refuses the join (here one not marked open: the lobby's
// pop-up says the game is full) is not asked again and again: the joiner
// says why and stops.
TEST(NetRaces, AJoinerRefusedByTheSessionItFindsSaysWhyAndStops) {
    uint32_t hostId;
    PlatNet* host = HostMember("Closed\tHana", "Hana", 8, &hostId);
    PlatNetSessionDesc d;
    ASSERT_EQ(PlatNetGetSessionDesc(host, &d), PLAT_NET_OK);
    d.user[3] = 0;
    ASSERT_EQ(PlatNetSetSessionDesc(host, &d), PLAT_NET_OK);
    Copy c = RunAlone("netrefused", {Game(), "--headless", "--recording-device", "--net-join", "--player", "P1",
                                     "--net-port", "0", "--net-search",
                                     "127.0.0.1:" + std::to_string(PlatNetBoundPort(host))});
    PlatNetRelease(host);
    EXPECT_EQ(c.status, 1) << Describe(c);
    EXPECT_NE(ReadHostFile(c.out + ".err").find("the session refused the join: The game is full."),
              std::string::npos)
        << Describe(c);
}

// A port another program holds is named.
TEST(NetRaces, ABusyPortIsNamed) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t size = sizeof a;
    ASSERT_GE(s, 0);
    ASSERT_EQ(bind(s, (sockaddr*)&a, sizeof a), 0);
    ASSERT_EQ(getsockname(s, (sockaddr*)&a, &size), 0);
    const std::string port = std::to_string(ntohs(a.sin_port));
    Copy c = RunAlone("netbusy", {Game(), "--headless", "--recording-device", "--net-join", "--player", "P1",
                                  "--net-port", port, "--net-search", "127.0.0.1:" + port});
    close(s);
    EXPECT_EQ(c.status, 1) << Describe(c);
    EXPECT_NE(ReadHostFile(c.out + ".err").find("UDP port " + port + " is busy"), std::string::npos) << Describe(c);
}

TEST(NetRaces, FourCopiesFinishWithAFifthOfTheUnguaranteedDatagramsLost) {
    NetRace race;
    race.Start("netloss", 4, {"--net-loss", "20"});
    race.Finish();
    // One order, every car moved; the end positions are not compared: the
    // race results are resent until they arrive, so on a loaded machine a
    // client may print after the host has left, its cars carried on along
    // their last samples.
    CheckOneRace(race, {0, 1, 2, 3}, 4, 0, false);
}

TEST(NetRaces, EightCopiesRaceOneRace) {
    if (SANITIZED_BUILD)
        GTEST_SKIP() << "eight sanitized copies of the game are too slow for the machine; the two-copy race runs";
    NetRace race;
    race.Start("net8", 8);
    race.Finish();
    // One order, every car moved, and every copy prints each car on the
    // stretch its own copy drove in the last ten seconds before its race
    // over and after it.
    std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
    CheckOneRace(race, all, 8, 0, true, EIGHT_COPY_SLACK_TICKS);
}

// The same race inside a network namespace of its own whose loopback delays
// and drops packets.  Needs user namespaces and the netem queue discipline.
TEST(NetRaces, TwoCopiesRaceOverADelayingLossyLink) {
    const std::string probe = MakeTestFolder("netem_probe");
    const std::string netem = "ip link set lo up && tc qdisc add dev lo root netem delay 15ms 5ms loss 3%";
    Copy check;
    check.pid = Spawn({"unshare", "-rn", "sh", "-c", netem}, probe, probe + "/probe.txt");
    while (!Exited(check))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (check.status != 0)
        GTEST_SKIP() << "no network namespace with netem here (unshare -rn or tc netem failed): "
                     << ReadHostFile(probe + "/probe.txt.err");
    // One shell in the namespace starts both copies.
    NetRace race;
    race.copies.resize(2);
    std::string script = netem + " || exit 1;";
    for (int k = 0; k < 2; k++) {
        Copy& c = race.copies[k];
        c.dir = MakeTestGameFolder("netem_" + std::to_string(k));
        c.out = c.dir + "/out.txt";
        script += " (cd '" + c.dir + "' && exec";
        for (const std::string& a : GameArgs(k, 2, 31000, {}, 31000 + k))
            script += " '" + a + "'";
        script += " > '" + c.out + "' 2> '" + c.out + ".err') & sleep 2;";
    }
    script += " wait";
    Copy shell;
    shell.pid = Spawn({"unshare", "-rn", "sh", "-c", script}, probe, probe + "/shell.txt");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_LIMIT_S);
    while (!Exited(shell) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (shell.pid > 0) {
        Kill(shell);
        ADD_FAILURE() << "the namespace's race did not finish";
    }
    // The copies' own exit statuses are the shell's to see: ask their output.
    for (Copy& c : race.copies)
        c.status = ReadHostFile(c.out).find("car positions:") != std::string::npos ? 0 : 1;
    CheckOneRace(race, {0, 1}, 2, 0);
}

}  // namespace
