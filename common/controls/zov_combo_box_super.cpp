#include "common/controls/zov_combo_box_super.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#include "common/config/uo_tools.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/code_info.h"
#include "common/stock/fixed_text.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/message_map.h"

namespace {

constexpr int kIconCellAdvance = 17;
// Rows a search worker hands to the window's thread; the row lives on the worker's stack while the
// window's thread adds it.
constexpr UINT kSearchAddRowMessage = WM_USER + 0x3A1;

std::atomic<int> runningSearches{0};

struct SearchRow {
    CString texts[3];
    const StockUserInfo* stock;
};

bool startsWith(const CString& text, const std::string& prefix) {
    return std::strncmp(text, prefix.c_str(), prefix.size()) == 0;
}

// Sends one row to the control's window under the control's lock. A run asked to stop adds nothing
// more, so no row of it lands after a newer run has emptied the list.
bool sendSearchRow(const FindThreadParam& run, SearchRow row) {
    std::lock_guard guard(*run.lock);
    if (run.state == FindThreadParam::kStopRequested)
        return false;
    return ::SendMessage(run.window, kSearchAddRowMessage, 0, reinterpret_cast<LPARAM>(&row)) != 0;
}

void searchStock(const FindThreadParam& run, const StockUserInfo& stock) {
    const CString code = CodeInfoToText(&stock.code);
    const CString pinyin = FixedFieldText(stock.abbreviation, sizeof stock.abbreviation);
    if (run.mode != 0) {
        if (strcasecmp(code, "0") == 0)
            return;
        sendSearchRow(run, {{code, stock.GetName(), pinyin}, &stock});
        if (!pinyin.IsEmpty())
            sendSearchRow(run, {{pinyin, stock.GetName(), code}, &stock});
        return;
    }
    if (startsWith(code, run.text) || startsWith(pinyin, run.text))
        sendSearchRow(run, {{code + " " + pinyin, stock.GetName(), pinyin}, nullptr});
}

// The worker touches only the run it shares with the control and the control's window, by handle:
// a control destroyed meanwhile leaves a handle that no message reaches.
void searchWorker(std::shared_ptr<FindThreadParam> run) {
    {
        std::lock_guard guard(*run->lock);
        if (run->state != FindThreadParam::kStopRequested)
            ::SendMessage(run->window, CB_RESETCONTENT, 0, 0);
    }
    for (const auto& [market, bourse] : GetBourseRegistry()) {
        if (run->state == FindThreadParam::kStopRequested)
            break;
        bool stopped = false;
        for (int i = 0, count = bourse->GetStockCount(); i < count; ++i) {
            if (run->state == FindThreadParam::kStopRequested) {
                stopped = true;
                break;
            }
            if (const StockUserInfo* stock = bourse->GetStockAt(i))
                searchStock(*run, *stock);
        }
        if (stopped)
            break;
    }
    run->state = FindThreadParam::kFinished;
    --runningSearches;
}

} // namespace

IMPLEMENT_DYNAMIC(CZovComboBoxSuper, CComboBoxRows)

BEGIN_MESSAGE_MAP(CZovComboBoxSuper, CComboBoxRows)
ON_MESSAGE(kSearchAddRowMessage, &CZovComboBoxSuper::OnSearchAddRow)
END_MESSAGE_MAP()

CZovComboBoxSuper::CZovComboBoxSuper()
    : m_font(CUOTools::CreateFontByName("宋体", 12, 0)), m_lock(std::make_shared<std::mutex>()) {}

// Running searches are told to stop and left to finish on their own: they hold their run and the
// lock, never the control.
CZovComboBoxSuper::~CZovComboBoxSuper() {
    StopSearches();
}

int CZovComboBoxSuper::RunningSearchCount() {
    return runningSearches.load();
}

int CZovComboBoxSuper::InsertItem(const COMBOBOXEXITEM* item) {
    if (!item)
        return CB_ERR;
    const int index = AddString(item->pszText ? item->pszText : "");
    SetItemText(index, 1, "");
    return index;
}

BOOL CZovComboBoxSuper::GetItem(COMBOBOXEXITEM* item) {
    if (item && (item->mask & CBEIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        std::memset(item->pszText, 0, static_cast<size_t>(item->cchTextMax));
        CString text;
        const int index = static_cast<int>(item->iItem);
        if (index >= 0 && index < GetCount())
            GetLBText(index, text);
        std::strncpy(item->pszText, text, static_cast<size_t>(item->cchTextMax - 1));
    }
    return 1;
}

int CZovComboBoxSuper::AddRow(LPCTSTR text0, LPCTSTR text1, LPCTSTR text2) {
    const int index = AddString(text0 ? text0 : "");
    SetItemText(index, 1, text1);
    SetItemText(index, 2, text2);
    return index;
}

LRESULT CZovComboBoxSuper::OnSearchAddRow(WPARAM, LPARAM lParam) {
    const auto* row = reinterpret_cast<const SearchRow*>(lParam);
    const int index = AddRow(row->texts[0], row->texts[1], row->texts[2]);
    if (row->stock)
        SetItemUserData(index, reinterpret_cast<DWORD_PTR>(row->stock));
    return 1;
}

bool CZovComboBoxSuper::StartSearch(LPCTSTR text, int mode) {
    StopSearches();
    auto run = std::make_shared<FindThreadParam>();
    run->lock = m_lock;
    run->window = m_hWnd;
    run->text = text ? text : "";
    run->mode = mode;
    ++runningSearches;
    try {
        std::thread(searchWorker, run).detach();
    } catch (const std::system_error&) {
        --runningSearches;
        return false;
    }
    m_searches.push_back(std::move(run));
    return true;
}

void CZovComboBoxSuper::StopSearches() {
    std::erase_if(m_searches, [](const auto& run) { return run->state == FindThreadParam::kFinished; });
    for (auto& run : m_searches)
        run->state = FindThreadParam::kStopRequested;
}

void CZovComboBoxSuper::SnapshotItems() {
    for (int i = 0, count = GetCount(); i < count; ++i) {
        auto row = std::make_unique<ItemDataPtr>();
        GetLBText(i, row->texts[0]);
        row->texts[1] = GetItemText(i, 1);
        row->texts[2] = GetItemText(i, 2);
        m_snapshot.push_back(std::move(row));
    }
}

void CZovComboBoxSuper::addSnapshotRow(const ItemDataPtr& row) {
    AddRow(row.texts[0], row.texts[1], row.texts[2]);
}

void CZovComboBoxSuper::FilterItems(LPCTSTR text) {
    if (m_snapshot.empty())
        return;
    ResetContent();
    const char* wanted = text ? text : "";
    for (const auto& row : m_snapshot)
        if (!*wanted || std::strstr(row->texts[0], wanted))
            addSnapshotRow(*row);
}

void CZovComboBoxSuper::RestoreItems() {
    if (m_snapshot.empty() || GetCount() == static_cast<int>(m_snapshot.size()))
        return;
    ResetContent();
    for (const auto& row : m_snapshot)
        addSnapshotRow(*row);
}

void CZovComboBoxSuper::DrawRow(RowDraw& row) {
    platform::ScopedSelect font(row.dc, m_font ? m_font->GetSafeHandle() : nullptr);
    if (!row.selected && row.record)
        ::SetTextColor(row.dc, row.record->textColour);
    // The 16-pixel icon cell stays empty: the program has no icon to show there.
    row.text.left += kIconCellAdvance;
    const int available = row.text.right - row.text.left - kIconCellAdvance;
    DrawColumns(
        row, [this, available](int i) { return m_columnWidths[i] * available / 100; }, 1);
}
