/*
 * Drives the control setup screen (screen 8), which binds eleven actions to keys or joystick
 * buttons. CurrentSet picks one of four binding sets: the player in SettingsInts[8], times two,
 * plus 1 when that player uses the joystick. ScanBindingInput reports a press only once it has
 * been seen released, using the per-key and per-button flags. CaptureBinding stores one such press
 * for BindingAction and moves on to the next action until all eleven are taken. RefreshControls
 * and the device choices write the names, joystick state and force feedback level back to the
 * screen.
 */
#include "frontend/controls.h"

#include <cstring>

#include "frame/frame_state.h"
#include "frame/joystick.h"
#include "frontend/frontend_state.h"
#include "frontend/menu_items.h"
#include "frontend/text_slots.h"
#include "platform/plat_keys.h"
#include "sound/music.h"

// 1 while a capture runs, with BindingAction (0-10) as the action being waited for.
int BindingCapture;
int BindingAction;
// Starts at 0, so a key already held must first be seen released. The button flags start at 1, so
// a held button counts at once.
static unsigned char KeyReleased[KEY_NAME_ROWS];
static unsigned char ButtonReleased[JOYSTICK_NAME_ROWS] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
static int LastButton = 15;

enum { SLOT_BINDING_NAMES = 762, SLOT_FORCE_NAME = 395, SLOT_FORCE_LEVELS = 392 };

// The screen's line of action k: items 40 to 49, then 56; its name stands
// in items 15 and 16, then 29 to 37.
static int BindingLine(int action) { return action < 10 ? 40 + action : 56; }
// Action 0 gives item 15, 1 gives 16, 2 gives 29 and 10 gives 37.
static int ActionNameLine(int action) { return action == 0 ? 15 : action == 1 ? 16 : 27 + action; }

static int CurrentSet() {
    // Player 1 using the joystick gives set 3, and player 0 on the keyboard gives set 0, so only
    // sets 1 and 3 read the joystick.
    const int player = SettingsInts[8] == 1 ? 1 : 0;
    return player * 2 + (SettingsInts[player] == 1 ? 1 : 0);
}

// The name of a key row or a joystick input, as the screen shows it.
static void BindingName(int isJoystick, int index, char* out, int size) {
    out[0] = 0;
    if (isJoystick) {
        if (index >= 0 && index < JOYSTICK_NAME_ROWS)
            snprintf(out, (size_t)size, "%.20s", JoystickNameTable[index]);
    } else if (index >= 0 && index < KEY_NAME_ROWS) {
        // Within its 16-byte row: 15 bytes of name.  A letter key is named
        // by the letter the keyboard's layout prints on it.
        const int letter = PlatVirtualKeyOfScan(KeyNameTable[index][0]);
        if (letter >= 'A' && letter <= 'Z')
            snprintf(out, (size_t)size, "%c", letter);
        else
            snprintf(out, (size_t)size, "%.15s", (const char*)&KeyNameTable[index][1]);
    }
}

void ClearBindings() {
    for (int k = 0; k < 11; k++) {
        const TextSlot& slot = TextSlotTable[SLOT_BINDING_NAMES + k];
        char blanks[64];
        // The blanks are as long as the slot's text, capped at 63, so they cover the old name.
        const int n = slot.length < sizeof blanks - 1 ? (int)slot.length : (int)sizeof blanks - 1;
        memset(blanks, ' ', (size_t)n);
        blanks[n] = 0;
        SetSlotText(SLOT_BINDING_NAMES + k, blanks);
        // A nameIndex of -1 marks an unbound action: RefreshControls shows it as "-" and the
        // duplicate test skips it.
        ControlBindings[CurrentSet()][k] = {0, 0, -1};
    }
}

int ScanBindingInput(int* isJoystick) {
    const int set = CurrentSet();
    if ((set == 1 || set == 3) && JoystickActive == 1) {
        const int mask = JoystickPoll() & 0xFFFF;
        // Counts only when exactly one button is down: a mask of 0x0008 gives button 3. When
        // several are down, the keys are scanned instead.
        if (mask != 0 && (mask & (mask - 1)) == 0) {
            const int n = __builtin_ctz((unsigned)mask);
            LastButton = n;
            const int counts = ButtonReleased[n];
            ButtonReleased[n] = 0;
            // The flag is cleared before the test, so a held button counts only on its first poll.
            if (counts) {
                *isJoystick = 1;
                return mask;
            }
            // While a single button is held, the keys are not scanned.
            return -1;
        }
        // Only a poll with no button down marks the last single button as released again.
        ButtonReleased[LastButton] = mask == 0 ? 1 : 0;
    }
    *isJoystick = 0;
    for (int row = 0; row < KEY_NAME_ROWS; row++) {
        const unsigned char state = KeyState[KeyNameTable[row][0]];
        // A key counts only with a state of exactly 0x80 after a state-0 poll. The flag is updated
        // after the test.
        const int counts = state == 0x80 && KeyReleased[row] == 1;
        KeyReleased[row] = state == 0 ? 1 : 0;
        // The first row in table order wins, and the rows after it keep their flags until the next
        // scan.
        if (counts)
            return row;
    }
    return -1;
}

// While a capture runs, the action it waits for is named in yellow with a
// yellow "?" for its key, and the prompt under the joystick's line asks for it;
// once the eleventh is taken every name is plain again and the prompt goes.
void ShowWaitingAction() {
    // -1 when no capture runs, which plainly colours all eleven names and hides the prompt.
    const int waiting = BindingCapture == 1 && BindingAction >= 0 && BindingAction < 11 ? BindingAction : -1;
    for (int k = 0; k < 11; k++)
        SetItemColours(8, ActionNameLine(k), k == waiting ? 5 : 3, 0);
    if (waiting == -1) {
        HideItem(8, 55);
        return;
    }
    SetSlotText(SLOT_BINDING_NAMES + waiting, "?");
    SetItemColours(8, BindingLine(waiting), 5, 5);
    ShowItem(8, 55);
}

void CaptureBinding() {
    TypedChar = 0;
    // An action out of range ends the capture and brings the pointer back.
    if (BindingAction < 0 || BindingAction > 10) {
        BindingCapture = 0;
        MenuPointerShown = 1;
        return;
    }
    int isJoystick = 0;
    const int r = ScanBindingInput(&isJoystick);
    if (r == -1)
        return;
    KeyBinding binding;
    char name[24];
    if (isJoystick) {
        if (r <= 0 || r > 0x8000 || (r & (r - 1)) != 0)
            return;
        const int n = __builtin_ctz((unsigned)r);
        // A button is stored by its mask and bit number, and a key by its scan code and row.
        binding = {r, 1, n};
        BindingName(1, n, name, (int)sizeof name);
    } else {
        binding = {KeyNameTable[r][0], 0, r};
        BindingName(0, r, name, (int)sizeof name);
    }
    // The name is shown before the duplicate test, so a refused input stays named in its slot.
    SetSlotText(SLOT_BINDING_NAMES + BindingAction, name);
    // Every line goes back to colour 4 first, which clears the colours of an earlier refusal.
    for (int k = 0; k < 11; k++)
        SetItemColours(8, BindingLine(k), 4, 4);
    KeyBinding* set = ControlBindings[CurrentSet()];
    for (int k = 0; k < 11; k++) {
        // A key and a joystick input may share a code: both are compared.
        if (set[k].nameIndex != -1 && set[k].code == binding.code && set[k].isJoystick == binding.isJoystick) {
            // BindingAction stays put, so the same action waits again. The action's own earlier
            // binding is compared too, so repeating it is refused.
            PlayErrorSound();
            SetItemColours(8, BindingLine(BindingAction), 9, 9);
            SetItemColours(8, BindingLine(k), 9, 9);
            return;
        }
    }
    PlayKeySound(1);
    set[BindingAction] = binding;
    // Taking action 10 ends the capture.
    if (++BindingAction == 11) {
        BindingCapture = 0;
        MenuPointerShown = 1;
    }
    ShowWaitingAction();
}

void RefreshControls() {
    const int s = CurrentSet();
    for (int k = 0; k < 11; k++) {
        const KeyBinding& b = ControlBindings[s][k];
        char name[24] = "-";
        if (b.nameIndex != -1)
            BindingName(b.isJoystick == 1, b.nameIndex, name, (int)sizeof name);
        SetSlotText(SLOT_BINDING_NAMES + k, name);
    }
    if (s == 1 || s == 3) {
        // For a joystick set, any active joystick is released and set up again with a deadzone of
        // 2500.
        JoystickDeadzone = 2500;
        if (JoystickActive == 1)
            JoystickRelease();
        JoystickActive = JoystickInit(AppInstance, MainWindow) ? 1 : 0;
    }
    const int level = SettingsImage.forceFeedbackLevel;
    // Levels outside 0-2 fall back to 0, whose name comes from slot 392 + level.
    ForceFeedbackLevel = level >= 0 && level <= 2 ? level : 0;
    // Player 1 runs last, so JoystickChosen is left with player 1's flag.
    for (int player = 0; player < 2; player++) {
        const int mark = player == 0 ? 21 : 25;
        if (SettingsInts[player] == 1) {
            HideItem(8, mark);
            ShowItem(8, mark + 1);
            JoystickChosen = 1;
        } else {
            ShowItem(8, mark);
            HideItem(8, mark + 1);
            JoystickChosen = 0;
        }
    }
    GetText(SLOT_FORCE_LEVELS + ForceFeedbackLevel);
    SetSlotText(SLOT_FORCE_NAME, TextBufferB);
}

void ApplyDeviceChoice(int player) {
    // Any value other than 1 means player 0.
    player = player == 1 ? 1 : 0;
    SettingsInts[8] = player;
    SettingsInts[player] = ItemShown(8, player == 0 ? 22 : 26) ? 1 : 0;
    // One joystick: the other player goes back to the keyboard.
    if (SettingsInts[player] == 1 && SettingsInts[1 - player] == 1)
        SettingsInts[1 - player] = 0;
    RefreshControls();
    // This replaces the player-1 value that RefreshControls left behind.
    JoystickChosen = SettingsInts[player];
    ShowItem(8, 57);
    // Item 57 slides in only when the chosen device is a joystick with force feedback, and slides
    // out otherwise.
    if (JoystickChosen == 1 && ForceFeedbackPresent) {
        ItemAt(8, 57).flags |= MENU_SLIDE_IN;
        ItemAt(8, 57).flags &= ~MENU_SLIDE_OUT;
    } else {
        ItemAt(8, 57).flags &= ~MENU_SLIDE_IN;
        ItemAt(8, 57).flags |= MENU_SLIDE_OUT;
    }
}

void SelectConfiguredPlayer(int player) {
    player = player == 1 ? 1 : 0;
    SettingsInts[8] = player;
    // The joystick is taken only when its item is shown and a joystick is active; otherwise the
    // keyboard is used.
    const int joystick = ItemShown(8, player == 0 ? 22 : 26) && JoystickActive == 1;
    JoystickChosen = joystick;
    SettingsInts[player] = joystick;
    RefreshControls();
}
