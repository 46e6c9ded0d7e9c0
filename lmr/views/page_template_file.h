#pragma once
// The page-template file: the layout of a split page as a header with the whole page's rectangle
// and one record per unit (its page-base record and its rectangle). The reader checks the header
// and stops at the first short record, keeping the records read before it.
#include "lmr/chart/tables/right_panel_records.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <memory>
#include <vector>

#pragma pack(push, 1)
struct CPageBaseInfo {
    CPageBaseInfo();
    // A fresh record: all bytes zero but the value at 15455, which reads 255.
    void Init();

    DWORD value0;
    BYTE linkRecord[168];
    char text1[64];
    char text2[64];
    SHORT unitNumber;
    BYTE further1[25];
    LONG rect[4];
    BYTE further2[855 - 343];
    KLinePageSection klineSection;
    BYTE afterKLine[15451 - 3076];
    DWORD value1;
    DWORD value2;
    BYTE further3[16475 - 15459];
};
static_assert(sizeof(CPageBaseInfo) == 16475);
static_assert(offsetof(CPageBaseInfo, klineSection) == 855 && offsetof(CPageBaseInfo, value2) == 15455);

struct PageTemplateHeader {
    DWORD version;
    char tag[32];
    DWORD recordSize;
    DWORD reserved;
    LONG pageRect[4];
    BYTE reserved2[76];
};
static_assert(sizeof(PageTemplateHeader) == 136);

struct PageTemplateRecord {
    CPageBaseInfo page;
    LONG unitRect[4];
};
static_assert(sizeof(PageTemplateRecord) == 16491);
#pragma pack(pop)

inline constexpr DWORD kPageTemplateVersion = 1;

void InitTemplateHeader(PageTemplateHeader* header);
void InitTemplateRecord(PageTemplateRecord* record);
// The number of records in the list afterwards, 0 when the file cannot be opened, or -1 (short
// header), -2 (version), -3 (record size), -4 (short record); the error text says which.
int ReadTemplateFile(LPCSTR path, PageTemplateHeader* header, std::vector<std::unique_ptr<PageTemplateRecord>>* list,
                     CString* error);
