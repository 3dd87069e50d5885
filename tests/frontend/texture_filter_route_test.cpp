// The display screen's texture filter through whole headless runs of the
// game in this process, clicked by the labels a player reads
// (labelled_route.h): CONFIG\visual.cfg's byte 5 sets the Direct3D path's
// filter at start-up, the Filter row's switch changes it at once, and BACK,
// which reads the file back, restores it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/test_game.h"
#include "frontend/menu_items.h"
#include "frontend/visual_settings.h"
#include "labelled_route.h"
#include "platform/plat_device.h"
#include "render/d3d_scene.h"

namespace {

// OPTIONS, then DISPLAY.
void ToDisplay(LabelledRoute& route) {
    route.Click(0, "OPTIONS");
    route.Click(0, "DISPLAY", 70);
    route.Expect(6);
}

// Runs the route in this process; the filter the run left.
int RunRoute(const std::string& dir, LabelledRoute& route) {
    const std::string path = dir + "/route.txt";
    std::ofstream(path) << route.script;
    TextureFilter = 0;
    EXPECT_EQ(RunHeadlessGame(route.frame + 5, 0, 1, path.c_str()), 0);
    route.CheckShots();
    return TextureFilter;
}

void WriteFilterByte(const std::string& dir, char filter) {
    const std::string path = dir + "/Config/visual.cfg";
    std::string visual = ReadHostFile(path);
    ASSERT_EQ(visual.size(), (size_t)VISUAL_FILE_BYTES);
    visual[VISUAL_TEXTURE_FILTER] = filter;
    std::ofstream(path, std::ios::binary) << visual;
}

TEST(TextureFilterRoute, TheFileTheFilterRowAndBackEachSetTheFilter) {
    const std::string dir = MakeTestGameFolder("filter");
    {
        // The sample folder's file: linear, its mark ON.
        LabelledRoute route(dir);
        ToDisplay(route);
        EXPECT_EQ(RunRoute(dir, route), PLAT_FILTER_LINEAR);
        EXPECT_TRUE(ItemAt(6, 39).flags & MENU_SHOWN) << "the Filter row says ON";
    }
    WriteFilterByte(dir, 1);
    {
        // Byte 5 = 1 at start-up: nearest, from the first frame on.
        LabelledRoute route(dir);
        ToDisplay(route);
        EXPECT_EQ(RunRoute(dir, route), PLAT_FILTER_NEAREST);
        EXPECT_TRUE(ItemAt(6, 40).flags & MENU_SHOWN) << "the Filter row says OFF";
    }
    {
        // The row's switch turns it on at once, without OK.
        LabelledRoute route(dir);
        ToDisplay(route);
        route.ClickBeside(6, "OFF", "Filter");
        EXPECT_EQ(RunRoute(dir, route), PLAT_FILTER_LINEAR);
        EXPECT_EQ(ReadHostFile(dir + "/Config/visual.cfg")[VISUAL_TEXTURE_FILTER], 1) << "nothing was written";
    }
    {
        // BACK reads the file back: nearest again.
        LabelledRoute route(dir);
        ToDisplay(route);
        route.ClickBeside(6, "OFF", "Filter");
        route.Click(6, "BACK", 70);
        route.Expect(0);
        EXPECT_EQ(RunRoute(dir, route), PLAT_FILTER_NEAREST);
    }
}

}  // namespace
