// Pop-up messages: the message panel each screen carries in its layout,
// opened with a message chosen by type (and on the career screen by kind
// and sub-kind).  The pop-up's own buttons close it through their links and
// the screen's actions.
#pragma once

// Opens the pop-up of `screen`: freezes the screen's buttons, shows the
// panel, its button or buttons and the message, and plays the message
// sound.  A type without a case for the screen shows no message.
void ShowPopup(int screen, int type, int kind, int subKind);
// Re-opens the pop-up of the screen on display (screens 0, 9, 10 and 11
// once, screen 5 three times).
void RefreshPopups(int type);

// The car choice's pop-up 2 says why its race cannot start, by kind: no
// track was chosen (the single race screen's own greeting), the race is
// not in the game folder, or the money no longer pays a career race's fee
// (the career's own "cannot afford" message).
enum { REFUSED_NO_TRACK = 0, REFUSED_NOT_IN_FOLDER = 1, REFUSED_CANNOT_AFFORD = 2 };
enum { SLOT_NO_TRACK_CHOSEN = 978, SLOT_RACE_NOT_IN_FOLDER = 980, SLOT_CANNOT_AFFORD = 1003 };

// The career's LOAD and SAVE with no profile logged in: type 10 of the
// career screen says how to log in.
enum { CAREER_NO_PROFILE = 10, SLOT_LOG_IN_FIRST = 2080 };

// A career save that was not written: the save screen's pop-up says so,
// with the saved message's board and button.
enum { SAVE_NOT_WRITTEN = 1, SLOT_CAREER_NOT_SAVED = 2093 };

// What the profile screen says, with its OK, when a profile could not be
// deleted (a file of it is read-only; a folder of it could not be emptied;
// USERS is read-only) or a NEW made none (USERS is read-only; something in
// USERS already has the name of its file or folder; its files could not be
// written).  Type 5 is the lost connection's on every screen.
enum {
    PROFILE_NOT_DELETED = 4,
    PROFILE_FOLDER_STUCK = 6,
    PROFILE_USERS_READ_ONLY = 7,
    PROFILE_NAME_IN_THE_WAY = 8,
    PROFILE_NOT_MADE = 9,
};
enum {
    SLOT_PROFILE_FOLDER_STUCK = 2094,
    SLOT_PROFILE_USERS_READ_ONLY = 2095,
    SLOT_PROFILE_NAME_IN_THE_WAY = 2096,
    SLOT_PROFILE_NOT_DELETED = 2097,
    SLOT_PROFILE_NOT_MADE = 2098,
};

// The message slot a type shows on a screen (screen 3 type 1: by kind and
// sub-kind), or -1 when the type shows none.
int PopupMessageSlot(int screen, int type, int kind, int subKind);

// The items of `screen` whose hover test the last pop-up took away are
// given it back (the close buttons call this).
void GiveBackPopupFreeze(int screen);
// The board of the pop-up that `item` of `screen` belongs to (the board
// itself, what stands on it, its buttons), or 0.  The menu frame draws them
// after the screen's other items, so a pop-up stands over all of the screen.
int PopupItemOf(int screen, int item);
// Whether the open pop-up of `screen` froze `item`.
int PopupFroze(int screen, int item);
// Whether the pointer stands on a pop-up board open on `screen` (shown and
// drawn on the screen) that `item` is not part of: the items under a
// pop-up take no click and no hover, whatever their own flags say.
int PopupCoversPointer(int screen, int item);
