// The window's frame pace, on the manual clock: frames a refresh apart on
// one schedule that does not drift, late frames that do not wait, and no
// burst of unpaced frames after a stall.

#include <gtest/gtest.h>

#include <vector>

#include "platform/plat_clock.h"
#include "platform/plat_frame_pace.h"

namespace {

struct FramePace : ::testing::Test {
    void SetUp() override {
        PlatClockSetManual(1);
        PlatFramePaceReset();
    }
    void TearDown() override { PlatClockSetManual(0); }
    // The clock after each of `count` paced frames that take `work` ms.
    std::vector<uint32_t> Frames(int count, int hz, uint32_t work = 0) {
        std::vector<uint32_t> starts;
        for (int i = 0; i < count; i++) {
            PlatFramePace(hz);
            starts.push_back(PlatTimeMs());
            PlatClockAdvance(work);
        }
        return starts;
    }
};

TEST_F(FramePace, FramesComeARefreshApartWithoutDrift) {
    const std::vector<uint32_t> starts = Frames(601, 60, 3);
    for (size_t i = 1; i < starts.size(); i++) {
        const uint32_t gap = starts[i] - starts[i - 1];
        ASSERT_TRUE(gap == 16 || gap == 17) << "frame " << i << " came " << gap << " ms after the last";
    }
    EXPECT_EQ(starts.back() - starts.front(), 10000u) << "600 frames at 60 Hz are ten seconds";

    PlatFramePaceReset();
    const std::vector<uint32_t> fast = Frames(145, 144);
    EXPECT_EQ(fast.back() - fast.front(), 1000u);
    // A rate the display could not have is paced as 60 Hz.
    for (int hz : {0, -5, 5, 100000}) {
        PlatFramePaceReset();
        const std::vector<uint32_t> unknown = Frames(61, hz);
        EXPECT_EQ(unknown.back() - unknown.front(), 1000u) << hz << " Hz";
    }
}

TEST_F(FramePace, LateFramesDoNotWaitAndAStallStartsTheScheduleAgain) {
    Frames(10, 60);
    // Frames slower than the refresh run back to back.
    const std::vector<uint32_t> slow = Frames(20, 60, 40);
    for (size_t i = 1; i < slow.size(); i++)
        EXPECT_EQ(slow[i] - slow[i - 1], 40u) << "frame " << i;
    // After a stall the next frame comes at once and the following ones a
    // refresh apart again, not as fast as they can to catch up.
    PlatClockAdvance(2000);
    const std::vector<uint32_t> after = Frames(7, 60);
    for (size_t i = 1; i < after.size(); i++)
        EXPECT_GE(after[i] - after[i - 1], 16u) << "frame " << i << " after the stall";
    EXPECT_EQ(after.back() - after.front(), 100u);

    // A new rate starts a schedule of its own.
    const uint32_t before = PlatTimeMs();
    PlatFramePace(30);
    EXPECT_EQ(PlatTimeMs(), before);
    PlatFramePace(30);
    EXPECT_EQ(PlatTimeMs(), before + 33);
}

}  // namespace
