#pragma once
// The record that describes one instrument. The market descriptor that lists an instrument owns
// its record and hands it out by pointer to every window, grid, chart and formula.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CArchive;

struct StockUserInfo {
    CodeInfo code;
    // Display name, NUL-padded, possibly blank-padded.
    char name[64];
    // Pinyin initials for keyboard search: four 4-byte groups, each one alternative, zero-padded.
    char abbreviation[16];
    // Integer price; the shown price divides it by the kind's price unit.
    LONG prevClose;
    // Five-day average volume, the denominator of the volume ratio.
    DWORD avgVolume5;

    // All fields zero.
    StockUserInfo();
    virtual ~StockUserInfo() = default;

    // Empty when the name starts with NUL; else the name with blanks trimmed on both sides.
    virtual CString GetName() const;
    // Copies key, name, abbreviation, previous close and average volume; null copies nothing.
    virtual void CopyFrom(const StockUserInfo* other);
    // Market word, code, name, abbreviation, previous close, average volume. Loading is
    // all-or-nothing: a record cut short raises the archive's exception and leaves this one as it was.
    virtual void Serialize(CArchive& ar);
};

// The record of a user block (market 0x1400).
struct StockUserBlock : StockUserInfo {
    char blockName[32];

    StockUserBlock();

    // The block name as stored, up to its first NUL, not trimmed.
    CString GetName() const override;
    // Also takes the block name; a source that is not a block has none, so the block name is cleared.
    void CopyFrom(const StockUserInfo* other) override;
    // The record's form followed by the block name.
    void Serialize(CArchive& ar) override;
};

// Called with the default record each time it is handed out, to copy the current instrument over it.
typedef void (*CurrentStockHook)(StockUserInfo* stock);

// Installs the hook unless one is installed already; TRUE when this hook was installed.
BOOL InstallCurrentStockHook(CurrentStockHook hook);

// The process-wide stand-in for a code that is not in the tables: 0x1101 "000001" until the
// current-instrument hook copies the active window's instrument over it. Never freed.
StockUserInfo* GetDefaultStockUserInfo();

// Removes the hook and puts the default record back as a fresh process has them (same address), so
// that tests sharing one process each start from that state.
void ResetDefaultStockUserInfo();
