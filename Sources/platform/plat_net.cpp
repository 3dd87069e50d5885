// The session layer over ENet: one ENet host per member, a service thread
// per member, the join hand-shake, players, the receive queue, migration and
// the listing answers (which arrive on the same socket through ENet's
// intercept callback).
#include "platform/plat_net.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "platform/plat_net_packet.h"
#include "platform/plat_thread.h"

// {685BC400-9D2C-11CF-A9CD-00AA006886E3}: the provider the game asks for.
const PlatGuid PlatNetProviderGuid = {0x685BC400, 0x9D2C, 0x11CF, {0xA9, 0xCD, 0x00, 0xAA, 0x00, 0x68, 0x86, 0xE3}};

// Channel 0 carries guaranteed sends and channel 1 the rest. PEER_SLOTS caps the ENet peers of one
// host. The DISCONNECT_* codes travel in ENet's disconnect data, and Disconnected reads any
// nonzero code as a deliberate leave, but 0 as a time-out.
enum {
    CHANNEL_GUARANTEED = 0,
    CHANNEL_UNGUARANTEED = 1,
    CHANNEL_COUNT = 2,
    PEER_SLOTS = 32,
    SERVICE_WAIT_MS = 5,
    CLOSE_WAIT_MS = 500,
    DISCONNECT_CLOSED = 1,
    DISCONNECT_BAD_PACKET = 2,
    DISCONNECT_REFUSED = 3,
    CHECK_INTERVAL_MS = 250,     // the still-in question is asked again, the answer to a dropped member given again
    DROPPED_MAX = 16,            // dropped members remembered, by address
};

// Set by PlatNetTestHideProvider. While set, PlatNetEnumConnections offers no provider.
static std::atomic<int> providerHidden;

// Compares field by field, with data4's eight bytes compared by memcmp.
int PlatGuidEqual(const PlatGuid* a, const PlatGuid* b) {
    return a->data1 == b->data1 && a->data2 == b->data2 && a->data3 == b->data3 &&
           memcmp(a->data4, b->data4, 8) == 0;
}

namespace {

// JOINING lasts while PlatNetOpen waits for the accept and the introductions. LOST is entered only
// from IN, by LoseSession, and a later Open may start again from it.
enum SessionState { STATE_IDLE, STATE_JOINING, STATE_IN, STATE_LOST };

// Keyed by number, which the host gives out in join order. A host and port of 0 and 0 mean no
// address is known yet.
struct Member {              // another member of the session as this one sees it
    uint32_t number;         // join order
    ENetPeer* peer;          // null until it has introduced itself
    uint32_t host;
    uint16_t port;
    NetPacketPlayer player;  // id 0: no player yet
    bool admitted;           // a host let it in: this member as host took its join, or
                             // the host named it (in a join's accept list, or adding its player)
    uint32_t namedAt;        // when the host named it to this member as a newcomer, not
                             // connected yet; 0 once connected, or when known otherwise
    bool reached;            // a connection to it came up (or is coming up, from the accept)
};

struct HeldHello {           // a newer member's introduction that waits for the host to name it
    ENetPeer* peer;
    uint32_t number;         // the member it says it is
    // When the hello arrived. JudgeHello refuses one left waiting for the keep-alive time.
    uint32_t since;
};

struct Dropped {             // a member this one dropped from the session
    uint32_t number;
    uint32_t host;
    uint16_t port;
    // Stored as Now() | 1, so a time that happens to be 0 still reads as "told".
    uint32_t toldAt;         // when it was last told it is out; 0 never
};

// A message for PlatNetReceive: the sending and receiving player ids and a copy of its bytes.
struct Queued {
    uint32_t from, to;
    std::vector<uint8_t> bytes;
};

// The host address that answered a listing for this session. PlatNetOpen and PlatNetEnumPlayers
// look it up by instance.
struct KnownSession {
    PlatNetSessionDesc desc;
    ENetAddress address;
};

// seen holds the instances already answered, so each session is reported once per listing however
// often its host answers.
struct Listing {             // one running session listing
    uint32_t queryId;
    int flags;
    bool active;
    std::vector<PlatGuid> seen;
    std::vector<PlatNetSessionDesc> found;   // not yet called back
};

}  // namespace

// One per member of a session. The service thread and the API calls meet under `lock`, and the
// blocking calls wait on `changed` for the service thread's news.
struct PlatNet {
    PlatNetConfig config;
    std::mutex lock;                 // everything below, and every ENet call
    // Notified on joins, players, disconnections, lost sessions and answers. The synchronous
    // listing wakes on any of these and simply waits again.
    std::condition_variable changed;
    ENetHost* host = nullptr;
    std::thread service;
    // Atomic because the service thread reads it without taking the lock.
    std::atomic<bool> stopping{false};

    SessionState state = STATE_IDLE;
    bool isHost = false;
    // nextNumber is the member number the host gives to its next joiner. lastPlayerId is the
    // highest player id seen anywhere, so that a member that takes over hosting hands out ids
    // above every one in use.
    uint32_t ownNumber = 0, hostNumber = 0, nextNumber = 0, lastPlayerId = 0;
    PlatNetSessionDesc session{};
    std::vector<Member> members;

    uint32_t ownPlayer = 0;
    char ownShort[PLAT_NET_NAME_MAX] = {}, ownLong[PLAT_NET_NAME_MAX] = {};
    // Set by PlatNetCreatePlayer and signalled whenever a message is queued. Close clears it, so
    // it is never signalled afterwards.
    PlatEvent* receiveEvent = nullptr;

    // The connection to the host during PlatNetOpen. It is cleared once Open returns, whatever the
    // result.
    ENetPeer* joinPeer = nullptr;
    int joinResult = PLAT_NET_OK;
    bool joinPending = false;
    bool joinRefused = false;   // refused; waiting for the host's disconnect
    // Connections to the other members, made after the accept, that have not come up or failed
    // yet. The join completes when the count reaches 0.
    int pendingHellos = 0;
    // Set while PlatNetClose waits for the goodbyes. Disconnections in that time neither drop
    // members nor move the host role.
    bool closing = false;
    std::vector<HeldHello> heldHellos;

    // Messages for PlatNetReceive, oldest first. queueBytes is the sum of their sizes and is kept
    // in step on every push and pop.
    std::deque<Queued> queue;
    size_t queueBytes = 0;

    // A stall of this member (its process stopped) makes its next time-outs
    // doubtful: until doubtUntil they are checked with the host first.
    std::vector<Dropped> dropped;
    uint32_t lastPassAt = 0;         // the service thread's previous pass
    bool inDoubt = false;
    uint32_t doubtUntil = 0;
    std::vector<uint32_t> doubted;   // members timed out in doubt, not dropped yet
    // checkUntil ends the window in which doubted members are asked about. nextCheckAt is when the
    // question is sent again.
    uint32_t checkUntil = 0, nextCheckAt = 0;

    std::vector<KnownSession> known;
    uint32_t nextQueryId = 1;
    // A synchronous and an asynchronous listing may run at once. Answers are told apart by their
    // query id.
    Listing sync{}, async{};
    uint32_t asyncDeadline = 0;
    PlatNetSessionCallback asyncCallback = nullptr;
    void* asyncContext = nullptr;
    // Raised on each cancel. The service thread compares the value it read under the lock, so
    // results taken before a cancel are never called back.
    std::atomic<uint32_t> asyncGeneration{0};
    std::mutex callbackLock;         // held while a listing callback runs

    // The query id of the player listing PlatNetEnumPlayers is waiting for. Intercept stores only
    // the first answer bearing it.
    uint32_t playersQueryId = 0;
    bool playersAnswered = false;
    std::unique_ptr<NetPacket> playersAnswer{new NetPacket()};

    // lossPercent and lossDraw belong to the loss hook; cutOff and cutOffAt to PlatNetTestCutOff.
    int lossPercent = 0;
    std::minstd_rand lossDraw;
    bool cutOff = false;
    uint32_t cutOffAt = 0;
    // Atomic because PlatNetTestStall sets it and stallUntil without the lock.
    std::atomic<bool> stalling{false};
    std::atomic<uint32_t> stallUntil{0};

    // The stranger's connection of the test hooks (PlatNetTestStranger*).
    ENetPeer* strangerPeer = nullptr;
    bool strangerUp = false, strangerClosed = false;
    std::deque<std::vector<uint8_t>> strangerHeard;

    // Used by both Received and Intercept. Both run only on the service thread under the lock,
    // within one pass.
    NetPacket scratch;               // the service thread's decoded packet
};

// ENet's intercept callback gets no context of ours, so Intercept finds its member here. It is set
// only around enet_host_service, and it is thread_local, so the service threads of several members
// never see each other's.
static thread_local PlatNet* servicedNet;   // the member whose host is being serviced

// ---------------------------------------------------------------------------
// Small helpers (all with the member's lock held).

static uint32_t Now() { return enet_time_get(); }

// A maxPlayers of 0, a negative one or one above the packet's limit all mean
// NET_PACKET_MAX_MEMBERS: 4 stays 4, while 0 becomes the limit.
static int SessionCapacity(const PlatNet* net) {
    const int max = net->session.maxPlayers;
    return max <= 0 || max > NET_PACKET_MAX_MEMBERS ? NET_PACKET_MAX_MEMBERS : max;
}

// Whether the session takes one more member or player now (the session's
// join rules): joining not disabled, and fewer than its capacity.
static bool TakesJoiners(const PlatNet* net, int count) {
    // Callers pass the count including this member. With capacity 4, this member and three others
    // give 4, and the session takes no one more.
    return !(net->session.flags & PLAT_NET_SESSION_JOINDISABLED) && count < SessionCapacity(net);
}

// Linear search by number. The pointer is valid only until members next changes size.
static Member* FindMember(PlatNet* net, uint32_t number) {
    for (Member& m : net->members)
        if (m.number == number)
            return &m;
    return nullptr;
}

// Finds the member whose live connection is `peer`. Members without a connection hold null here.
static Member* MemberOfPeer(PlatNet* net, ENetPeer* peer) {
    for (Member& m : net->members)
        if (m.peer == peer)
            return &m;
    return nullptr;
}

static void Signal(PlatNet* net) {
    if (net->receiveEvent)
        PlatEventSet(net->receiveEvent);
}

// Copies the bytes, adds their size to queueBytes and signals the receive event, if one is set,
// for each message.
static void QueueMessage(PlatNet* net, uint32_t from, uint32_t to, const void* data, size_t size) {
    Queued q;
    q.from = from;
    q.to = to;
    q.bytes.assign((const uint8_t*)data, (const uint8_t*)data + size);
    net->queueBytes += size;
    net->queue.push_back(std::move(q));
    Signal(net);
}

// System messages come from PLAT_NET_SYSTEM_PLAYER and are addressed to this member's own player,
// which may still be 0.
static void QueueSystem(PlatNet* net, uint32_t type) {
    PlatNetSysMessage m{type};
    QueueMessage(net, PLAT_NET_SYSTEM_PLAYER, net->ownPlayer, &m, sizeof m);
}

static void QueuePlayerMessage(PlatNet* net, uint32_t type, const NetPacketPlayer& p) {
    PlatNetSysPlayer m{};
    m.type = type;
    m.playerId = p.id;
    memcpy(m.shortName, p.shortName, sizeof m.shortName);
    memcpy(m.longName, p.longName, sizeof m.longName);
    QueueMessage(net, PLAT_NET_SYSTEM_PLAYER, net->ownPlayer, &m, sizeof m);
}

// Encodes into a per-thread buffer, so concurrent callers never share it. When encoding gives 0
// bytes, or no peer is given, or the link is cut, nothing is sent. A packet that enet_peer_send
// rejects is still ours and is destroyed here.
static void SendPacket(PlatNet* net, ENetPeer* peer, const NetPacket& p, int guaranteed) {
    static thread_local uint8_t buffer[NET_PACKET_MAX + 1024];
    const size_t size = NetEncodePacket(&p, buffer, sizeof buffer);
    if (!peer || size == 0 || net->cutOff)
        return;
    ENetPacket* packet = enet_packet_create(buffer, size, guaranteed ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet && enet_peer_send(peer, guaranteed ? CHANNEL_GUARANTEED : CHANNEL_UNGUARANTEED, packet) != 0)
        enet_packet_destroy(packet);
}

// Writes one datagram straight to the host's socket, outside any ENet connection: the listing, the
// still-in question and its answer travel this way, and the other side's Intercept reads them.
// Nothing is sent when encoding gives 0 bytes, the link is cut, or there is no host.
static void SendRaw(PlatNet* net, const ENetAddress& to, const NetPacket& p) {
    uint8_t buffer[ENET_PROTOCOL_MAXIMUM_MTU];
    const size_t size = NetEncodePacket(&p, buffer, sizeof buffer);
    if (size == 0 || net->cutOff || !net->host)
        return;
    ENetBuffer b;
    b.data = buffer;
    b.dataLength = size;
    enet_socket_send(net->host->socket, &to, &b, 1);
}

// This member's player as the packets carry it. The id is 0 until the player exists.
static void OwnPlayerRecord(const PlatNet* net, NetPacketPlayer* p) {
    p->member = net->ownNumber;
    p->id = net->ownPlayer;
    memcpy(p->shortName, net->ownShort, sizeof p->shortName);
    memcpy(p->longName, net->ownLong, sizeof p->longName);
}

// Null counts as an empty name. The name is cut to PLAT_NET_NAME_MAX - 1 characters and always
// ends with a NUL.
static void CopyName(char* out, const char* in) {
    strncpy(out, in ? in : "", PLAT_NET_NAME_MAX - 1);
    out[PLAT_NET_NAME_MAX - 1] = 0;
}

// currentPlayers counts this member and every member entry, including ones named but not yet
// connected and ones without a player: a host with two entries reports 3.
static void CurrentDesc(const PlatNet* net, PlatNetSessionDesc* out) {
    *out = net->session;
    out->currentPlayers = 1 + (int)net->members.size();
}

// ---------------------------------------------------------------------------
// Leaving members, migration, session lost.

static void ResetAllPeers(PlatNet* net) {
    // Connections are reset without a goodbye, so ENet raises no disconnect event for them.
    // Clearing data first stops the peers from reading as member connections. Held hellos are
    // reset too.
    for (Member& m : net->members)
        if (m.peer) {
            m.peer->data = nullptr;
            enet_peer_reset(m.peer);
        }
    net->members.clear();
    for (const HeldHello& h : net->heldHellos)
        enet_peer_reset(h.peer);
    net->heldHellos.clear();
}

// Acts only on a session that is IN, so a second loss or a loss after Close does nothing. The
// reason is queued to the own player as a system message, and waiters such as PlatNetCreatePlayer
// are woken.
static void LoseSession(PlatNet* net, uint32_t reason) {
    if (net->state != STATE_IN)
        return;
    ResetAllPeers(net);
    net->doubted.clear();
    net->state = STATE_LOST;
    net->isHost = false;
    PlatNetSysSessionLost m{PLAT_NET_SYS_SESSIONLOST, reason};
    QueueMessage(net, PLAT_NET_SYSTEM_PLAYER, net->ownPlayer, &m, sizeof m);
    net->changed.notify_all();
}

static Dropped* FindDropped(PlatNet* net, const ENetAddress& a) {
    for (Dropped& d : net->dropped)
        if (d.host == a.host && d.port == a.port)
            return &d;
    return nullptr;
}

// Forgetting first keeps one entry per address. At DROPPED_MAX entries the oldest one is erased.
static void ForgetDropped(PlatNet* net, const ENetAddress& a) {
    Dropped* d = FindDropped(net, a);
    if (d)
        net->dropped.erase(net->dropped.begin() + (d - net->dropped.data()));
}

static void RememberDropped(PlatNet* net, const Member& gone) {
    ENetAddress a;
    a.host = gone.host;
    a.port = gone.port;
    ForgetDropped(net, a);
    if (net->dropped.size() >= DROPPED_MAX)
        net->dropped.erase(net->dropped.begin());
    net->dropped.push_back(Dropped{gone.number, gone.host, gone.port, 0});
}

// The host role passes to the earliest-joined survivor; only that member is
// told.  A member this one never reached (the host named it and gave it a
// player, but it never came) can neither take the session over nor be
// hosted from here: when only such members are left, the session is lost.
static void Migrate(PlatNet* net) {
    // Without host migration, losing the host ends the session.
    if (!(net->session.flags & PLAT_NET_SESSION_MIGRATEHOST)) {
        LoseSession(net, PLAT_NET_LOST_PEERS_GONE);
        return;
    }
    // earliest starts at this member's own number, so this member is a candidate itself. Say this
    // member is 3, 2 and 5 are reached, and 7 is unreached with a player: host 2, latest 7. With
    // only 7 left, unreached with a player, the session is lost. With 7 unreached and no player, 7
    // is ignored and 3 hosts with nextNumber 8.
    uint32_t earliest = net->ownNumber, latest = net->ownNumber;
    bool reachedOthers = false, strangers = false;
    for (const Member& m : net->members) {
        latest = std::max(latest, m.number);
        if (!m.reached) {
            strangers = strangers || m.player.id != 0;
            continue;
        }
        reachedOthers = true;
        earliest = std::min(earliest, m.number);
    }
    if (strangers && !reachedOthers) {
        LoseSession(net, PLAT_NET_LOST_PEERS_GONE);
        return;
    }
    net->hostNumber = earliest;
    // HOST is queued only on the change, never when this member already held the role.
    if (earliest == net->ownNumber && !net->isHost) {
        net->isHost = true;
        net->nextNumber = latest + 1;
        QueueSystem(net, PLAT_NET_SYS_HOST);
    }
}

// A member dropped for silence or a fault is remembered, so that it can be
// told it is out should it speak again; one that closed is not.
static void DropMember(PlatNet* net, uint32_t number, bool remember) {
    // The entry is copied before the erase, because the erase invalidates m. Only a member that
    // had a player gets a destroy-player message. Losing the host moves the role, or loses the
    // session.
    Member* m = FindMember(net, number);
    if (!m)
        return;
    const Member gone = *m;
    net->members.erase(net->members.begin() + (m - net->members.data()));
    if (remember)
        RememberDropped(net, gone);
    if (gone.peer)
        gone.peer->data = nullptr;
    if (gone.player.id != 0)
        QueuePlayerMessage(net, PLAT_NET_SYS_DESTROYPLAYER, gone.player);
    if (gone.number == net->hostNumber)
        Migrate(net);
}

// A peer went silent.  When every other peer has been silent for half the
// keep-alive time too, it is this member that is cut off: the session is lost.
static void PeerTimedOut(PlatNet* net, uint32_t number) {
    // Other members count as heard when ENet received from them within half the keep-alive time:
    // 2500 ms at the default 5000. When no other connected member is left, the silent one is
    // simply dropped.
    bool othersHeard = false, othersExist = false;
    for (const Member& m : net->members) {
        if (m.number == number || !m.peer)
            continue;
        othersExist = true;
        if (ENET_TIME_DIFFERENCE(net->host->serviceTime, m.peer->lastReceiveTime) <
            (uint32_t)net->config.keepAliveMs / 2)
            othersHeard = true;
    }
    if (othersExist && !othersHeard) {
        LoseSession(net, PLAT_NET_LOST_PEERS_GONE);
        return;
    }
    DropMember(net, number, true);
}

// ---------------------------------------------------------------------------
// A stall of this member.  Its peers dropped it if it lasted the keep-alive
// time; its own time-outs, which fire as soon as it runs again, then say
// nothing of them.  They are held while the host is asked, again every
// CHECK_INTERVAL_MS for the keep-alive time; a host that answers "not in
// the session" makes it session lost (dropped).  Held time-outs that nobody
// answers are taken as they stand.

static void NoteStall(PlatNet* net) {
    // Called at the start of each pass. A gap since the last pass of half the keep-alive time or
    // more, such as 2600 ms at 5000, puts the member in doubt for twice the keep-alive time from
    // now.
    const uint32_t now = Now();
    if (net->state == STATE_IN && ENET_TIME_DIFFERENCE(now, net->lastPassAt) >= (uint32_t)net->config.keepAliveMs / 2) {
        net->inDoubt = true;
        net->doubtUntil = now + 2 * (uint32_t)net->config.keepAliveMs;
    }
    net->lastPassAt = now;
}

// The doubt expires by itself once doubtUntil has passed.
static bool InDoubt(PlatNet* net) {
    if (net->inDoubt && !ENET_TIME_LESS(Now(), net->doubtUntil))
        net->inDoubt = false;
    return net->inDoubt;
}

static ENetAddress AddressOf(const Member& m) {
    ENetAddress a;
    a.host = m.host;
    a.port = m.port;
    return a;
}

// The question goes as a raw datagram to each doubted member's address, because its connection is
// already gone on this side. The next repetition is due CHECK_INTERVAL_MS later.
static void AskStillIn(PlatNet* net) {
    NetPacket q{};
    q.kind = NET_KIND_STILL_IN;
    q.instance = net->session.instance;
    q.member = net->ownNumber;
    for (uint32_t number : net->doubted) {
        const Member* m = FindMember(net, number);
        if (m)
            SendRaw(net, AddressOf(*m), q);
    }
    net->nextCheckAt = Now() + CHECK_INTERVAL_MS;
}

// A number is held once. checkUntil is set only by the first doubted member, so the whole window
// counts from the first doubtful time-out.
static void Doubt(PlatNet* net, uint32_t number) {
    if (std::find(net->doubted.begin(), net->doubted.end(), number) == net->doubted.end())
        net->doubted.push_back(number);
    if (net->doubted.size() == 1)
        net->checkUntil = Now() + (uint32_t)net->config.keepAliveMs;
    AskStillIn(net);
}

// Until checkUntil the question is repeated every CHECK_INTERVAL_MS. After it, each held time-out
// is taken as an ordinary one. The list is swapped out first, because PeerTimedOut may lose the
// session, and that clears doubted.
static void CheckDoubted(PlatNet* net) {
    if (net->doubted.empty() || net->state != STATE_IN)
        return;
    if (ENET_TIME_LESS(Now(), net->checkUntil)) {
        if (!ENET_TIME_LESS(Now(), net->nextCheckAt))
            AskStillIn(net);
        return;
    }
    std::vector<uint32_t> numbers;
    numbers.swap(net->doubted);
    for (uint32_t number : numbers)
        PeerTimedOut(net, number);
}

// Sends a raw NOT_IN_SESSION to the dropped member's last address, naming its old number, and
// records when it was sent.
static void TellNotInSession(PlatNet* net, Dropped* d) {
    NetPacket out{};
    out.kind = NET_KIND_NOT_IN_SESSION;
    out.instance = net->session.instance;
    out.member = d->number;
    ENetAddress a;
    a.host = d->host;
    a.port = d->port;
    SendRaw(net, a, out);
    d->toldAt = Now() | 1;
}

// The host hears a member it dropped still using its old connection (the
// member was stopped, or has not timed out yet): it is told it is out.
// Connection requests carry no peer: they are new joins.
static void AnswerDroppedTraffic(PlatNet* net, const ENetAddress& from, const uint8_t* data, size_t size) {
    // Only a host in a session answers. The first two bytes of an ENet datagram hold the peer id,
    // with flag and session bits, and the maximum peer id marks a connection request, which is
    // left alone. A dropped address is answered at most once per CHECK_INTERVAL_MS.
    if (net->dropped.empty() || net->state != STATE_IN || !net->isHost || size < 2)
        return;
    const uint16_t peerWord = (uint16_t)(data[0] << 8 | data[1]);
    if ((peerWord & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)) ==
        ENET_PROTOCOL_MAXIMUM_PEER_ID)
        return;
    Dropped* d = FindDropped(net, from);
    if (d && (d->toldAt == 0 || !ENET_TIME_LESS(Now(), d->toldAt + CHECK_INTERVAL_MS)))
        TellNotInSession(net, d);
}

// A member asks whether it is still in: its connection to the host is gone
// on its side, so it is not, whatever the host's side still holds.
static void StillInAsked(PlatNet* net, const ENetAddress& from, const NetPacket& in) {
    // The asker must be a member by both number and address. Its connection is reset without an
    // event and it is dropped and remembered, so the lookup that follows finds it and it is told
    // at once.
    if (net->state != STATE_IN || !net->isHost || !PlatGuidEqual(&in.instance, &net->session.instance))
        return;
    Member* m = FindMember(net, in.member);
    if (m && m->host == from.host && m->port == from.port) {
        if (m->peer) {
            m->peer->data = nullptr;
            enet_peer_reset(m->peer);
            m->peer = nullptr;
        }
        DropMember(net, in.member, true);
    }
    Dropped* d = FindDropped(net, from);
    if (d && d->number == in.member)
        TellNotInSession(net, d);
}

// Only the host puts a member out.  After a stall this member's idea of
// who hosts may be old: then any member of the session is believed.
static void NotInSessionTold(PlatNet* net, const ENetAddress& from, const NetPacket& in) {
    // Ignored while this member closes, when it names another member, or when it is for another
    // session. The sender must be the address of a known member. It is believed from the host,
    // when this member is not the host itself, or from any member while in doubt.
    if (net->state != STATE_IN || net->closing || in.member != net->ownNumber ||
        !PlatGuidEqual(&in.instance, &net->session.instance))
        return;
    for (const Member& m : net->members) {
        if (m.host != from.host || m.port != from.port)
            continue;
        if ((m.number == net->hostNumber && !net->isHost) || InDoubt(net))
            LoseSession(net, PLAT_NET_LOST_DROPPED);
        return;
    }
}

// ---------------------------------------------------------------------------
// Packets on the connections.

// The host names a member it has just let in to every other member, with
// the address it took the join from: the newcomer's introduction to them
// is taken only from there.  The accept's record carries it, its member
// list holding the newcomer alone (a member already in ignores any other
// accept).
static void NameNewcomer(PlatNet* net, const Member& newcomer) {
    // One accept goes to each connected member, with yourMember set to its receiver, which
    // NewcomerNamed checks. The newcomer's player record carries only its member number, with id
    // 0.
    std::unique_ptr<NetPacket> packet(new NetPacket());
    NetPacket& out = *packet;
    out.kind = NET_KIND_JOIN_ACCEPT;
    out.hostMember = net->ownNumber;
    out.lastPlayerId = net->lastPlayerId;
    CurrentDesc(net, &out.session);
    out.memberCount = 1;
    NetPacketMember& e = out.members[0];
    e.number = newcomer.number;
    e.host = newcomer.host;
    e.port = newcomer.port;
    e.player.member = newcomer.number;
    for (const Member& m : net->members) {
        if (!m.peer)
            continue;
        out.yourMember = m.number;
        SendPacket(net, m.peer, out, 1);
    }
}

// Refusal sends the reason first and disconnects later, so the refuse leaves before the
// disconnect. The capacity check counts this member and every entry, including ones named but not
// yet connected.
static void AcceptJoin(PlatNet* net, ENetPeer* peer, const NetPacket& in) {
    NetPacket& out = *new (std::nothrow) NetPacket();
    std::unique_ptr<NetPacket> keep(&out);
    if (net->state != STATE_IN || !net->isHost || !PlatGuidEqual(&in.application, &net->session.application) ||
        !PlatGuidEqual(&in.instance, &net->session.instance)) {
        out.kind = NET_KIND_JOIN_REFUSE;
        out.reason = NET_REFUSE_WRONG_SESSION;
        SendPacket(net, peer, out, 1);
        enet_peer_disconnect_later(peer, DISCONNECT_REFUSED);
        return;
    }
    if (!TakesJoiners(net, 1 + (int)net->members.size())) {
        out.kind = NET_KIND_JOIN_REFUSE;
        out.reason = NET_REFUSE_ACCESS_DENIED;
        SendPacket(net, peer, out, 1);
        enet_peer_disconnect_later(peer, DISCONNECT_REFUSED);
        return;
    }
    out.kind = NET_KIND_JOIN_ACCEPT;
    out.yourMember = net->nextNumber++;
    out.hostMember = net->ownNumber;
    out.lastPlayerId = net->lastPlayerId;
    CurrentDesc(net, &out.session);
    out.memberCount = 0;
    // The host lists itself first, with address 0 and 0. JoinAccepted reads that as the connection
    // the accept arrived on.
    NetPacketMember& self = out.members[out.memberCount++];
    self.number = net->ownNumber;
    self.host = 0;   // the connection the accept travels on
    self.port = 0;
    OwnPlayerRecord(net, &self.player);
    for (const Member& m : net->members) {
        NetPacketMember& e = out.members[out.memberCount++];
        e.number = m.number;
        e.host = m.host;
        e.port = m.port;
        e.player = m.player;
    }
    // The newcomer is named to the others before it joins members, so it is never sent its own
    // naming. Its address is forgotten as a dropped one, so that a rejoin from that address is not
    // told it is out.
    SendPacket(net, peer, out, 1);
    Member joiner{};
    joiner.number = out.yourMember;
    joiner.peer = peer;
    joiner.host = peer->address.host;
    joiner.port = peer->address.port;
    joiner.admitted = true;
    joiner.reached = true;
    // A non-null data marks a member's live connection. PlatNetClose's wait and the disconnect
    // handling both rely on it.
    peer->data = peer;   // a member's connection
    NameNewcomer(net, joiner);
    net->members.push_back(joiner);
    ForgetDropped(net, peer->address);
}

static void SettleHeldHellos(PlatNet* net);

// Taken only while joining, and only on the connection to the host. The host's entry rides that
// connection; every other listed member is connected to and counted in pendingHellos. A member
// whose connect cannot start is left out. When there is nothing to wait for, the join completes at
// once.
static void JoinAccepted(PlatNet* net, ENetPeer* peer, const NetPacket& in) {
    if (net->state != STATE_JOINING || peer != net->joinPeer)
        return;
    net->ownNumber = in.yourMember;
    net->hostNumber = in.hostMember;
    net->lastPlayerId = in.lastPlayerId;
    net->session = in.session;
    net->members.clear();
    for (int i = 0; i < in.memberCount; i++) {
        const NetPacketMember& e = in.members[i];
        if (e.number == net->ownNumber || FindMember(net, e.number))
            continue;
        Member m{};
        m.number = e.number;
        m.player = e.player;
        m.player.member = e.number;
        m.admitted = true;
        m.reached = true;   // one this member cannot reach is forgotten before it is in
        if (e.host == 0 && e.port == 0) {
            m.peer = peer;
            m.host = peer->address.host;
            m.port = peer->address.port;
        } else {
            ENetAddress a;
            a.host = e.host;
            a.port = e.port;
            m.host = e.host;
            m.port = e.port;
            m.peer = enet_host_connect(net->host, &a, CHANNEL_COUNT, 0);
            if (!m.peer)
                continue;
            // Each connection here times out after the keep-alive time of silence.
            enet_peer_timeout(m.peer, 0, (uint32_t)net->config.keepAliveMs, (uint32_t)net->config.keepAliveMs);
            m.peer->data = m.peer;
            net->pendingHellos++;
        }
        net->members.push_back(m);
    }
    peer->data = peer;
    if (net->pendingHellos == 0) {
        net->state = STATE_IN;
        net->joinPending = false;
        net->changed.notify_all();
        SettleHeldHellos(net);
    }
}

// Counts one introduction done, whether it came up or failed. At zero the join completes,
// PlatNetOpen is woken, and any hellos held meanwhile are judged.
static void HelloDone(PlatNet* net) {
    if (net->state == STATE_JOINING && net->joinPending && --net->pendingHellos <= 0) {
        net->pendingHellos = 0;
        net->state = STATE_IN;
        net->joinPending = false;
        net->changed.notify_all();
        SettleHeldHellos(net);
    }
}

// A member that joined after this one introduces itself.  Only a member
// the host let in may, and the hello alone says nothing of that: anyone who
// read the listing can name a number.  So a hello is held until the host
// has named that member with its address (NewcomerNamed), then taken only
// if it came from that address, and only for a member not connected yet.
// A hello naming this member, an earlier one or the host, one for a place
// already taken, one the host cannot name any more (joining disabled or no
// room), one on the host itself for a member it never named, and one left
// unnamed for the keep-alive time are refused: the connection is closed,
// and gets no player.
enum HelloVerdict { HELLO_WAIT, HELLO_TAKE, HELLO_REFUSE };

// Checks run in order. Say this member is 3 and the host 1: a hello claiming 2 or 1 is refused.
// One claiming 5, which the host named with an address, is taken only from that address. One
// claiming an unnamed 6 waits, unless this member is the host, there is no room, or it has waited
// the keep-alive time.
static HelloVerdict JudgeHello(PlatNet* net, const HeldHello& h) {
    if (h.number <= net->ownNumber || h.number == net->hostNumber)
        return HELLO_REFUSE;
    const Member* m = FindMember(net, h.number);
    if (m && m->peer)
        return HELLO_REFUSE;
    if (m && m->admitted && (m->host != 0 || m->port != 0))
        return m->host == h.peer->address.host && m->port == h.peer->address.port ? HELLO_TAKE : HELLO_REFUSE;
    if (net->isHost || !TakesJoiners(net, 1 + (int)net->members.size()) ||
        ENET_TIME_DIFFERENCE(Now(), h.since) >= (uint32_t)net->config.keepAliveMs)
        return HELLO_REFUSE;
    return HELLO_WAIT;
}

// Called only after JudgeHello returned HELLO_TAKE, which requires the member to exist, so m is
// never null here.
static void TakeHello(PlatNet* net, const HeldHello& h) {
    Member* m = FindMember(net, h.number);
    m->peer = h.peer;
    m->namedAt = 0;
    m->reached = true;
    h.peer->data = h.peer;
}

// A member the host named that never came (its join failed) is forgotten
// once its join would have timed out: it holds no place.
static void ForgetUnconnectedNewcomers(PlatNet* net) {
    // Twice the keep-alive time, 10000 ms at the default. Only members with no connection, no
    // player and a naming time are forgotten.
    const uint32_t limit = 2 * (uint32_t)net->config.keepAliveMs;
    for (size_t i = 0; i < net->members.size();) {
        const Member& m = net->members[i];
        if (!m.peer && m.player.id == 0 && m.namedAt != 0 && ENET_TIME_DIFFERENCE(Now(), m.namedAt) >= limit)
            net->members.erase(net->members.begin() + (long)i);
        else
            i++;
    }
}

// Judged only once this member is IN; a joining member keeps holding. Entries are copied before
// being erased. A refused hello's connection is closed after anything queued on it.
static void SettleHeldHellos(PlatNet* net) {
    if (net->state != STATE_IN)
        return;
    ForgetUnconnectedNewcomers(net);
    for (size_t i = 0; i < net->heldHellos.size();) {
        const HeldHello h = net->heldHellos[i];
        const HelloVerdict verdict = JudgeHello(net, h);
        if (verdict == HELLO_WAIT) {
            i++;
            continue;
        }
        net->heldHellos.erase(net->heldHellos.begin() + (long)i);
        if (verdict == HELLO_TAKE)
            TakeHello(net, h);
        else
            enet_peer_disconnect_later(h.peer, DISCONNECT_REFUSED);
    }
}

static HeldHello* FindHeld(PlatNet* net, ENetPeer* peer) {
    for (HeldHello& h : net->heldHellos)
        if (h.peer == peer)
            return &h;
    return nullptr;
}

static void ForgetHeld(PlatNet* net, ENetPeer* peer) {
    HeldHello* h = FindHeld(net, peer);
    if (h)
        net->heldHellos.erase(net->heldHellos.begin() + (h - net->heldHellos.data()));
}

// A member still joining holds the hello too, and judges it once it is in.
// One in no session (not joined yet, or out of one) has no member to take:
// it closes the connection at once.
static void PeerHello(PlatNet* net, ENetPeer* peer, const NetPacket& in) {
    // The hello is accepted only for this session's instance. Each one is judged at once, and is
    // judged again after each pass and each naming.
    if ((net->state != STATE_IN && net->state != STATE_JOINING) ||
        !PlatGuidEqual(&in.instance, &net->session.instance)) {
        enet_peer_disconnect_later(peer, DISCONNECT_REFUSED);
        return;
    }
    net->heldHellos.push_back(HeldHello{peer, in.member, Now()});
    SettleHeldHellos(net);
}

// The host names a newcomer (NameNewcomer): a member this one takes a
// hello from, at that address alone.
static void NewcomerNamed(PlatNet* net, const NetPacket& in) {
    // Acts only on a naming addressed to this member for its own session. Entries for itself, the
    // host, or with no address are skipped. A member already connected keeps the address it had.
    if (in.yourMember != net->ownNumber || !PlatGuidEqual(&in.session.instance, &net->session.instance))
        return;
    for (int i = 0; i < in.memberCount; i++) {
        const NetPacketMember& e = in.members[i];
        if (e.number == net->ownNumber || e.number == net->hostNumber || (e.host == 0 && e.port == 0))
            continue;
        Member* m = FindMember(net, e.number);
        if (!m) {
            // m is taken after push_back, because a push may move the vector.
            net->members.push_back(Member{});
            m = &net->members.back();
            m->number = e.number;
        }
        if (m->peer)
            continue;
        m->host = e.host;
        m->port = e.port;
        m->admitted = true;
        m->namedAt = Now() | 1;
    }
    SettleHeldHellos(net);
}

// The own player's id comes through here and wakes PlatNetCreatePlayer. A member not seen yet gets
// an entry without an address. A member's first player sticks; later ones are ignored.
static void AddPlayer(PlatNet* net, const NetPacketPlayer& p) {
    net->lastPlayerId = std::max(net->lastPlayerId, p.id);
    if (p.member == net->ownNumber) {
        net->ownPlayer = p.id;
        net->changed.notify_all();
        return;
    }
    Member* m = FindMember(net, p.member);
    if (!m) {   // its introduction has not come yet
        net->members.push_back(Member{});
        m = &net->members.back();
        m->number = p.member;
    }
    m->admitted = true;   // the host names it
    if (m->player.id != 0)
        return;
    m->player = p;
    QueuePlayerMessage(net, PLAT_NET_SYS_CREATEPLAYER, p);
}

// A member asks the host for its player.  Only a member this host let in
// gets one, and only while the session takes joiners: a member let in
// before joining was disabled that has not asked by then is too late (its
// join times out), and the players stay within the capacity.
static void PlayerRequested(PlatNet* net, Member* from, const NetPacket& in) {
    // Counts the players, this member's own included. With capacity 4 and 4 players no answer is
    // sent, and the requester's PlatNetCreatePlayer times out. The new id goes to every connected
    // member, the requester included, before this host records it.
    if (!net->isHost || from->player.id != 0 || !from->admitted)
        return;
    int players = net->ownPlayer != 0;
    for (const Member& m : net->members)
        players += m.player.id != 0;
    if (!TakesJoiners(net, players))
        return;
    NetPacket out{};
    out.kind = NET_KIND_PLAYER_ADD;
    out.player = in.player;
    out.player.member = from->number;
    out.player.id = ++net->lastPlayerId;
    for (const Member& m : net->members)
        if (m.peer)
            SendPacket(net, m.peer, out, 1);
    AddPlayer(net, out.player);
}

static void GameMessage(PlatNet* net, Member* from, const NetPacket& in) {
    // Only the sender's own player may speak on its connection.
    if (from->player.id == 0 || in.from != from->player.id)
        return;
    // A message for a player other than this member's own is dropped.
    if (in.to != PLAT_NET_ALL_PLAYERS && in.to != net->ownPlayer)
        return;
    QueueMessage(net, in.from, net->ownPlayer, in.data, (size_t)in.length);
}

// enet_peer_disconnect_now raises no local disconnect event in ENet, so the member is dropped
// here, and remembered, so that further traffic from it is told it is out.
static void BadPacket(PlatNet* net, ENetPeer* peer) {
    ForgetHeld(net, peer);
    Member* m = MemberOfPeer(net, peer);
    const uint32_t number = m ? m->number : 0;
    peer->data = nullptr;
    enet_peer_disconnect_now(peer, DISCONNECT_BAD_PACKET);
    if (m) {
        m->peer = nullptr;
        DropMember(net, number, true);
    }
}

// A packet that fails to decode closes its connection. One on a connection whose hello is held is
// ignored. Each kind is then taken only from the sender the checks below require.
static void Received(PlatNet* net, ENetPeer* peer, const ENetPacket* packet) {
    if (peer == net->strangerPeer) {   // the test hooks' connection: kept as it came
        net->strangerHeard.emplace_back(packet->data, packet->data + packet->dataLength);
        net->changed.notify_all();
        return;
    }
    NetPacket& p = net->scratch;
    if (!NetDecodePacket(packet->data, packet->dataLength, &p)) {
        BadPacket(net, peer);
        return;
    }
    if (FindHeld(net, peer))
        return;   // nothing counts from it until its hello is taken
    Member* from = MemberOfPeer(net, peer);
    switch (p.kind) {
    case NET_KIND_JOIN_REQUEST:
        // A join request is taken only from a connection that is not already a member.
        if (!from)
            AcceptJoin(net, peer, p);
        break;
    // From an unknown connection, an accept is the answer to this member's join; from the host, it
    // names a newcomer.
    case NET_KIND_JOIN_ACCEPT:
        if (!from)
            JoinAccepted(net, peer, p);
        else if (from->number == net->hostNumber)
            NewcomerNamed(net, p);
        break;
    case NET_KIND_JOIN_REFUSE:
        if (net->state == STATE_JOINING && peer == net->joinPeer) {
            // The host disconnects a refused joiner. Open waits for that
            // disconnect: reset early, this end would reuse the peer slot for
            // the next join, and the host's resent disconnect would then close
            // that new connection while it is still connecting.
            net->joinResult = p.reason == NET_REFUSE_ACCESS_DENIED ? PLAT_NET_ERR_ACCESSDENIED : PLAT_NET_ERR_NOSESSIONS;
            net->joinRefused = true;
        }
        break;
    case NET_KIND_PEER_HELLO:
        if (!from)
            PeerHello(net, peer, p);
        break;
    case NET_KIND_PLAYER_REQUEST:
        if (from)
            PlayerRequested(net, from, p);
        break;
    case NET_KIND_PLAYER_ADD:
        // Players are announced only by the host.
        if (from && from->number == net->hostNumber)
            AddPlayer(net, p.player);
        break;
    case NET_KIND_SESSION_DESC:
        if (from && from->number == net->hostNumber && PlatGuidEqual(&p.session.instance, &net->session.instance))
            net->session = p.session;
        break;
    case NET_KIND_GAME:
        if (from && net->state == STATE_IN)
            GameMessage(net, from, p);
        break;
    default:   // listing packets never travel on a connection
        BadPacket(net, peer);
        break;
    }
}

// Every connection gets the keep-alive time-out, incoming ones too. On the join connection the
// request goes out. To a member reached after the accept, this member introduces itself. Incoming
// connections wait for their first packet.
static void Connected(PlatNet* net, ENetPeer* peer) {
    enet_peer_timeout(peer, 0, (uint32_t)net->config.keepAliveMs, (uint32_t)net->config.keepAliveMs);
    if (peer == net->strangerPeer) {
        net->strangerUp = true;
        net->changed.notify_all();
        return;
    }
    if (peer == net->joinPeer && net->state == STATE_JOINING) {
        NetPacket out{};
        out.kind = NET_KIND_JOIN_REQUEST;
        out.application = net->session.application;
        out.instance = net->session.instance;
        SendPacket(net, peer, out, 1);
        return;
    }
    Member* m = MemberOfPeer(net, peer);
    if (m && net->state == STATE_JOINING) {   // one we connected to after the accept
        NetPacket out{};
        out.kind = NET_KIND_PEER_HELLO;
        out.instance = net->session.instance;
        out.member = net->ownNumber;
        SendPacket(net, peer, out, 1);
        HelloDone(net);
    }
}

// The stranger, a held hello and the join connection are handled first. For a member, the
// connection is cleared. While joining, a failed introduction removes the member and counts as
// done, so Open does not wait on it.
static void Disconnected(PlatNet* net, ENetPeer* peer, uint32_t code) {
    if (peer == net->strangerPeer) {
        net->strangerPeer = nullptr;
        net->strangerClosed = true;
        net->changed.notify_all();
        return;
    }
    if (FindHeld(net, peer)) {
        ForgetHeld(net, peer);
        return;
    }
    // A refusal keeps its own result; any other loss of the join connection means no session.
    if (peer == net->joinPeer && net->joinPending) {
        if (!net->joinRefused)
            net->joinResult = PLAT_NET_ERR_NOSESSIONS;
        net->joinPending = false;
        net->changed.notify_all();
    }
    Member* m = MemberOfPeer(net, peer);
    peer->data = nullptr;
    net->changed.notify_all();
    if (!m)
        return;
    m->peer = nullptr;
    const uint32_t number = m->number;
    if (net->state == STATE_JOINING) {   // an introduction that failed
        net->members.erase(net->members.begin() + (m - net->members.data()));
        HelloDone(net);
        return;
    }
    // A nonzero code is a deliberate close or refusal: the member is dropped without being
    // remembered. Code 0 is a time-out, held for checking while in doubt.
    if (net->closing || net->state != STATE_IN)
        return;
    if (code != 0)
        DropMember(net, number, false);
    else if (InDoubt(net))
        Doubt(net, number);
    else
        PeerTimedOut(net, number);
}

// ---------------------------------------------------------------------------
// Raw datagrams: the listing, and the loss hook.

static void AnswerQuery(PlatNet* net, const ENetAddress& to, const NetPacket& in) {
    // Only a host in a session answers, and only a query for its application, straight to the
    // sender's address.
    if (net->state != STATE_IN || !net->isHost || !PlatGuidEqual(&in.application, &net->session.application))
        return;
    NetPacket out{};
    out.kind = NET_KIND_ANSWER;
    out.queryId = in.queryId;
    CurrentDesc(net, &out.session);
    SendRaw(net, to, out);
}

// Players with id 0 are skipped, the host's own when it has none. Names are cut at
// NET_PACKET_QUERY_NAME_MAX for the answer.
static void AnswerPlayersQuery(PlatNet* net, const ENetAddress& to, const NetPacket& in) {
    if (net->state != STATE_IN || !net->isHost || !PlatGuidEqual(&in.instance, &net->session.instance))
        return;
    std::unique_ptr<NetPacket> out(new NetPacket());
    out->kind = NET_KIND_PLAYERS_ANSWER;
    out->queryId = in.queryId;
    auto add = [&](const NetPacketPlayer& p) {
        if (p.id == 0)
            return;
        NetPacketPlayer& e = out->players[out->playerCount++];
        e = p;
        e.shortName[NET_PACKET_QUERY_NAME_MAX] = 0;
        e.longName[NET_PACKET_QUERY_NAME_MAX] = 0;
    };
    NetPacketPlayer own;
    OwnPlayerRecord(net, &own);
    add(own);
    for (const Member& m : net->members)
        add(m.player);
    SendRaw(net, to, *out);
}

// Answers are matched to a running listing by query id. The session's address is kept in known
// even when the AVAILABLE filter hides it, so a later join can find it.
static void SessionAnswered(PlatNet* net, const ENetAddress& from, const NetPacket& in) {
    Listing* l = nullptr;
    if (net->sync.active && in.queryId == net->sync.queryId)
        l = &net->sync;
    else if (net->async.active && in.queryId == net->async.queryId)
        l = &net->async;
    if (!l)
        return;
    for (const PlatGuid& g : l->seen)
        if (PlatGuidEqual(&g, &in.session.instance))
            return;
    l->seen.push_back(in.session.instance);
    bool stored = false;
    for (KnownSession& k : net->known)
        if (PlatGuidEqual(&k.desc.instance, &in.session.instance)) {
            k.desc = in.session;
            k.address = from;
            stored = true;
        }
    if (!stored)
        net->known.push_back(KnownSession{in.session, from});
    const int full = in.session.currentPlayers >= in.session.maxPlayers;
    if ((l->flags & PLAT_NET_ENUM_AVAILABLE) && (full || (in.session.flags & PLAT_NET_SESSION_JOINDISABLED)))
        return;
    l->found.push_back(in.session);
}

// 1 when the ENet datagram carries an unguaranteed send.
static int CarriesUnguaranteed(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const uint16_t peerWord = (uint16_t)(data[0] << 8 | data[1]);
    if (peerWord & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED)
        return 0;
    size_t at = (peerWord & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
    while (at < size) {
        const uint8_t command = data[at] & ENET_PROTOCOL_COMMAND_MASK;
        const size_t commandSize = enet_protocol_command_size(command);
        if (commandSize == 0 || commandSize > size - at)
            return 0;
        size_t lengthAt = 0;
        switch (command) {
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
            return 1;
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
            lengthAt = offsetof(ENetProtocolSendReliable, dataLength);
            break;
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
            lengthAt = offsetof(ENetProtocolSendFragment, dataLength);
            break;
        default:
            break;
        }
        size_t dataLength = 0;
        if (lengthAt)
            dataLength = (size_t)(data[at + lengthAt] << 8 | data[at + lengthAt + 1]);
        at += commandSize + dataLength;
    }
    return 0;
}

// ENet calls this for each received datagram before handling it: 1 consumes it, 0 lets ENet go on.
// ENet's own datagrams pass, but the loss hook may swallow ones carrying unguaranteed sends.
// Session-layer datagrams are always consumed, undecodable ones too.
static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
    PlatNet* net = servicedNet;
    if (!net)
        return 0;
    const uint8_t* data = host->receivedData;
    const size_t size = host->receivedDataLength;
    if (!NetLooksLikePacket(data, size)) {
        AnswerDroppedTraffic(net, host->receivedAddress, data, size);
        // With lossPercent 30, a draw whose remainder modulo 100 is below 30 drops the datagram,
        // about three in ten.
        if (net->lossPercent > 0 && CarriesUnguaranteed(data, size) &&
            (int)(net->lossDraw() % 100) < net->lossPercent)
            return 1;
        return 0;
    }
    NetPacket& p = net->scratch;
    if (!NetDecodePacket(data, size, &p))
        return 1;
    switch (p.kind) {
    case NET_KIND_QUERY:
        AnswerQuery(net, host->receivedAddress, p);
        break;
    case NET_KIND_ANSWER:
        SessionAnswered(net, host->receivedAddress, p);
        break;
    case NET_KIND_PLAYERS_QUERY:
        AnswerPlayersQuery(net, host->receivedAddress, p);
        break;
    case NET_KIND_STILL_IN:
        StillInAsked(net, host->receivedAddress, p);
        break;
    case NET_KIND_NOT_IN_SESSION:
        NotInSessionTold(net, host->receivedAddress, p);
        break;
    case NET_KIND_PLAYERS_ANSWER:
        if (p.queryId == net->playersQueryId && !net->playersAnswered) {
            *net->playersAnswer = p;
            net->playersAnswered = true;
            net->changed.notify_all();
        }
        break;
    default:
        break;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The service thread.

static void ServiceOnce(PlatNet* net) {
    // Stall noting comes first, so the gap before this pass is measured. When cut off, the socket
    // is drained without servicing ENet, so the peers see silence; after the keep-alive time the
    // session is lost.
    NoteStall(net);
    if (net->cutOff) {
        // Hear nothing: empty the socket without looking.
        uint8_t sink[ENET_PROTOCOL_MAXIMUM_MTU];
        ENetBuffer b;
        b.data = sink;
        b.dataLength = sizeof sink;
        ENetAddress from;
        while (enet_socket_receive(net->host->socket, &from, &b, 1) > 0) {
        }
        if (ENET_TIME_DIFFERENCE(Now(), net->cutOffAt) >= (uint32_t)net->config.keepAliveMs)
            LoseSession(net, PLAT_NET_LOST_PEERS_GONE);
        return;
    }
    servicedNet = net;
    ENetEvent event;
    // Polls with no wait, since the thread waits on the socket before taking the lock.
    while (enet_host_service(net->host, &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            Connected(net, event.peer);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            Received(net, event.peer, event.packet);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            Disconnected(net, event.peer, event.data);
            break;
        default:
            break;
        }
    }
    servicedNet = nullptr;
    // Run each pass, so doubts and held hellos reach their deadlines even when nothing arrives.
    CheckDoubted(net);
    SettleHeldHellos(net);
}

// The socket wait of up to SERVICE_WAIT_MS runs outside the lock, so API calls get in between
// passes. Async results are taken under the lock, and the callback runs outside it but under
// callbackLock. The callback may then call into this API while CancelAsync can still wait for it.
static void ServiceThread(PlatNet* net) {
    while (!net->stopping) {
        // While the stall lasts nothing is serviced and lastPassAt stands still, so the next
        // pass's NoteStall sees the gap.
        if (net->stalling) {   // the test hook: as if the process were stopped
            if (ENET_TIME_LESS(Now(), net->stallUntil)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(SERVICE_WAIT_MS));
                continue;
            }
            net->stalling = false;
        }
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(net->host->socket, &condition, SERVICE_WAIT_MS);
        std::vector<PlatNetSessionDesc> found;
        bool closing = false;
        uint32_t generation;
        PlatNetSessionCallback callback;
        void* context;
        {
            std::lock_guard<std::mutex> lock(net->lock);
            ServiceOnce(net);
            generation = net->asyncGeneration;
            callback = net->asyncCallback;
            context = net->asyncContext;
            if (net->async.active) {
                found.swap(net->async.found);
                // The signed difference keeps the deadline test right across a wrap of the
                // millisecond clock.
                if ((int32_t)(Now() - net->asyncDeadline) >= 0) {
                    net->async.active = false;
                    closing = true;
                }
            }
        }
        if (found.empty() && !closing)
            continue;
        std::lock_guard<std::mutex> calls(net->callbackLock);
        if (generation != net->asyncGeneration || !callback)
            continue;   // cancelled meanwhile
        bool more = true;
        for (const PlatNetSessionDesc& d : found)
            if (more)
                more = callback(&d, 0, context) != 0;
        if (closing)
            callback(nullptr, PLAT_NET_ENUM_TIMEDOUT, context);
    }
}

// ---------------------------------------------------------------------------
// Set-up.

static std::once_flag enetStarted;

// Zeroes every field, then sets the standard port and a keep-alive of 5000 ms.
void PlatNetDefaultConfig(PlatNetConfig* config) {
    memset(config, 0, sizeof *config);
    config->port = PlatNetPort();
    config->keepAliveMs = 5000;
}

// ENet is initialised once per process. The socket is made later, by PlatNetInitializeConnection.
// A keep-alive of 0 or below becomes 5000, since every time-out and wait here derives from it.
PlatNet* PlatNetCreate(const PlatNetConfig* config) {
    std::call_once(enetStarted, [] { enet_initialize(); });
    PlatNet* net = new (std::nothrow) PlatNet();
    if (!net)
        return nullptr;
    if (config)
        net->config = *config;
    else
        PlatNetDefaultConfig(&net->config);
    if (net->config.keepAliveMs <= 0)
        net->config.keepAliveMs = 5000;
    return net;
}

// Offers the single provider when an interface can broadcast. Its connection data is two int32
// values: the port, then the bind host. The GUID argument is not read.
int PlatNetEnumConnections(PlatNet* net, const PlatGuid*, PlatNetConnectionCallback callback, void* context) {
    if (!net || !callback)
        return PLAT_NET_ERR_INVALIDPARAMS;
    PlatNetAddress any[1];
    if (providerHidden || PlatNetInterfaceBroadcasts(any, 1) == 0)
        return PLAT_NET_OK;   // no provider
    const int32_t connection[2] = {net->config.port, (int32_t)net->config.bindHost};
    callback(&PlatNetProviderGuid, connection, (int)sizeof connection, "UDP over IPv4", 0, context);
    return PLAT_NET_OK;
}

// Takes the 8 bytes PlatNetEnumConnections offered. errno is cleared first, so that EADDRINUSE is
// told apart from other failures.
int PlatNetInitializeConnection(PlatNet* net, const void* connection, int size) {
    if (!net || !connection || size != 8)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    if (net->host)
        return PLAT_NET_ERR_ALREADYINITIALIZED;
    int32_t words[2];
    memcpy(words, connection, sizeof words);
    ENetAddress address;
    address.host = (uint32_t)words[1];
    address.port = (uint16_t)words[0];
    errno = 0;
    net->host = enet_host_create(&address, PEER_SLOTS, CHANNEL_COUNT, 0, 0);
    if (!net->host)
        return errno == EADDRINUSE ? PLAT_NET_ERR_PORTINUSE : PLAT_NET_ERR_NOCONNECTION;
    // The intercept is installed and lastPassAt is set before the thread starts, so its first pass
    // is not read as a stall.
    net->host->intercept = Intercept;
    net->lastPassAt = Now();
    net->stopping = false;
    try {
        net->service = std::thread(ServiceThread, net);
    } catch (...) {
        enet_host_destroy(net->host);
        net->host = nullptr;
        return PLAT_NET_ERR_GENERIC;
    }
    return PLAT_NET_OK;
}

// The port the socket actually got: the one a configured port of 0 leaves to the system.
int PlatNetBoundPort(PlatNet* net) {
    if (!net)
        return 0;
    std::lock_guard<std::mutex> lock(net->lock);
    if (!net->host)
        return 0;
    ENetAddress a;
    if (enet_socket_get_address(net->host->socket, &a) != 0)
        return 0;
    return a.port;
}

// Cancels async listings and closes the session first. The thread stops and is joined before the
// host is destroyed, because each of its passes uses the host.
void PlatNetRelease(PlatNet* net) {
    if (!net)
        return;
    PlatNetEnumSessions(net, nullptr, 0, nullptr, nullptr, PLAT_NET_ENUM_STOPASYNC);
    PlatNetClose(net);
    net->stopping = true;
    if (net->service.joinable())
        net->service.join();
    if (net->host)
        enet_host_destroy(net->host);
    delete net;
}

// ---------------------------------------------------------------------------
// Sessions.

static void RandomGuid(PlatGuid* g) {
    // The session instance is 16 bytes from std::random_device.
    std::random_device device;
    uint32_t w[4];
    for (uint32_t& x : w)
        x = device();
    memcpy(g, w, sizeof *g);
}

// CREATE makes this member host as number 1, with the next joiner 2 and player ids from 1. JOIN
// needs a session found by a listing, and blocks up to twice the keep-alive time, 10 s by default,
// for the accept and every introduction.
int PlatNetOpen(PlatNet* net, const PlatNetSessionDesc* desc, int flags) {
    if (!net || !desc)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::unique_lock<std::mutex> lock(net->lock);
    if (!net->host)
        return PLAT_NET_ERR_NOCONNECTION;
    if (net->state == STATE_IN || net->state == STATE_JOINING)
        return PLAT_NET_ERR_ALREADYINITIALIZED;
    // Left-over state of an earlier or lost session is cleared first.
    net->members.clear();
    net->heldHellos.clear();
    net->queue.clear();
    net->queueBytes = 0;
    net->ownPlayer = 0;
    net->isHost = false;
    net->cutOff = false;
    net->dropped.clear();
    net->doubted.clear();
    net->inDoubt = false;
    if (flags == PLAT_NET_OPEN_CREATE) {
        net->session = *desc;
        net->session.name[PLAT_NET_NAME_MAX - 1] = 0;
        RandomGuid(&net->session.instance);
        net->state = STATE_IN;
        net->isHost = true;
        net->ownNumber = net->hostNumber = 1;
        net->nextNumber = 2;
        net->lastPlayerId = 0;
        return PLAT_NET_OK;
    }
    if (flags != PLAT_NET_OPEN_JOIN)
        return PLAT_NET_ERR_INVALIDPARAMS;
    const KnownSession* target = nullptr;
    for (const KnownSession& k : net->known)
        if (PlatGuidEqual(&k.desc.instance, &desc->instance))
            target = &k;
    if (!target)
        return PLAT_NET_ERR_NOSESSIONS;
    net->session = target->desc;
    net->state = STATE_JOINING;
    net->joinPending = true;
    net->joinRefused = false;
    net->joinResult = PLAT_NET_OK;
    net->pendingHellos = 0;
    net->joinPeer = enet_host_connect(net->host, &target->address, CHANNEL_COUNT, 0);
    if (!net->joinPeer) {
        net->state = STATE_IDLE;
        return PLAT_NET_ERR_GENERIC;
    }
    enet_peer_timeout(net->joinPeer, 0, (uint32_t)net->config.keepAliveMs, (uint32_t)net->config.keepAliveMs);
    // Flushed so the connect goes out now, not at the service thread's next pass.
    enet_host_flush(net->host);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * net->config.keepAliveMs);
    net->changed.wait_until(lock, deadline, [net] { return !net->joinPending; });
    int result = net->joinResult;
    if (net->joinPending && !net->joinRefused)
        result = PLAT_NET_ERR_TIMEOUT;
    // Any failure resets every connection, says goodbye on the join connection, and returns to
    // IDLE.
    if (result != PLAT_NET_OK || net->state != STATE_IN) {
        if (result == PLAT_NET_OK)
            result = PLAT_NET_ERR_NOSESSIONS;
        ResetAllPeers(net);
        if (net->joinPeer && net->joinPeer->state != ENET_PEER_STATE_DISCONNECTED) {
            // Tell the host, so it stops resending to a slot the next join reuses.
            net->joinPeer->data = nullptr;
            enet_peer_disconnect_now(net->joinPeer, DISCONNECT_CLOSED);
        }
        net->joinPeer = nullptr;
        net->joinPending = false;
        net->state = STATE_IDLE;
        return result;
    }
    net->joinPeer = nullptr;
    return PLAT_NET_OK;
}

// A connected member says goodbye to each peer and waits up to CLOSE_WAIT_MS for each to
// disconnect or be cleared. A cut-off one says nothing. Either way every connection is then reset
// and the session forgotten.
int PlatNetClose(PlatNet* net) {
    if (!net)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::unique_lock<std::mutex> lock(net->lock);
    if (net->state == STATE_IDLE)
        return PLAT_NET_OK;
    if (!net->cutOff) {
        net->closing = true;
        for (Member& m : net->members)
            if (m.peer)
                enet_peer_disconnect_later(m.peer, DISCONNECT_CLOSED);
        enet_host_flush(net->host);
        // The service thread sees the disconnections through; a peer that
        // does not answer in time is reset.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CLOSE_WAIT_MS);
        net->changed.wait_until(lock, deadline, [net] {
            for (const Member& m : net->members)
                if (m.peer && m.peer->state != ENET_PEER_STATE_DISCONNECTED && m.peer->data)
                    return false;
            return true;
        });
        net->closing = false;
    }
    ResetAllPeers(net);
    net->dropped.clear();
    net->doubted.clear();
    net->inDoubt = false;
    net->state = STATE_IDLE;
    net->isHost = false;
    net->ownPlayer = 0;
    net->receiveEvent = nullptr;
    net->queue.clear();
    net->queueBytes = 0;
    net->cutOff = false;
    return PLAT_NET_OK;
}

// currentPlayers is counted at the time of the call.
int PlatNetGetSessionDesc(PlatNet* net, PlatNetSessionDesc* out) {
    if (!net || !out)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    if (net->state != STATE_IN)
        return PLAT_NET_ERR_NOTINSESSION;
    CurrentDesc(net, out);
    return PLAT_NET_OK;
}

// Only the host may change the description, and only flags, maxPlayers, name and user change; the
// instance and application stay. The description goes to each connected member, which takes it
// only from the host.
int PlatNetSetSessionDesc(PlatNet* net, const PlatNetSessionDesc* desc) {
    if (!net || !desc)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    if (net->state != STATE_IN)
        return PLAT_NET_ERR_NOTINSESSION;
    if (!net->isHost)
        return PLAT_NET_ERR_ACCESSDENIED;
    net->session.flags = desc->flags;
    net->session.maxPlayers = desc->maxPlayers;
    memcpy(net->session.name, desc->name, sizeof net->session.name);
    net->session.name[PLAT_NET_NAME_MAX - 1] = 0;
    memcpy(net->session.user, desc->user, sizeof net->session.user);
    NetPacket out{};
    out.kind = NET_KIND_SESSION_DESC;
    out.session = net->session;
    for (const Member& m : net->members)
        if (m.peer)
            SendPacket(net, m.peer, out, 1);
    enet_host_flush(net->host);
    return PLAT_NET_OK;
}

// ---------------------------------------------------------------------------
// Listing.

static void SendQueries(PlatNet* net, const PlatGuid* application, const Listing& l) {
    // Configured search addresses win; otherwise PlatNetSearchAddresses supplies them. Each gets a
    // raw query, and answers come back through Intercept.
    PlatNetAddress to[PLAT_NET_MAX_SEARCH];
    int count = net->config.searchCount;
    if (count > 0)
        memcpy(to, net->config.search, sizeof(PlatNetAddress) * (size_t)count);
    else
        count = PlatNetSearchAddresses(to, PLAT_NET_MAX_SEARCH);
    NetPacket q{};
    q.kind = NET_KIND_QUERY;
    q.application = *application;
    q.queryId = l.queryId;
    q.flags = (uint32_t)l.flags;
    for (int i = 0; i < count; i++) {
        ENetAddress a;
        a.host = to[i].host;
        a.port = to[i].port;
        SendRaw(net, a, q);
    }
}

// A fresh query id makes late answers to an earlier listing miss both listings.
static void StartListing(PlatNet* net, Listing* l, int flags) {
    l->queryId = net->nextQueryId++;
    l->flags = flags;
    l->active = true;
    l->seen.clear();
    l->found.clear();
}

// The generation is raised under the lock; taking callbackLock then waits for any callback under
// way.
static void CancelAsync(PlatNet* net) {
    {
        std::lock_guard<std::mutex> lock(net->lock);
        net->async.active = false;
        net->async.found.clear();
        net->asyncCallback = nullptr;
        net->asyncGeneration++;
    }
    // A callback under way finishes before this returns.
    std::lock_guard<std::mutex> calls(net->callbackLock);
}

// STOPASYNC needs no other argument. An async listing replaces a running one and reports from the
// service thread. A sync listing always blocks the whole timeout, then calls back each session and
// ends with TIMEDOUT, without the lock.
int PlatNetEnumSessions(PlatNet* net, const PlatGuid* application, int timeoutMs, PlatNetSessionCallback callback,
                        void* context, int flags) {
    if (!net)
        return PLAT_NET_ERR_INVALIDPARAMS;
    if (flags & PLAT_NET_ENUM_STOPASYNC) {
        CancelAsync(net);
        return PLAT_NET_OK;
    }
    if (!application || !callback)
        return PLAT_NET_ERR_INVALIDPARAMS;
    if (timeoutMs <= 0)
        timeoutMs = PLAT_NET_SYNC_LISTING_MS;
    if (flags & PLAT_NET_ENUM_ASYNC) {
        CancelAsync(net);
        std::lock_guard<std::mutex> lock(net->lock);
        if (!net->host)
            return PLAT_NET_ERR_NOCONNECTION;
        StartListing(net, &net->async, flags);
        net->asyncCallback = callback;
        net->asyncContext = context;
        net->asyncDeadline = Now() + (uint32_t)timeoutMs;
        SendQueries(net, application, net->async);
        return PLAT_NET_OK;
    }
    std::vector<PlatNetSessionDesc> found;
    {
        std::unique_lock<std::mutex> lock(net->lock);
        if (!net->host)
            return PLAT_NET_ERR_NOCONNECTION;
        StartListing(net, &net->sync, flags);
        SendQueries(net, application, net->sync);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Wake-ups from other news are ignored until the deadline.
        while (net->changed.wait_until(lock, deadline) != std::cv_status::timeout) {
        }
        net->sync.active = false;
        found.swap(net->sync.found);
    }
    bool more = true;
    for (const PlatNetSessionDesc& d : found)
        if (more)
            more = callback(&d, 0, context) != 0;
    callback(nullptr, PLAT_NET_ENUM_TIMEDOUT, context);
    return PLAT_NET_OK;
}

// 1 while an async listing runs; it ends at its deadline or when cancelled.
int PlatNetEnumRunning(PlatNet* net) {
    if (!net)
        return 0;
    std::lock_guard<std::mutex> lock(net->lock);
    return net->async.active;
}

// ---------------------------------------------------------------------------
// Players.

int PlatNetCreatePlayer(PlatNet* net, uint32_t* id, const char* shortName, const char* longName,
                        PlatEvent* receiveEvent) {
    // One player per member. The host numbers its own player and announces it. Any other member
    // asks the host and waits up to twice the keep-alive time, or until the session is lost.
    if (!net || !id)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::unique_lock<std::mutex> lock(net->lock);
    if (net->state != STATE_IN)
        return PLAT_NET_ERR_NOTINSESSION;
    if (net->ownPlayer != 0)
        return PLAT_NET_ERR_ALREADYINITIALIZED;
    CopyName(net->ownShort, shortName);
    CopyName(net->ownLong, longName);
    // Set before the wait, so messages queued meanwhile signal. The signal after covers messages
    // already waiting.
    net->receiveEvent = receiveEvent;
    NetPacket out{};
    OwnPlayerRecord(net, &out.player);
    if (net->isHost) {
        out.kind = NET_KIND_PLAYER_ADD;
        out.player.id = ++net->lastPlayerId;
        net->ownPlayer = out.player.id;
        for (const Member& m : net->members)
            if (m.peer)
                SendPacket(net, m.peer, out, 1);
        enet_host_flush(net->host);
    } else {
        const Member* host = FindMember(net, net->hostNumber);
        if (!host || !host->peer)
            return PLAT_NET_ERR_CONNECTIONLOST;
        out.kind = NET_KIND_PLAYER_REQUEST;
        SendPacket(net, host->peer, out, 1);
        enet_host_flush(net->host);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * net->config.keepAliveMs);
        net->changed.wait_until(lock, deadline, [net] { return net->ownPlayer != 0 || net->state != STATE_IN; });
        if (net->ownPlayer == 0) {
            net->receiveEvent = nullptr;
            return PLAT_NET_ERR_TIMEOUT;
        }
    }
    *id = net->ownPlayer;
    if (!net->queue.empty())
        Signal(net);
    return PLAT_NET_OK;
}

// With PLAT_NET_PLAYERS_SESSION, the host of a listed session is asked over a raw datagram, with a
// wait of up to PLAT_NET_SYNC_LISTING_MS. Otherwise the session's own players are listed. Either
// way they come sorted by id, the callback runs without the lock, and a 0 from it stops the list.
int PlatNetEnumPlayers(PlatNet* net, const PlatGuid* instance, PlatNetPlayerCallback callback, void* context,
                       int flags) {
    if (!net || !callback)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::vector<NetPacketPlayer> players;
    {
        std::unique_lock<std::mutex> lock(net->lock);
        if (!net->host)
            return PLAT_NET_ERR_NOCONNECTION;
        if (flags & PLAT_NET_PLAYERS_SESSION) {
            if (!instance)
                return PLAT_NET_ERR_INVALIDPARAMS;
            const KnownSession* target = nullptr;
            for (const KnownSession& k : net->known)
                if (PlatGuidEqual(&k.desc.instance, instance))
                    target = &k;
            if (!target)
                return PLAT_NET_ERR_NOSESSIONS;
            NetPacket q{};
            q.kind = NET_KIND_PLAYERS_QUERY;
            q.instance = *instance;
            // A fresh query id makes Intercept ignore a late answer to an earlier query.
            q.queryId = net->playersQueryId = net->nextQueryId++;
            net->playersAnswered = false;
            SendRaw(net, target->address, q);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PLAT_NET_SYNC_LISTING_MS);
            if (!net->changed.wait_until(lock, deadline, [net] { return net->playersAnswered; }))
                return PLAT_NET_ERR_TIMEOUT;
            for (int i = 0; i < net->playersAnswer->playerCount; i++)
                players.push_back(net->playersAnswer->players[i]);
        } else {
            if (net->state != STATE_IN)
                return PLAT_NET_ERR_NOTINSESSION;
            if (net->ownPlayer) {
                NetPacketPlayer own;
                OwnPlayerRecord(net, &own);
                players.push_back(own);
            }
            for (const Member& m : net->members)
                if (m.player.id)
                    players.push_back(m.player);
        }
    }
    std::sort(players.begin(), players.end(),
              [](const NetPacketPlayer& a, const NetPacketPlayer& b) { return a.id < b.id; });
    for (const NetPacketPlayer& p : players)
        if (!callback(p.id, p.shortName, p.longName, context))
            break;
    return PLAT_NET_OK;
}

// Compares with the host's player as this member sees it. After a migration, that is the new
// host's.
int PlatNetIsHostPlayer(PlatNet* net, uint32_t id) {
    if (!net || id == 0)
        return 0;
    std::lock_guard<std::mutex> lock(net->lock);
    if (net->state != STATE_IN)
        return 0;
    if (net->hostNumber == net->ownNumber)
        return id == net->ownPlayer;
    const Member* host = FindMember(net, net->hostNumber);
    return host && host->player.id == id;
}

// This member's own player is always reachable. Another player is reachable only while its
// member's connection is up.
int PlatNetReachesPlayer(PlatNet* net, uint32_t id) {
    if (!net || id == 0)
        return 0;
    std::lock_guard<std::mutex> lock(net->lock);
    if (net->state != STATE_IN)
        return 0;
    if (id == net->ownPlayer)
        return 1;
    for (const Member& m : net->members)
        if (m.player.id == id)
            return m.peer != nullptr;
    return 0;
}

// ---------------------------------------------------------------------------
// Sending and receiving.

int PlatNetSend(PlatNet* net, uint32_t from, uint32_t to, int flags, int, const void* data, int size) {
    if (!net || !data || size < 1 || size > PLAT_NET_MAX_MESSAGE)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    if (net->state == STATE_LOST)
        return PLAT_NET_ERR_CONNECTIONLOST;
    if (net->state != STATE_IN)
        return PLAT_NET_ERR_NOTINSESSION;
    if (from == 0 || from != net->ownPlayer)
        return PLAT_NET_ERR_INVALIDPLAYER;
    if (net->cutOff)
        return PLAT_NET_OK;   // lost on the way, as on a cut cable
    NetPacket& p = *new (std::nothrow) NetPacket();
    std::unique_ptr<NetPacket> keep(&p);
    p.kind = NET_KIND_GAME;
    p.from = from;
    p.to = to;
    p.length = size;
    memcpy(p.data, data, (size_t)size);
    const int guaranteed = (flags & PLAT_NET_SEND_GUARANTEED) != 0;
    int sent = 0;
    for (const Member& m : net->members) {
        if (!m.peer || m.player.id == 0 || (to != PLAT_NET_ALL_PLAYERS && m.player.id != to))
            continue;
        SendPacket(net, m.peer, p, guaranteed);
        sent++;
    }
    if (to != PLAT_NET_ALL_PLAYERS && sent == 0)
        return PLAT_NET_ERR_INVALIDPLAYER;
    enet_host_flush(net->host);
    return PLAT_NET_OK;
}

// Messages come oldest first. A 40-byte message with *size 32 sets *size to 40 and returns
// BUFFERTOOSMALL, keeping the message unless DISCARD is given.
int PlatNetReceive(PlatNet* net, uint32_t* from, uint32_t* to, int flags, void* buffer, int* size) {
    if (!net || !size)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    if (net->queue.empty())
        return PLAT_NET_ERR_NOMESSAGES;
    Queued& q = net->queue.front();
    const int needed = (int)q.bytes.size();
    if (!buffer || *size < needed) {
        *size = needed;
        if (flags & PLAT_NET_RECEIVE_DISCARD) {
            net->queueBytes -= q.bytes.size();
            net->queue.pop_front();
        }
        return PLAT_NET_ERR_BUFFERTOOSMALL;
    }
    memcpy(buffer, q.bytes.data(), (size_t)needed);
    *size = needed;
    if (from)
        *from = q.from;
    if (to)
        *to = q.to;
    net->queueBytes -= q.bytes.size();
    net->queue.pop_front();
    return PLAT_NET_OK;
}

// The receive side counts queued messages and their bytes. The send side counts each connection's
// unacknowledged and unsent commands, with bytes from guaranteed data in transit only.
int PlatNetGetMessageQueue(PlatNet* net, int which, int* count, int* bytes) {
    if (!net)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    int n = 0, b = 0;
    if (which == PLAT_NET_QUEUE_RECEIVE) {
        n = (int)net->queue.size();
        b = (int)net->queueBytes;
    } else if (which == PLAT_NET_QUEUE_SEND) {
        // Guaranteed sends not yet acknowledged, and everything not yet sent.
        for (const Member& m : net->members) {
            if (!m.peer)
                continue;
            n += (int)(enet_list_size(&m.peer->sentReliableCommands) + enet_list_size(&m.peer->outgoingCommands));
            b += (int)m.peer->reliableDataInTransit;
        }
    } else {
        return PLAT_NET_ERR_INVALIDPARAMS;
    }
    if (count)
        *count = n;
    if (bytes)
        *bytes = b;
    return PLAT_NET_OK;
}

// One local player. The time-out reported is the keep-alive time.
int PlatNetGetCaps(PlatNet* net, PlatNetCaps* caps) {
    if (!net || !caps)
        return PLAT_NET_ERR_INVALIDPARAMS;
    memset(caps, 0, sizeof *caps);
    caps->size = sizeof *caps;
    caps->flags = 0;
    caps->maxBufferSize = PLAT_NET_MAX_MESSAGE;
    caps->maxPlayers = NET_PACKET_MAX_MEMBERS;
    caps->maxLocalPlayers = 1;
    caps->headerLength = NET_PACKET_HEADER + 10;
    caps->timeout = (uint32_t)net->config.keepAliveMs;
    return PLAT_NET_OK;
}

// ---------------------------------------------------------------------------
// Test hooks.

void PlatNetTestHideProvider(int hide) { providerHidden = hide != 0; }

// The percentage is held to 0..100, and seed 0 is taken as 1. The same seed gives the same run of
// drops.
void PlatNetTestSetLoss(PlatNet* net, int percent, uint32_t seed) {
    if (!net)
        return;
    std::lock_guard<std::mutex> lock(net->lock);
    net->lossPercent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    net->lossDraw.seed(seed ? seed : 1);
}

// From now on nothing is sent or heard. After the keep-alive time the service thread loses the
// session.
void PlatNetTestCutOff(PlatNet* net) {
    if (!net)
        return;
    std::lock_guard<std::mutex> lock(net->lock);
    net->cutOff = true;
    net->cutOffAt = Now();
}

// The deadline is stored before the flag, so the service thread never sees the flag with an old
// deadline. An ms of 0 or below ends a stall.
void PlatNetTestStall(PlatNet* net, int ms) {
    if (!net)
        return;
    net->stallUntil = Now() + (uint32_t)(ms > 0 ? ms : 0);
    net->stalling = ms > 0;
}

// The bytes go unencoded, on the guaranteed channel, to the member holding player `to`. A receiver
// that cannot decode them closes the connection.
int PlatNetTestSendRaw(PlatNet* net, uint32_t to, const void* data, int size) {
    if (!net || !data || size < 1)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    for (const Member& m : net->members) {
        if (!m.peer || m.player.id != to)
            continue;
        ENetPacket* packet = enet_packet_create(data, (size_t)size, ENET_PACKET_FLAG_RELIABLE);
        if (packet && enet_peer_send(m.peer, CHANNEL_GUARANTEED, packet) != 0)
            enet_packet_destroy(packet);
        enet_host_flush(net->host);
        return PLAT_NET_OK;
    }
    return PLAT_NET_ERR_INVALIDPLAYER;
}

// Allowed only outside a session and with no stranger connected. Waits up to timeoutMs for the
// connection to come up or close; otherwise it is reset.
int PlatNetTestStrangerConnect(PlatNet* net, const PlatNetAddress* to, int timeoutMs) {
    if (!net || !to)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::unique_lock<std::mutex> lock(net->lock);
    if (!net->host)
        return PLAT_NET_ERR_NOCONNECTION;
    if (net->state != STATE_IDLE || net->strangerPeer)
        return PLAT_NET_ERR_ALREADYINITIALIZED;
    net->strangerUp = net->strangerClosed = false;
    net->strangerHeard.clear();
    ENetAddress address;
    address.host = to->host;
    address.port = to->port;
    net->strangerPeer = enet_host_connect(net->host, &address, CHANNEL_COUNT, 0);
    if (!net->strangerPeer)
        return PLAT_NET_ERR_GENERIC;
    enet_peer_timeout(net->strangerPeer, 0, (uint32_t)net->config.keepAliveMs, (uint32_t)net->config.keepAliveMs);
    enet_host_flush(net->host);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    net->changed.wait_until(lock, deadline, [net] { return net->strangerUp || net->strangerClosed; });
    if (net->strangerUp && !net->strangerClosed)
        return PLAT_NET_OK;
    if (net->strangerPeer) {
        enet_peer_reset(net->strangerPeer);
        net->strangerPeer = nullptr;
    }
    return PLAT_NET_ERR_TIMEOUT;
}

// Sends the bytes as they are, on the guaranteed channel, once the stranger's connection is up.
int PlatNetTestStrangerSend(PlatNet* net, const void* data, int size) {
    if (!net || !data || size < 1)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    if (!net->strangerPeer || !net->strangerUp)
        return PLAT_NET_ERR_CONNECTIONLOST;
    ENetPacket* packet = enet_packet_create(data, (size_t)size, ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(net->strangerPeer, CHANNEL_GUARANTEED, packet) != 0)
        enet_packet_destroy(packet);
    enet_host_flush(net->host);
    return PLAT_NET_OK;
}

// Returns what the stranger heard, oldest first. A buffer too small gets the needed size and keeps
// the packet.
int PlatNetTestStrangerReceive(PlatNet* net, void* buffer, int* size) {
    if (!net || !size)
        return PLAT_NET_ERR_INVALIDPARAMS;
    std::lock_guard<std::mutex> lock(net->lock);
    if (net->strangerHeard.empty()) {
        *size = 0;
        return PLAT_NET_ERR_NOMESSAGES;
    }
    const std::vector<uint8_t>& got = net->strangerHeard.front();
    if (!buffer || *size < (int)got.size()) {
        *size = (int)got.size();
        return PLAT_NET_ERR_BUFFERTOOSMALL;
    }
    memcpy(buffer, got.data(), got.size());
    *size = (int)got.size();
    net->strangerHeard.pop_front();
    return PLAT_NET_OK;
}

// 1 once the far end closed the stranger's connection.
int PlatNetTestStrangerClosed(PlatNet* net) {
    if (!net)
        return 0;
    std::lock_guard<std::mutex> lock(net->lock);
    return net->strangerClosed;
}
