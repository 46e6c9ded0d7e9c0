#pragma once
// The program's one binding of the download library. Its first use loads the library and introduces
// the program to it as the information site; the records live only in memory and carry pointers.
#include "lmr/frame/api_outside_libraries.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

// The site the program's downloads are told to come from: its name and short name.
struct InfoSiteRecord {
    char name[128];
    char shortName[64];
};

// One request to the download library: a text, the site and what to do.
struct DownloadRequestRecord {
    CString text;
    InfoSiteRecord* site = nullptr;
    DWORD operation = 0;
};

// The operation that introduces the program to the library.
inline constexpr DWORD kDownloadIntroduceOperation = 0xA0000;
// The operation of a download job the user starts.
inline constexpr DWORD kDownloadJobOperation = 2;

// A download job: the request, then the window the library reports to and the job's texts.
struct DownloadJobRecord {
    DownloadRequestRecord request;
    HWND owner = nullptr;
    std::vector<CString> texts;
};

// Made and introduced on the first call; the same binding afterwards, without a call into the library.
CApiDownLoad* GetDownloadApi();
// The process-wide information-site record, filled by the first GetDownloadApi.
const InfoSiteRecord& GetInfoSiteRecord();
