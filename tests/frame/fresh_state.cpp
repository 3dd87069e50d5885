// Every frame test starts from a fresh process's state.

#include "common/fresh_state.h"

namespace {

void FreshFrameProgram() {
    FreshMachine();
    FreshFrameAndRace();
    FreshObjectPools();   // the replay frame tests run whole races in this process
}

const bool registered = ResetBeforeEveryTest(FreshFrameProgram);

}  // namespace
