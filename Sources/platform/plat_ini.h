// Platform layer: INI file reading (GetPrivateProfileString) and writing
// (WritePrivateProfileString).  Sections and keys compare without regard to
// case; the default comes back when the file, section or key is missing.
#pragma once

// Copies the value (cut to size - 1 characters) and returns its length.
int PlatIniGetString(const char* gamePath, const char* section, const char* key,
                     const char* defaultValue, char* out, int size);
int PlatIniGetInt(const char* gamePath, const char* section, const char* key, int defaultValue);

// Sets the key of the section to the value: the first such key line is
// rewritten, or the key is added at the end of its section, or the section
// at the end of the file (made when missing).  Every other line stays as it
// was.  The file is written whole, safely; 1 on success.
int PlatIniSetString(const char* gamePath, const char* section, const char* key, const char* value);
