// The scripted input of whole-program runs: a frame-stamped list of key and
// joystick events, parsed into a fixed table and delivered by the frame loop.

#include "platform/plat_script.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/plat_devices_internal.h"
#include "platform/plat_headless_devices.h"
#include "platform/plat_internal.h"
#include "platform/plat_keys.h"
#include "platform/plat_system.h"

namespace {

// SCRIPT_SHOT and SCRIPT_EXPECT_SCREEN are the check verbs (see IsCheck). They stay in the table
// for PlatScriptNextCheck, and the delivery paths skip them.
enum ScriptVerb {
    SCRIPT_KEY,
    SCRIPT_JOY_AXIS,
    SCRIPT_JOY_BUTTON,
    SCRIPT_JOY_ATTACH,
    SCRIPT_POINT,
    SCRIPT_SYSTEM_POINTER,
    SCRIPT_CLICK,
    SCRIPT_TYPE,
    SCRIPT_SHOT,
    SCRIPT_EXPECT_SCREEN,
};

// One parsed line: the frame it happens before, a ScriptVerb stored as int, and two operands whose
// meaning depends on the verb.
struct ScriptEvent {
    int frame;
    int verb;
    int a, b;   // key: scan, down; axis: axis, position; button: button, down; attach: kind;
                // point, system-pointer: x, y; type and shot: offset and length in the text pool; expect-screen: screen
};

ScriptEvent events[SCRIPT_MAX_EVENTS];
int eventCount;
// There are two independent cursors over the same sorted table. PlatScriptFrame advances nextEvent
// and PlatScriptNextCheck advances nextCheck, so each check line is passed over by the first and
// returned by the second.
int nextEvent;
int nextCheck;

// Typed texts and shot names, back to back.
enum { SCRIPT_TEXT_POOL = 65536 };
// PoolText appends NUL-terminated texts and textFill is the next free offset. Texts from fed lines
// are appended too, and only PlatScriptClear empties the pool.
char textPool[SCRIPT_TEXT_POOL];
int textFill;

// Where the script takes the game's pointer to stand, in the 640 x 480 layout. It starts at the
// centre, and each point event and PlatScriptPointerAt move it.
float pointerX = 320.0f, pointerY = 240.0f;

// Null means no feed. When set, PlatScriptFrame calls it after the table's events.
PlatScriptFeed feed;

// One line's words, split on blanks; a '#' starts a comment.  `rest` keeps
// the line after each word as written, for the verbs that take text.
struct Words {
    char text[256];
    char raw[256];
    const char* word[8];
    const char* rest[8];
    int count;
};

// At most 255 characters are kept, and a '#' cuts the line there. For "410 type A B" the words are
// "410", "type", "A" and "B", and rest[1] is "A B". At most eight words are recorded, and anything
// past the eighth shows only in rest[7].
void Split(const char* line, size_t length, Words* w) {
    if (length >= sizeof w->text)
        length = sizeof w->text - 1;
    memcpy(w->text, line, length);
    w->text[length] = 0;
    if (char* hash = strchr(w->text, '#'))
        *hash = 0;
    memcpy(w->raw, w->text, sizeof w->raw);
    w->count = 0;
    char* p = w->text;
    while (*p && w->count < 8) {
        while (*p && isspace((unsigned char)*p))
            p++;
        if (!*p)
            break;
        w->word[w->count] = p;
        while (*p && !isspace((unsigned char)*p))
            p++;
        const char* after = w->raw + (p - w->text);
        while (*after && isspace((unsigned char)*after))
            after++;
        w->rest[w->count++] = after;
        if (*p)
            *p++ = 0;
    }
}


// A whole decimal or 0x number within [low, high].
bool Number(const char* s, long low, long high, int* out) {
    char* end = nullptr;
    // Base 0 accepts decimal, 0x hex and also a leading-zero octal, so "010" gives 8. The whole
    // word must be consumed and the value must fall in [low, high].
    const long v = strtol(s, &end, 0);
    if (!end || *end || end == s || v < low || v > high)
        return false;
    *out = (int)v;
    return true;
}

// A number from 1 to 255 is accepted only when the key table has that scan code. Otherwise the
// word is matched against key names without regard to case. 0 means no key, which ParseEvent
// reports.
int KeyScan(const char* name) {
    int scan = 0;
    if (Number(name, 1, 255, &scan))
        return PlatKeyByScan(scan) ? scan : 0;
    for (int i = 0; i < PlatKeyCount(); i++) {
        const PlatKeyInfo* key = PlatKeyAt(i);
        if (strcasecmp(key->name, name) == 0)
            return key->scan;
    }
    return 0;
}

bool UpDown(const char* word, int* down) {
    if (strcmp(word, "down") == 0)
        *down = 1;
    else if (strcmp(word, "up") == 0)
        *down = 0;
    else
        return false;
    return true;
}

// Keeps a text in the pool: its offset and length in *offset, *length.
bool PoolText(const char* text, int* offset, int* length) {
    // Trailing blanks are trimmed, so "ABC  " stores "ABC". A text that is empty after trimming is
    // refused. With textFill at 10, "ABC" gets offset 10 and length 3, and textFill becomes 14
    // because of the NUL.
    int n = (int)strlen(text);
    while (n > 0 && isspace((unsigned char)text[n - 1]))
        n--;
    if (n == 0 || textFill + n + 1 > SCRIPT_TEXT_POOL)
        return false;
    memcpy(textPool + textFill, text, (size_t)n);
    textPool[textFill + n] = 0;
    *offset = textFill;
    *length = n;
    textFill += n + 1;
    return true;
}

bool IsCheck(int verb) { return verb == SCRIPT_SHOT || verb == SCRIPT_EXPECT_SCREEN; }

// The pointer, typing and check verbs.
const char* ParseMenuEvent(const Words& w, ScriptEvent* e, bool* known) {
    // Word counts include the frame number, so "point X Y" has count 4. When *known comes back
    // false, the verb is none of these and ParseEvent goes on to try "joy".
    const char* verb = w.word[1];
    *known = true;
    if (strcmp(verb, "point") == 0) {
        e->verb = SCRIPT_POINT;
        if (w.count != 4 || !Number(w.word[2], 0, 639, &e->a) || !Number(w.word[3], 0, 479, &e->b))
            return "point wants: point X Y (0..639, 0..479)";
        return nullptr;
    }
    if (strcmp(verb, "system-pointer") == 0) {
        e->verb = SCRIPT_SYSTEM_POINTER;
        if (w.count != 4 || !Number(w.word[2], 0, 4095, &e->a) || !Number(w.word[3], 0, 4095, &e->b))
            return "system-pointer wants: system-pointer X Y (window pixels, 0..4095)";
        // The coordinates are checked first, and the line is then refused outside the headless
        // backend.
        return PlatIsHeadless() ? nullptr : "system-pointer needs --headless";
    }
    if (strcmp(verb, "click") == 0) {
        e->verb = SCRIPT_CLICK;
        return w.count == 2 ? nullptr : "click takes nothing";
    }
    if (strcmp(verb, "type") == 0) {
        e->verb = SCRIPT_TYPE;
        // rest[1] is everything after "type", so inner blanks are kept. A '#' still ends the text
        // because Split has already cut the line there.
        return w.count >= 3 && PoolText(w.rest[1], &e->a, &e->b) ? nullptr : "type wants a text";
    }
    if (strcmp(verb, "shot") == 0) {
        e->verb = SCRIPT_SHOT;
        // The name must stay under SCRIPT_NAME_SIZE so it fits PlatScriptCheck::name with its NUL,
        // and it may hold neither slash nor backslash.
        if (w.count != 3 || strlen(w.word[2]) >= SCRIPT_NAME_SIZE || strpbrk(w.word[2], "/\\"))
            return "shot wants a file name (no folder)";
        return PoolText(w.word[2], &e->a, &e->b) ? nullptr : "too many texts";
    }
    if (strcmp(verb, "expect-screen") == 0) {
        e->verb = SCRIPT_EXPECT_SCREEN;
        return w.count == 3 && Number(w.word[2], 0, 27, &e->a) ? nullptr : "expect-screen wants 0..27";
    }
    *known = false;
    return nullptr;
}

// Parses one line's words into an event; the reason when it cannot.
const char* ParseEvent(const Words& w, ScriptEvent* e) {
    // Frames run from 0 to 100000000. Key lines are handled here, the pointer, typing and check
    // verbs by ParseMenuEvent, and the joy lines last, which need the headless backend.
    if (!Number(w.word[0], 0, 100000000, &e->frame))
        return "a line starts with its frame number";
    if (w.count < 2)
        return "a frame without an event";
    const char* verb = w.word[1];
    if (strcmp(verb, "key") == 0) {
        if (w.count != 4 || !UpDown(w.word[2], &e->b))
            return "key wants: key down|up NAME";
        e->verb = SCRIPT_KEY;
        e->a = KeyScan(w.word[3]);
        return e->a ? nullptr : "no such key";
    }
    bool known = false;
    const char* reason = ParseMenuEvent(w, e, &known);
    if (known)
        return reason;
    if (strcmp(verb, "joy") != 0)
        return "unknown event (key, joy, point, system-pointer, click, type, shot, expect-screen)";
    if (!PlatIsHeadless())
        return "joystick events need --headless";
    if (w.count == 5 && strcmp(w.word[2], "axis") == 0) {
        e->verb = SCRIPT_JOY_AXIS;
        if (strcmp(w.word[3], "x") == 0)
            e->a = 0;
        else if (strcmp(w.word[3], "y") == 0)
            e->a = 1;
        else
            return "joy axis wants x or y";
        return Number(w.word[4], -32768, 32767, &e->b) ? nullptr : "joy axis wants -32768..32767";
    }
    if (w.count == 5 && strcmp(w.word[2], "button") == 0) {
        e->verb = SCRIPT_JOY_BUTTON;
        if (!Number(w.word[3], 0, 31, &e->a) || !UpDown(w.word[4], &e->b))
            return "joy button wants: joy button 0..31 down|up";
        return nullptr;
    }
    if (w.count == 4 && strcmp(w.word[2], "attach") == 0) {
        static const char* const kinds[4] = {"none", "plain", "force", "rumble"};
        e->verb = SCRIPT_JOY_ATTACH;
        for (int k = 0; k < 4; k++) {
            if (strcmp(w.word[3], kinds[k]) == 0) {
                e->a = k;
                return nullptr;
            }
        }
        return "joy attach wants none, plain, force or rumble";
    }
    return "joy wants axis, button or attach";
}

void Deliver(const ScriptEvent& e) {
    switch (e.verb) {
    case SCRIPT_KEY: {
        const PlatKeyInfo* key = PlatKeyByScan(e.a);
        const int virtualKey = key ? key->virtualKey : 0;
        // The low 7 bits of the scan code go to bit 16 and its high bit sets bit 24. Scan 0x9C
        // gives (0x1C << 16) | (1 << 24) = 0x011C0000.
        const intptr_t lParam = ((intptr_t)(e.a & 0x7F) << 16) | ((e.a & 0x80) ? (intptr_t)1 << 24 : 0);
        InputKeyEvent(e.a, virtualKey, e.b);
        QueuePost(e.b ? WM_KEYDOWN : WM_KEYUP, (uintptr_t)virtualKey, lParam);
        // Only a key press also posts a character: 13, 27, 9 or 8 for Return, Escape, Tab or
        // Backspace.
        if (e.b && (virtualKey == VK_RETURN || virtualKey == VK_ESCAPE || virtualKey == VK_TAB ||
                    virtualKey == VK_BACK))
            QueuePost(WM_CHAR, (uintptr_t)(virtualKey == VK_RETURN ? 13 : virtualKey == VK_ESCAPE ? 27
                                                                       : virtualKey == VK_TAB  ? 9
                                                                                               : 8),
                      0);
        break;
    }
    case SCRIPT_JOY_AXIS: InputHeadlessEvent(WM_JOYAXIS, (uintptr_t)e.a, e.b); break;
    case SCRIPT_JOY_BUTTON: InputHeadlessEvent(WM_JOYBUTTON, (uintptr_t)e.a, e.b); break;
    case SCRIPT_JOY_ATTACH: PlatHeadlessAttachJoystick(e.a); break;
    case SCRIPT_POINT: {
        // Half a layout pixel per count, rounded up so the pointer lands on
        // the pixel asked for.
        const int dx = (int)std::ceil(2.0f * ((float)e.a - pointerX));
        // Moving from x 99.75 to 100 gives 2 * 0.25 = 0.5, rounded up to 1 count, and x becomes
        // 100.25. Moving from y 240 to 250 gives 20 counts and y lands on exactly 250.
        const int dy = (int)std::ceil(2.0f * ((float)e.b - pointerY));
        InputMouseMotion(dx, dy);
        // The script keeps its own estimate from the counts sent; PlatScriptPointerAt replaces it
        // with where the game says its pointer stands.
        pointerX += 0.5f * (float)dx;
        pointerY += 0.5f * (float)dy;
        break;
    }
    case SCRIPT_SYSTEM_POINTER: InputHeadlessEvent(WM_MOUSEPOSITION, (uintptr_t)e.a, e.b); break;
    // Press and release of button 0 are both sent in the same frame.
    case SCRIPT_CLICK:
        InputMouseButton(0, 1);
        InputMouseButton(0, 0);
        break;
    case SCRIPT_TYPE:
        // Every character of the pooled text is posted as WM_CHAR during this one call.
        for (int i = 0; i < e.b; i++)
            QueuePost(WM_CHAR, (uintptr_t)(unsigned char)textPool[e.a + i], 0);
        break;
    // Check verbs end up here and do nothing, though both callers filter them out beforehand.
    default: break;
    }
}

}  // namespace

// Counts, cursors and the pool are reset. The feed and the pointer position are kept.
void PlatScriptClear() { eventCount = nextEvent = nextCheck = textFill = 0; }

// Each line is counted, blank and comment-only lines too, so errors name the line as it stands in
// the file. The first bad line clears the whole script, writes "line N: reason" and returns 0.
int PlatScriptParse(const char* text, char* error, int errorSize) {
    PlatScriptClear();
    int lineNumber = 0;
    for (const char* line = text; line && *line;) {
        const char* end = strchr(line, '\n');
        const size_t length = end ? (size_t)(end - line) : strlen(line);
        lineNumber++;
        Words w;
        Split(line, length, &w);
        line = end ? end + 1 : nullptr;
        if (w.count == 0)
            continue;
        ScriptEvent e = {};
        const char* reason = ParseEvent(w, &e);
        // The capacity check runs only for a valid line, so a parse error on the same line is the
        // reason reported.
        if (!reason && eventCount >= SCRIPT_MAX_EVENTS)
            reason = "too many events";
        if (reason) {
            snprintf(error, (size_t)errorSize, "line %d: %s", lineNumber, reason);
            PlatScriptClear();
            return 0;
        }
        // Keep the table in frame order; a frame's events keep file order.
        int at = eventCount++;
        // This is an insertion sort: later frames shift up, while equal frames stay ahead, which
        // keeps file order. Frames 5 and 10 followed by 7 end up as 5, 7, 10. A file already in
        // order costs no moves.
        while (at > 0 && events[at - 1].frame > e.frame) {
            events[at] = events[at - 1];
            at--;
        }
        events[at] = e;
    }
    return 1;
}

int PlatScriptLoad(const char* hostPath, char* error, int errorSize) {
    FILE* file = fopen(hostPath, "rb");
    if (!file) {
        snprintf(error, (size_t)errorSize, "cannot read %s", hostPath);
        return 0;
    }
    // SCRIPT_MAX_EVENTS * 48 is 786432 bytes. The buffer is static, so it is reused by every load
    // and kept off the stack.
    static char text[SCRIPT_MAX_EVENTS * 48];
    const size_t size = fread(text, 1, sizeof text - 1, file);
    // whole is set only when fread reached end of file, so a file that fills the buffer is
    // rejected rather than parsed in part.
    const int whole = feof(file);
    fclose(file);
    if (!whole) {
        snprintf(error, (size_t)errorSize, "%s is too long", hostPath);
        return 0;
    }
    text[size] = 0;
    return PlatScriptParse(text, error, errorSize);
}

// The feed's lines of one frame, delivered as they are read; a line that
// is not an event is left out and named on stderr.
static void DeliverFed(int frame) {
    // The feed gets one byte less than the buffer, so the zeroed last byte always ends the text.
    char lines[1024] = {};
    if (!feed(frame, lines, (int)sizeof lines - 1))
        return;
    for (const char* line = lines; line && *line;) {
        const char* end = strchr(line, '\n');
        Words w;
        Split(line, end ? (size_t)(end - line) : strlen(line), &w);
        line = end ? end + 1 : nullptr;
        ScriptEvent e = {};
        if (w.count == 0)
            continue;
        // A bad fed line is only reported and skipped, unlike in the file, where it rejects the
        // whole script. Frame numbers are parsed but ignored. Check verbs from the feed are
        // dropped.
        if (const char* reason = ParseEvent(w, &e))
            fprintf(stderr, "script feed, frame %d: %s\n", frame, reason);
        else if (!IsCheck(e.verb))
            Deliver(e);
    }
}

void PlatScriptFrame(int frame) {
    // Events up to and including this frame are delivered, so a frame that was skipped is caught
    // up: a call for frame 5 after one for frame 3 delivers the events of frames 4 and 5.
    while (nextEvent < eventCount && events[nextEvent].frame <= frame) {
        if (!IsCheck(events[nextEvent].verb))
            Deliver(events[nextEvent]);
        nextEvent++;
    }
    if (feed)
        DeliverFed(frame);
}

void PlatScriptSetFeed(PlatScriptFeed f) { feed = f; }

void PlatScriptPointerAt(float x, float y) {
    pointerX = x;
    pointerY = y;
}

// Each call returns at most one check, and the caller repeats until it gets 0. Non-check events
// are passed over for good. The shot name is copied from the pool, where it is already shorter
// than SCRIPT_NAME_SIZE.
int PlatScriptNextCheck(int frame, PlatScriptCheck* out) {
    while (nextCheck < eventCount && events[nextCheck].frame <= frame) {
        const ScriptEvent& e = events[nextCheck++];
        if (!IsCheck(e.verb))
            continue;
        *out = {};
        if (e.verb == SCRIPT_SHOT) {
            out->kind = SCRIPT_CHECK_SHOT;
            snprintf(out->name, sizeof out->name, "%s", textPool + e.a);
        } else {
            out->kind = SCRIPT_CHECK_SCREEN;
            out->screen = e.a;
        }
        return 1;
    }
    return 0;
}

int PlatScriptEventCount() { return eventCount; }

// Because the table is sorted by frame, its last entry holds the largest frame.
int PlatScriptLastFrame() { return eventCount > 0 ? events[eventCount - 1].frame : -1; }
