/*
 * Opens the session layer, hosts or joins a session of this game, and keeps the shared lists of
 * sessions and players, each behind its own lock, that the menus and the race read. OpenDirectPlay
 * must come first and leave DirectPlayInterface set; HostSession or JoinSession then creates this
 * machine's player with a receive event, and StartReceiveThread starts a thread that waits on that
 * event and passes each message to DrainMessages. System messages about players joining or
 * leaving, a new host or a lost session go to the race synchronisation and to the player list; a
 * lost session is only marked here and is carried out later on the main thread. CloseSession and
 * ShutdownDirectPlay undo these steps in reverse order, and every failure leaves its reason in
 * NetStatus.
 */
#include "net/session.h"

#include <cstring>

#include "frame/frame_state.h"
#include "net/net_messages.h"
#include "net/net_outside.h"
#include "net/net_state.h"
#include "net/net_wire.h"
#include "net/race_sync.h"
#include "platform/plat_thread.h"
#include "race/race_state.h"

// {17FE7ADD-CB47-48C6-9848-C47E4E28244C}: every listing and session of this
// game carries it, so only its sessions are seen.
const PlatGuid NetApplicationGuid = {0x17FE7ADD, 0xCB47, 0x48C6, {0x98, 0x48, 0xC4, 0x7E, 0x4E, 0x28, 0x24, 0x4C}};

// Row k holds the name of the host of session list row k, written by LookUpSessionHosts; its 32
// rows bound that lookup's loop.
char SessionHostTable[32][256];

static PlatEvent* ReceiveEvent;
static PlatEvent* KillEvent;
static PlatThread* ReceiveThreadHandle;
static uint8_t NetMessage[NET_MESSAGE_SIZE];   // the receive thread's buffer
// Set by OnConnection once a connection has been initialised; OpenDirectPlay fails when the
// enumeration ends with it still 0.
static int connectionStored;

static void SetStatus(int code) { NetStatus = code; }

// ---------------------------------------------------------------------------
// Connection and session.

static int OnConnection(const PlatGuid* provider, const void* connection, int size, const char*, int, void*) {
    // Returning 1 lets the enumeration go on to the next connection; returning 0 stops it once one
    // connection is initialised.
    if (!PlatGuidEqual(provider, &PlatNetProviderGuid))
        return 1;
    const int result = PlatNetInitializeConnection(DirectPlayInterface, connection, size);
    if (result == PLAT_NET_OK) {
        connectionStored = 1;
        return 0;
    }
    // The busy port is kept so that the menus can name it; the enumeration still goes on, so a
    // later connection can succeed.
    if (result == PLAT_NET_ERR_PORTINUSE)
        NetBusyPort = PlatNetPort();
    SetStatus(NETSTATUS_NO_CONNECTION);
    return 1;
}

// Any earlier interface is shut down before a new one is created, so a second call starts over
// from nothing.
int OpenDirectPlay() {
    SetStatus(0);
    connectionStored = 0;
    NetBusyPort = 0;
    EmptySessionSearches = 0;
    if (DirectPlayInterface)
        ShutdownDirectPlay();
    DirectPlayInterface = PlatNetCreate(nullptr);
    if (!DirectPlayInterface) {
        SetStatus(NETSTATUS_NO_OBJECT);
        return 0;
    }
    const int result = PlatNetEnumConnections(DirectPlayInterface, &NetApplicationGuid, OnConnection, nullptr);
    if (result != PLAT_NET_OK || !connectionStored) {
        SetStatus(NETSTATUS_NO_CONNECTION);
        PlatNetRelease(DirectPlayInterface);
        DirectPlayInterface = nullptr;
        return 0;
    }
    if (!NetInit()) {
        SetStatus(NETSTATUS_INIT_FAILED);
        return 0;
    }
    // --net-loss: the tests' lossy network, on what this machine receives.
    if (CommandLine.netLossPercent > 0)
        PlatNetTestSetLoss(DirectPlayInterface, CommandLine.netLossPercent, 25u + (uint32_t)CommandLine.netLossPercent);
    ReceiveThreadRunning = 0;
    EnumeratingSessions = 0;
    NetSessionOpen = 1;
    return 1;
}

static void SetOwnPlayer(int index, const char* name, uint32_t id) {
    std::lock_guard<std::mutex> lock(NetPlayerListLock);
    strncpy(NetPlayerNames[index], name, NET_NAME_SIZE - 1);
    NetPlayerNames[index][NET_NAME_SIZE - 1] = 0;
    NetPlayerIds[index] = id;
}

// The open mark in user word 3 is what JoinSession checks before it asks to join, and the player's
// long name "H" is what LookUpSessionHosts looks for to find the host.
int HostSession(const char* sessionName, const char* playerName, const int userWords[3], int maxPlayers) {
    memset(&SessionDesc, 0, sizeof SessionDesc);
    SessionDesc.flags = HOSTED_SESSION_FLAGS;
    SessionDesc.application = NetApplicationGuid;
    SessionDesc.maxPlayers = maxPlayers;
    strncpy(SessionDesc.name, sessionName, sizeof SessionDesc.name - 1);
    for (int i = 0; i < 3; i++)
        SessionDesc.user[i] = userWords[i];
    SessionDesc.user[3] = SESSION_OPEN_MARK;
    if (PlatNetOpen(DirectPlayInterface, &SessionDesc, PLAT_NET_OPEN_CREATE) != PLAT_NET_OK) {
        SetStatus(NETSTATUS_CREATE_FAILED);
        return 0;
    }
    // The description is read back so that SessionDesc holds what the layer filled in, which
    // DisableJoining later writes back with one flag added.
    PlatNetGetSessionDesc(DirectPlayInterface, &SessionDesc);
    ReceiveEvent = PlatEventCreate();
    uint32_t id = 0;
    if (!ReceiveEvent || PlatNetCreatePlayer(DirectPlayInterface, &id, playerName, "H", ReceiveEvent) != PLAT_NET_OK) {
        PlatEventClose(ReceiveEvent);
        ReceiveEvent = nullptr;
        SetStatus(NETSTATUS_NO_PLAYER);
        return 0;
    }
    // The host is always index 0 with a player count of 1; joiners are appended after the players
    // they find.
    ClearOwnIndex();
    NetOwnId = id;
    SetOwnPlayer(0, playerName, id);
    NetPlayerCount = 1;
    NetIsHost = 1;
    NetOwnIndex = 0;
    return 1;
}

void (*NetTestBeforeJoinAsks)();

// A session that refused a join is asked again, full sessions listed too,
// whether it has a free place: a full one is told apart from one whose race
// has started (joining disabled).
struct RefusedSession {
    PlatGuid guid;
    int full;
};

// An enumeration callback: 1 means go on, 0 means stop. It stops at a timeout or at the session
// that refused the join.
static int OnRefusedSession(const PlatNetSessionDesc* desc, int flags, void* context) {
    if (flags & PLAT_NET_ENUM_TIMEDOUT)
        return 0;
    RefusedSession* refused = (RefusedSession*)context;
    if (!PlatGuidEqual(&desc->instance, &refused->guid))
        return 1;
    // A missing or too-large maximum counts as NET_MAX_PLAYERS places. For example, maxPlayers 4
    // with 4 current players and joining still enabled gives full = 1, so NETSTATUS_SESSION_FULL.
    const int places = desc->maxPlayers > 0 && desc->maxPlayers < NET_MAX_PLAYERS ? desc->maxPlayers : NET_MAX_PLAYERS;
    refused->full = !(desc->flags & PLAT_NET_SESSION_JOINDISABLED) && desc->currentPlayers >= places;
    return 0;
}

static int RefusalStatus(const PlatGuid& guid) {
    RefusedSession refused = {guid, 0};
    PlatNetEnumSessions(DirectPlayInterface, &NetApplicationGuid, 0, OnRefusedSession, &refused, 0);
    // A session that has disabled joining, or that no longer answers, leaves full at 0 and is
    // reported as NETSTATUS_ACCESS_DENIED.
    return refused.full ? NETSTATUS_SESSION_FULL : NETSTATUS_ACCESS_DENIED;
}

int JoinSession(int index, const char* playerName) {
    // A running search is cancelled first: its callbacks would refill the
    // list the join reads.
    if (EnumeratingSessions) {
        PlatNetEnumSessions(DirectPlayInterface, nullptr, 0, nullptr, nullptr, PLAT_NET_ENUM_STOPASYNC);
        EnumeratingSessions = 0;
    }
    const int countBefore = NetSessionCount;
    EnumSessionsSync();
    // The user picked a row of the earlier list. If the new search finds a different number of
    // sessions, that row may name another session, so the join gives up without setting a status.
    if (NetSessionCount != countBefore || index < 0 || index >= NetSessionCount)
        return 0;
    PlatGuid guid;
    int openMark;
    {
        std::lock_guard<std::mutex> lock(NetSessionListLock);
        guid = SessionList[index].guid;
        openMark = SessionList[index].user[3];
    }
    if (openMark != SESSION_OPEN_MARK) {
        SetStatus(NETSTATUS_NOT_OPEN);
        return 0;
    }
    if (NetTestBeforeJoinAsks)
        NetTestBeforeJoinAsks();
    memset(&SessionDesc, 0, sizeof SessionDesc);
    SessionDesc.instance = guid;
    SessionDesc.application = NetApplicationGuid;
    const int result = PlatNetOpen(DirectPlayInterface, &SessionDesc, PLAT_NET_OPEN_JOIN);
    if (result != PLAT_NET_OK) {
        SetStatus(result == PLAT_NET_ERR_ACCESSDENIED ? RefusalStatus(guid) : NETSTATUS_JOIN_FAILED);
        return 0;
    }
    PlatNetGetSessionDesc(DirectPlayInterface, &SessionDesc);
    // The players already in the session are listed first, so this machine's player is appended
    // after them and NetOwnIndex is its place in that order.
    RefreshPlayerList();
    ReceiveEvent = PlatEventCreate();
    uint32_t id = 0;
    if (!ReceiveEvent || PlatNetCreatePlayer(DirectPlayInterface, &id, playerName, "C", ReceiveEvent) != PLAT_NET_OK) {
        PlatEventClose(ReceiveEvent);
        ReceiveEvent = nullptr;
        PlatNetClose(DirectPlayInterface);
        SetStatus(NETSTATUS_NO_PLAYER);
        return 0;
    }
    NetOwnId = id;
    {
        std::lock_guard<std::mutex> lock(NetPlayerListLock);
        const int n = NetPlayerCount;
        if (n < NET_MAX_PLAYERS) {
            strncpy(NetPlayerNames[n], playerName, NET_NAME_SIZE - 1);
            NetPlayerNames[n][NET_NAME_SIZE - 1] = 0;
            NetPlayerIds[n] = id;
            NetOwnIndex = n;
            NetPlayerCount = n + 1;
        }
    }
    NetIsHost = 0;
    return 1;
}

// The loop goes on only while the wait reports the receive event, the first of the two; a
// signalled kill event or any other result ends the thread.
static int ReceiveThread(void*) {
    while (PlatEventWaitTwo(ReceiveEvent, KillEvent, PLAT_WAIT_INFINITE) == 0)
        DrainMessages();
    return 0;
}

int StartReceiveThread() {
    // The kill event must exist before the thread starts, because the thread waits on it. On
    // failure the receive event is released too, so ShutdownDirectPlay finds no half-open session.
    KillEvent = PlatEventCreate();
    ReceiveThreadHandle = KillEvent ? PlatThreadCreate(ReceiveThread, nullptr) : nullptr;
    if (!ReceiveThreadHandle) {
        PlatEventClose(KillEvent);
        KillEvent = nullptr;
        PlatEventClose(ReceiveEvent);
        ReceiveEvent = nullptr;
        SetStatus(NETSTATUS_NO_THREAD);
        return 0;
    }
    if (!NetResetForSession()) {
        SetStatus(NETSTATUS_RESET_FAILED);
        return 0;
    }
    PlayerListFrozen = 0;
    ReceiveThreadRunning = 1;
    return 1;
}

// The order matters: the session is closed and the kill event set, then the thread is joined, and
// only after that are the events the thread waits on closed.
int CloseSession() {
    PlatNetClose(DirectPlayInterface);
    if (KillEvent)
        PlatEventSet(KillEvent);
    PlatThreadJoin(ReceiveThreadHandle);
    ReceiveThreadHandle = nullptr;
    PlatEventClose(KillEvent);
    PlatEventClose(ReceiveEvent);
    KillEvent = nullptr;
    ReceiveEvent = nullptr;
    NetResetOnClose();
    ReceiveThreadRunning = 0;
    return 1;
}

void ShutdownDirectPlay() {
    // A session hosted or joined whose receive thread never started still
    // holds its receive event.
    if (ReceiveThreadRunning || ReceiveEvent)
        CloseSession();
    if (DirectPlayInterface)
        PlatNetRelease(DirectPlayInterface);
    DirectPlayInterface = nullptr;
    connectionStored = 0;
    NetSessionOpen = 0;
}

int DisableJoining() {
    // Joiners are refused from now on; RefusalStatus tells such a refusal apart from a full
    // session by this same flag.
    SessionDesc.flags |= PLAT_NET_SESSION_JOINDISABLED;
    return PlatNetSetSessionDesc(DirectPlayInterface, &SessionDesc) == PLAT_NET_OK;
}

int GetNetStatus() { return NetStatus; }

// ---------------------------------------------------------------------------
// Lists.

int SessionWordsValid(const int32_t user[4]) {
    // For example, row 11, 3 players and group 24 pass; group 12, 0 players or row 12 fail,
    // because the menus index their tables with these words.
    const int32_t row = user[SESSION_WORD_ROW], players = user[SESSION_WORD_PLAYERS], group = user[SESSION_WORD_GROUP];
    return row >= 0 && row < SESSION_LIST_ROWS && players >= 1 && players <= SESSION_MAX_CHOSEN_PLAYERS &&
           (group == 0 || group == SESSION_SECOND_GROUP);
}

// A strict ordering of GUIDs: data1, then data2, then data3, then the data4 bytes. Equal GUIDs are
// never "before", so an equal instance is inserted after the one already listed.
static int InstanceBefore(const PlatGuid& a, const PlatGuid& b) {
    if (a.data1 != b.data1)
        return a.data1 < b.data1;
    if (a.data2 != b.data2)
        return a.data2 < b.data2;
    if (a.data3 != b.data3)
        return a.data3 < b.data3;
    return memcmp(a.data4, b.data4, sizeof a.data4) < 0;
}

int ListSession(const PlatNetSessionDesc* desc) {
    // The open mark is not checked here: a closed session is still listed,
    // and joining it says why it cannot be joined.
    if (!SessionWordsValid(desc->user))
        return 1;
    std::lock_guard<std::mutex> lock(NetSessionListLock);
    const int k = NetSessionCount;
    if (k >= NET_MAX_SESSIONS)
        return 0;
    // The sessions answer each search in whatever order their replies
    // arrive, and the screen picks a session by its row: the list is kept in
    // the order of the sessions' instances, so a row names the same session
    // from one search to the next.
    int at = k;
    // This is an insertion step that keeps the list sorted. For example, with instances A and C
    // listed and B arriving, C moves to row 2 and B takes row 1.
    while (at > 0 && InstanceBefore(desc->instance, SessionList[at - 1].guid)) {
        SessionList[at] = SessionList[at - 1];
        at--;
    }
    SessionEntry& e = SessionList[at];
    memcpy(e.name, desc->name, sizeof e.name);
    e.name[NET_NAME_SIZE - 1] = 0;
    e.guid = desc->instance;
    memcpy(e.user, desc->user, sizeof e.user);
    SplitSessionName(at);
    NetSessionCount = k + 1;
    return 1;
}

static int OnSession(const PlatNetSessionDesc* desc, int flags, void*) {
    if (flags & PLAT_NET_ENUM_TIMEDOUT) {
        // The count first: whoever sees the search over reads it.
        EmptySessionSearches = NetSessionCount == 0 ? EmptySessionSearches + 1 : 0;
        EnumeratingSessions = 0;
        return 0;
    }
    return ListSession(desc);
}

int EnumSessionsAsync() {
    // Each search rebuilds the list from row 0; the asynchronous one is marked running until
    // OnSession sees the timeout.
    NetSessionCount = 0;
    EnumeratingSessions = 1;
    return PlatNetEnumSessions(DirectPlayInterface, &NetApplicationGuid, 0, OnSession, nullptr,
                               PLAT_NET_ENUM_ASYNC | PLAT_NET_ENUM_AVAILABLE);
}

int EnumSessionsSync() {
    NetSessionCount = 0;
    return PlatNetEnumSessions(DirectPlayInterface, &NetApplicationGuid, 0, OnSession, nullptr,
                               PLAT_NET_ENUM_AVAILABLE);
}

// Appends each reported player to the end of the list under the lock; returning 0 once
// NET_MAX_PLAYERS are listed stops the enumeration.
static int OnPlayer(uint32_t id, const char* shortName, const char*, void*) {
    std::lock_guard<std::mutex> lock(NetPlayerListLock);
    const int n = NetPlayerCount;
    if (n >= NET_MAX_PLAYERS)
        return 0;
    strncpy(NetPlayerNames[n], shortName, NET_NAME_SIZE - 1);
    NetPlayerNames[n][NET_NAME_SIZE - 1] = 0;
    NetPlayerIds[n] = id;
    NetPlayerCount = n + 1;
    return 1;
}

int EnumPlayersOfSession(int index) {
    NetPlayerCount = 0;
    if (index < 0 || index >= NetSessionCount) {
        SetStatus(NETSTATUS_ENUM_PLAYERS_FAILED);
        return 0;
    }
    PlatGuid guid;
    {
        std::lock_guard<std::mutex> lock(NetSessionListLock);
        guid = SessionList[index].guid;
    }
    if (PlatNetEnumPlayers(DirectPlayInterface, &guid, OnPlayer, nullptr, PLAT_NET_PLAYERS_SESSION) != PLAT_NET_OK) {
        SetStatus(NETSTATUS_ENUM_PLAYERS_FAILED);
        return 0;
    }
    return 1;
}

int RefreshPlayerList() {
    NetPlayerCount = 0;
    if (PlatNetEnumPlayers(DirectPlayInterface, nullptr, OnPlayer, nullptr, 0) != PLAT_NET_OK) {
        SetStatus(NETSTATUS_ENUM_PLAYERS_FAILED);
        return 0;
    }
    return 1;
}

// The listed name is "game<TAB>host". For example, "Cup\tAnna" gives gameName "Cup" and hostName
// "Anna"; a name with no tab gives the whole name and an empty host.
void SplitSessionName(int k) {
    SessionEntry& e = SessionList[k];
    const char* tab = strchr(e.name, '\t');
    const size_t n = tab ? (size_t)(tab - e.name) : strlen(e.name);
    memcpy(e.gameName, e.name, n);
    e.gameName[n] = 0;
    snprintf(e.hostName, sizeof e.hostName, "%s", tab ? tab + 1 : "");
}

// Returns -1 when the id is not in the list.
int FindPlayerIndex(uint32_t id) {
    std::lock_guard<std::mutex> lock(NetPlayerListLock);
    for (int i = 0; i < NetPlayerCount && i < NET_MAX_PLAYERS; i++)
        if (NetPlayerIds[i] == id)
            return i;
    return -1;
}

static std::atomic<uint32_t> testLayerHost;

void NetTestNameLayerHost(uint32_t id) { testLayerHost = id; }

// While a test has named a player, that player alone is treated as host and the layer is not
// asked.
int LayerNamesHost(uint32_t id) {
    const uint32_t named = testLayerHost;
    if (named != 0)
        return id == named;
    return DirectPlayInterface && PlatNetIsHostPlayer(DirectPlayInterface, id);
}

int PlayerReached(int index) {
    uint32_t id = 0;
    {
        std::lock_guard<std::mutex> lock(NetPlayerListLock);
        if (index >= 0 && index < NetPlayerCount && index < NET_MAX_PLAYERS)
            id = NetPlayerIds[index];
    }
    return DirectPlayInterface && PlatNetReachesPlayer(DirectPlayInterface, id);
}

// OnPlayerLeft is called first, while the index still names the leaving player. With a frozen list
// the slot is kept, so the indices used by a race stay fixed; otherwise the later entries move
// down by one (count 4, index 1: entries 2 and 3 become 1 and 2, count 3), and ShiftPlayerFlags
// moves the per-player flags to match.
void RemovePlayer(uint32_t id) {
    const int index = FindPlayerIndex(id);
    if (index < 0)
        return;
    const int frozen = PlayerListFrozen;
    OnPlayerLeft(index, frozen);
    if (frozen)
        return;
    {
        std::lock_guard<std::mutex> lock(NetPlayerListLock);
        const int n = NetPlayerCount;
        for (int i = index; i + 1 < n; i++) {
            memcpy(NetPlayerNames[i], NetPlayerNames[i + 1], NET_NAME_SIZE);
            NetPlayerIds[i] = NetPlayerIds[i + 1];
        }
        NetPlayerCount = n - 1;
    }
    ShiftPlayerFlags(index);
}

void FreezePlayerList() { PlayerListFrozen = 1; }
void ThawPlayerList() { PlayerListFrozen = 0; }

// ---------------------------------------------------------------------------
// Sending.

static int Send(uint32_t to, int flags, int priority, const void* data, int size) {
    if (!DirectPlayInterface)
        return PLAT_NET_ERR_NOCONNECTION;
    return PlatNetSend(DirectPlayInterface, NetOwnId, to, flags, priority, data, size);
}

int SendToAll(const void* data, int size) { return Send(PLAT_NET_ALL_PLAYERS, 0, 0, data, size); }
int SendToAllGuaranteed(const void* data, int size) {
    return Send(PLAT_NET_ALL_PLAYERS, PLAT_NET_SEND_GUARANTEED, 0, data, size);
}
int SendToAllPriority(const void* data, int size) { return Send(PLAT_NET_ALL_PLAYERS, 0, 100, data, size); }

int SendToPlayer(int index, const void* data, int size) {
    uint32_t id = 0;
    {
        std::lock_guard<std::mutex> lock(NetPlayerListLock);
        if (index < 0 || index >= NetPlayerCount || index >= NET_MAX_PLAYERS)
            return PLAT_NET_ERR_INVALIDPLAYER;
        id = NetPlayerIds[index];
    }
    return Send(id, 0, 10, data, size);
}

// Returns 0 both for an empty queue and for a query that fails or has no interface to ask.
static int QueueFigure(int which, int bytes) {
    int count = 0, size = 0;
    if (!DirectPlayInterface || PlatNetGetMessageQueue(DirectPlayInterface, which, &count, &size) != PLAT_NET_OK)
        return 0;
    return bytes ? size : count;
}

int SendQueueCount() { return QueueFigure(PLAT_NET_QUEUE_SEND, 0); }
int SendQueueBytes() { return QueueFigure(PLAT_NET_QUEUE_SEND, 1); }
int ReceiveQueueCount() { return QueueFigure(PLAT_NET_QUEUE_RECEIVE, 0); }
int ReceiveQueueBytes() { return QueueFigure(PLAT_NET_QUEUE_RECEIVE, 1); }

// This returns the layer's result code; the capabilities it fills in are not used.
int GetSessionCaps() {
    PlatNetCaps caps;
    return PlatNetGetCaps(DirectPlayInterface, &caps);
}

static int sessionBeingAsked;

// Joiners create their players with long name "C" and the host with "H", so only a session whose
// first reported player is its host gets row sessionBeingAsked written; otherwise that row keeps
// what it held.
static int OnSessionHost(uint32_t, const char* shortName, const char* longName, void*) {
    if (longName[0] == 'H')
        snprintf(SessionHostTable[sessionBeingAsked], sizeof SessionHostTable[0], "%s", shortName);
    return 0;   // only the first player reported is looked at
}

void LookUpSessionHosts() {
    for (int k = 0; k < NetSessionCount && k < 32; k++) {
        PlatGuid guid;
        {
            std::lock_guard<std::mutex> lock(NetSessionListLock);
            guid = SessionList[k].guid;
        }
        // The callback takes no row, so this static tells it which row of the table to fill.
        sessionBeingAsked = k;
        PlatNetEnumPlayers(DirectPlayInterface, &guid, OnSessionHost, nullptr, PLAT_NET_PLAYERS_SESSION);
    }
}

// ---------------------------------------------------------------------------
// Receiving (the receive thread).

void DrainMessages() {
    // The retries are counted over the whole drain and are not reset after a message is received
    // successfully.
    int retries = 0;
    for (;;) {
        uint32_t from = 0, to = 0;
        int size = (int)sizeof NetMessage;
        const int result = PlatNetReceive(DirectPlayInterface, &from, &to, 0, NetMessage, &size);
        if (result == PLAT_NET_OK) {
            // Messages from the layer itself, player-list messages and all other game messages
            // each go to their own handler.
            if (from == PLAT_NET_SYSTEM_PLAYER)
                HandleSystemMessage(NetMessage, size);
            else if (NetMessage[0] == MSG_PLAYER_LIST)
                ApplyPlayerList(from, NetMessage, size);
            else
                HandleGameMessage(from, NetMessage, size);
            continue;
        }
        if (result == PLAT_NET_ERR_NOMESSAGES)
            return;
        if (result == PLAT_NET_ERR_BUFFERTOOSMALL) {
            // Left queued it would stall every later message: it is dropped.
            size = 0;
            PlatNetReceive(DirectPlayInterface, nullptr, nullptr, PLAT_NET_RECEIVE_DISCARD, nullptr, &size);
            SetStatus(NETSTATUS_MESSAGE_TOO_BIG);
            continue;
        }
        if (++retries > DRAIN_RETRIES)
            return;
    }
}

static void AddJoinedPlayer(const PlatNetSysPlayer& m) {
    int index;
    {
        std::lock_guard<std::mutex> lock(NetPlayerListLock);
        index = NetPlayerCount;
        for (int i = 0; i < index; i++)
            if (NetPlayerIds[i] == m.playerId)
                return;   // already listed by the refresh that came first
        if (index >= NET_MAX_PLAYERS)
            return;       // a ninth player has no place
        memcpy(NetPlayerNames[index], m.shortName, NET_NAME_SIZE);
        NetPlayerNames[index][NET_NAME_SIZE - 1] = 0;
        NetPlayerIds[index] = m.playerId;
        // Counted before the lobby hears of it: the joined line looks the
        // name up by index, and an index past the count has no name.
        NetPlayerCount = index + 1;
    }
    OnPlayerJoined(index);
}

void HandleSystemMessage(const uint8_t* message, int size) {
    // Shorter messages cannot hold the type word and are ignored; player messages must match the
    // struct's size exactly.
    if (size < 4)
        return;
    uint32_t type;
    memcpy(&type, message, 4);
    switch (type) {
    case PLAT_NET_SYS_CREATEPLAYER:
    case PLAT_NET_SYS_DESTROYPLAYER: {
        if (size != (int)sizeof(PlatNetSysPlayer))
            return;
        PlatNetSysPlayer m;
        memcpy(&m, message, sizeof m);
        // The name is terminated by force, because the copy takes NET_NAME_SIZE bytes as they
        // arrive.
        m.shortName[NET_NAME_SIZE - 1] = 0;
        if (type == PLAT_NET_SYS_CREATEPLAYER) {
            AddJoinedPlayer(m);
        } else {
            RemovePlayer(m.playerId);
            // The old host's leaving is how the layer comes to name the
            // new one: a host index that came first is taken now.
            TakeHostIndexClaim();
        }
        break;
    }
    case PLAT_NET_SYS_SESSIONLOST: {
        // A short message is copied only as far as it goes and the rest stays zero, so only a
        // reason that is present and equals PLAT_NET_LOST_DROPPED counts as dropped.
        PlatNetSysSessionLost m{};
        memcpy(&m, message, (size_t)size < sizeof m ? (size_t)size : sizeof m);
        OnSessionLost(m.reason == PLAT_NET_LOST_DROPPED);
        break;
    }
    case PLAT_NET_SYS_HOST:
        // The flag is set before OnBecameHost is called, so that code already sees this machine as
        // host.
        NetIsHost = 1;
        OnBecameHost();
        break;
    default:
        break;
    }
}

void NetCarryOutSessionLost() {
    const int pending = SessionLostPending;
    if (!pending)
        return;
    // Back from a race the menus show no screen yet: the pop-up waits for
    // the sessions screen, unless the main menu came and closed network play.
    if (pending != SESSION_LOST_CLOSE && NetMenuScreen() == 0) {
        // If network play was closed while the pop-up was waiting, nothing is left to close and
        // the pending state is dropped.
        if (!NetSessionOpen)
            SessionLostPending = 0;
        return;
    }
    // The state is cleared before closing so that the work runs only once. The session is closed
    // before the layer is released, and ShutdownDirectPlay would only close it again otherwise.
    SessionLostPending = 0;
    NetShowPopup(5);
    if (ReceiveThreadRunning)
        CloseSession();
    if (NetSessionOpen)
        ShutdownDirectPlay();
}

// The pause menu's quit, which also closes the session; the menus then show
// why.
void NetLeaveLostRace() {
    // The exchange moves only LEAVE_RACE to AFTER_RACE, so the race is left once;
    // NetCarryOutSessionLost then finishes when a menu screen shows.
    int expected = SESSION_LOST_LEAVE_RACE;
    if (!SessionLostPending.compare_exchange_strong(expected, SESSION_LOST_AFTER_RACE))
        return;
    NetLeaveRace();
}
