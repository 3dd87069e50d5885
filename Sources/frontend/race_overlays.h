// In-race overlays: pause menu, help, name tags.
#pragma once

struct PlatSurface;

void RunPauseMenu(PlatSurface* surface);
void RunHelpOverlay(PlatSurface* surface);
void DrawCarNameTags(PlatSurface* surface);
// The name over car c into TextBufferB: 1, or 0 when the car has none.
int NameTagText(int c);
// The pause menu's quit: back to the menus (a network race's to the sessions).
void QuitRace();
