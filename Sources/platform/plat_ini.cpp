// INI reading and writing: [section] lines and key=value lines, ';' comments.

#include "platform/plat_ini.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/plat_file.h"

// Strips leading spaces and tabs by moving the pointer, and trailing spaces, tabs, CR and LF by
// writing NULs over them, so the buffer must be writable and the result points into it. For "
// Width = 640 \r\n" the result is "Width = 640".
static char* Trim(char* s) {
    while (*s == ' ' || *s == '\t')
        s++;
    char* end = s + strlen(s);
    while (end > s && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        *--end = 0;
    return s;
}

// Writes nothing and returns 0 when there is no buffer or no room. Otherwise snprintf cuts the
// text to size - 1 characters and the length actually copied comes back: "abcdef" with size 4
// gives "abc" and 3. A null value copies as an empty string.
static int CopyOut(const char* value, char* out, int size) {
    if (!out || size <= 0)
        return 0;
    snprintf(out, (size_t)size, "%s", value ? value : "");
    return (int)strlen(out);
}

// Reads the file line by line and stops at the first matching key. A missing or unreadable file
// gives the default at once.
int PlatIniGetString(const char* gamePath, const char* section, const char* key, const char* defaultValue,
                     char* out, int size) {
    FILE* file = PlatFopen(gamePath, "rb");
    if (!file)
        return CopyOut(defaultValue, out, size);
    char line[1024];
    int inSection = 0;
    int found = 0;
    // A section name that appears more than once is searched in each of its places, because every
    // [section] line sets inSection again, and the first matching key found in file order wins.
    while (!found && fgets(line, sizeof line, file)) {
        char* s = Trim(line);
        if (*s == ';' || *s == 0)
            continue;
        // A section line with no ']' takes the rest of the line as its name.
        if (*s == '[') {
            char* close = strchr(s, ']');
            if (close)
                *close = 0;
            // Every section line switches inSection, so a key after a different section's header
            // no longer counts.
            inSection = strcasecmp(Trim(s + 1), section) == 0;
            continue;
        }
        char* equals = strchr(s, '=');
        if (!inSection || !equals)
            continue;
        *equals = 0;
        if (strcasecmp(Trim(s), key) != 0)
            continue;
        char* value = Trim(equals + 1);
        const size_t length = strlen(value);
        // One pair of matching quotes, both double or both single, is removed: "\"a b\"" yields a
        // b, while "\"a b'" is kept as written.
        if (length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0]) {
            value[length - 1] = 0;
            value++;
        }
        CopyOut(value, out, size);
        found = 1;
    }
    fclose(file);
    // A key that is present with an empty value yields an empty string and 0, not the default.
    return found ? (int)strlen(out) : CopyOut(defaultValue, out, size);
}

// The empty default tells a missing key from a present one. A missing or empty value gives
// defaultValue. strtol reads the leading decimal number, so "12px" gives 12 and "abc" gives 0, not
// the default. Values longer than 63 characters are cut before parsing.
int PlatIniGetInt(const char* gamePath, const char* section, const char* key, int defaultValue) {
    char value[64];
    if (PlatIniGetString(gamePath, section, key, "", value, sizeof value) == 0)
        return defaultValue;
    return (int)strtol(value, nullptr, 10);
}

// A line's section name when it is a [section] line.
static bool SectionLine(const std::string& line, std::string* name) {
    // The line is copied because Trim writes into its buffer. The stored line still holds its line
    // end, which Trim removes before the '[' test.
    char copy[1024];
    snprintf(copy, sizeof copy, "%s", line.c_str());
    char* s = Trim(copy);
    if (*s != '[')
        return false;
    char* close = strchr(s, ']');
    if (close)
        *close = 0;
    *name = Trim(s + 1);
    return true;
}

// Whether a line of a section sets the key.
static bool KeyLine(const std::string& line, const char* key) {
    // A comment line never sets a key, even when it holds '='. The key part is trimmed and
    // compared without regard to case.
    char copy[1024];
    snprintf(copy, sizeof copy, "%s", line.c_str());
    char* s = Trim(copy);
    char* equals = strchr(s, '=');
    if (*s == ';' || !equals)
        return false;
    *equals = 0;
    return strcasecmp(Trim(s), key) == 0;
}

// The line end counts as blank too, so "\r\n" and an empty string are both blank lines.
static bool BlankLine(const std::string& line) { return line.find_first_not_of(" \t\r\n") == std::string::npos; }

// A line break in the key or value, or '=', '[' or ';' in the key, would split the line or change
// what it means when read back. Such input returns 0 and leaves the file untouched.
int PlatIniSetString(const char* gamePath, const char* section, const char* key, const char* value) {
    if (!section || !key || !value || strpbrk(value, "\r\n") || strpbrk(key, "\r\n=[;"))
        return 0;
    std::string text;
    // A missing file leaves text empty, and the result is a new file holding only the section and
    // the key.
    if (FILE* file = PlatFopen(gamePath, "rb")) {
        char block[4096];
        size_t n;
        while ((n = fread(block, 1, sizeof block, file)) > 0)
            text.append(block, n);
        fclose(file);
    }
    // The file's own line ends, CR LF for a new one.
    const std::string eol = text.empty() || text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<std::string> lines;   // each with its line end
    // Splits the text into lines that keep their own '\n', so joining them gives back the file
    // byte for byte.
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, next - at));
        at = next;
    }
    // A last line with no line end gets one, so that a key or section appended after it starts on
    // its own line.
    if (!lines.empty() && lines.back().back() != '\n')
        lines.back() += eol;
    const std::string set = std::string(key) + "=" + value + eol;
    int inSection = 0, sectionFound = 0, replaced = 0;
    size_t lastOfSection = 0;   // the line after the section's last line that is not blank
    // Only the first [section] of that name is searched and extended: the loop stops at the next
    // section line once it is inside it.
    for (size_t i = 0; i < lines.size(); i++) {
        std::string name;
        if (SectionLine(lines[i], &name)) {
            if (inSection)
                break;
            inSection = strcasecmp(name.c_str(), section) == 0;
            if (inSection) {
                sectionFound = 1;
                // lastOfSection starts just below the header, so in an empty section the key goes
                // straight under it.
                lastOfSection = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        // The whole line is replaced, and any text that followed the value on it is lost with it.
        // Later lines setting the same key are left as they are.
        if (KeyLine(lines[i], key)) {
            lines[i] = set;
            replaced = 1;
            break;
        }
        // Blank lines are not counted as part of the section. With "[A]", "x=1", "" and "[B]",
        // lastOfSection is 2, so the new key lands after x=1 and the blank line stays before [B].
        if (!BlankLine(lines[i]))
            lastOfSection = i + 1;
    }
    if (!sectionFound) {
        // A new section is set off by a blank line, unless the file is empty or already ends with
        // a blank line.
        if (!lines.empty() && !BlankLine(lines.back()))
            lines.push_back(eol);
        lines.push_back("[" + std::string(section) + "]" + eol);
        lines.push_back(set);
    } else if (!replaced) {
        lines.insert(lines.begin() + (long)lastOfSection, set);
    }
    std::string out;
    for (const std::string& line : lines)
        out += line;
    // The rebuilt text replaces the file in one step, so a failed write leaves the old file as it
    // was.
    return PlatWriteFileAtomic(gamePath, out.data(), out.size()) ? 1 : 0;
}
