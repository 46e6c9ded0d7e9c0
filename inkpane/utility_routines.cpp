/*
 * Implements the shared helpers for texts, numbers, waiting and folders. The text functions build
 * and return new strings and leave their input as it is. Waiting runs a message loop of its own,
 * so window procedures can be entered while a caller is still inside a wait. Folder creation works
 * upwards through the parents by recursion and judges success by looking at the disk afterwards.
 */
#include "inkpane/utility_routines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/base/file_functions.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"

namespace inkpane {

std::string ZeichenErsetzen(std::string_view text, char a, char b) {
    std::string result(text);
    if (a != b) {
        for (char& c : result) {
            if (c == a)
                c = b;
        }
    }
    return result;
}

std::string TextErsetzen(std::string_view text, std::string_view search, std::string_view replacement) {
    // An empty search text is found at every position without moving pos on, so the loop below
    // would never end.
    if (search.empty())
        return std::string(text);
    std::string result;
    std::size_t pos = 0;
    for (std::size_t hit = text.find(search); hit != std::string_view::npos; hit = text.find(search, pos)) {
        result.append(text.substr(pos, hit - pos)).append(replacement);
        pos = hit + search.size();
    }
    result.append(text.substr(pos));
    return result;
}

std::string TextEntfernen(std::string_view text, std::string_view search) {
    std::string result(text);
    // Erasing an empty match removes nothing and would repeat for ever.
    if (search.empty())
        return result;
    // Each search starts again at the front, because a deletion can form a new match before the
    // gap: "aabb" without "ab" becomes "ab", then "".
    for (std::size_t hit = result.find(search); hit != std::string::npos; hit = result.find(search)) {
        result.erase(hit, search.size());
    }
    return result;
}

std::string ZahlText(int width, int decimals, double value) {
    // Large enough for the longest result: a double has up to 309 digits before the point, plus
    // sign, point and the 30 decimals allowed below.
    char buffer[400];
    // Negative arguments are raised to 0, since printf would read a negative width as left
    // alignment and a negative precision as none given.
    std::snprintf(buffer, sizeof buffer, "%*.*f", width < 0 ? 0 : (width > 64 ? 64 : width),
                  decimals < 0 ? 0 : (decimals > 30 ? 30 : decimals), value);
    return buffer;
}

void Tauschen(void* a, void* b, std::size_t count) {
    unsigned char buffer[256];
    // The count is checked before the first copy, so an oversized request leaves both blocks
    // untouched.
    if (count > sizeof buffer)
        return;
    std::memcpy(buffer, a, count);
    std::memmove(a, b, count);
    std::memcpy(b, buffer, count);
}

int TextZuZahl(std::string_view text) {
    std::string digits;
    for (char c : text) {
        // Blanks inside the number go too, so "1 234" is read as 1234.
        if (c != ' ')
            digits += c;
    }
    if (digits.empty())
        return 0;
    char* end = nullptr;
    // strtod stops at the first character it can't use; comparing end with the end of the text is
    // what turns "7abc" into 0 and not 7.
    const double value = std::strtod(digits.c_str(), &end);
    // Only a plain decimal number counts: no hexadecimal, no infinity, nothing left over.
    if (end != digits.c_str() + digits.size() || !std::isfinite(value) ||
        digits.find_first_of("xXnN") != std::string::npos) {
        return 0;
    }
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    // The limits are tested while the value is still a double, because converting one outside the
    // int range is undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

int MinWert(int a, int b) {
    return a < b ? a : b;
}
int MaxWert(int a, int b) {
    return a > b ? a : b;
}

int Vorzeichen(double value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

namespace {

// Serves every message waiting now; a WM_QUIT is put back for the main loop and ends the round.
void WartenNachrichtenBearbeiten() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The exit code travels along. Returning at once matters: another PeekMessage here
            // would fetch the same quit message again and again.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace

void WartenBis(DWORD tick) {
    // The clock is looked at after a round, so a tick already past still gets the waiting messages
    // served. A slow handler can delay the return beyond the tick.
    do {
        WartenNachrichtenBearbeiten();
    } while (GetTickCount() < tick);
}

void Warten(DWORD milliseconds) {
    WartenBis(GetTickCount() + milliseconds);
}

int Begrenzen(int value, int lower, int upper) {
    if (value < lower)
        value = lower;
    if (value > upper)
        value = upper;
    return value;
}

bool OrdnerVorhanden(const std::string& folder) {
    const DWORD attributes = GetFileAttributes(folder.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without the first
    // test a missing path would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool OrdnerAnlegen(const std::string& folder) {
    if (folder.empty())
        return false;
    if (OrdnerVorhanden(folder))
        return true;
    std::string trimmed = folder;
    // With a separator left at the end, "a/b/" would yield "a/b" as its own parent. A lone "/" is
    // kept.
    while (trimmed.size() > 1 && (trimmed.back() == '\\' || trimmed.back() == '/'))
        trimmed.pop_back();
    const std::size_t slash = trimmed.find_last_of("\\/");
    if (slash != std::string::npos && slash > 0) {
        const std::string parent = trimmed.substr(0, slash);
        // A drive root ("C:") exists or not on its own.
        if (!(parent.size() == 2 && parent[1] == ':'))
            OrdnerAnlegen(parent);
    }
    // The result is not used: a folder that someone else created in the meantime is as good, and
    // the check below decides.
    CreateDirectory(trimmed.c_str(), nullptr);
    return OrdnerVorhanden(trimmed);
}

std::string ZaehlerText(int counter) {
    // Padded to three places first, then the blanks become zeros: 7 gives "  7" and then "007".
    return ZeichenErsetzen(ZahlText(3, 0, counter), ' ', '0');
}

} // namespace inkpane
