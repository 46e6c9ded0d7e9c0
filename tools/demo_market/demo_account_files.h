#pragma once
// What the demo gives the account windows: the server's stock-selection conditions ("condition.ini",
// two categories of two conditions, and the answer to the condition stock request 0x0408, three demo
// stocks per condition) and three kept information prompts ("PrompList.dat" of the demo server's
// folder), one of them needing a right the demo user lacks.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <string>

constexpr WORD kDemoConditionStockType = 0x0408;

// The file text of "condition.ini", which the demo also hands out when the terminal asks for it.
extern const char kDemoConditionFileText[];
std::string DemoConditionFile();
// The answer for the request's condition: its name and the codes it selects (none for a condition
// the demo does not have); empty for a request shorter than its 64 bytes.
std::string DemoConditionStockAnswer(const BYTE* request, size_t length);
// One kept prompt: its number, date and time of day as numbers, its title and the path of its text
// under the program folder, and the right it needs (0 for none).
struct DemoPrompt {
    LONG id;
    LONG date;
    LONG time;
    const char* title;
    const char* path;
    LONG right;
};
constexpr size_t kDemoPromptRecordSize = 340;

// A prompt's slot in "PrompList.dat": its record encoded in letter pairs; with a `size` below the
// record's, only its first bytes, as a record cut short.
std::string DemoPromptSlot(const DemoPrompt& prompt, size_t size = kDemoPromptRecordSize);
// The file text of "PrompList.dat".
std::string DemoPromptListFile();
// Writes the file (its folders made), replacing what it held; false when it could not be written.
bool DemoWriteFile(const CString& path, const std::string& content);
// Writes both into the program folder of this process and switches the status bar's message icon
// on; false when a file could not be written.
bool WriteDemoAccountFiles();
