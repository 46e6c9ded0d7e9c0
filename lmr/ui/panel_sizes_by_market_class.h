#pragma once
// The sizes the right-hand quote bar and the level-2 panels keep per market class (the market
// word's bits 0xF000), so each kind of market reopens its panel at its own width: 8-byte records
// under the class in decimal, in the section "右小图宽度" of the application's profile.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

#include <map>

#pragma pack(push, 1)
struct PanelSizeRecord {
    LONG width;
    LONG height;
};
#pragma pack(pop)
static_assert(sizeof(PanelSizeRecord) == 8);

class PanelSizesByMarketClass {
public:
    static constexpr char kSection[] = "右小图宽度";

    // The application's profile; without an application "Vellotrix.ini" of the setting folder.
    static CString ProfileFile();

    // Every non-zero key of the section whose value is one record; other values are skipped.
    void Load();
    // Every record back under its class key.
    void Save() const;
    // The record of the class; without one the current size is stored for it and answered.
    SIZE Query(WORD marketClass, SIZE current);
    void Store(WORD marketClass, SIZE size);
    const std::map<WORD, PanelSizeRecord>& Records() const { return m_records; }

private:
    std::map<WORD, PanelSizeRecord> m_records;
};
