// The built-in layout, checked item by item against the lists of every
// screen, the navigation between screens, the group rows and the totals of
// the flags; and the invariants that make every screen usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_game.h"
#include "frame/vfs.h"
#include "frontend/menu_graphics.h"
#include "frontend/menu_init.h"
#include "frontend/text_slots.h"
#include "menulayout/layout_builder.h"
#include "menulayout/menu_table.h"
#include "render/surfaces2d.h"

namespace {

// Screens 1 to 22, item by item: pN a picture with first bitmap N (~ looping,
// * hover-tested), tN a text with slot N, bN a hover-tested text; ranges run
// items and slots together.
const char kScreenLists[] = R"(Screen 1: 1 p31, 2 t285, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p451~, 9 p20, 10 p20, 11 p20, 12 t48, 13 b36, 14 b97, 15 p48, 16 p48, 17 p45, 18 p46, 19 b259, 20 t55, 21 t56, 22-26 b260-264, 27 b291, 28 t286, 29 t865, 30 t954, 31 t866, 32 t780, 33 t782, 34 t783.
Screen 2: 1 p31, 2 t51, 3 p1, 4 p1, 5 p1, 6 p5, 7 p20, 8 p20, 9 p20, 10 p20, 11 t125, 12 t128, 13 t129, 14 b130, 15 p60*, 16 p60*, 17 p60*, 18 p60*, 19 p60*, 20 p60, 21 p62, 22 p2, 23 t131, 24-27 b971-974, 28 t975, 29 t976, 30 b977, 31 p6, 32 t124, 33 t123, 34 t651, 35 p59, 36 p55, 37 p55, 38 p55, 39 p55, 40 p55, 41-45 t162-166, 46 p11, 47 b48, 48 t978, 49 t613, 50 t614, 51 p61, 52 p533.
Screen 3: 1 p31, 2 p1, 3 p1, 4 p1, 5 p1, 6 p1, 7 p20, 8 p20, 9 p20, 10 p20, 11 t125, 12-14 b128-130, 15 p60*, 16 p60*, 17 p60*, 18 p60*, 19 p60*, 20 p527*, 21 p62*, 22 p2, 23 t131, 24-30 b971-977, 31 p516, 32 t124, 33 t123, 34 t651, 35 p59, 36 p55, 37 p55, 38 p55, 39 p55, 40 p55, 41-45 t240-244, 46 p11, 47 t48, 48-50 t612-614, 51 p61, 52 p30, 53 p74, 54-60 t868-874, 61 b49, 62 b49, 63 b49, 64 b49, 65 b49, 66 b49, 67 b49, 68-70 t875-877, 71-74 b878-881, 75-78 t688-691, 79-82 t693-696, 83-86 t698-701, 87-90 t703-706, 91-94 t708-711, 95-98 b900-903, 99 t904, 100-104 t718-722, 105 b162, 106 b163, 107 b165, 108 b164, 109 b166, 110-114 t713-717, 115-118 t653-656, 119-122 t658-661, 123-126 t663-666, 127-130 t668-671, 131-134 t673-676, 135-144 t678-687, 145 p73, 146-148 t875-877, 149 p75, 150 p75, 151 p75, 152 p75, 153 p75, 154 t292, 155 p20, 156 b773, 157 t397, 158 t729, 159 p518, 160 t137, 161 p526, 162 p533, 163 p533.
Screen 4: 1 p31, 2 t435, 3 p5, 4 p20, 5 b130, 6 p284~, 7 t30.
Screen 5: 1 p31, 2 t127, 3 p516, 4 p6, 5 p517, 6 p6, 7 p1, 8 p1, 9 p1, 10 p1, 11 p1, 12 p1, 13 p1, 14 p5, 15 p5, 16 p5, 17 p5, 18 p13, 19 t124, 20 p21, 21 p20, 22 p20, 23 p20, 24 t139, 25 t123, 26 t140, 27 b146, 28 b147, 29 t151, 30 t148, 31 t149, 32 t154, 33 t150, 34-38 t155-159, 39 t141, 40 t142, 41 b925, 42 b49, 43 t651, 44 p20, 45 p20, 46 t167, 47 t145, 48-53 t230-235, 54 p4, 55 p4, 56 p4, 57 p4, 58 p4, 59 t151, 60 t148, 61 t149, 62 t154, 63 t150, 64-68 t155-159, 69 p11, 70 t979, 71 t612, 72 t979, 73-76 t230-233, 77 t233, 78 t234, 79 t232, 80 p1, 81 b723, 82 t724, 83 t725, 84 p5, 85 b773, 86 p20, 87 p2, 88 t253, 89 t979, 90 t979, 91 t979, 92 p533.
Screen 6: 1 p31, 2 t59, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p300~, 9 p20, 10 p20, 11 p20, 12 b48, 13 b49, 14-17 b62-65, 18 t66, 19 t67, 20-22 b68-70, 23-25 b248-250, 26 b74, 27 t249, 28 b75, 29 b74, 30 b75, 31 t248, 32 b250, 33 t248, 34 t250, 35 b74, 36 b75, 37 b74, 38 b75, 39 b74, 40 b75, 41 p35, 42 p34, 43 p36, 44-49 p38-43.
Screen 7: 1 p31, 2 t60, 3 p11, 4 b93, 5 p5, 6 p5, 7 p5, 8 p300~, 9 p20, 10 p20, 11 p20, 12 b48, 13 b49, 14 b62, 15-17 b94-96, 18 b74, 19 b75, 20 p48*, 21 p53, 22 p48*, 23 p54*, 24 p48*, 25 p53, 26 p48*, 27 p54*, 28 p48*, 29 p48*, 30 t650, 31 p11, 32 b48, 33 t612, 34 p533.
Screen 8: 1 p31, 2 t61, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p300~, 9 p20, 10 p20, 11 p20, 12 b48, 13 b49, 14 b62, 15 t76, 16 t77, 17 b78, 18 b79, 19-24 b78-83, 25-28 b80-83, 29-37 t84-92, 38 t961, 39 t962, 40-49 t762-771, 50 p11, 51 b48, 52 t612, 53 p6, 54 t251, 55 t325, 56 t772, 57 p5, 58 t391, 59 b395, 60 p533.
Screen 9: 1 p31, 2 t54, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p401~, 9 p20, 10 p20, 11 p20, 12 b100, 13 b49, 14 b99, 15 t926, 16-21 b622-627, 22 p48*, 23 p48*, 24 p45, 25 p46*, 26-28 t293-295, 29-31 t297-299, 32 p11, 33 b48, 34 t316, 35 p533.
Screen 10: 1 p31, 2 t99, 3 p11, 4 p12, 5 p15, 6 p15, 7 p15, 8 p5, 9 p5, 10 p20, 11 p20, 12 b48, 13 b49, 14-16 t101-103, 17-19 b104-106, 20 t109, 21 b107, 22 b108, 23 t73, 24 t72, 25 t255, 26-28 t303-305, 29 t120, 30-32 t104-106, 33 t73, 34 t72, 35 t71, 36 p48*, 37 p48*, 38 p45, 39 p46*, 40 t927, 41-46 b634-639, 47 t109, 48 t777, 49 t776, 50 p11, 51 b48, 52 t316, 53 p533.
Screen 11: 1 p31, 2 t54, 3 p30, 4 p12, 5 p5, 6 p5, 7 p20, 8 p20, 9 p16, 10 b443, 11 b444, 12 t303, 13 t304, 14 t293, 15 t120, 16 t313, 17 t105, 18 t106, 19 t73, 20 t72, 21 t71, 22 p48, 23 p48, 24 p44, 25 p46, 26 t928, 27-34 b628-635, 35 t109, 36 t777, 37 t776, 38 t929, 39-41 t309-311, 42 t307, 43 p11, 44 b48, 45 t316, 46 p533, 47-49 t104-106, 50-54 t113-117.
Screen 12: 1 p31, 2 t53, 3 p30, 4 p12, 5 p5, 6 p5, 7 p5, 8 p401~, 9 p20, 10 p20, 11 p20, 12 t925, 13 b49, 14 b99, 15 b110, 16 b111, 17 t112, 18-20 b104-106, 21-25 b113-117, 26-28 b104-106, 29-33 b113-117, 34 t118, 35 t119, 36-38 t303-305, 39 t120, 40-42 t104-106, 43 t73, 44 t72, 45 t71, 46 b754, 47 b755, 48-53 t756-761, 54 t109, 55 t777, 56 t776, 57 b118.
Screen 13: 1 p31, 2 t959, 3 p12, 4 p12, 5 p5, 6 p5, 7 p5, 8 p451~, 9 p20, 10 p20, 11 p20, 12 t48, 13 b36, 14 b97, 15 p48, 16 p48, 17 p45, 18 p46, 19 b259, 20 t55, 21 t56, 22-26 b260-264, 27 t865, 28 t954, 29 t866, 30 t780, 31 t782, 32 t783.
Screen 14: 1 p31, 2 t960, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p451~, 9 p20, 10 p20, 11 p20, 12 t48, 13 b36, 14 b97, 15 p48, 16 p48, 17 p45, 18 p46, 19 b259, 20 t55, 21 t56, 22-26 b273-277, 27 b265, 28 t236, 29 t865, 30 t954, 31 t866, 32 t780, 33 t782, 34 t783, 35-41 b266-272.
Screen 15: 1 p31, 2 t57, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p471~, 9 p20, 10 p20, 11 p20, 12 b97, 13 b36, 14 b98, 15 p48*, 16 p48*, 17 p45, 18 p46*, 19 t930, 20-25 b640-645, 26 t865, 27 t875, 28 t953, 29 t866, 30-33 t780-783, 34 p5, 35 t327, 36 b328, 37 p11, 38 t728, 39 t389, 40 t729, 41 p533, 42 p15, 43 t327, 44 b1034.
Screen 16: 1 p31, 2 t58, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p471~, 9 p20, 10 p20, 11 p20, 12 b97, 13 b49, 14 b98, 15 p48*, 16 p48*, 17 p45, 18 p46*, 19 t930, 20-25 b736-741, 26 t865, 27 t875, 28 t933, 29 t866, 30-33 t780-783.
Screen 17: 1 p31, 2 t99, 3 p11, 4 p12, 5 p15, 6 p15, 7 p15, 8 p5, 9 p5, 10 p20, 11 p20, 12 b48, 13 b49, 14-16 t101-103, 17-19 b104-106, 20 t109, 21 b107, 22 b108, 23 t73, 24 t72, 25 t255, 26-28 t303-305, 29 t120, 30-32 t104-106, 33 t73, 34 t72, 35 t71, 36 p48*, 37 p48*, 38 p45, 39 p46*, 40 t927, 41-46 b634-639, 47 t109, 48 t777, 49 t776.
Screen 18: 1 p31, 2 t45, 3 p11, 4 p351~, 5 p5, 6 p5, 7 p5, 8 p5, 9 p20, 10 p20, 11 p20, 12 p20, 13 b48, 14 b49, 15 b46, 16 b98, 17 t608, 18 p11, 19 t47, 20 b48, 21-26 b615-620, 27 p48*, 28 p48*, 29 p45, 30 p46*, 31 t621, 32 p11, 33 t728, 34 t387, 35 t729, 36 p533, 37 p533, 38 t48.
Screen 19: 1 p31, 2 t126, 3 p516, 4 p6, 5 p517, 6 p6, 7 p5, 8 p1, 9 p1, 10 p1, 11 p1, 12 p1, 13 p1, 14 p5, 15 p5, 16 p5, 17 p5, 18 p13, 19 t124, 20 p21, 21 p21, 22 p20, 23 p20, 24 t609, 25 t123, 26 t140, 27 b146, 28 b147, 29 b402, 30 b399, 31 b400, 32 b405, 33 b401, 34-38 t155-159, 39 t610, 40 t141, 41 t143, 42 b611, 43 t651, 44 p20, 45 p20, 46 t167, 47 t145, 48-52 t230-234, 53 t232, 54 p4, 55 p4, 56 p4, 57 p4, 58 p4, 59 t151, 60 t148, 61 t149, 62 t154, 63 t150, 64-68 t155-159, 69 p11, 70 t979, 71 t612, 72 t979, 73-76 t230-233, 77 t233, 78 t234, 79 t232, 80 t979, 81 p530, 82 t409, 83 p533, 84 t412, 85 t1010.
Screen 20: 1 p31, 2 t861, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p20, 9 p20, 10 p20, 11 b863, 12 b36, 13 b98, 14 p48*, 15 p48*, 16 p45, 17 p46*, 18 t865, 19 t867, 20 t131, 21 t866, 22-25 t780-783, 26 t931, 27-32 b640-645, 33 p11, 34 t728, 35 t388, 36 t729, 37 p533, 38 b48.
Screen 21: 1 p31, 2 t862, 3 p11, 4 p12, 5 p5, 6 p5, 7 p5, 8 p20, 9 p20, 10 p20, 11 t864, 12 b864, 13 b36, 14 p48*, 15 p48*, 16 p45, 17 p46*, 18 t865, 19 t867, 20 t131, 21 t866, 22 t754, 23 t651, 24 t782, 25 t783, 26 t931, 27-32 b640-645, 33 p11, 34 b48, 35 p533, 36 t1030.
Screen 22: 1 p31, 2 t52, 6 p5, 7 p527*, 8 p527*, 9 p527*, 10 p20, 11 b130, 12-14 b282-284, 15 p11, 16 b48, 17 t978, 18 p533.)";

// Per screen: items, page root shown, pictures (sliding, looping), texts,
// buttons (hover-tested items), linked items (0x1), items shown at the start.
struct ScreenCounts {
    // Each field is a count taken over one screen's filled items, leaving out the two added career
    // items; items includes the root at index 0, rootShown is 0 or 1 from the root's shown bit,
    // sliding and looping are counted among pictures only, and buttons means hover-tested items of
    // either kind.
    int items, rootShown, pictures, sliding, looping, texts, buttons, linked, shown;
};
// Indexed by screen number from 0, fields in the order of ScreenCounts. Screen 4's row {8, 1, 4,
// 3, 1, 3, 1, 1, 8} matches its list below: the root plus items 1 to 7 make 8; p31, p5, p20 and
// p284~ are the 4 pictures, 1 of them looping; t435, b130 and t30 are the 3 texts, of which b130
// is the 1 button.
const ScreenCounts kCounts[MENU_LAYOUT_SCREENS] = {
    {65, 1, 29, 15, 7, 35, 30, 15, 44},  {35, 0, 14, 6, 1, 20, 9, 3, 26},    {53, 1, 27, 7, 0, 25, 12, 4, 16},
    {164, 1, 40, 22, 0, 123, 38, 4, 56}, {8, 1, 4, 3, 1, 3, 1, 1, 8},        {93, 1, 34, 17, 0, 58, 6, 13, 55},
    {50, 0, 19, 7, 1, 30, 23, 17, 30},   {35, 0, 21, 6, 1, 13, 18, 11, 29},  {61, 0, 14, 8, 1, 46, 17, 7, 48},
    {36, 0, 16, 7, 1, 19, 13, 4, 31},    {54, 0, 16, 7, 0, 37, 17, 8, 33},   {55, 0, 14, 6, 0, 40, 11, 3, 39},
    {58, 1, 10, 7, 1, 47, 23, 12, 38},   {33, 0, 14, 5, 1, 18, 8, 3, 21},    {42, 1, 14, 5, 1, 27, 16, 3, 25},
    {45, 0, 18, 9, 1, 26, 14, 5, 39},    {34, 1, 14, 7, 1, 19, 12, 3, 34},   {50, 1, 14, 7, 0, 35, 16, 7, 34},
    {39, 0, 19, 6, 1, 19, 14, 4, 31},    {86, 1, 31, 14, 0, 54, 8, 9, 52},   {39, 0, 15, 6, 0, 23, 13, 5, 32},
    {37, 0, 15, 5, 0, 21, 12, 2, 30},    {16, 1, 8, 5, 0, 7, 8, 2, 12},
};

// Every link that a click runs (flag 0x1) and that shows a page root, so
// switching screens: from screen, item, its text slot, to screen.  The
// screens the menu actions choose in code are not links.
struct Navigation {
    // screen and item locate the linked item, slot is that item's textSlot, and target is the
    // screen whose root item 0 the link shows.
    int screen, item, slot, target;
};
// Compared as a set in NavigationBetweenScreensIsExactlyTheListed, so order does not matter. {0,
// 39, 254, 3} is the main screen's item 39, slot 254, opening screen 3; TheMainScreen checks the
// same item through its subs row {39, 20, 0, 3}.
const Navigation kNavigation[] = {
    {0, 15, 33, 15},  {0, 38, 38, 18},  {0, 39, 254, 3},  {0, 44, 42, 6},   {0, 45, 43, 7},   {0, 46, 44, 8},
    {0, 49, 39, 22},  {1, 13, 36, 0},   {2, 14, 130, 0},  {2, 24, 971, 5},  {2, 25, 972, 5},  {4, 5, 130, 0},
    {5, 85, 773, 19}, {6, 12, 48, 0},   {6, 13, 49, 0},   {7, 12, 48, 0},   {7, 13, 49, 0},   {9, 13, 49, 0},
    {9, 14, 99, 10},  {10, 13, 49, 9},  {11, 11, 444, 9}, {12, 12, 925, 5}, {12, 14, 99, 17}, {13, 13, 36, 0},
    {14, 13, 36, 0},  {15, 13, 36, 0},  {16, 12, 97, 0},  {16, 13, 49, 0},  {17, 12, 48, 12}, {17, 13, 49, 12},
    {18, 14, 49, 0},  {19, 42, 611, 4}, {20, 12, 36, 3},  {21, 13, 36, 3},  {22, 11, 130, 0},
};

// The group rows the links use: row: screen/items, + set or - clear mask.
const char kGroupRows[] = R"(0: 6/26,29,35,37,39,46,48 +0x20; 1: 6/28,30,36,38,40,45,43,49 -0x20; 2: 6/30,35,38,39,43,26 +0x20; 
3: 6/28,29,36,37,40,48,49 -0x20; 4: 6/28,30,36,38,40,45,43,49 +0x20; 5: 6/26,29,35,37,39,46,48 -0x20; 
6: 6/23 +0x20; 7: 6/24,25 -0x20; 8: 4/29,34 -0x20; 9: 4/30,35 -0x20; 10: 4/31,36 -0x20; 
11: 4/32,37 -0x20; 12: 4/33,38 -0x20; 13: 4/54,59,64 +0x20; 14: 4/55,60,65 +0x20; 
15: 4/56,61,66 +0x20; 16: 4/57,62,67 +0x20; 17: 4/58,63,68 +0x20; 
18: 0/8,14,9,15,10,16,11,17,12,18 +0x20; 19: 0/7,13,9,15,10,16,11,17,12,18 +0x20; 
20: 0/7,13,8,14,10,16,11,17,12,18 +0x20; 21: 0/7,13,8,14,9,15,11,17,12,18 +0x20; 
22: 0/7,13,8,14,9,15,10,16,12,18 +0x20; 24: 0/21,22,23,24 -0x2000; 25: 0/20,22,23,24 -0x2000; 
26: 0/20,21,23,24 -0x2000; 27: 0/20,21,22,24 -0x2000; 28: 0/20,21,22,23 -0x2000; 
30: 0/28,29,30,31,32,33,34,35,36,37 -0x20; 31: 0/26,27,30,31,32,33,34,35,36,37 -0x20; 
32: 0/26,27,28,29,32,33,34,35,36,37 -0x20; 33: 0/26,27,28,29,30,31,34,35,36,37 -0x20; 
34: 0/26,27,28,29,30,31,32,33,36,37 -0x20; 36: 4/30,35,10,31,36,11,32,37,12,33,38,13 +0x20; 
37: 4/29,34,9,31,36,11,32,37,12,33,38,13 +0x20; 38: 4/29,34,9,30,35,10,32,37,12,33,38,13 +0x20; 
39: 4/29,34,9,30,35,10,31,36,11,33,38,13 +0x20; 40: 4/29,34,9,30,35,10,31,36,11,32,37,12 +0x20; 
41: 4/55,60,65,56,61,66,57,62,67,58,63,68 -0x20; 42: 4/54,59,64,56,61,66,57,62,67,58,63,68 -0x20; 
43: 4/54,59,64,55,60,65,57,62,67,58,63,68 -0x20; 44: 4/54,59,64,55,60,65,56,61,66,58,63,68 -0x20; 
45: 4/54,59,64,55,60,65,56,61,66,57,62,67 -0x20; 74: 3/52 +0x2000; 
77: 3/53,61,68,69,70,54,71,72,73,74,75,76,77 +0x20; 78: 3/78,115,116,117,118 +0x20; 
79: 3/53,62,68,69,70,55,71,72,73,74,79,80,81 +0x20; 80: 3/82,119,120,121,122 +0x20; 
81: 3/53,63,68,69,70,56,71,72,73,74,83,84,85 +0x20; 82: 3/86,123,124,125,126 +0x20; 
83: 3/53,64,68,69,70,57,71,72,73,74,87,88,89 +0x20; 84: 3/90,127,128,129,130 +0x20; 
85: 3/53,65,68,69,70,58,71,72,73,74,91,92,93 +0x20; 86: 3/94,131,132,133,134 +0x20; 
87: 3/53,66,95,96,97,98,100,101,102,103,135 +0x20; 88: 3/136,137,138,59,68,69,70 +0x20; 
89: 3/145,67,105,106,107,108,109,110,111,112,113,114,140 +0x20; 
90: 3/141,142,143,144,146,147,148,60 +0x20; 98: 3/15,16,17,18,19,20,21 -0x8; 
99: 3/15,16,17,18,19,20,21 +0x8; 105: 5/54,59,64 +0x20; 106: 5/55,60,65 +0x20; 107: 5/56,61,66 +0x20; 
108: 5/57,62,67 +0x20; 109: 5/58,63,68 +0x20; 149: 5/54,55,56,57,58,59,60,61,62,63,64,65,66 -0x20; 
150: 5/67,68 -0x20; 155: 3/24,25,26,27,28,29,30 -0x8; 156: 3/24,25,26,27,28,29,30 +0x8; 
157: 19/29,34 -0x20; 158: 19/30,35 -0x20; 159: 19/31,36 -0x20; 160: 19/32,37 -0x20; 
161: 19/33,38 -0x20; 162: 19/54,59,64 +0x20; 163: 19/55,60,65 +0x20; 164: 19/56,61,66 +0x20; 
165: 19/57,62,67 +0x20; 166: 19/58,63,68 +0x20; 167: 19/30,35,10,31,36,11,32,37,12,33,38,13 +0x20; 
168: 19/29,34,9,31,36,11,32,37,12,33,38,13 +0x20; 169: 19/29,34,9,30,35,10,32,37,12,33,38,13 +0x20; 
170: 19/29,34,9,30,35,10,31,36,11,33,38,13 +0x20; 171: 19/29,34,9,30,35,10,31,36,11,32,37,12 +0x20; 
172: 19/55,60,65,56,61,66,57,62,67,58,63,68 -0x20; 173: 19/54,59,64,56,61,66,57,62,67,58,63,68 -0x20; 
174: 19/54,59,64,55,60,65,57,62,67,58,63,68 -0x20; 175: 19/54,59,64,55,60,65,56,61,66,58,63,68 -0x20; 
176: 19/54,59,64,55,60,65,56,61,66,57,62,67 -0x20; 177: 19/54,59,64,55,60,65,56,61,66 -0x20; 
178: 19/57,62,67,58,63,68 -0x20; 179: 19/9,10,11,12,13,29,30,31,32,33 +0x20; 
180: 19/34,35,36,37,38 +0x20; 181: 12/12,9,5,55,56 -0x20; 182: 12/12,9,5,55,56 +0x20; 
183: 12/12,9,5 +0x8; 184: 12/12,9,5 -0x8; 185: 12/40,41,42 -0x20; 186: 12/41 +0x20; 187: 12/42 +0x20; 
188: 12/40 +0x20; 189: 12/43,44,45,54 -0x20; 190: 12/44 +0x20; 191: 12/45 +0x20; 192: 12/54 +0x20; 
193: 12/43 +0x20; 194: 0/20,21,22,23,24 -0x2000; 195: 0/26,27,28,29,30,31,32,33,34,35,36,37 -0x20; 
196: 0/7,8,9,10,11,12,13,14,15,16,17,18 +0x20.)";

// One entry per listed item, filled by ParseScreenLists from a token such as "8 p451~" (kind 'p',
// number 451, mark '~') or "13 b36" (kind 'b', number 36, no mark).
struct ListedItem {
    char kind;       // 'p', 't' or 'b'
    int number;      // picture or slot
    char mark;       // '~', '*' or 0
};

// Builds screen -> item -> ListedItem from kScreenLists, expanding ranges so each item gets its
// own entry. Items a line leaves out, such as screen 22's items 3 to 5, get no entry, which
// EveryListedItemOfScreens1To22 reads as "must be empty".
std::map<int, std::map<int, ListedItem>> ParseScreenLists() {
    std::map<int, std::map<int, ListedItem>> screens;
    std::istringstream in(kScreenLists);
    std::string line;
    // Each "Screen N:" entry is one line of the raw string, so reading line by line handles one
    // screen at a time.
    while (std::getline(in, line)) {
        int screen, used;
        // %n is not counted in sscanf's return, so 1 means the line began with "Screen N:"; used
        // then holds the offset just past the colon and the spaces the format's trailing space
        // absorbed.
        if (sscanf(line.c_str(), "Screen %d: %n", &screen, &used) != 1)
            continue;
        // Without stripping the final full stop, the last token, as in "163 p533.", would read "."
        // into its mark.
        std::string rest = line.substr((size_t)used);
        if (!rest.empty() && rest.back() == '.')
            rest.pop_back();
        std::stringstream parts(rest);
        std::string part;
        // Tokens are comma-separated; each one keeps the space that followed the comma.
        while (std::getline(parts, part, ',')) {
            int a, b, n1, n2;
            char kind;
            // Zeroed so a token with no mark leaves mark[0] at 0; %3s writes at most three
            // characters and a terminator into the four bytes.
            char mark[4] = {0};
            const char* p = part.c_str();
            while (*p == ' ')
                p++;
            // The most specific form is tried first. For "22-26 b260-264" this form returns 5; for
            // "24-27 b971" it fails on the second '-' and the next form matches; for "13 b36" both
            // range forms stop at the '-' after 13 and return 1, so the single form is used. A
            // trailing mark such as "~" raises each count by one, which the ">=" allows.
            if (sscanf(p, "%d-%d %c%d-%d%3s", &a, &b, &kind, &n1, &n2, mark) >= 5) {
            } else if (sscanf(p, "%d-%d %c%d%3s", &a, &b, &kind, &n1, mark) >= 4) {
                // A range of items with one number gives every item in the range that same number.
                n2 = n1;
            } else if (sscanf(p, "%d %c%d%3s", &a, &kind, &n1, mark) >= 3) {
                // A single item is a range of one, so the loop below handles all three forms
                // alike.
                b = a;
                n2 = n1;
            } else {
                // The bad token is reported, but parsing carries on so one typo does not hide the
                // other screens' checks.
                ADD_FAILURE() << "unreadable: " << part;
                continue;
            }
            // Inclusive on both ends. For "22-26 b260-264", item 24 gets 260 + (24 - 22) = 262;
            // when n1 equals n2, every item keeps n1.
            for (int i = a; i <= b; i++)
                screens[screen][i] = {kind, n1 == n2 ? n1 : n1 + (i - a), mark[0]};
        }
    }
    return screens;
}

// One row of kGroupRows: the screen it acts on, its items in the listed order, and the mask after
// '+' in set or after '-' in clear, the other left 0.
struct GroupRow {
    int screen;
    std::vector<int> items;
    uint32_t set, clear;
};

// Parses "row: screen/item,item,... ±0xMASK" parts split on ';'. For example "8: 4/29,34 -0x20"
// gives row 8, screen 4, items {29, 34}, set 0 and clear 0x20.
std::map<int, GroupRow> ParseGroupRows() {
    std::map<int, GroupRow> rows;
    std::stringstream in(kGroupRows);
    std::string part;
    // The raw string also holds newlines, but they fall inside parts, and the leading space in the
    // format below skips them.
    while (std::getline(in, part, ';')) {
        int row, screen, used;
        // 2 means both the row and the screen were read (%n is not counted); a part that fails to
        // match, such as an empty one, is skipped.
        if (sscanf(part.c_str(), " %d: %d/%n", &row, &screen, &used) != 2)
            continue;
        GroupRow g{screen, {}, 0, 0};
        const char* p = part.c_str() + used;
        // Reads integers, %n giving each one's length, until the character after a number is not a
        // comma; p is then left at the space before the sign.
        while (true) {
            int item, n;
            if (sscanf(p, "%d%n", &item, &n) != 1)
                break;
            g.items.push_back(item);
            p += n;
            if (*p != ',')
                break;
            p++;
        }
        unsigned mask;
        char sign;
        // " %c" skips the space and takes the sign, then the literal "0x" and a hex mask:
        // "+0x2000" sets set to 0x2000. The final part's trailing '.' lies beyond the mask and is
        // ignored.
        if (sscanf(p, " %c0x%x", &sign, &mask) == 2)
            (sign == '+' ? g.set : g.clear) = mask;
        // A row number given twice would keep only its last entry.
        rows[row] = g;
    }
    return rows;
}

// Every test starts from the built-in layout as the game builds it: sample folder, archives,
// message text and raw menu graphics, then a cleared table filled by InitMenus.
struct Layout : ::testing::Test {
    std::string dir;
    void SetUp() override {
        dir = MakeTestGameFolder("layout");
        // The virtual file system must be up before the message file, the raw graphics and
        // PictureSize can read from the archives.
        ASSERT_TRUE(VfsScanArchives());
        LoadMessageFile();
        LoadMenuRawGraphics();
        // Clearing first makes every nonzero flag in the table come from InitMenus, which the
        // counts and the gap checks rely on.
        memset(MenuScreenTable, 0, sizeof MenuScreenTable);    // as the program starts
        InitMenus();
        // A nonempty message means the layout reader refused a line; the message is printed so the
        // failing line is named.
        ASSERT_EQ(MenuLayoutError[0], 0) << MenuLayoutError;
    }
    // Leaves the table empty so no later test sees this suite's layout.
    void TearDown() override { memset(MenuScreenTable, 0, sizeof MenuScreenTable); }

    // Width and height of a MENUS\GFX picture of the sample folder; 0 when
    // there is no such picture.
    std::pair<int, int> PictureSize(int number) {
        // Static so the 2 MiB buffer lives off the stack; every call reuses it, and a file larger
        // than it is not read in full.
        static char file[1 << 21];
        char path[32];
        // Picture 527, for instance, is read from "MENUS\GFX\0527.bmp".
        snprintf(path, sizeof path, "MENUS\\GFX\\%04d.bmp", number);
        // A BMP's height field ends at byte 26, so a shorter read, missing files included, is
        // reported as {0, 0}, which callers take as "no picture".
        if (VfsReadFile(path, file, sizeof file) < 26)
            return {0, 0};
        // Assembles a little-endian 32-bit value byte by byte, each byte made unsigned first so
        // sign extension cannot spread into the upper bits.
        auto le32 = [&](size_t at) {
            return (int)((unsigned char)file[at] | (unsigned char)file[at + 1] << 8 |
                         (unsigned char)file[at + 2] << 16 | (unsigned char)file[at + 3] << 24);
        };
        // The BMP info header keeps the width at offset 18 and the height at offset 22; the height
        // is returned as stored, sign included.
        return {le32(18), le32(22)};
    }
};

// A three-bit field of the flags; pictureRect below reads mode 2 as "homeX is the right edge" and
// mode 4 as "homeX is the centre".
int Mode(const MenuItem& item) { return (item.flags >> MENU_TEXT_MODE_SHIFT) & 7; }

// The items the game adds to the design's screens: the career's
// special-race button and the name on it (TheSpecialRaceButtonIsTheCareers
// below).  Everything else is as the design gives it.
bool AddedItem(int screen, int item) { return screen == 3 && (item == 164 || item == 165); }

}  // namespace

// Recounts every screen from its flags and compares the result with kCounts, then checks how many
// items carry each flag bit across all screens.
TEST_F(Layout, CountsOfEveryScreenAndFlagTotals) {
    int filled = 0;
    std::map<uint32_t, int> totals;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        ScreenCounts c = {};
        // All indices but the last of each screen are examined, root included.
        for (int i = 0; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            // Empty slots and the two career items the game adds are skipped, so the totals are
            // the design's alone.
            if (!item.flags || AddedItem(s, i))
                continue;
            c.items++;
            // Every bit from 1 up to MENU_SLIDE_OUT gets a key, zero counts included, so the want
            // map below can check bits no item uses.
            for (uint32_t bit = 1; bit <= MENU_SLIDE_OUT; bit <<= 1)
                totals[bit] += (item.flags & bit) != 0;
            if (item.flags & MENU_PICTURE) {
                c.pictures++;
                c.sliding += (item.flags & MENU_SLIDE_IN) != 0;
                c.looping += (item.flags & MENU_LOOPING) != 0;
            }
            c.texts += (item.flags & MENU_TEXT) != 0;
            c.buttons += (item.flags & MENU_HOVER_TEST) != 0;
            c.linked += (item.flags & MENU_LINKED) != 0;
            c.shown += (item.flags & MENU_SHOWN) != 0;
        }
        // The root is counted among items above as well; here only its shown bit is recorded.
        c.rootShown = (MenuScreenTable[s][0].flags & MENU_SHOWN) != 0;
        const ScreenCounts& w = kCounts[s];
        EXPECT_EQ(c.items, w.items) << "screen " << s;
        EXPECT_EQ(c.rootShown, w.rootShown) << "screen " << s;
        EXPECT_EQ(c.pictures, w.pictures) << "screen " << s;
        EXPECT_EQ(c.sliding, w.sliding) << "screen " << s;
        EXPECT_EQ(c.looping, w.looping) << "screen " << s;
        EXPECT_EQ(c.texts, w.texts) << "screen " << s;
        EXPECT_EQ(c.buttons, w.buttons) << "screen " << s;
        EXPECT_EQ(c.linked, w.linked) << "screen " << s;
        EXPECT_EQ(c.shown, w.shown) << "screen " << s;
        // Apart from being shown or not, each root carries exactly the page-root flag and nothing
        // else.
        EXPECT_EQ(MenuScreenTable[s][0].flags & ~MENU_SHOWN, (uint32_t)MENU_PAGE_ROOT) << "screen " << s;
        filled += c.items;
    }
    // The builder test's 1188 + 2 is this total plus the two added career items.
    EXPECT_EQ(filled, 1188);
    // Bit -> number of items, over every screen, that carry it; bits listed with 0 must appear on
    // no item.
    const std::map<uint32_t, int> want = {
        {0x1, 145},  {0x2, 0},    {0x4, 0},     {0x8, 339},    {0x10, 332},   {0x20, 763},
        {0x40, 607}, {0x80, 107}, {0x100, 451}, {0x200, 745},  {0x400, 420},  {0x800, 23},
        {0x1000, 0}, {0x2000, 187}, {0x4000, 19}, {0x8000, 12}, {0x10000, 12}, {0x20000, 0}, {0x40000, 7},
    };
    for (const auto& [bit, count] : want)
        EXPECT_EQ(totals[bit], count) << "flag 0x" << std::hex << bit;
}

// The fields the conventions give every item of a kind: a picture is drawn
// (value 1), a looping picture starts on its first picture with 9, 16, 19,
// 29 or 49 frames after it, a text has one of the three fonts and colours of
// the table; 76 items hold links that no click runs.  The conventions also
// count the fonts and colour pairs of the original's 745 texts, but those
// are figures of its own pictures and fonts (the main screen they give in
// full already has a pair, 3/5, outside their list): the fonts and colours
// of screens 1 to 22 are the sample folder's, chosen to read on its boards.
TEST_F(Layout, ConventionsOfPicturesAndTexts) {
    // dormantLinks counts items that hold at least one link but lack MENU_LINKED.
    int looping = 0, dormantLinks = 0;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        // Starts at 1, so roots are not checked against the item conventions.
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            if (!item.flags)
                continue;
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(i));
            if (item.flags & MENU_PICTURE) {
                // Screen 7's items 23 and 27 are the volume values (ValuesAndScrollArrows), which
                // start at 4 instead of 1.
                const bool valueItem = s == 7 && (i == 23 || i == 27);
                EXPECT_EQ(item.value, valueItem ? 4 : 1);
            }
            if (item.flags & MENU_LOOPING) {
                looping++;
                // Every looping item carries exactly the flags of the main screen's looping
                // pictures 1 to 6.
                EXPECT_EQ(item.flags, 0x6460u);
                EXPECT_EQ(item.currentPicture, item.firstPicture);
                EXPECT_TRUE(std::set<int>({9, 16, 19, 29, 49}).count(item.extraFrames)) << (int)item.extraFrames;
            }
            if (item.flags & MENU_TEXT) {
                EXPECT_TRUE(item.font >= 0 && item.font <= 2);
                EXPECT_LE(item.colour, 5);
                EXPECT_LE(item.hoverColour, 5);
            }
            bool anyLink = false;
            // Any slot other than -1 counts as a link.
            for (int32_t link : item.links)
                anyLink |= link != -1;
            dormantLinks += anyLink && !(item.flags & MENU_LINKED);
        }
    }
    EXPECT_EQ(looping, 19);
    EXPECT_EQ(dormantLinks, 76);
}

// Sliding pictures start far off screen, at one of the places the layout
// uses; item numbers run from 0 without gaps but for screen 0's item 25
// and screen 22's items 3 to 5; the roots shown at the start and the
// background each names.
TEST_F(Layout, StartsNumberingRootsAndBackgrounds) {
    // Each sliding picture's x at build time must be one of these off-screen starts, compared as
    // an integer.
    const std::set<int> starts = {-500, -1000, -1640, -3000, -3640, 1140, 1640, 2240, 2340, 2740, 3340, 3640, 4890};
    // A root is shown at the start exactly when its screen is listed here.
    const std::set<int> shownRoots = {0, 2, 3, 4, 5, 12, 14, 16, 17, 19, 22};
    // Screen -> background number held in the root's textSlot; every other root must hold 0, e.g.
    // screen 3 names 1 and screen 0 names none.
    const std::map<int, int> backgrounds = {{2, 3}, {3, 1}, {4, 4}, {5, 5}, {19, 2}, {22, 6}};
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        // Ends as the highest filled index of the screen; slots above it are not checked by the
        // gap loop.
        int last = 0;
        for (int i = 0; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            if (!item.flags)
                continue;
            last = i;
            if ((item.flags & MENU_PICTURE) && (item.flags & MENU_SLIDE_IN)) {
                EXPECT_TRUE(starts.count((int)item.x)) << s << "/" << i << " starts at " << item.x;
            }
        }
        // Between the root and the last item each slot must be filled, except the named gaps,
        // which must be empty.
        for (int i = 1; i < last; i++) {
            const bool gap = (s == 0 && i == 25) || (s == 22 && i >= 3 && i <= 5);
            EXPECT_EQ(MenuScreenTable[s][i].flags == 0, gap) << s << "/" << i;
        }
        EXPECT_EQ((MenuScreenTable[s][0].flags & MENU_SHOWN) != 0, shownRoots.count(s) == 1) << s;
        const auto b = backgrounds.find(s);
        EXPECT_EQ(MenuScreenTable[s][0].textSlot, b == backgrounds.end() ? 0 : b->second) << s;
    }
    // Screen 4 holds items 0 to 7 only; its item 5 (slot 130) returns to screen 0.
    for (int i = 8; i < MENU_ITEMS; i++)
        ASSERT_EQ(MenuScreenTable[4][i].flags, 0u);
    // Item 5 is b130; its first link goes to item 0 of screen 0.
    EXPECT_EQ(MenuScreenTable[4][5].textSlot, 130);
    EXPECT_EQ(MenuScreenTable[4][5].links[0], MakeLink(0, 0));
}

TEST_F(Layout, EveryListedItemOfScreens1To22) {
    // One map entry per "Screen N:" line, screens 1 to 22.
    const auto screens = ParseScreenLists();
    ASSERT_EQ(screens.size(), 22u);
    for (const auto& [s, items] : screens) {
        int listed = 0;
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            const auto it = items.find(i);
            // An item missing from its screen's list must be empty or one of the two added career
            // items.
            if (it == items.end()) {
                EXPECT_TRUE(item.flags == 0 || AddedItem(s, i)) << s << "/" << i << " is not in the list";
                continue;
            }
            listed++;
            const ListedItem& want = it->second;
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(i));
            // For pictures, '~' marks looping and '*' marks hover testing; any other mark, 0
            // included, means neither.
            if (want.kind == 'p') {
                EXPECT_TRUE(item.flags & MENU_PICTURE);
                EXPECT_EQ(item.firstPicture, want.number);
                EXPECT_EQ((item.flags & MENU_LOOPING) != 0, want.mark == '~');
                EXPECT_EQ((item.flags & MENU_HOVER_TEST) != 0, want.mark == '*');
            } else {
                // Both 't' and 'b' items are texts; only 'b' is hover-tested.
                EXPECT_TRUE(item.flags & MENU_TEXT);
                EXPECT_EQ(item.textSlot, want.number);
                EXPECT_EQ((item.flags & MENU_HOVER_TEST) != 0, want.kind == 'b');
            }
        }
        // Fails when the list names an item beyond the examined range, since such an entry is
        // never counted.
        EXPECT_EQ(listed, (int)items.size()) << "screen " << s;
    }
}

// Screen 7's two volume values and their up and down buttons, and the
// lists' scroll arrows.
TEST_F(Layout, ValuesAndScrollArrows) {
    for (int i : {23, 27}) {
        const MenuItem& v = MenuScreenTable[7][i];
        // Each value item carries the same flags, starts at 4 and runs between 0 and 5, as the
        // builder test's "value=4 bounds=0,5" line gives.
        EXPECT_EQ(v.flags, 0x469u);
        EXPECT_EQ(v.value, 4);
        EXPECT_EQ(v.lowerBound, 0);
        EXPECT_EQ(v.upperBound, 5);
    }
    // Each row is a button item, the value item it links to, and the mask its first link ORs in:
    // 20 and 24 use 0x4, 22 and 26 use 0x2.
    const int buttons[4][3] = {{20, 23, 0x4}, {22, 23, 0x2}, {24, 27, 0x4}, {26, 27, 0x2}};
    for (const auto& b : buttons) {
        const MenuItem& button = MenuScreenTable[7][b[0]];
        EXPECT_EQ(button.links[0], MakeLink(7, b[1])) << b[0];
        EXPECT_EQ(button.masks[0], (uint32_t)b[2]) << b[0];
        // The low two bits of operations hold the operation of link 0; link j's operation sits at
        // bits 2j and 2j + 1.
        EXPECT_EQ(button.operations & 3, (uint32_t)LINK_OR) << b[0];
    }
    // Pairs of (screen, item) for each scroll flag, compared as whole sets so an extra or a
    // missing arrow fails alike.
    std::set<std::pair<int, int>> down, up;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            if (MenuScreenTable[s][i].flags & MENU_SCROLL_DOWN)
                down.insert({s, i});
            if (MenuScreenTable[s][i].flags & MENU_SCROLL_UP)
                up.insert({s, i});
        }
    }
    const std::set<std::pair<int, int>> wantDown = {{5, 45},  {7, 24},  {7, 28},  {9, 23},  {10, 37}, {15, 16},
                                                    {16, 16}, {17, 37}, {18, 28}, {19, 45}, {20, 15}, {21, 15}};
    const std::set<std::pair<int, int>> wantUp = {{5, 44},  {7, 26},  {7, 29},  {9, 22},  {10, 36}, {15, 15},
                                                  {16, 15}, {17, 36}, {18, 27}, {19, 44}, {20, 14}, {21, 14}};
    EXPECT_EQ(down, wantDown);
    EXPECT_EQ(up, wantUp);
}

// The main screen in full.
TEST_F(Layout, TheMainScreen) {
    // Item 0's flags are 0x820 here, the same as the builder test's root line.
    const MenuItem* m = MenuScreenTable[0];
    EXPECT_EQ(m[0].flags, 0x820u);
    // The one gap of the main screen, as StartsNumberingRootsAndBackgrounds also requires.
    EXPECT_EQ(m[25].flags, 0u);
    // Each helper tags its expectations with the item index so a failure names its item.
    auto home = [&](int i, int x, int y) {
        EXPECT_EQ(m[i].homeX, x) << i;
        EXPECT_EQ(m[i].homeY, y) << i;
    };
    auto hit = [&](int i, int l, int r, int t, int b) {
        EXPECT_EQ(m[i].hitLeft, l) << i;
        EXPECT_EQ(m[i].hitRight, r) << i;
        EXPECT_EQ(m[i].hitTop, t) << i;
        EXPECT_EQ(m[i].hitBottom, b) << i;
    };
    auto at = [&](int i, float x, float y) {
        EXPECT_EQ(m[i].x, x) << i;
        EXPECT_EQ(m[i].y, y) << i;
    };
    auto text = [&](int i, int slot, int parent) {
        EXPECT_TRUE(m[i].flags & MENU_TEXT) << i;
        EXPECT_EQ(m[i].textSlot, slot) << i;
        EXPECT_EQ(m[i].parent, parent) << i;
    };
    auto picture = [&](int i, int first, int map) {
        EXPECT_TRUE(m[i].flags & MENU_PICTURE) << i;
        EXPECT_EQ(m[i].firstPicture, first) << i;
        EXPECT_EQ(m[i].levelMap, map) << i;
    };
    // 1-6: looping sliding pictures.
    const int loops[6][4] = {{351, 49, 130, 1}, {300, 49, 498, 72}, {451, 19, 386, 205},
                             {471, 9, 82, 310}, {401, 49, 9, 144},  {481, 29, 500, 340}};
    // loops rows give first picture, frames after it, home x and home y; each looping picture uses
    // level map 1 and starts on its first picture.
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(m[1 + i].flags, 0x6460u);
        picture(1 + i, loops[i][0], 1);
        EXPECT_EQ(m[1 + i].currentPicture, m[1 + i].firstPicture);
        EXPECT_EQ(m[1 + i].extraFrames, loops[i][1]);
        home(1 + i, loops[i][2], loops[i][3]);
    }
    // 7-12: the sliding button frames; 13-18: the six main buttons on them.
    const int frames[6][2] = {{227, 13}, {106, 157}, {179, 323}, {541, 85}, {429, 218}, {543, 418}};
    // Left, right, top and bottom of each main button's hit box; the first row is PLAY's given
    // box, which the loop replaces with 227-387.
    const int hits[6][4] = {{262, 422, 14, 39},  {106, 266, 157, 182}, {179, 339, 323, 348},
                            {383, 541, 85, 110}, {269, 429, 218, 243}, {383, 543, 418, 448}};
    for (int i = 0; i < 6; i++) {
        // The first three frames carry 0x2460 with level map 2, the last three 0x24a0 with level
        // map 3.
        EXPECT_EQ(m[7 + i].flags, i < 3 ? 0x2460u : 0x24a0u);
        picture(7 + i, 5, i < 3 ? 2 : 3);
        home(7 + i, frames[i][0], frames[i][1]);
        const MenuItem& b = m[13 + i];
        EXPECT_EQ(b.flags, 0x339u);
        // Button 13 + i shows slot 31 + i on frame 7 + i: PLAY is slot 31 on frame 7.
        text(13 + i, 31 + i, 7 + i);
        EXPECT_EQ(b.font, 1);
        EXPECT_EQ(b.colour, 3);
        EXPECT_EQ(b.hoverColour, 4);
        // x and y are the label's offset from its frame: 80 pixels in, as PlaysHitBoxIsItsFrame's
        // centring check relies on.
        at(13 + i, 80, -1);
        // PLAY is the one departure: its hit box is its frame (see
        // PlaysHitBoxIsItsFrame below); the others are as given.
        if (i == 0)
            hit(13, 227, 387, 14, 39);
        else
            hit(13 + i, hits[i][0], hits[i][1], hits[i][2], hits[i][3]);
    }
    // 19: the small text in the corner.
    EXPECT_EQ(m[19].flags, 0x2a0u);
    // The corner text 19 uses font 2, colour 3 and hover colour 5 at 620, 468.
    EXPECT_EQ(m[19].font, 2);
    EXPECT_EQ(m[19].colour, 3);
    EXPECT_EQ(m[19].hoverColour, 5);
    at(19, 620, 468);
    EXPECT_EQ(m[19].textSlot, 30);
    // 20-24: the sub-menu boards, slid out or hidden.
    const int boards[5][5] = {{20, 525, 64, 227, 42}, {21, 8, 5, 106, 185}, {22, 8, 5, 179, 365},
                              {23, 10, 8, 541, 113},  {24, 10, 8, 429, 246}};
    // Each board row is its item, first picture, level map, home x and home y.
    for (const auto& b : boards) {
        picture(b[0], b[1], b[2]);
        home(b[0], b[3], b[4]);
        // A board starts either sliding out or hidden, so none is on screen at the start.
        EXPECT_TRUE((m[b[0]].flags & MENU_SLIDE_OUT) || !(m[b[0]].flags & MENU_SHOWN)) << b[0];
    }
    // 26-37: the highlighted frames and the highlighted twins of 13-18, hidden.
    for (int k = 0; k < 6; k++) {
        // Highlighted frames sit at the even items 26 to 36 and their text twins at the odd items
        // 27 to 37; the first three frames use picture 4 on map 2, the rest picture 7 on map 3.
        const int frame = 26 + 2 * k, twin = 27 + 2 * k;
        picture(frame, k < 3 ? 4 : 7, k < 3 ? 2 : 3);
        EXPECT_FALSE(m[frame].flags & MENU_SHOWN) << frame;
        // The twins carry the same slots as buttons 13 to 18, with flags 0x308 and colour 0.
        EXPECT_EQ(m[twin].flags, 0x308u) << twin;
        EXPECT_EQ(m[twin].textSlot, 31 + k) << twin;
        EXPECT_EQ(m[twin].colour, 0) << twin;
        EXPECT_EQ(m[twin].hoverColour, 0) << twin;
    }
    // The sub-menus of the boards.
    text(38, 38, 20);
    // Board 20 holds three entries; 49 (slot 39) lies between 38 and 39 by its y offset 22 and its
    // hit rows 61-82.
    text(39, 254, 20);
    text(49, 39, 20);
    at(38, 80, 0);
    at(39, 80, 43);
    at(49, 80, 22);
    hit(38, 232, 381, 39, 60);
    hit(39, 232, 381, 83, 104);
    hit(49, 232, 381, 61, 82);
    text(40, 40, 21);
    text(41, 41, 21);
    hit(40, 106, 261, 185, 204);
    hit(41, 106, 261, 205, 226);
    text(42, 38, 22);
    text(43, 39, 22);
    // Items 44 to 46 take slots 42 to 44 on board 23; board 24's items skip 49, which belongs to
    // board 20: k = 2 gives 47 + 2 + 1 = 50 with slot 258.
    for (int k = 0; k < 3; k++) {
        text(44 + k, 42 + k, 23);
        text(47 + k + (k == 2), 256 + k, 24);
    }
    // Board 23's and board 24's entries stand as stacked rows of about 20 pixels in the columns of
    // their board.
    hit(44, 385, 541, 113, 134);
    hit(45, 385, 541, 135, 156);
    hit(46, 385, 541, 157, 180);
    hit(47, 274, 425, 248, 267);
    hit(48, 274, 425, 268, 287);
    hit(50, 274, 425, 288, 311);
    // 51-55: the pop-up panel, its buttons at one place and its message.
    picture(51, 11, 7);
    // k picks items 52, 54 and 55 with slots 48, 728 and 729; item 53, the message, is checked
    // below.
    for (int k = 0; k < 3; k++) {
        const int i = k == 0 ? 52 : 53 + k;
        text(i, k == 0 ? 48 : 727 + k, 51);
        // All three pop-up buttons share one place and hit box, so they take it in turn.
        at(i, 173, 146);
        hit(i, 123, 470, 274, 304);
        // Linked but not shown at the start, and each of its link slots is -1.
        EXPECT_EQ(m[i].flags & (MENU_LINKED | MENU_SHOWN), (uint32_t)MENU_LINKED) << i;
        for (int32_t link : m[i].links)
            EXPECT_EQ(link, -1) << i;
    }
    // The pop-up's message: slot 316, at 16, 20 on the panel, colour 5.
    text(53, 316, 51);
    at(53, 16, 20);
    EXPECT_EQ(m[53].colour, 5);
    // 56-59: the quit panel, slid out, its title and its two buttons.
    picture(56, 9, 6);
    home(56, 543, 371);
    EXPECT_TRUE(m[56].flags & MENU_SLIDE_OUT);
    text(57, 37, 56);
    text(58, 397, 56);
    text(59, 398, 56);
    at(58, 12, 18);
    at(59, 83, 18);
    // The quit panel's two buttons share rows 390-410 and stand side by side.
    hit(58, 390, 450, 390, 410);
    hit(59, 460, 510, 390, 410);
    // Item 60 is picture 533 on level map 68.
    picture(60, 533, 68);
    // 61-65: two more frames with their buttons, and the spinning wheel.
    for (int i : {61, 64}) {
        // Both extra frames must be sliding pictures with first picture 5; other bits are left
        // free.
        EXPECT_EQ(m[i].flags & (MENU_PICTURE | MENU_SLIDE_IN), (uint32_t)(MENU_PICTURE | MENU_SLIDE_IN)) << i;
        EXPECT_EQ(m[i].firstPicture, 5) << i;
    }
    home(61, 22, 454);
    text(62, 386, 61);
    hit(62, 22, 160, 454, 478);
    // The spinning wheel, picture 284 on map 69, loops with 16 frames after its first.
    picture(63, 284, 69);
    EXPECT_EQ(m[63].flags & MENU_LOOPING, (uint32_t)MENU_LOOPING);
    home(63, 0, 400);
    EXPECT_EQ(m[63].extraFrames, 16);
    home(64, 553, 447);
    text(65, 434, 64);
    hit(65, 383, 543, 450, 477);

    // Buttons 13, 14, 16, 17: their board, the other boards, buttons and
    // twins, then their twin, highlighted frame, frame and themselves.
    const int own[4][5] = {{13, 20, 24, 18, 30}, {14, 21, 25, 19, 31}, {16, 23, 27, 21, 33}, {17, 24, 28, 22, 34}};
    // Rows are button, its board, then three group rows its links name. Button 13 names board 20
    // and rows 24 (clears 0x2000 on boards 21 to 24), 18 (sets 0x20 on the other frames and
    // buttons) and 30 (clears 0x20 on the other highlighted frames and twins).
    for (const auto& o : own) {
        const MenuItem& b = m[o[0]];
        const int k = o[0] - 13;
        // MakeLink(99, n) names group row n, as the builder test's "link group:24" reads; the rest
        // name main-screen items.
        const int32_t links[8] = {MakeLink(0, o[1]),      MakeLink(99, o[2]),     MakeLink(99, o[3]),
                                  MakeLink(99, o[4]),     MakeLink(0, 27 + 2 * k), MakeLink(0, 26 + 2 * k),
                                  MakeLink(0, 7 + k),     MakeLink(0, o[0])};
        for (int j = 0; j < 8; j++)
            EXPECT_EQ(b.links[j], links[j]) << o[0] << " link " << j;
        // Link 0 XORs 0x2000 into the button's board, so each click flips it.
        EXPECT_EQ(b.masks[0], 0x2000u);
        EXPECT_EQ(b.operations & 3, (uint32_t)LINK_XOR);
        // Links 4 to 7 XOR 0x20 into the twin, the highlighted frame, the frame and the button
        // itself.
        for (int j = 4; j < 8; j++) {
            EXPECT_EQ(b.masks[j], 0x20u) << o[0];
            EXPECT_EQ((b.operations >> (2 * j)) & 3, (uint32_t)LINK_XOR) << o[0];
        }
    }
    // REPLAYS names rows 26, 20 and 32 and then screen 15's root.
    const int32_t links15[4] = {MakeLink(99, 26), MakeLink(99, 20), MakeLink(99, 32), MakeLink(15, 0)};
    for (int j = 0; j < 4; j++)
        EXPECT_EQ(m[15].links[j], links15[j]) << j;
    // The last button names rows 194 to 196 and items 36, 37 and 65.
    const int32_t links18[6] = {MakeLink(99, 194), MakeLink(99, 195), MakeLink(99, 196),
                                MakeLink(0, 36),   MakeLink(0, 37),   MakeLink(0, 65)};
    for (int j = 0; j < 6; j++)
        EXPECT_EQ(m[18].links[j], links18[j]) << j;
    // Operation of link 5 lives at bits 10-11 (2 × 5).
    EXPECT_EQ(m[18].masks[3], 0x20u);
    EXPECT_EQ(m[18].masks[5], 0x8u);
    EXPECT_EQ((m[18].operations >> 10) & 3, (uint32_t)LINK_XOR);
    // The sub-menu items that switch screens: their board's highlighted
    // pair hidden, button and frame shown again, the target's root shown,
    // the board stopped.
    const int subs[6][4] = {{38, 20, 0, 18}, {39, 20, 0, 3}, {49, 20, 0, 22},
                            {44, 23, 3, 6},  {45, 23, 3, 7}, {46, 23, 3, 8}};
    // Each row is the item, its board, k (the index of the board's button among 13 to 18) and the
    // screen it opens: 44 on board 23 opens screen 6 and restores button 16 and frame 10.
    for (const auto& sub : subs) {
        const MenuItem& item = m[sub[0]];
        const int k = sub[2];
        EXPECT_TRUE(item.flags & MENU_LINKED) << sub[0];
        // Collected as (link, mask, operation) triples in a set, so the order of the links and
        // their empty slots do not matter.
        std::set<std::vector<int>> got;
        for (int j = 0; j < 8; j++) {
            if (item.links[j] != -1)
                got.insert({item.links[j], (int)item.masks[j], (int)((item.operations >> (2 * j)) & 3)});
        }
        // Hide the highlighted pair, show the button and its frame again, show the target screen's
        // root, and clear 0x2000 on the board.
        const std::set<std::vector<int>> want = {
            {MakeLink(0, 27 + 2 * k), 0x20, LINK_AND_NOT}, {MakeLink(0, 26 + 2 * k), 0x20, LINK_AND_NOT},
            {MakeLink(0, 13 + k), 0x20, LINK_OR},          {MakeLink(0, 7 + k), 0x20, LINK_OR},
            {MakeLink(sub[3], 0), 0x20, LINK_OR},          {MakeLink(0, sub[1]), 0x2000, LINK_AND_NOT}};
        EXPECT_EQ(got, want) << sub[0];
    }
}

// The one figure of the main screen the game does not take as given:
// PLAY's hit box.  Given as 262-422, it would lie 35 pixels right of
// PLAY's frame (227, as wide as the other frames' 160-pixel hit boxes) and
// of its label (80 pixels into the frame): a click on the left of the
// button would do nothing and one beside it would play.  The game takes the
// frame's own columns, 227-387, where MULTIPLAYER and REPLAYS take theirs.
TEST_F(Layout, PlaysHitBoxIsItsFrame) {
    const MenuItem* m = MenuScreenTable[0];
    // frameLeft is PLAY's frame at 227; width comes from MULTIPLAYER's hit box, 266 - 106 = 160.
    const int frameLeft = m[7].homeX, width = m[14].hitRight - m[14].hitLeft;
    EXPECT_EQ(m[14].hitLeft, m[8].homeX) << "MULTIPLAYER's hit box starts at its frame";
    EXPECT_EQ(m[15].hitLeft, m[9].homeX) << "REPLAYS' hit box starts at its frame";
    EXPECT_EQ(m[13].hitLeft, frameLeft);
    EXPECT_EQ(m[13].hitRight - m[13].hitLeft, width);
    // The label stands at 227 + 80 = 307, which is (227 + 387) / 2, the middle of PLAY's box.
    EXPECT_EQ(frameLeft + (int)m[13].x, (m[13].hitLeft + m[13].hitRight) / 2) << "the label stands in the middle";
}

// The second departure: the design names items 164 and 165 of the career
// screen as its special-race button, lit once the race is unlocked, but
// its list of the screen ends at 163.  The button is the career's picture
// frame 527 (the one item 20 holds), out of sight beyond the right edge
// until it slides in beside the money panel, and its name stands on it.
TEST_F(Layout, TheSpecialRaceButtonIsTheCareers) {
    const MenuItem& button = MenuScreenTable[3][164];
    const MenuItem& name = MenuScreenTable[3][165];
    // A hover-tested picture with hover sound and bit 0x40, and without the shown bit, so it
    // starts out of sight.
    EXPECT_EQ(button.flags, (uint32_t)(MENU_PICTURE | MENU_HOVER_TEST | MENU_HOVER_SOUND | 0x40));
    EXPECT_EQ(button.firstPicture, 527);
    EXPECT_GE((int)button.x, 640) << "out of sight until it slides in";
    // The hit box's top-left corner is the button's home, where it comes to rest.
    EXPECT_EQ((int)button.homeX, button.hitLeft);
    EXPECT_EQ((int)button.homeY, button.hitTop);
    const auto [width, height] = PictureSize(527);
    // Hit right and bottom are inclusive, so a picture w pixels wide spans hitLeft to hitLeft + w
    // - 1.
    EXPECT_EQ(button.hitRight - button.hitLeft, width - 1);
    EXPECT_EQ(button.hitBottom - button.hitTop, height - 1);
    EXPECT_LE(button.hitRight, 639);
    // The name is a text, hidden at the start and not hover-tested, so clicks go to the button
    // under it.
    EXPECT_EQ(name.flags & (MENU_TEXT | MENU_SHOWN | MENU_HOVER_TEST), (uint32_t)MENU_TEXT);
    EXPECT_EQ(name.parent, 164);
    // GetText fills TextBufferB with the slot's text from the message file loaded in SetUp.
    GetText(name.textSlot);
    std::string label = TextBufferB;
    label.erase(std::remove(label.begin(), label.end(), '~'), label.end());   // the hot-key mark
    EXPECT_EQ(label, "SPECIAL RACE");
    // Nothing else of the screen stands under it.
    for (int i = 1; i < 164; i++) {
        const MenuItem& other = MenuScreenTable[3][i];
        if (!(other.flags & MENU_HOVER_TEST))
            continue;
        // Boxes are inclusive, so two boxes sharing one row or column count as overlapping.
        const bool apart = other.hitRight < button.hitLeft || other.hitLeft > button.hitRight ||
                           other.hitBottom < button.hitTop || other.hitTop > button.hitBottom;
        // Item 20 shares the button's place, so it is only required never to be shown.
        if (i == 20)
            EXPECT_FALSE(other.flags & MENU_SHOWN) << "the design's unused frame in its place is never shown";
        else
            EXPECT_TRUE(apart) << "item " << i << " under the button";
    }
}

// Gathers every link that switches screens and requires exactly the set in kNavigation.
TEST_F(Layout, NavigationBetweenScreensIsExactlyTheListed) {
    std::set<std::vector<int>> found;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            if (!(item.flags & MENU_LINKED))
                continue;
            for (int k = 0; k < MENU_LINKS; k++) {
                int screen, target;
                // A screen switch is a link to an item at index 0 whose operation is OR and whose
                // mask includes the shown bit; group links and other items' links are skipped.
                if (DecodeLink(item.links[k], &screen, &target) == LINK_ITEM && target == 0 &&
                    ((item.operations >> (2 * k)) & 3) == LINK_OR && (item.masks[k] & MENU_SHOWN))
                    found.insert({s, i, item.textSlot, screen});
            }
        }
    }
    std::set<std::vector<int>> want;
    for (const Navigation& n : kNavigation)
        want.insert({n.screen, n.item, n.slot, n.target});
    // Set equality reports a missing switch and an unlisted one alike.
    EXPECT_EQ(found, want);
}

// A sliding picture leaves the way it came, except 61 that leave with
// another item of their screen: 53 follow the title (item 1), four item 5,
// one each items 12, 13, 14 and 89.
TEST_F(Layout, SlidingPicturesLeaveTheWayTheyCameOrWithAnother) {
    std::map<int, int> followed;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            const MenuItem& p = MenuScreenTable[s][i];
            // A picture whose target equals its start never moves, so it is skipped.
            if (!(p.flags & MENU_PICTURE) || (p.targetX == p.x && p.targetY == p.y))
                continue;
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(i));
            EXPECT_TRUE(p.flags & MENU_SLIDE_IN);
            int source = 0;
            // The first other filled item on the same screen whose start equals the target is
            // taken as the item it follows.
            for (int j = 1; j < MENU_ITEMS - 1 && !source; j++) {
                const MenuItem& q = MenuScreenTable[s][j];
                if (j != i && q.flags && q.x == p.targetX && q.y == p.targetY)
                    source = j;
            }
            EXPECT_NE(source, 0) << "a target that is no item's start";
            // Keyed by item number alone, so followers on different screens add up: the 53 under
            // item 1 come from many screens.
            followed[source]++;
        }
    }
    // 53 + 4 + 1 + 1 + 1 + 1 = 61 followers in all.
    const std::map<int, int> want = {{1, 53}, {5, 4}, {12, 1}, {13, 1}, {14, 1}, {89, 1}};
    EXPECT_EQ(followed, want);
}

// Checks MenuGroupTable against kGroupRows and that the rows in use and the rows linked to are the
// same.
TEST_F(Layout, GroupRows) {
    const auto rows = ParseGroupRows();
    // 109 parts parsed; row numbers with no entry, such as 23 and 29, stay empty in the table.
    ASSERT_EQ(rows.size(), 109u);
    std::set<int> named;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        for (int i = 0; i < MENU_ITEMS - 1; i++) {
            for (int32_t link : MenuScreenTable[s][i].links) {
                int screen, row;
                // For a group link DecodeLink gives the row number through its third argument.
                if (DecodeLink(link, &screen, &row) == LINK_GROUP)
                    named.insert(row);
            }
        }
    }
    for (int row = 0; row < MENU_GROUP_ROWS; row++) {
        // A row is 16 floats: [0] the screen, [1] onwards the items padded with 0, [14] the set
        // mask and [15] the clear mask.
        const float* r = MenuGroupTable[row];
        const auto it = rows.find(row);
        if (it == rows.end()) {
            // A row kParsed does not list must be all zeros and must not be the target of any
            // link.
            for (int k = 0; k < 16; k++)
                ASSERT_EQ(r[k], 0.0f) << "row " << row;
            EXPECT_FALSE(named.count(row)) << "row " << row << " is empty but linked";
            continue;
        }
        const GroupRow& g = it->second;
        EXPECT_EQ((int)r[0], g.screen) << row;
        for (int k = 0; k < MENU_GROUP_ITEMS; k++)
            EXPECT_EQ((int)r[1 + k], k < (int)g.items.size() ? g.items[k] : 0) << "row " << row << " column " << k;
        // Masks are stored as floats and cast back to uint32_t for the comparison.
        EXPECT_EQ((uint32_t)r[14], g.set) << row;
        EXPECT_EQ((uint32_t)r[15], g.clear) << row;
        EXPECT_TRUE(named.count(row)) << "row " << row << " is named by no link";
    }
}

// Checks that every reference the layout holds, parent, linked item or group row entry, lands on a
// filled item.
TEST_F(Layout, ParentsLinksAndRowsNameExistingItems) {
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        for (int i = 0; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            if (!item.flags)
                continue;
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(i));
            // Parent 0 means none; only nonzero parents are looked up.
            if (item.parent) {
                EXPECT_NE(MenuScreenTable[s][item.parent].flags, 0u) << "parent " << (int)item.parent;
            }
            EXPECT_TRUE(!(item.flags & MENU_TEXT) || (item.font >= 0 && item.font <= 2));
            EXPECT_LT(item.colour, MENU_COLOURS);
            EXPECT_LT(item.hoverColour, MENU_COLOURS);
            for (int32_t link : item.links) {
                int screen, target;
                const int kind = DecodeLink(link, &screen, &target);
                // Any slot other than -1 must decode to some link kind.
                EXPECT_TRUE(link == -1 || kind != LINK_NONE) << link;
                if (kind == LINK_ITEM) {
                    EXPECT_NE(MenuScreenTable[screen][target].flags, 0u) << "link to " << screen << "/" << target;
                }
            }
        }
    }
    // Rows 8 to 17 and 36 to 45 name the credits screen, which has no such
    // items; only the category tabs of screen 5 name them, and those never
    // run their links.
    for (int row = 0; row < MENU_GROUP_ROWS; row++) {
        // Rows without entries hold screen 0 and items 0, so the item loop skips them.
        const int screen = (int)MenuGroupTable[row][0];
        if ((row >= 8 && row <= 17) || (row >= 36 && row <= 45))
            continue;
        for (int k = 1; k <= MENU_GROUP_ITEMS; k++) {
            const int item = (int)MenuGroupTable[row][k];
            if (item) {
                EXPECT_NE(MenuScreenTable[screen][item].flags, 0u) << "row " << row << " item " << item;
            }
        }
    }
    // Screen 5's items 29 to 33 are neither linked nor hover-tested, so the links that name the
    // skipped rows never run.
    for (int i = 29; i <= 33; i++)
        EXPECT_EQ(MenuScreenTable[5][i].flags & (MENU_LINKED | MENU_HOVER_TEST), 0u);
}

// A screen is usable when every button lies on the screen and on its
// picture, and no two buttons that can be hit at the same time overlap.
TEST_F(Layout, ButtonsLieOnTheirPicturesAndNeverOverlap) {
    // Fills the picture's rectangle from its size and anchor: with homeX 400 and width 100, mode 2
    // gives x = 300, mode 4 gives x = 350 and any other mode x = 400. Returns false when the
    // picture has no file.
    auto pictureRect = [&](const MenuItem& p, int* x, int* y, int* w, int* h) {
        const auto size = PictureSize(p.firstPicture);
        *w = size.first;
        *h = size.second;
        *x = p.homeX - (Mode(p) == 2 ? *w : Mode(p) == 4 ? *w / 2 : 0);
        *y = p.homeY;
        return *w > 0;
    };
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        std::vector<int> live;
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            if (!(item.flags & MENU_HOVER_TEST))
                continue;
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(i));
            // Hit boxes are inclusive, so the right edge may reach 639 and the bottom 479 but no
            // further.
            EXPECT_TRUE(item.hitLeft >= 0 && item.hitLeft <= item.hitRight && item.hitRight < 640);
            EXPECT_TRUE(item.hitTop >= 0 && item.hitTop <= item.hitBottom && item.hitBottom < 480);
            // A picture button is its own picture; a text button is measured against its parent.
            const MenuItem& picture = (item.flags & MENU_PICTURE) ? item : MenuScreenTable[s][item.parent];
            int x, y, w, h;
            // ASSERT ends the whole test, as the rectangle below would otherwise be unset.
            ASSERT_TRUE((picture.flags & MENU_PICTURE) && pictureRect(picture, &x, &y, &w, &h))
                << "a button needs a picture under it";
            // The box may stick out up to 4 pixels past each side of its picture.
            const int margin = 4;
            EXPECT_TRUE(item.hitLeft >= x - margin && item.hitRight <= x + w + margin && item.hitTop >= y - margin &&
                        item.hitBottom <= y + h + margin)
                << "hit " << item.hitLeft << "-" << item.hitRight << "/" << item.hitTop << "-" << item.hitBottom
                << " picture at " << x << "," << y << " " << w << "x" << h;
            // Buttons shown at the start whose picture starts on the screen or
            // slides onto it.
            const MenuItem& parent = MenuScreenTable[s][item.parent];
            // A button counts as live only with no parent, or with a shown parent that starts
            // between x 0 and 640 or slides in; buttons on hidden or off-screen boards are not
            // compared.
            const bool parentHere = !item.parent || ((parent.flags & MENU_SHOWN) &&
                                                     ((parent.x >= 0 && parent.x <= 640) || (parent.flags & MENU_SLIDE_IN)));
            if ((item.flags & MENU_SHOWN) && parentHere)
                live.push_back(i);
        }
        for (size_t a = 0; a < live.size(); a++) {
            for (size_t b = a + 1; b < live.size(); b++) {
                const MenuItem& p = MenuScreenTable[s][live[a]];
                const MenuItem& q = MenuScreenTable[s][live[b]];
                // With inclusive edges, boxes 100-200 and 200-300 share column 200 and count as
                // overlapping.
                const bool overlap = p.hitLeft <= q.hitRight && q.hitLeft <= p.hitRight && p.hitTop <= q.hitBottom &&
                                     q.hitTop <= p.hitBottom;
                EXPECT_FALSE(overlap) << "screen " << s << ": items " << live[a] << " and " << live[b];
            }
        }
    }
}

// A pop-up is read top down: where its buttons stand on one row (an OK, or
// the one place its buttons take in turn), that row is under every line of
// its message.  (A question between its YES and NO rows is read the same.)
TEST_F(Layout, APopUpsButtonRowIsUnderItsMessage) {
    int checked = 0;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        for (int panel = 1; panel < MENU_ITEMS - 1; panel++) {
            const MenuItem& p = MenuScreenTable[s][panel];
            // Pop-up panels are picture 11 items not shown at the start; a shown picture 11 is not
            // a pop-up.
            if (!(p.flags & MENU_PICTURE) || p.firstPicture != 11 || (p.flags & MENU_SHOWN))
                continue;
            std::set<int> buttonRows;
            int lowestMessage = -1000;
            for (int i = 1; i < MENU_ITEMS - 1; i++) {
                const MenuItem& t = MenuScreenTable[s][i];
                if (t.parent != panel || !(t.flags & MENU_TEXT))
                    continue;
                // A text with a hit box taller than one row is a button; one with hitBottom no
                // greater than hitTop is taken as a message line.
                if (t.hitBottom > t.hitTop)
                    buttonRows.insert((int)t.y);
                else
                    lowestMessage = std::max(lowestMessage, (int)t.y);
            }
            // Panels with buttons on several rows, or with no message, are skipped; -1000 marks
            // "no message seen".
            if (buttonRows.size() != 1 || lowestMessage == -1000)
                continue;
            checked++;
            // y grows downwards, so the button row must have a larger y than the lowest message
            // line.
            EXPECT_GT(*buttonRows.begin(), lowestMessage) << "screen " << s << ", pop-up panel " << panel;
        }
    }
    EXPECT_GE(checked, 8) << "the pop-ups of most screens have one button row";
}

// The replays screen's information panel: the player, the race type and
// the mode each stand on the row of a shown label, and no shown label has
// a row of its own without a value.
TEST_F(Layout, TheReplayInformationValuesStandOnTheirLabelsRows) {
    std::set<int> labelRows, valueRows;
    for (int i = 1; i < MENU_ITEMS - 1; i++) {
        // Screen 15's shown texts on item 4, its p12 panel.
        const MenuItem& t = MenuScreenTable[15][i];
        if (t.parent != 4 || !(t.flags & MENU_TEXT) || !(t.flags & MENU_SHOWN))
            continue;
        // Slots 780 to 783 are the values; 327 and 953 are blank labels and belong to neither set.
        if (t.textSlot >= 780 && t.textSlot <= 783)
            valueRows.insert((int)t.y);
        else if (t.textSlot != 327 && t.textSlot != 953)   // blank labels
            labelRows.insert((int)t.y);
    }
    ASSERT_EQ(valueRows.size(), 4u);
    // The set keeps the rows sorted, so values[0] is the top row (the player) and values[1] the
    // next (the race type).
    const std::vector<int> values(valueRows.begin(), valueRows.end());
    EXPECT_TRUE(labelRows.count(values[0])) << "the player's name has its label";
    EXPECT_TRUE(labelRows.count(values[1])) << "the race type has its label";
    // A label row without a value is allowed only above the first value row, where a heading
    // stands.
    for (int row : labelRows)   // a heading stands above the values
        EXPECT_TRUE(valueRows.count(row) || row < values[0]) << "a label at row " << row << " with no value beside it";
}

// The load and save screens' panels: the player's name, the money and the
// races won each stand on the row of a label, and no label stands on a row
// without a value (the date reads as one).
TEST_F(Layout, TheSlotPanelsValuesStandOnTheirLabelsRows) {
    // The four value slots of each screen; slot 783 is the date, which needs no label of its own.
    const std::set<int> values20 = {780, 781, 782, 783}, values21 = {754, 651, 782, 783};
    for (int s : {20, 21}) {
        const std::set<int>& slots = s == 20 ? values20 : values21;
        std::map<int, int> valueRow;   // slot -> row
        std::set<int> labelRows;
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            const MenuItem& t = MenuScreenTable[s][i];
            if (t.parent != 4 || !(t.flags & MENU_TEXT) || !(t.flags & MENU_SHOWN))
                continue;
            if (slots.count(t.textSlot))
                valueRow[t.textSlot] = (int)t.y;
            else
                labelRows.insert((int)t.y);
        }
        // Counted by slot, so two values on one row still make four.
        ASSERT_EQ(valueRow.size(), 4u) << "screen " << s;
        std::set<int> rows;
        for (const auto& [slot, row] : valueRow)
            rows.insert(row);
        for (int slot : slots) {
            if (slot == 783)
                continue;
            EXPECT_TRUE(labelRows.count(valueRow[slot])) << "screen " << s << ": slot " << slot << " has no label";
        }
        // As in the replay test, labels without a value may stand only above the top value row.
        for (int row : labelRows)   // a heading stands above the values
            EXPECT_TRUE(rows.count(row) || row < *rows.begin()) << "screen " << s << ": a label at row " << row
                                                                << " with no value";
    }
}

TEST_F(Layout, PicturesAndLevelMapsExistAtTheirSizes) {
    std::set<int> missing;
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        for (int i = 1; i < MENU_ITEMS - 1; i++) {
            const MenuItem& item = MenuScreenTable[s][i];
            if (!(item.flags & MENU_PICTURE))
                continue;
            // Every animation frame, and the hovered picture of a button.
            const int last = item.firstPicture + item.extraFrames + ((item.flags & MENU_HOVER_TEST) ? 1 : 0);
            for (int n = item.firstPicture; n <= last; n++) {
                if (PictureSize(n).first == 0)
                    missing.insert(n);
            }
            // A level map number must lie below MenuGfxCount, and its raw graphic's size must
            // equal the picture's width times height.
            if (item.levelMap > 0) {
                ASSERT_LT(item.levelMap, MenuGfxCount);
                const auto size = PictureSize(item.firstPicture);
                EXPECT_EQ(MenuGfxSizes[item.levelMap], size.first * size.second)
                    << s << "/" << i << " picture " << item.firstPicture << " map " << item.levelMap;
            }
        }
    }
    // gtest builds the streamed message only on failure, so *missing.begin() is read only when the
    // set has an entry.
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing, first " << *missing.begin();
    // The pointer's pictures and its level map.
    for (int n = 64; n <= 72; n++)
        EXPECT_EQ(PictureSize(n), std::make_pair(40, 40));
    // 1600 is 40 × 40, the size of each pointer picture checked just above.
    EXPECT_EQ(MenuGfxSizes[MENU_POINTER_LEVEL_MAP], 1600);
    EXPECT_EQ(MenuGfxCount, 70);
    // Every raw graphic that was loaded has a nonzero size, index 0 included.
    for (int k = 0; k < MenuGfxCount; k++)
        EXPECT_GT(MenuGfxSizes[k], 0) << "raw graphic " << k;
}
