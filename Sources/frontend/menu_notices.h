// Notice lines of the menus: what the player must learn while no race
// shows the message console (a player's file the game refused), printed
// over any screen for a while.
#pragma once

enum {
    MENU_NOTICE_LINES = 6,          // the newest six are kept (three refusals and their copies)
    MENU_NOTICE_BYTES = 100,
    MENU_NOTICE_TICKS = 600,        // ten seconds of menu ticks from the first frame that shows it
    MENU_NOTICE_LINE_HEIGHT = 18,   // a band of the small font, from the top of the screen
};

// Keeps a line for the menus (main thread); with every place taken the
// oldest line gives way.
void PostMenuNotice(const char* text);
// Draws the live lines on the menus' work surface, each on a dark band at
// the top of the screen, and ages them by the frame's ticks (menu frame).
void DrawMenuNotices();
// The live lines, oldest first; returns their count.
int MenuNoticeLines(char lines[MENU_NOTICE_LINES][MENU_NOTICE_BYTES]);
void ClearMenuNotices();
