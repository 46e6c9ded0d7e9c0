// The multi-chart page in the page file and in the grids' settings file: the mode, the current
// instrument, the page record and the grid block; the saved instruments and the periods of a
// period grid, kept between sessions in "MultiData.ini".
#include "lmr/grid/view_multi.h"

#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/grid/board_settings.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/st_splitter_wnd.h"

#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/archive.h"
#include "platform/base/profile.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kMultiSettingsFolder = kUserPathUserSettings;
constexpr char kNoInstrumentCode[] = "000000";
// Codes are read and written by this fixed length, since the code field is taken as six characters
// and not as a terminated string.
constexpr int kMultiCodeLength = 6;
constexpr int kMultiValueSize = 256;

CString SettingsPath() {
    return GetUserPath(kMultiSettingsFolder, 0) + CViewMulti::kSettingsFile;
}

// A missing file, section or key gives the same empty string as an empty value, so the readers
// below test IsEmpty for "nothing saved". A longer value is cut to 255 characters.
CString ReadValue(const char* section, const CString& key) {
    char value[kMultiValueSize] = {};
    GetPrivateProfileString(section, key, "", value, sizeof value, SettingsPath());
    return value;
}

void WriteValue(const char* section, const CString& key, const CString& value) {
    WritePrivateProfileString(section, key, value, SettingsPath());
}

// The instrument a saved value names; null for a value of fewer than two parts or an unknown one.
StockUserInfo* InstrumentOf(const CString& value) {
    // For "4353;600000;" the separators are at 4 and 11, so the market is 4353 (0x1101) and the
    // code is the six characters from 5. The last ";" may be missing: the code then runs to the
    // end of the value.
    const int first = value.Find(';');
    if (first < 0)
        return nullptr;
    const int second = value.Find(';', first + 1);
    const CString code =
        (second < 0 ? value.Mid(first + 1) : value.Mid(first + 1, second - first - 1)).Left(kMultiCodeLength);
    if (code.IsEmpty())
        return nullptr;
    CodeInfo info{};
    // SavedValueOf writes the market as a signed number; the cast brings the word back, so
    // "-32767" is 0x8001 again.
    info.market = static_cast<WORD>(std::atoi(value.Left(first)));
    std::memcpy(info.code, static_cast<LPCSTR>(code), code.GetLength());
    return GetStockUserInfo(&info, FALSE);
}

// Also formats the periods WriteCellPeriod saves, so a negative number keeps its sign: "-1".
CString KeyOf(int number) {
    CString key;
    key.Format("%d", number);
    return key;
}

// The instrument a cell's chart shows; null without a chart.
const StockUserInfo* ChartStockOf(CViewCutPage* cell) {
    CUODrawObj* pane = cell->GetCurrentCut();
    return pane != nullptr ? pane->GetStock() : nullptr;
}

// A saved instrument: its market word as a signed number and its code, each followed by ";".
CString SavedValueOf(const StockUserInfo& stock) {
    CString value;
    // The code is copied to a string first because %s needs a terminator, which the six-character
    // field need not have.
    value.Format("%d;%s;", static_cast<short>(stock.code.market),
                 static_cast<LPCSTR>(CString(stock.code.code, kMultiCodeLength)));
    return value;
}

// Zero bytes end the count, so a cleared record has no code. "000000" has six characters and
// counts as a code here; LoadLayout tests for it by itself.
bool HasNoCode(const StockLinkParam& record) {
    return std::strlen(CString(record.code.code, kMultiCodeLength)) < 2;
}
} // namespace

// A missing value and a saved "-1" both come back as -1.
int CViewMulti::ReadCellPeriod(const CString& section, int index) {
    const CString value = ReadValue(section, KeyOf(index));
    return value.IsEmpty() ? -1 : std::atoi(value);
}

// Cells count from 0 here, while the keys of the saved instruments start at 1.
void CViewMulti::WriteCellPeriod(const CString& section, int index, int period) {
    WriteValue(section, KeyOf(index), KeyOf(period));
}

// The order of the tests decides what is saved: a current cell with a board chart saves that chart
// alone, any other suspension page saves nothing, and only then do the grids write their
// instruments.
void CViewMulti::SaveMultiSettings() {
    auto* current = dynamic_cast<CViewMulti*>(FindCurrentCell());
    if (current != nullptr && current->GetBoardChart() != nullptr) {
        WriteBoardChart(BoardSettingsFile(), *current->GetBoardChart());
        return;
    }
    if (IsInSuspensionPage())
        return;
    const std::vector<CViewCutPage*> cells = GetCellList();
    if (HasMultiStyle(kStocksMode)) {
        // A cell without a chart instrument keeps its old value, and keys past the last cell stay:
        // a grid of four writes 1 to 4 and leaves 5 and up from a larger grid.
        for (size_t at = 0; at < cells.size(); ++at)
            if (const StockUserInfo* stock = ChartStockOf(cells[at]))
                WriteValue(kStocksSection, KeyOf(static_cast<int>(at) + 1), SavedValueOf(*stock));
        return;
    }
    // A period grid pages one instrument into all its cells, so the first cell speaks for the
    // grid.
    if (HasMultiStyle(kPeriodsMode) && !cells.empty())
        if (const StockUserInfo* stock = ChartStockOf(cells.front()))
            WriteValue(kPeriodStockSection, "1", SavedValueOf(*stock));
}

// Puts the saved instruments in front of those already in the list. The record takes a saved code
// only when it has none, so an instrument the caller chose is kept.
void CViewMulti::LoadSavedStocks(std::vector<StockUserInfo*>* list, StockLinkParam* record) {
    if (list == nullptr || IsInSuspensionPage())
        return;
    if (HasMultiStyle(kStocksMode)) {
        if (ReadValue(kStocksSection, "1").IsEmpty())
            return;
        size_t position = 0;
        // Unknown or empty values are skipped without leaving a gap: with keys 1 and 3 known, they
        // land at positions 0 and 1. Only key 1 may name the record's instrument.
        for (int key = 1; key <= kSavedStockKeys; ++key) {
            StockUserInfo* stock = InstrumentOf(ReadValue(kStocksSection, KeyOf(key)));
            if (stock == nullptr)
                continue;
            list->insert(list->begin() + static_cast<long>(position++), stock);
            if (key == 1 && record != nullptr && HasNoCode(*record))
                record->code = stock->code;
        }
        return;
    }
    if (record == nullptr || !HasNoCode(*record))
        return;
    if (StockUserInfo* stock = InstrumentOf(ReadValue(kPeriodStockSection, "1"))) {
        list->insert(list->begin(), stock);
        record->code = stock->code;
    }
}

// The mode goes first, because on loading it tells whether an instrument follows and how
// LoadLayout builds the grid. Both branches must keep the same order.
void CViewMulti::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nMultiStyle;
        if (HasMultiStyle(kStocksMode))
            m_currentStock.Serialize(ar);
        StoreLayout(ar);
        return;
    }
    ar >> m_nMultiStyle;
    if (HasMultiStyle(kStocksMode))
        m_currentStock.Serialize(ar);
    LoadLayout(ar);
}

void CViewMulti::StoreLayout(CArchive& ar) {
    // LoadLayout reads one string before the page record and drops it, so one must be written
    // here.
    ar << CString();
    GetPageRecord()->Serialize(ar);
    ST_SplitterWnd* splitter = GetGridSplitter();
    const int rows = splitter != nullptr ? splitter->GetRowCount() : 0;
    const int columns = splitter != nullptr ? splitter->GetColumnCount() : 0;
    ar << rows << columns;
    const std::vector<CWnd*> cells = GridCells();
    for (CWnd* window : cells)
        if (auto* cell = dynamic_cast<CViewCutPage*>(window))
            cell->GetPageRecord()->Serialize(ar);
    // The charts follow in a second pass, after the records of all cells; only a cell whose
    // current chart is a CCutTechAnalysis adds a block.
    for (CWnd* window : cells)
        if (auto* cell = dynamic_cast<CViewCutPage*>(window))
            if (auto* pane = dynamic_cast<CCutTechAnalysis*>(cell->GetCurrentCut()))
                pane->Serialize(ar);
}

int CViewMulti::LoadLayout(CArchive& ar) {
    CString unused;
    ar >> unused;
    StockLinkParam record{};
    record.Serialize(ar);
    // Set before the grid is built, as the ranking layout takes its record from the page.
    SetPageRecord(&record);
    if (HasMultiStyle(kRankingMode)) {
        // The ranking grids are made afresh; the counts stored with them are read past.
        int rows = 0;
        int columns = 0;
        ar >> rows >> columns;
        BuildMultiChartLayout(CRuntimeClass::FromName("CZovGridTableSpe"), kContractSelectionCommand,
                              GetPageRecord());
    } else if (HasMultiStyle(kStocksMode)) {
        // A grid of instruments stored with the code 000000 builds no grid.
        if (CString(m_currentStock.code.code, kMultiCodeLength) == kNoInstrumentCode)
            return 0;
        LoadMultiChartLayout(ar, RUNTIME_CLASS(CViewMulti), kMultiStockCommand);
    } else if (HasMultiStyle(kPeriodsMode)) {
        LoadMultiChartLayout(ar, RUNTIME_CLASS(CViewMulti), kMultiPeriodCommand);
    } else {
        return 0;
    }
    // Brings the shared cell list up to the cells just made.
    RefreshCellList();
    return 0;
}
