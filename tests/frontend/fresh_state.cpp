// Every front-end test starts with the modes of play, the career, the
// championship, the screens' first-visit greetings and the player logged in
// as a fresh program has them, whatever ran before it in this process: the
// whole game runs of some tests leave their own (a single race chosen, a
// screen already greeted), which the menus would take up.

#include "common/fresh_state.h"
#include "frontend_test_util.h"

namespace {

const bool registered = ResetBeforeEveryTest(FreshGameModes);

}  // namespace
