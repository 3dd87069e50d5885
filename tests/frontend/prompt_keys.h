// The keys a prompt names: the names of the key table's translated rows
// (slots 501 to 561 of the same message file) that stand in the prompt as
// whole words, whatever their letter case.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "frontend/frontend_state.h"
#include "frontend/text_slots.h"

inline std::string UpperCased(const std::string& text) {
    std::string up;
    for (unsigned char c : text)
        up += (char)UpperCaseCode(c);
    return up;
}

// The lines of a message file, each ended by CR LF (a last line without it
// is not one).
inline std::vector<std::string> MessageFileLines(const std::string& file) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", start)) {
        lines.push_back(file.substr(start, at - start));
        start = at + 2;
    }
    return lines;
}

inline bool IsLetterCode(unsigned char c) { return isalpha(c) || c >= 0xC0; }

// The scan codes of the keys whose names (three letters or more) `prompt`
// holds, from the message file's lines `lines`.
inline std::vector<int> PromptKeys(const std::vector<std::string>& lines, const std::string& prompt) {
    std::vector<int> keys;
    const std::string text = UpperCased(prompt);
    for (int row = 47; row < KEY_NAME_ROWS && 501 + row - 47 <= 561; row++) {
        const size_t slot = (size_t)(501 + row - 47);
        if (slot >= lines.size() || lines[slot].size() < 3)
            continue;
        const std::string name = UpperCased(lines[slot]);
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const size_t end = at + name.size();
            const bool wordStart = at == 0 || !IsLetterCode((unsigned char)text[at - 1]);
            const bool wordEnd = end == text.size() || !IsLetterCode((unsigned char)text[end]);
            if (wordStart && wordEnd) {
                keys.push_back(KeyNameTable[row][0]);
                break;
            }
        }
    }
    return keys;
}
