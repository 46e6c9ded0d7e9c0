#pragma once
// The requests a session sends after its login for newer versions of what the program keeps: the
// setting bundles (0x0808, each with the stamp of the copy the program has; setting_bundles.h) and
// the data files (system blocks 0x0806, ex-rights 0x0803, finance 0x0801, each with its local
// file's date). A bundle or file the program lacks is asked for with stamp 0, or (a data file) not at all.
// Every record carries the channel of the server kind that logged in.
#include "common/store/file_answer_layouts.h"
#include "platform/base/win_types.h"

#include <vector>

using StartupRequest = std::vector<BYTE>;

inline constexpr int kStampRequestSize = 28;
inline constexpr WORD kBundleRequestType = kArchiveAnswer;

// A 28-byte request of the type with count 1 and the value at 20; type 0x0B01 goes on channel 3.
StartupRequest MakeStampRequest(WORD type, BYTE serial, LONG value);
// Count 33, the stamp at 20, the bundle's file name at 24 (256 bytes) and its folder kind at 280.
StartupRequest MakeBundleRequest(LPCSTR name, BYTE serial, LONG stamp, int folderKind);

// The bundle and data-file requests for the server kind, in the order they go out.
std::vector<StartupRequest> BuildStartupDataRequests(int serverKind, BYTE serial);
