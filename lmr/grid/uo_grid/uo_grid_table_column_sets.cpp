// The named column sets a report table shows, remembered per report tab, and the report commands
// of its menus: sorting by the header last clicked, grid lines, alignment, column sets, printing.
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/grid/report_title.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/archive.h"
#include "platform/base/gbk.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Stands for "no choice": LoadTabColumnSetName treats it as empty when it is stored for a tab, and
// LoadColumnSet accepts it even though no columns are listed under it.
constexpr char kDefaultColumnSet[] = "缺省";
constexpr char kTabColumnSetSection[] = "报表TAB对应的抬头";
// Command ids reserved for sets, counted from kFirstColumnSetCommand. A set after the twentieth in
// the file gets neither a menu text nor a command.
constexpr int kColumnSetCommands = 20;
// The arrow column's picture is 32 pixels wide: six characters hold it.
constexpr int kArrowPictureChars = 6;

// A table's title (a tab caption, a block name) as one file name in the export folder: separators,
// characters a file name cannot hold and control characters become "_", and so does "..".
CString ExportFileNameOf(const CString& title) {
    const std::string_view text(title, static_cast<size_t>(title.GetLength()));
    std::string name;
    // Steps by whole GBK characters, because the second byte of a two-byte character may equal "\"
    // or "|" and must be copied, not replaced.
    for (size_t i = 0; i < text.size(); i += platform::GbkCharLength(text, i)) {
        const size_t length = platform::GbkCharLength(text, i);
        const auto c = static_cast<unsigned char>(text[i]);
        if (length == 1 && (c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr))
            name += '_';
        else
            name.append(text.substr(i, length));
    }
    // Runs after the separators are gone and resumes where it replaced, so "..." becomes "_." and
    // "...." becomes "__". Second bytes in GBK start at 0x40, so a dot found here is a real one.
    for (size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at))
        name.replace(at, 2, "_");
    return CString(name.c_str());
}

// The index is the set's place in the file, the same order CheckColumnSetMenu numbers its items
// in. An index without a set gives an empty name, which OnReportCommand ignores.
CString ColumnSetAt(int index) {
    CStringArray names;
    ReadConfigSectionNames(&names, kConfigColumnGroups);
    return index >= 0 && index < names.GetSize() ? names[index] : CString();
}

// The set a report tab shows when the user chose none, by what the table lists.
CString ColumnSetByMarket(const StockLinkParam& param) {
    const WORD market = param.code.market;
    const int marketClass = market & 0xF000;
    // Tested before the markets, so such a list takes this set whatever market its code carries.
    if ((param.flags & kListKindMask) == kListKindCodes && param.type == 130)
        return "自选";
    if (marketClass == 0x4000 || market == 0x0418 || market == 0x0410)
        return "国内期货";
    if (marketClass == 0x5000 || market == 0x0620 || market == 0x0640 || market == 0x0630) {
        // Narrower masks split the class: 0x5220 has group 0x5200 and counts as an index, while
        // 0x5210 is excepted and falls through to the foreign futures, as do 0x0620 and 0x0630.
        const int group = market & 0xFF00;
        const int kind = market & 0xFFF0;
        if (group == 0x5100 || (group == 0x5200 && kind != 0x5210))
            return "全球指数";
        if (kind == 0x5600 || kind == 0x5900 || kind == 0x5A00 || kind == 0x5B00 || kind == 0x5C00 ||
            market == 0x0640)
            return "黄金市场";
        return "外盘期货";
    }
    if (marketClass == 0x8000 || market == 0x0800)
        return "全球外汇";
    return "自选";
}

// Without an application object the answer is empty, which callers read as nothing stored.
CString ProfileText(LPCSTR section, LPCSTR key) {
    IMarvaneApp* app = GetMarvaneApp();
    return app != nullptr ? app->GetProfileString(section, key, "") : CString();
}

void WriteProfileText(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString(section, key, value);
}

} // namespace

BOOL CUOGridTable::ShowsFaceImages() {
    CPublicData* settings = GetPublicData();
    return settings != nullptr && settings->GetBlockTitle(&m_tableParam.code).CompareNoCase("全球外汇") == 0;
}

CString CUOGridTable::GetColumnSetName() {
    CString name;
    LoadTabColumnSetName(name, kDefaultColumnSet);
    return name;
}

// Looks in order at the table's own set, the one stored for the tab, and the one implied by the
// market. A table without a tab name whose lowest flag bit is set leaves name as the caller passed
// it, so GetColumnSetName then returns an empty string.
void CUOGridTable::LoadTabColumnSetName(CString& name, const CString& /*fallback*/) {
    if (m_reportTabName.IsEmpty() && (m_tableParam.flags & 1) != 0)
        return;
    if (!m_columnSetName.IsEmpty()) {
        name = m_columnSetName;
        return;
    }
    name = ProfileText(kTabColumnSetSection, m_reportTabName);
    // A stored default name must be emptied here, or it would keep the choice by market below from
    // being made.
    if (name.CompareNoCase(kDefaultColumnSet) == 0)
        name.Empty();
    if (name.IsEmpty())
        name = ColumnSetByMarket(m_tableParam);
}

CString CUOGridTable::GetTabTitleSection() {
    CString section;
    section.Format("%s-报表标签设置", static_cast<LPCSTR>(ReportTitleOf(m_tableParam)));
    return section;
}

void CUOGridTable::SaveTabColumnSet(const CString& name) {
    // Only a table with a tab name and no host window records its choice; otherwise loading a set
    // changes the table alone.
    if (m_reportTabName.IsEmpty() || GetHostWnd() != nullptr)
        return;
    // Written twice: in the section LoadTabColumnSetName reads back, keyed by tab alone, and in
    // one that also carries the report's title.
    WriteProfileText(kTabColumnSetSection, m_reportTabName, name);
    WriteProfileText(GetTabTitleSection(), m_reportTabName, name);
}

// Returns 0 before anything is changed when the set has no columns, and 1 once the table is
// rebuilt. An empty name means the set the tab would show.
int CUOGridTable::LoadColumnSet(CString name) {
    if (name.IsEmpty())
        LoadTabColumnSetName(name, kDefaultColumnSet);
    if (name != kDefaultColumnSet && ReadColumnGroupIds(name).empty())
        return 0;
    SetColumnSetName(name);
    SaveTabColumnSet(name);
    // The old columns go first, so that the update fills an empty list; the row and fixed counts
    // are carried over unchanged. The index map and the widths depend on the new columns and
    // therefore follow it.
    RemoveColumns(-1, -1);
    TableUpdateParam update;
    update.rowCount = GetRowCount();
    update.fixedRowCount = GetFixedRowCount();
    update.fixedColumnCount = GetFixedColumnCount();
    update.columns = &m_columns;
    update.caption = name;
    ApplyTableUpdate(&update);
    BuildColumnIndexMap();
    RecalcColumnWidths();
    if (IsPaged())
        LoadPage(GetCurPageInfo());
    else
        SetRowsFromCodes(GetRowCount(), TRUE);
    // Comes last, when the columns and rows to be filled are in place.
    RequestData();
    return 1;
}

// Joins at most three captions: five columns give three captions and "...", two give both without
// dots, and an unknown or empty set gives an empty text.
CString CUOGridTable::DescribeColumnSet(const CString& name) {
    const std::vector<int> ids = ReadColumnGroupIds(name);
    CString text;
    for (size_t i = 0; i < ids.size() && i < 3; ++i) {
        if (i > 0)
            text += ",";
        text += GetColumnCaption(static_cast<WORD>(ids[i]));
    }
    if (ids.size() > 3)
        text += "...";
    return text;
}

void CUOGridTable::CheckColumnSetMenu(CMenu* menu) {
    if (menu == nullptr)
        return;
    CStringArray names;
    ReadConfigSectionNames(&names, kConfigColumnGroups);
    const int count = std::min(kColumnSetCommands, static_cast<int>(names.GetSize()));
    for (int i = 0; i < count; ++i) {
        CString item;
        item.Format("%s:%s", static_cast<LPCSTR>(names[i]), static_cast<LPCSTR>(DescribeColumnSet(names[i])));
        // Changes the text of an item that must already be in the menu and keeps its id, so the
        // command still leads to the same place in the file.
        menu->ModifyMenu(kFirstColumnSetCommand + i, MF_BYCOMMAND | MF_STRING, kFirstColumnSetCommand + i,
                         item);
    }
    // The radio range ends at the last set's item: a range naming an absent item marks nothing.
    for (int i = 0; i < count; ++i) {
        // Compares with the table's own set only: a table still showing the set implied by its tab
        // or market gets no mark.
        if (names[i].CompareNoCase(m_columnSetName) == 0)
            menu->CheckMenuRadioItem(kFirstColumnSetCommand, kFirstColumnSetCommand + count - 1,
                                     kFirstColumnSetCommand + i, MF_BYCOMMAND);
    }
}

void CUOGridTable::SerializeLayout(CArchive& archive) {
    if (archive.IsStoring()) {
        archive << m_columnSetName << m_reportTabName;
        return;
    }
    // Both names are read, in the order they were stored, before the set is loaded, because
    // LoadColumnSet saves it under m_reportTabName.
    archive >> m_columnSetName >> m_reportTabName;
    if (!m_columnSetName.IsEmpty())
        LoadColumnSet(m_columnSetName);
}

void CUOGridTable::OnReportCommand(UINT id) {
    // May be null when no column was clicked, hence the test in the alignment commands.
    auto* clicked = static_cast<hxTableColume*>(GetColumn(m_lastHeaderColumn));
    switch (id) {
    case kSortColumnDownCommand:
    case kSortColumnUpCommand:
        displayParam.sortColumn = static_cast<short>(m_lastHeaderColumn);
        OnFixedRowClick(CCellID(0, m_lastHeaderColumn), id == kSortColumnDownCommand ? 1 : 0);
        break;
    case kHorizontalGridLinesCommand:
    case kVerticalGridLinesCommand:
    case kBothGridLinesCommand:
    case kNoGridLinesCommand: {
        // Indexed by the distance from kHorizontalGridLinesCommand, so the four command ids must
        // stay consecutive and in this order.
        static const struct {
            DWORD style;
            const char* setting;
        } lines[] = {{kGridHorzLines, "1,横向表格线"},
                     {kGridVertLines, "2,纵向表格线"},
                     {kGridBothLines, "3,纵横表格线"},
                     {kGridNoLines | 0x4000, "4,无表格线"}};
        const auto& chosen = lines[id - kHorizontalGridLinesCommand];
        // The styles are separate bits: without clearing them first, the previous lines would stay
        // beside the new ones.
        ClearStyleFlags(kGridLineStyleMask);
        ModifyStyleFlags(chosen.style, TRUE);
        SaveGridLineStyle(chosen.setting);
        break;
    }
    case kAlignLeftCommand:
    case kAlignRightCommand:
    case kAlignCentreCommand:
        if (clicked != nullptr) {
            // The low two bits hold the alignment, 0 left, 1 centre, 2 right, and the rest is
            // kept: format 0x25 aligned right becomes 0x26.
            const UINT alignment = id == kAlignLeftCommand ? 0 : id == kAlignRightCommand ? 2 : 1;
            clicked->SetFormat((*clicked->GetFormatRef() & ~3u) | alignment, true);
            Invalidate(FALSE);
        }
        break;
    case kTableSettingsCommand:
        EditTableSettings();
        break;
    case kColumnCaptionsCommand:
        EditColumnCaptions();
        break;
    case kPrintTableCommand:
        PrintGrid();
        break;
    default:
        if (id >= kFirstColumnSetCommand && id < kFirstColumnSetCommand + kColumnSetCommands) {
            const CString name = ColumnSetAt(static_cast<int>(id - kFirstColumnSetCommand));
            if (!name.IsEmpty())
                LoadColumnSet(name);
        }
        break;
    }
}

CString CUOGridTable::GetExportFolder() {
    return GetUserPath(2, 0);
}

int CUOGridTable::ExportText() {
    // The parts are joined as they stand, so the folder has to end with a separator.
    return SaveGridText(GetExportFolder() + ExportFileNameOf(GetTitle()) + ".TXT");
}

// Treats wantedWidth as a one-time request in characters. Columns with 0 keep their width but
// still use up room; the others share what the window has left.
void CUOGridTable::FitColumnsToWidth() {
    const int count = static_cast<int>(m_columns.GetSize());
    if (count == 0)
        return;
    int total = 0;
    for (int i = 0; i < count; ++i) {
        hxTableColume* column = m_columns[i];
        if (column->wantedWidth != 0) {
            if (i < 2)
                column->wantedWidth += 3;
            total += column->wantedWidth;
        } else {
            total += column->GetWidthChars();
        }
    }
    // Measured in the first cell past the fixed rows and columns. A width of zero must stop here,
    // as it divides below.
    const int charWidth = GetTextExtent(GetFixedRowCount(), GetFixedColumnCount(), "0", nullptr).cx;
    if (charWidth <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    // One and a half characters are held back. The result is negative when the columns already
    // need more than the window offers.
    const int free = static_cast<int>((client.Width() - 1.5 * charWidth) / charWidth) - total;
    if (free > 0 && free < count) {
        // Too few for all: one each from the left until none is left, so 2 free over widths 11,
        // 11, 8 gives 12, 12, 8.
        int left = free;
        for (int i = 0; i < count && left > 0; ++i) {
            if (m_columns[i]->wantedWidth != 0) {
                ++m_columns[i]->wantedWidth;
                --left;
            }
        }
    } else {
        // Divides by all columns, including those that asked for nothing, whose share is not
        // passed on. With 7 free and three columns each gets 2 and the last one the remaining 1; a
        // negative count adds nothing.
        const int each = std::max(0, free / count);
        for (int i = 0; i < count; ++i) {
            if (m_columns[i]->wantedWidth != 0)
                m_columns[i]->wantedWidth += each;
        }
        if (free > 0 && m_columns[count - 1]->wantedWidth != 0)
            m_columns[count - 1]->wantedWidth += free % count;
    }
    for (int i = 0; i < count; ++i) {
        hxTableColume* column = m_columns[i];
        if (column->wantedWidth == 0)
            continue;
        // Columns with fixed content override their share here, after the spreading, so the
        // characters they give up stay unused.
        int chars = column->wantedWidth;
        if (column->GetColumnId() == 10075)
            chars = 1;
        else if (column->GetColumnId() == kArrowColumnId)
            chars = GridShared::Get().ArrowBitmap() != nullptr ? kArrowPictureChars : 1;
        else if (column->GetColumnId() == 10058)
            chars = 9;
        column->SaveColProperty(chars);
        // Cleared so that the next fit counts the column by its stored width instead of widening
        // it again.
        column->wantedWidth = 0;
        // The width in pixels only: SetColumnWidth would measure the characters again in the
        // column's own font and store another count for the fixed columns.
        if (i < GetColumnCount())
            columnWidths[i] = static_cast<UINT>(chars * charWidth);
    }
    RecalcColumnWidths();
}

// Returns 0 for a grid without columns, -2 when no column has the id, and 1 when widths were set.
// A nonzero low word of flags makes the first argument an index.
int CUOGridTable::SetColumnWidthById(int idOrIndex, const CString& baseChars, int offset, int flags) {
    if (columnWidths.GetSize() == 0)
        return 0;
    std::vector<int> matched;
    if ((flags & 0xFFFF) != 0) {
        matched.push_back(idOrIndex < GetColumnCount() ? idOrIndex : 0);
    } else {
        for (int col = 0; col < static_cast<int>(m_columns.GetSize()) && col < GetColumnCount(); ++col)
            if (m_columns[col]->GetColumnId() == idOrIndex)
                matched.push_back(col);
    }
    if (matched.empty())
        return -2;
    // The width is in pixels: the text measured in row 0 of that column plus the offset, so 21
    // measured and an offset of 4 give 25.
    for (int col : matched)
        SetColumnWidth(col, offset + GetTextExtent(0, col, baseChars, nullptr).cx);
    return 1;
}
