// The block import from a text file of instrument codes: the codes that the market tables know are
// added, in file order, to the block of the report page's current tab, or to "自选股".
#include "lmr/frame/block_import.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/config/uo_tools.h"
#include "common/controls/zov_file_dialog_base.h"
#include "common/stock/blank_padded_code.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/text_conversion.h"
#include "platform/window/message_box.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr char kDefaultImportBlock[] = "自选股";
constexpr int kBlockNameLimit = 128;
constexpr char kImportFilter[] = "文本文件(*.txt)|*.txt||";
constexpr char kImportFailed[] = "导入板块失败, 请重试!";
constexpr int kFieldsOfALine = 2;
constexpr char kPrompt[] = "提示";
constexpr char kBlockFileExtension[] = ".blk";

// At most the limit's bytes, never half a double-byte character.
CString CutAtCharacter(const CString& text, int limit) {
    const auto* bytes = reinterpret_cast<const BYTE*>(static_cast<LPCSTR>(text));
    int length = 0;
    while (bytes[length] != 0) {
        // A lead byte right before the terminator counts as one byte, so the walk cannot step over
        // the end.
        const int step = IsDBCSLeadByte(bytes[length]) && bytes[length + 1] != 0 ? 2 : 1;
        // With 127 single bytes and then a double-byte character, 127 + 2 exceeds a limit of 128,
        // so the text ends at 127.
        if (length + step > limit)
            break;
        length += step;
    }
    return text.Left(length);
}

CString ImportTargetBlock(CViewCutPage* page) {
    // A null page, or a table window of another type, gives no host and so the default block; so
    // does a tab text of blanks only, once trimmed.
    auto* host = page != nullptr ? dynamic_cast<ReportTableHost*>(page->m_pTableWnd) : nullptr;
    CString tab = host != nullptr ? host->CurrentTabText() : CString();
    tab.Trim();
    return tab.IsEmpty() ? CString(kDefaultImportBlock) : CutAtCharacter(tab, kBlockNameLimit);
}

CString ActivePageTitle() {
    CPageFrameBase* active = GetActiveChildFrame();
    CViewCutPage* page = active != nullptr ? active->GetCurrentPage() : nullptr;
    return page != nullptr ? page->GetTitle() : CString();
}

} // namespace

// Splits into lines and each line at blanks, dropping lines with fewer than two fields. A line "1
// 600000" gives market 1 and code 600000. Nothing is checked against the market tables here; the
// import does that.
std::vector<CodeInfo> ParseBlockImportText(const CString& text) {
    std::vector<CodeInfo> codes;
    CStringArray lines;
    CUOTools::SplitString(text, "\n", lines);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CStringArray fields;
        if (CUOTools::SplitString(lines[i], " ", fields) < kFieldsOfALine)
            continue;
        // Text that is no number gives 0, and larger numbers keep their low 16 bits: 65537 becomes
        // 1.
        const auto market = static_cast<WORD>(std::strtol(fields[0], nullptr, 10));
        const CString& typed = fields[1];
        codes.push_back(MakeBlankPaddedCode(
            market, std::string_view(static_cast<LPCSTR>(typed), static_cast<size_t>(typed.GetLength()))));
    }
    return codes;
}

bool CheckNewBlockName(CWnd* owner, const CString& name) {
    const HWND window = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    if (name.IsEmpty()) {
        ::MessageBox(window, "输入不能为空!", kPrompt, MB_OK);
        return false;
    }
    const CString target = name + kBlockFileExtension;
    CFileFind finder;
    // FindNextFile both moves to the next entry and tells whether another follows, so it runs
    // before the entry is read and the last entry is still looked at.
    for (BOOL more = finder.FindFile(GetBlockFolder() + "*"); more;) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        const CString entry = finder.GetFileName();
        if (entry.Find(kBlockFileExtension) >= 0 && entry.CompareNoCase(target) == 0) {
            ::MessageBox(window, "板块命名重复!", kPrompt, MB_OK);
            return false;
        }
    }
    return true;
}

void CUOChildFrame::ImportBlockFromText(LPCSTR) {
    // The target is settled from the current tab before the dialog opens; the argument is not
    // used.
    const CString block = ImportTargetBlock(GetCurrentPage());
    CZovFileDialogBase dialog(TRUE, "txt", ActivePageTitle(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                              kImportFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Only read: the chosen file is the user's own and stays as it was.
    CFile file;
    if (!file.Open(dialog.GetPathName(), CFile::modeRead | CFile::shareDenyNone)) {
        AfxMessageBox(kImportFailed, MB_OK);
        return;
    }
    const auto length = static_cast<size_t>(file.GetLength());
    if (length == 0)
        return;
    std::string bytes(length, '\0');
    // Cut to what was really read, in case that is less than the length asked for.
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(length)));
    file.Close();
    StockInfoArray stocks;
    // The text ends at the first zero byte, if the file has one. Codes the tables do not know come
    // back null and are left out without a message.
    for (const CodeInfo& code : ParseBlockImportText(CString(bytes.c_str())))
        if (StockUserInfo* stock = GetStockByCodeInfo(&code, FALSE))
            stocks.Add(stock);
    // Reached even with no known code, then with an empty list.
    GetPublicData()->UpdateBlock(block, AddStocks, &stocks, CString(), FALSE);
}
