/*
 * Turns the plain-text menu layouts, one string per screen, into entries of MenuScreenTable.
 * BuildMenuLayout passes each screen's text to BuildMenuScreen, which reads it line by line. A
 * line that starts with a number is an item: its number, its kind, its flags, then key=value words
 * that ParseField stores straight into the table entry. A line that starts with "link" adds a link
 * to the item read last. One Parser per screen holds the read position, the current item, its link
 * count and the first failure, whose text goes into MenuLayoutError. Targets written as to=@N wait
 * until the whole screen is read, so N may be an item given further down.
 */
#include "menulayout/layout_builder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Holds the first failure as "menu layout: screen S line L: what". BuildMenuLayout empties it
// before building, and snprintf cuts a longer message to 159 characters.
char MenuLayoutError[160];

namespace {

// The reading state for one screen. BuildMenuScreen zero-initialises it, so the line count, the
// counts and failed start at 0 and item starts as null.
struct Parser {
    int screen;
    int line;
    const char* p;        // the rest of the current line
    const char* end;      // its end
    // Stays null until the first item line, which is why a link line placed before any item fails.
    MenuItem* item;       // the item the link lines belong to
    int itemNumber;
    int linkCount;
    bool failed;
    // Targets taken from another item's start, resolved once the whole
    // screen is read (the item may come later): item, the item it follows.
    short follows[MENU_ITEMS][2];
    int followCount;

    // Only the first failure writes the message. Later calls only keep failed set, so a caller can
    // return right after calling Fail, and the loops that test failed stop there.
    void Fail(const char* what) {
        if (!failed)
            snprintf(MenuLayoutError, sizeof MenuLayoutError, "menu layout: screen %d line %d: %s", screen, line,
                     what);
        failed = true;
    }

    void SkipBlanks() {
        while (p < end && (*p == ' ' || *p == '\t'))
            p++;
    }

    // The next blank-separated word, copied into `word`; false at the end.
    bool Word(char* word, int size) {
        SkipBlanks();
        if (p >= end)
            return false;
        int n = 0;
        // A word longer than size - 1 is cut to that length but still consumed whole, so the next
        // call starts after the full word.
        while (p < end && *p != ' ' && *p != '\t') {
            if (n < size - 1)
                word[n++] = *p;
            p++;
        }
        word[n] = 0;
        return true;
    }
};

// strtol with base 0: a 0x prefix reads as hex and a leading 0 reads as octal ("010" is 8, "08"
// fails). It returns false when no digit was read, and *rest is then left as it was.
bool ParseInt(const char* text, long* value, const char** rest) {
    char* stop;
    *value = strtol(text, &stop, 0);
    if (stop == text)
        return false;
    *rest = stop;
    return true;
}

// "N", "N,M", "N,M,O,P" or "N/M" into up to four numbers; the count parsed.
int ParseNumbers(const char* text, long* out, int most, char separator) {
    int n = 0;
    const char* rest = text;
    // For example, "12,-3" with most 2 stores 12 and -3 and returns 2. A trailing separator such
    // as "1," fails in ParseInt on the empty rest.
    while (n < most) {
        if (!ParseInt(rest, &out[n], &rest))
            return -1;
        n++;
        if (*rest == 0)
            return n;
        if (*rest != separator)
            return -1;
        rest++;
    }
    // Reached only when more numbers follow than `most` allows: "1,2,3" with most 2 stops here
    // after the second number.
    return -1;
}

// The int16_t range, checked before home and hit values are narrowed.
bool Fits16(long v) { return v >= -32768 && v <= 32767; }

// Handles one key=value word of an item line, writing into the table entry; a field given twice
// keeps its last value. targetGiven and targetFrom tell ParseItem whether this word set a target.
void ParseField(Parser& ps, MenuItem& item, const char* word, bool* targetGiven, int* targetFrom) {
    const char* eq = strchr(word, '=');
    if (!eq) {
        ps.Fail("a field without '='");
        return;
    }
    const size_t keyLength = (size_t)(eq - word);
    const char* value = eq + 1;
    // Compares the whole key, so a word such as "a=1" or "atx=1" matches neither "at" nor anything
    // else and ends as an unknown field.
    auto key = [&](const char* name) { return strlen(name) == keyLength && strncmp(word, name, keyLength) == 0; };
    long v[4];
    if (key("at") || key("home") || key("to")) {
        // to=@N only records N here. The copy of item N's start happens after the whole screen is
        // read.
        if (key("to") && value[0] == '@') {
            if (ParseNumbers(value + 1, v, 1, ',') != 1 || v[0] < 0 || v[0] >= MENU_ITEMS)
                return ps.Fail("bad to=@item");
            *targetFrom = (int)v[0];
            *targetGiven = true;
            return;
        }
        if (ParseNumbers(value, v, 2, ',') != 2)
            return ps.Fail("a position needs X,Y");
        if (key("at")) {
            item.x = (float)v[0];
            item.y = (float)v[1];
        } else if (key("home")) {
            if (!Fits16(v[0]) || !Fits16(v[1]))
                return ps.Fail("home out of range");
            item.homeX = (int16_t)v[0];
            item.homeY = (int16_t)v[1];
        } else {
            item.targetX = (float)v[0];
            item.targetY = (float)v[1];
            *targetGiven = true;
        }
    } else if (key("hit")) {
        if (ParseNumbers(value, v, 4, ',') != 4)
            return ps.Fail("hit needs L,R,T,B");
        for (long n : v) {
            if (!Fits16(n))
                return ps.Fail("hit out of range");
        }
        item.hitLeft = (int16_t)v[0];
        item.hitRight = (int16_t)v[1];
        item.hitTop = (int16_t)v[2];
        item.hitBottom = (int16_t)v[3];
    } else if (key("colour")) {
        if (ParseNumbers(value, v, 2, '/') != 2 || v[0] < 0 || v[0] >= MENU_COLOURS || v[1] < 0 ||
            v[1] >= MENU_COLOURS)
            return ps.Fail("colour needs N/H, indices 0..9");
        item.colour = (uint8_t)v[0];
        item.hoverColour = (uint8_t)v[1];
    } else if (key("bounds")) {
        if (ParseNumbers(value, v, 2, ',') != 2 || v[0] < -128 || v[1] > 127 || v[0] > v[1])
            return ps.Fail("bounds needs LOW,HIGH");
        item.lowerBound = (int8_t)v[0];
        item.upperBound = (int8_t)v[1];
    } else {
        if (ParseNumbers(value, v, 1, ',') != 1)
            return ps.Fail("a field needs a number");
        const long n = v[0];
        // A known key whose value is out of range falls through to the final else, so "pic=0" gets
        // the same message as a misspelt key.
        if (key("pic") && n > 0 && n < 535) {
            item.firstPicture = (int16_t)n;
        } else if (key("frames") && n >= 0 && n <= 127) {
            item.extraFrames = (int8_t)n;
        } else if (key("map") && n >= 0 && n < 80) {
            item.levelMap = (int16_t)n;
        } else if (key("slot") && n >= 0 && n < 3000) {
            item.textSlot = (int16_t)n;
        } else if (key("font") && n >= 0 && n <= 2) {
            item.font = (int8_t)n;
        } else if (key("parent") && n > 0 && n < MENU_ITEMS) {
            item.parent = (uint8_t)n;
        } else if (key("value") && n >= -128 && n <= 127) {
            item.value = (int8_t)n;
        } else {
            ps.Fail("an unknown field or a value out of range");
        }
    }
}

// Adds one link to the item read last. Words after the target, or after "none" or a group row, are
// never read, so trailing text on a link line is ignored.
void ParseLink(Parser& ps) {
    char op[16], mask[16], target[32];
    if (!ps.item)
        return ps.Fail("a link before any item");
    if (!ps.Word(op, sizeof op))
        return ps.Fail("a link needs a target");
    int operation = LINK_OR;
    long maskValue = 0, number;
    const char* rest;
    int32_t link;
    if (strcmp(op, "none") == 0) {
        // An empty slot that the menu actions fill in before the links run.
        link = -1;
    } else if (strncmp(op, "group:", 6) == 0) {
        // A group row carries its own masks: the slot's mask and operation are 0.
        if (!ParseInt(op + 6, &number, &rest) || *rest || number < 0 || number >= MENU_GROUP_ROWS)
            return ps.Fail("a group row out of the table");
        link = MakeLink(LINK_GROUP_SCREEN, (int)number);
    } else {
        if (!ps.Word(mask, sizeof mask) || !ps.Word(target, sizeof target))
            return ps.Fail("a link needs an operation, a mask and a target");
        if (strcmp(op, "or") == 0)
            operation = LINK_OR;
        else if (strcmp(op, "and-not") == 0)
            operation = LINK_AND_NOT;
        else if (strcmp(op, "xor") == 0)
            operation = LINK_XOR;
        else
            return ps.Fail("a link operation is or, and-not or xor");
        if (!ParseInt(mask, &maskValue, &rest) || *rest || maskValue < 0)
            return ps.Fail("a link mask is a number");
        const char* colon = strchr(target, ':');
        long screen;
        // ParseInt on the target must stop exactly at the colon, and the item part must end the
        // word, so "3x:1" and "3:1x" both fail.
        if (!colon || !ParseInt(colon + 1, &number, &rest) || *rest || !ParseInt(target, &screen, &rest) ||
            rest != colon)
            return ps.Fail("a link target is screen:item");
        if (screen < 0 || screen >= MENU_SCREENS || number < 0 || number >= MENU_ITEMS)
            return ps.Fail("a link to an item out of the table");
        link = MakeLink((int)screen, (int)number);
    }
    // The count belongs to one item and is reset by ParseItem. Each link's operation takes two
    // bits of operations at 2*k: link 3 uses bits 6 and 7.
    if (ps.linkCount >= MENU_LINKS)
        return ps.Fail("more than eight links");
    const int k = ps.linkCount++;
    ps.item->links[k] = link;
    ps.item->masks[k] = (uint32_t)maskValue;
    ps.item->operations |= (uint32_t)operation << (2 * k);
}

void ParseItem(Parser& ps, const char* first) {
    long number;
    const char* rest;
    // MENU_ITEMS - 1 is excluded, so no layout line can fill the table's last entry.
    if (!ParseInt(first, &number, &rest) || *rest || number < 0 || number >= MENU_ITEMS - 1)
        return ps.Fail("an item number 0..199");
    char kind[16], flagsWord[24];
    if (!ps.Word(kind, sizeof kind) || !ps.Word(flagsWord, sizeof flagsWord))
        return ps.Fail("an item needs a kind and flags");
    long flags;
    if (!ParseInt(flagsWord, &flags, &rest) || *rest || flags < 0)
        return ps.Fail("bad flags");
    uint32_t need = 0;
    if (strcmp(kind, "root") == 0)
        need = MENU_PAGE_ROOT;
    else if (strcmp(kind, "pic") == 0)
        need = MENU_PICTURE;
    else if (strcmp(kind, "text") == 0)
        need = MENU_TEXT;
    // A word other than root, pic or text fails, and so does a kind whose bit is missing from the
    // flags word.
    if (need == 0 || !((uint32_t)flags & need))
        return ps.Fail("the kind is root, pic or text and its flag must be set");

    MenuItem& item = MenuScreenTable[ps.screen][number];
    // Depends on the table being cleared before the build. Because the kind's bit is always in
    // flags, every item read leaves flags non-zero, so a repeated number is caught here.
    if (item.flags != 0)
        return ps.Fail("an item given twice");
    item.flags = (uint32_t)flags;
    // Set before the fields are read, so a value= field on a picture overrides this 1.
    if (need == MENU_PICTURE)
        item.value = 1;
    bool targetGiven = false;
    int targetFrom = -1;
    char word[48];
    while (!ps.failed && ps.Word(word, sizeof word))
        ParseField(ps, item, word, &targetGiven, &targetFrom);
    if (targetFrom >= 0) {
        if (ps.followCount < MENU_ITEMS) {
            ps.follows[ps.followCount][0] = (short)number;
            ps.follows[ps.followCount][1] = (short)targetFrom;
            ps.followCount++;
        }
    } else if (!targetGiven && need == MENU_PICTURE) {
        item.targetX = item.x;
        item.targetY = item.y;
    }
    // Done after the field loop, so the pic= value is already known whatever the order of the
    // words.
    if (item.flags & MENU_LOOPING)
        item.currentPicture = item.firstPicture;
    // Link lines that follow attach to this item until the next item line.
    ps.item = &item;
    ps.itemNumber = (int)number;
    ps.linkCount = 0;
}

}  // namespace

// Returns the number of item lines read, or -1 with MenuLayoutError set. Line numbers count every
// line from the start of the text, including an empty first line.
int BuildMenuScreen(int screen, const char* text) {
    Parser ps = {};
    ps.screen = screen;
    int items = 0;
    const char* line = text;
    while (*line && !ps.failed) {
        ps.line++;
        const char* lineEnd = strchr(line, '\n');
        if (!lineEnd)
            lineEnd = line + strlen(line);
        // A '#' starts a comment anywhere on a line. A blank line or a comment-only line yields no
        // word and is skipped.
        const char* comment = (const char*)memchr(line, '#', (size_t)(lineEnd - line));
        ps.p = line;
        ps.end = comment ? comment : lineEnd;
        char first[24];
        if (ps.Word(first, sizeof first)) {
            if (strcmp(first, "link") == 0) {
                ParseLink(ps);
            } else {
                ParseItem(ps, first);
                items++;
            }
        }
        // Steps past the newline, or stays on the terminating NUL so that the loop ends.
        line = *lineEnd ? lineEnd + 1 : lineEnd;
    }
    for (int k = 0; k < ps.followCount && !ps.failed; k++) {
        const MenuItem& from = MenuScreenTable[screen][ps.follows[k][1]];
        MenuItem& item = MenuScreenTable[screen][ps.follows[k][0]];
        if (from.flags == 0) {
            ps.line = 0;
            ps.Fail("to=@item names an item the screen does not give");
            break;
        }
        item.targetX = from.x;
        item.targetY = from.y;
    }
    return ps.failed ? -1 : items;
}

// Called once by the front end's start-up, after the table is cleared.
int BuildMenuLayout() {
    MenuLayoutError[0] = 0;
    int total = 0;
    // Success leaves the message empty. The first screen that fails stops the build, and the
    // screens after it are not read.
    for (int screen = 0; screen < MENU_LAYOUT_SCREENS; screen++) {
        const int items = BuildMenuScreen(screen, MenuLayoutText[screen]);
        if (items < 0)
            return -1;
        total += items;
    }
    return total;
}
