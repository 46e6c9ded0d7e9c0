// The block file a stock-selection answer becomes: "SELF", then one "market.code=name [type]" line
// per answered instrument that the stock tables know.
#include "lmr/frame/news_tree_ctrl.h"

#include "common/config/block_file.h"
#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/file.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr const char* kTypeFile = "SelectStockType.ini";
constexpr const char* kExchangeSection = "交易所代码";
constexpr const char* kTypeSection = "类型代号";
constexpr int kCodeLength = 6;

// One answer line as a block line, or empty when the line names no known instrument.
CString BlockLine(const CString& line, const CString& typeFile) {
    CStringArray fields;
    if (CUOTools::SplitString(line, ",", fields) < 3)
        return CString();
    const CString exchange = ReadIniStringDefault(kExchangeSection, fields[1], "", typeFile);
    // Trimmed before the cut, or leading blanks would use up the six characters and drop digits.
    CString code = fields[2];
    code.Trim();
    code = code.Left(kCodeLength);
    // The zeroed key keeps the bytes after a shorter code zero for the lookup.
    CodeInfo key{};
    // The exchange code is read as hexadecimal, so "1101" gives market 0x1101; an unlisted
    // exchange gives 0.
    key.market = static_cast<WORD>(std::strtoul(exchange, nullptr, 16));
    std::memcpy(key.code, code.GetString(), static_cast<size_t>(code.GetLength()));
    const StockUserInfo* stock = GetStockUserInfo(&key, FALSE);
    if (stock == nullptr)
        return CString();
    CString type = ReadIniStringDefault(kTypeSection, fields[0], "", typeFile);
    // The optional fourth field joins the type: "低估" and "加注" give "低估-加注". With no listed type it
    // stands alone, and with neither the brackets are left out.
    if (fields.GetSize() > 3 && !fields[3].IsEmpty())
        type = type.IsEmpty() ? fields[3] : type + "-" + fields[3];
    // The length is bounded by the array, so a name that fills it needs no terminating zero.
    CString name(stock->name, static_cast<int>(strnlen(stock->name, sizeof(stock->name))));
    if (!type.IsEmpty())
        name += " [" + type + "]";
    CString written;
    written.Format("%hx.%s=%s\r\n", key.market, code.GetString(), name.GetString());
    return written;
}
} // namespace

CString CNewsTreeCtrl::WriteConditionBlock(const NewsTreeNode* node, const CString& answer) {
    // The caption names the block file: it must stay a name inside the block folder.
    if (node == nullptr || !IsSafeFileName(node->caption))
        return CString();
    // The answer is split before the file is opened: opening truncates an existing block, which an
    // answer without lines must leave as it was.
    CStringArray lines;
    CString rest = answer;
    while (!rest.IsEmpty()) {
        const int end = rest.Find("\r\n");
        // A last line without a line end still counts, and blank lines are dropped.
        const CString line = end >= 0 ? rest.Left(end) : rest;
        if (!line.IsEmpty())
            lines.Add(line);
        rest = end >= 0 ? rest.Mid(end + 2) : CString();
    }
    if (lines.GetSize() == 0)
        return CString();
    CFile file;
    if (!file.Open(GetBlockFolder() + node->caption + ".blk",
                   CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary | CFile::shareDenyNone))
        return CString();
    const CString typeFile = GetUserPath(kUserPathSettings, 0) + kTypeFile;
    CString text = "SELF\r\n";
    // Skipped lines add nothing, so an answer with no known instrument still writes a block of
    // just "SELF" and returns its caption.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        text += BlockLine(lines[i], typeFile);
    file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    file.Close();
    return node->caption;
}
