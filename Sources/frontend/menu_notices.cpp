#include "frontend/menu_notices.h"

#include <cstring>

#include "frame/frame_state.h"
#include "platform/plat_surface.h"
#include "render/render_state.h"
#include "render/text_printer.h"

// The console font: small, and it has every character a file path holds.
enum { NOTICE_FONT = 3, NOTICE_MARGIN = 6 };

// Oldest first.  Lines are posted and drawn on the main thread only (the
// files they tell of are read there), so the table needs no lock.
static char NoticeText[MENU_NOTICE_LINES][MENU_NOTICE_BYTES];
static int NoticeLife[MENU_NOTICE_LINES];
static int NoticeCount;

void PostMenuNotice(const char* text) {
    if (NoticeCount == MENU_NOTICE_LINES) {
        memmove(NoticeText[0], NoticeText[1], sizeof NoticeText[0] * (MENU_NOTICE_LINES - 1));
        memmove(NoticeLife, NoticeLife + 1, sizeof NoticeLife[0] * (MENU_NOTICE_LINES - 1));
        NoticeCount--;
    }
    const size_t length = text ? strnlen(text, MENU_NOTICE_BYTES - 1) : 0;
    memcpy(NoticeText[NoticeCount], text ? text : "", length);
    NoticeText[NoticeCount][length] = 0;
    NoticeLife[NoticeCount] = MENU_NOTICE_TICKS;
    NoticeCount++;
}

int MenuNoticeLines(char lines[MENU_NOTICE_LINES][MENU_NOTICE_BYTES]) {
    memcpy(lines, NoticeText, sizeof NoticeText);
    return NoticeCount;
}

void ClearMenuNotices() {
    NoticeCount = 0;
    memset(NoticeText, 0, sizeof NoticeText);
}

// Width of a line in the notice font, as the printer advances.
static int LineWidth(const char* text) {
    int width = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++)
        width += *p < 33 ? SpaceWidthTable[0][NOTICE_FONT] : GlyphWidthTable[NOTICE_FONT][*p - 33];
    return width;
}

// A line on a dark band of its own width, so it reads over any picture.
static void DrawNoticeLine(int row, const char* text) {
    const int top = row * MENU_NOTICE_LINE_HEIGHT;
    int right = LineWidth(text) + 2 * NOTICE_MARGIN;
    if (right > PlatSurfaceWidth(WorkSurface))
        right = PlatSurfaceWidth(WorkSurface);
    const PlatRect band = {0, top, right, top + MENU_NOTICE_LINE_HEIGHT};
    PlatSurfaceFill(WorkSurface, &band, PlatPixelFromRgb(PlatSurfaceFormat(WorkSurface), 16, 16, 24), 0);
    // The menus' picture is 640 x 480 whatever the window: pixels, not
    // layout coordinates.
    ScaleLayoutCoords = 0;
    PrintText(NOTICE_MARGIN, top + (MENU_NOTICE_LINE_HEIGHT - FontHeight[NOTICE_FONT]) / 2, text, NOTICE_FONT,
              ALIGN_LEFT, WorkSurface, 0);
}

void DrawMenuNotices() {
    if (NoticeCount == 0 || !WorkSurface)
        return;
    // Lines age by menu time only: one posted during the start-up or a race
    // has its whole time once the menus show it.
    const int ticks = LastFrameTicks.load();
    int live = 0;
    for (int i = 0; i < NoticeCount; i++) {
        NoticeLife[i] -= ticks > 0 ? ticks : 0;
        if (NoticeLife[i] <= 0)
            continue;
        if (live != i) {
            memcpy(NoticeText[live], NoticeText[i], sizeof NoticeText[0]);
            NoticeLife[live] = NoticeLife[i];
        }
        live++;
    }
    NoticeCount = live;
    for (int i = 0; i < NoticeCount; i++)
        DrawNoticeLine(i, NoticeText[i]);
}
