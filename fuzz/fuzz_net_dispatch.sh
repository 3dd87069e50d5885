# The game-message dispatch: four bytes of session set-up, then one message.
fuzz_build fuzz_net_dispatch \
  Sources/net/lobby.cpp Sources/net/net_messages.cpp Sources/net/net_state.cpp Sources/net/net_texts.cpp \
  Sources/net/net_wire.cpp Sources/net/race_sync.cpp Sources/net/remote_cars.cpp Sources/net/session.cpp \
  Sources/race/race_state.cpp Sources/frame/frame_state.cpp Sources/frame/sim_lock.cpp \
  Sources/platform/plat_net.cpp Sources/platform/plat_net_addr.cpp Sources/platform/plat_net_packet.cpp \
  Sources/platform/plat_thread.cpp $(pkg-config --cflags --libs libenet)
max_len=2200
{ printf '\x03\x01\x03\x01'; printf '\x03'; le32 1; le32 5; le32 2; } > "$corpus/car-choice"
{ printf '\x03\x00\x13\x00'; printf '\x04'; head -c 60 /dev/zero; } > "$corpus/car-states"
{ printf '\x03\x02\x03\x01'; printf '\x06'; le32 1; le32 4; } > "$corpus/pause"
{ printf '\x03\x02\x03\x03'; printf '\x01hello\x00'; } > "$corpus/chat"
{ printf '\x03\x02\x13\x01'; printf '\x02'; le32 1; } > "$corpus/assign-index"
{ printf '\x03\x02\x13\x01'; printf '\x06'; le32 1; le32 7; } > "$corpus/race-over"
{ printf '\x03\x02\x03\x01'; le32 49; le32 1; } > "$corpus/session-lost-dropped"
# On a client, a host index from the player the layer names (id 2, index
# 1); one from another player (id 3), kept; the old host (id 1) leaving.
{ printf '\x03\x08\x13\x20'; printf '\x09'; le32 1; } > "$corpus/host-index"
{ printf '\x03\x08\x23\x20'; printf '\x09'; le32 2; } > "$corpus/host-index-kept"
{ printf '\x03\x08\x13\x20'; le32 5; le32 1; head -c 512 /dev/zero; } > "$corpus/player-left"
# The player list of the host the layer names (id 1), this machine (id 2)
# among its three players.
list_entry() {   # name id host
  printf '%s' "$1"; head -c $((256 - ${#1})) /dev/zero; le32 "$2"; le32 "$3"
}
{ printf '\x03\x01\x03\x10'; le32 100; le32 3; list_entry Hana 1 1; list_entry Gil 2 0; list_entry Ann 3 0
  head -c $((5 * 264)) /dev/zero; } > "$corpus/player-list"
