#pragma once
// Version records that each deliverable carries in its data: 128 bytes starting with a marker text,
// then the description and the version, each ending in a zero byte. The scan finds them by content
// in the files of a folder, without loading the files.
#include <cstddef>

#include "platform/base/carray.h"
#include "platform/base/cstring.h"

namespace module_version {

constexpr size_t kRecordSize = 128;
// The marker in two parts: the whole text exists only inside a module's record, never in the
// scanning code, so a scan of a module finds the record and not the scanner.
constexpr char kMarkerHead[] = "HowAreYou!35_T3BYKAd5w55C|ZYFW0";
constexpr char kMarkerTail[] = "B79oA!BpZYHowAreYou";
constexpr size_t kMarkerLength = sizeof kMarkerHead - 1 + 1 + sizeof kMarkerTail - 1;
static_assert(kMarkerLength == 51);

struct Block {
    char bytes[kRecordSize];
};

// A record as a module stores it; both texts together must fit behind the marker.
consteval Block MakeBlock(const char* description, const char* version) {
    Block block{};
    size_t at = 0;
    for (const char* p = kMarkerHead; *p; ++p)
        block.bytes[at++] = *p;
    block.bytes[at++] = '"';
    for (const char* p = kMarkerTail; *p; ++p)
        block.bytes[at++] = *p;
    ++at;
    for (const char* p = description; *p; ++p)
        block.bytes[at++] = *p;
    ++at;
    for (const char* p = version; *p; ++p)
        block.bytes[at++] = *p;
    if (at >= kRecordSize)
        throw "version record too long";
    return block;
}

} // namespace module_version

// Puts the module's version record into its data, kept by the linker though nothing reads it.
#define LMR_MODULE_VERSION_RECORD(description, version)                                                      \
    extern "C" [[gnu::used, gnu::retain]] const module_version::Block lmrModuleVersionRecord =               \
        module_version::MakeBlock(description, version)

// The record the scan fills from a file.
struct ModuleVersionRecord {
    char marker[module_version::kMarkerLength + 1];
    char description[64];
    char version[16];
};

// One file found with a record.
struct ZovFileVersion {
    CString fileName;
    char version[16];
};

// The first position at which the whole text lies within the buffer; null when none.
const char* FindStringInBuffer(const char* buffer, size_t length, const char* text, size_t textLength);
// Non-zero when the file holds the marker; the description and version are taken from behind it
// (empty when missing). The file is read in bounded pieces.
int ReadModuleVersionRecord(LPCTSTR path, ModuleVersionRecord& record);
// Appends a record per file matching the pattern that holds a version; 0 when nothing matches.
// "*.dll" lists the shared libraries (".so") and "*.exe" the programs (executables without suffix).
int ScanFileVersions(LPCTSTR pattern, CArray<ZovFileVersion*, ZovFileVersion*>& versions);
// The product version of the running program's record ("E014.00.03.20" gives "14.0.3.20"); empty
// when the program carries no record.
CString GetProductVersionText();
// The same for the program or library file of that path.
CString GetFileProductVersionText(LPCTSTR path);
