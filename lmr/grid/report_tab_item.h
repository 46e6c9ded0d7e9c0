#pragma once
// One report tab of a report host window: the report it opens, its texts and the grid that shows
// it. A tab of a tab bar points at its item through the tab's parameter.
#include "common/controls/gbk_text_cut.h"
#include "common/formula/stock_link_param.h"
#include "platform/base/cstring.h"

#include <cstring>
#include <vector>

class CTableBaseWnd;
class CUOGridTable;

struct TabItemData {
    // A definition filed in the tab bar's secondary list, not among its visible tabs.
    static constexpr DWORD kSecondary = 0x10000000;
    static constexpr int kTextSize = 32;

    // Texts are cut to 31 bytes at a character boundary, so the field keeps its terminator.
    void SetCaption(const CString& text) { CopyText(caption, text); }
    CString GetCaption() const { return CString(caption); }
    void SetSecondText(const CString& text) { CopyText(secondText, text); }
    CString GetSecondText() const { return CString(secondText); }
    int ReportType() const { return param.type; }
    int ListKind() const { return param.flags & 0xF00; }

    DWORD flags = 0;
    char caption[kTextSize] = {};
    StockLinkParam param{};
    char secondText[kTextSize] = {};
    CTableBaseWnd* owner = nullptr;
    CUOGridTable* grid = nullptr;
    // The child tabs of a group tab; the host window owns them as it owns every item.
    std::vector<TabItemData*> children;
    // The page of a tab of kind 0x400 or 0x800 (the HTML page of an HTML tab).
    CString page;

private:
    static void CopyText(char (&field)[kTextSize], const CString& text) {
        const std::string cut = CutGbkText(std::string_view(text, text.GetLength()), kTextSize - 1);
        std::memset(field, 0, sizeof(field));
        std::memcpy(field, cut.data(), cut.size());
    }
};
