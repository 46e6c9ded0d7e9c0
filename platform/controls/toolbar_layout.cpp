#include "platform/controls/toolbar_layout.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/base/global_memory.h"
#include "platform/base/registry.h"
#include "platform/controls/commctrl_support.h"
#include "platform/controls/toolbar_customize.h"

namespace platform {
namespace {

constexpr UINT kRecordBytes = sizeof(DWORD);

BYTE* Bytes(DWORD* p) {
    return reinterpret_cast<BYTE*>(p);
}

// The owner may hand back another global block; the one it replaced is freed here unless it is the
// same. The size it gives is held to the block's real size.
void Adopt(DWORD*& data, NMTBSAVE& nm) {
    if (nm.pData && nm.pData != data) {
        GlobalFree(reinterpret_cast<HGLOBAL>(data));
        data = nm.pData;
    }
    nm.pData = data;
    nm.cbData = static_cast<UINT>(std::min<SIZE_T>(nm.cbData, GlobalSize(reinterpret_cast<HGLOBAL>(data))));
}

bool Inside(DWORD* data, UINT size, DWORD* p) {
    return data && p && Bytes(p) >= Bytes(data) && Bytes(p) <= Bytes(data) + size;
}

// The stored value in a global block of its own (at least one record long), or null when there is no
// binary value to read.
DWORD* ReadSavedLayout(const TBSAVEPARAMS& where, DWORD* size) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(where.hkr, where.pszSubKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    DWORD type = 0;
    LONG found = RegQueryValueEx(key, where.pszValueName, nullptr, &type, nullptr, size);
    auto* data = found == ERROR_SUCCESS && type == REG_BINARY
                     ? static_cast<DWORD*>(GlobalAlloc(GPTR, std::max<DWORD>(*size, kRecordBytes)))
                     : nullptr;
    if (data &&
        RegQueryValueEx(key, where.pszValueName, nullptr, &type, Bytes(data), size) != ERROR_SUCCESS) {
        GlobalFree(reinterpret_cast<HGLOBAL>(data));
        data = nullptr;
    }
    RegCloseKey(key);
    return data;
}

// A saved command found on the bar as it is, else among the buttons the owner offers (asked once,
// and only when the bar lacks one).
class KnownButtons {
public:
    KnownButtons(HWND toolbar, HWND owner)
        : toolbar_(toolbar), owner_(owner), onBar_(ToolbarButtons(toolbar)) {}

    std::optional<TBBUTTON> Find(DWORD id) {
        for (const TBBUTTON& b : onBar_)
            if (static_cast<DWORD>(b.idCommand) == id)
                return b;
        if (!offered_)
            offered_ = AskOfferedButtons(toolbar_, owner_);
        for (const OfferedButton& o : *offered_)
            if (static_cast<DWORD>(o.button.idCommand) == id)
                return o.button;
        return std::nullopt;
    }

private:
    HWND toolbar_;
    HWND owner_;
    std::vector<TBBUTTON> onBar_;
    std::optional<std::vector<OfferedButton>> offered_;
};

// The buttons the records name, each shown to the owner as it is read, after the owner has said
// where the records start and how many there are. The block came from outside and stays ours:
// every count and position the owner gives is checked against it.
std::vector<TBBUTTON> RestoreRecords(HWND toolbar, HWND owner, NMTBRESTORE& nm, DWORD* data, UINT size) {
    UINT perRecord = static_cast<UINT>(std::max<int>(nm.cbBytesPerRecord, kRecordBytes));
    UINT total = size;
    if (!Inside(data, total, nm.pCurrent))
        nm.pCurrent = data;
    UINT claimed = static_cast<UINT>(std::max(nm.cButtons, 0));
    UINT left = total - static_cast<UINT>(Bytes(nm.pCurrent) - Bytes(data));
    UINT records = std::min(claimed, left / perRecord);
    // An owner that counted its own data in front of the records but left the position there.
    if (nm.pCurrent == data && nm.cButtons != static_cast<int>(size / kRecordBytes) && records == claimed)
        nm.pCurrent = reinterpret_cast<DWORD*>(Bytes(data) + (total - records * perRecord));
    BYTE* first = Bytes(nm.pCurrent);

    KnownButtons known(toolbar, owner);
    std::vector<TBBUTTON> restored;
    for (UINT i = 0; i < records; ++i) {
        BYTE* record = first + i * perRecord;
        DWORD id = 0;
        std::memcpy(&id, record, sizeof id);
        std::optional<TBBUTTON> button;
        if (id == kSavedSeparator) {
            button = TBBUTTON{};
            button->fsStyle = BTNS_SEP;
        } else {
            button = known.Find(id);
        }
        if (!button)
            continue;
        nm.iItem = static_cast<int>(i);
        nm.tbButton = *button;
        nm.pCurrent = reinterpret_cast<DWORD*>(record + kRecordBytes);
        SendNotifyTo(owner, toolbar, &nm.hdr, TBN_RESTORE);
        restored.push_back(nm.tbButton);
    }
    return restored;
}

} // namespace

BOOL SaveToolbarLayout(HWND toolbar, HWND owner, const TBSAVEPARAMS& where) {
    std::vector<TBBUTTON> buttons = ToolbarButtons(toolbar);
    auto count = static_cast<UINT>(buttons.size());
    NMTBSAVE nm{};
    nm.cbData = count * kRecordBytes;
    nm.pData = static_cast<DWORD*>(GlobalAlloc(GPTR, std::max<UINT>(nm.cbData, kRecordBytes)));
    if (!nm.pData)
        return FALSE;
    nm.pCurrent = nm.pData;
    nm.iItem = -1;
    nm.cButtons = static_cast<int>(count);
    DWORD* data = nm.pData;
    SendNotifyTo(owner, toolbar, &nm.hdr, TBN_SAVE);
    Adopt(data, nm);
    // An owner that put its own data in front of the records but left the position behind gets
    // the records after its data.
    if (!Inside(data, nm.cbData, nm.pCurrent) || (nm.pCurrent == data && nm.cbData > count * kRecordBytes))
        nm.pCurrent =
            reinterpret_cast<DWORD*>(Bytes(data) + (nm.cbData - std::min(nm.cbData, count * kRecordBytes)));
    bool fits = true;
    for (UINT i = 0; i < count && fits; ++i) {
        fits = Bytes(nm.pCurrent) + kRecordBytes <= Bytes(data) + nm.cbData;
        if (!fits)
            break;
        const TBBUTTON& b = buttons[i];
        *nm.pCurrent++ =
            (b.fsStyle & BTNS_SEP) && b.idCommand == 0 ? kSavedSeparator : static_cast<DWORD>(b.idCommand);
        nm.iItem = static_cast<int>(i);
        nm.tbButton = b;
        SendNotifyTo(owner, toolbar, &nm.hdr, TBN_SAVE);
        Adopt(data, nm);
        fits = Inside(data, nm.cbData, nm.pCurrent);
    }
    BOOL saved = FALSE;
    HKEY key = nullptr;
    if (fits && RegCreateKeyEx(where.hkr, where.pszSubKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                               nullptr) == ERROR_SUCCESS) {
        auto size = static_cast<DWORD>(Bytes(nm.pCurrent) - Bytes(data));
        saved = RegSetValueEx(key, where.pszValueName, 0, REG_BINARY, Bytes(data), size) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    GlobalFree(reinterpret_cast<HGLOBAL>(data));
    return saved;
}

BOOL RestoreToolbarLayout(HWND toolbar, HWND owner, const TBSAVEPARAMS& where) {
    DWORD size = 0;
    DWORD* data = ReadSavedLayout(where, &size);
    if (!data)
        return FALSE;
    NMTBRESTORE nm{};
    nm.pData = nm.pCurrent = data;
    nm.cbData = size;
    nm.iItem = -1;
    nm.cButtons = static_cast<int>(size / kRecordBytes);
    nm.cbBytesPerRecord = kRecordBytes;
    SendNotifyTo(owner, toolbar, &nm.hdr, TBN_RESTORE);
    const std::vector<TBBUTTON> restored = RestoreRecords(toolbar, owner, nm, data, size);
    GlobalFree(reinterpret_cast<HGLOBAL>(data));
    if (!IsWindow(toolbar))
        return FALSE;
    ReplaceToolbarButtons(toolbar, restored);
    return TRUE;
}

} // namespace platform
