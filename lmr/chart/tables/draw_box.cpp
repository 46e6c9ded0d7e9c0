/*
 * Turns the detail flags into an ordered list of keys with a matching grid, then fills that grid
 * from texts given in the same order. Build has to run before Update, because values are paired
 * with keys by index alone. Update stores the texts in the cells and then either sends them to the
 * linked window or paints them, never both. In the list each value sits in the row under its
 * caption and is coloured through valueLooks; in the strip the non-empty values are packed to the
 * left. The linked window is a single handle shared by all boxes of the process.
 */
#include "lmr/chart/tables/draw_box.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/messages/registered_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_messages.h"

namespace {

HWND g_detailLinkedWindow = nullptr;

// Any one of these bits selects the K-line keys, in the list as well as in the strip.
constexpr int kKLineItems = 0x4 | 0x10 | 0x20;
constexpr int kNoVolumeRows = 0x40;

// One entry of the list. The caption is what the box draws, while the key is what GetKeys returns
// and what the linked window receives; the two may differ in spacing, as "时 间" and "时间" do.
struct BoxRow {
    const char* caption;
    const char* key;
    bool volumeRow;
    // The value's colour entry; none: the colour of its marker.
    const char* valueColour = nullptr;
    // The change rows show their sign.
    bool keepMarker = false;
};

constexpr const char* kFixedText = "固定文本";
constexpr const char* kNameText = "名称文本";

// The order of the rows is a contract with the callers of Update, who pass one text per row.
// Inserting or moving a row shifts every value after it.
constexpr BoxRow kMinuteRows[] = {{"日 期", "日 期", false, kFixedText},
                                  {"时 间", "时间", false, kFixedText},
                                  {"价 格", "价格", false},
                                  {"均 价", "均价", false},
                                  {"涨 跌", "涨 跌", false, nullptr, true},
                                  {"涨 幅", "涨 幅", false, nullptr, true},
                                  {"成交量", "成交量", true, kNameText},
                                  {"总 持", "总持", true, kNameText}};

constexpr BoxRow kKLineRows[] = {{"时 间", "时间", false, kFixedText},
                                 {"开 盘", "开 盘", false},
                                 {"最 高", "最 高", false},
                                 {"最 低", "最 低", false},
                                 {"收 盘", "收 盘", false},
                                 {"涨 跌", "涨 跌", false, nullptr, true},
                                 {"涨 幅", "涨 幅", false, nullptr, true},
                                 {"振 幅", "振 幅", false, kFixedText},
                                 {"成交量", "成交量", true, kNameText},
                                 {"总 持", "总持", true, kNameText},
                                 {"结 算", "结算", true, kNameText}};

} // namespace

void SetDetailLinkedWindow(HWND window) {
    g_detailLinkedWindow = window;
}

HWND GetDetailLinkedWindow() {
    return g_detailLinkedWindow;
}

CDrawBox::CDrawBox(const RECT& rect) : CDrawRTable(rect), tipText("最大化/最小化详细信息窗口") {
    m_stateFlags &= static_cast<WORD>(~1);
    AddStyle(0x9f42);
}

// The flags are stored first because IsStrip reads them. A strip drops the bits 0x8f02 and takes
// back 0x800, so of the constructor's 0x9f42 it keeps 0x1040 and ends with 0x1840 from these two
// steps.
int CDrawBox::Build(CUOView*, int flags) {
    detailFlags = flags;
    keys.clear();
    if (IsStrip()) {
        RemoveStyle(0x8000 | 0xf00 | 0x2);
        AddStyle(0x800);
        BuildStrip();
    } else {
        AddStyle(0x9f40);
        BuildList();
    }
    return 1;
}

void CDrawBox::BuildList() {
    std::vector<const BoxRow*> rows;
    // Bit 0x40 leaves out the rows marked as volume rows: a K-line list shrinks from 11 entries to
    // 8 and a minute list from 8 to 6.
    const bool noVolume = (detailFlags & kNoVolumeRows) != 0;
    const auto take = [&](const auto& block) {
        for (const BoxRow& row : block) {
            if (!(row.volumeRow && noVolume))
                rows.push_back(&row);
        }
    };
    // The two tests are separate, so both blocks can appear. Flags 0 give the minute rows and 0x4
    // the K-line rows, but 0x10 without 0x4 gives the minute rows followed by the K-line rows, 19
    // entries in 38 grid rows.
    if (!(detailFlags & 0x4))
        take(kMinuteRows);
    if (detailFlags & kKLineItems)
        take(kKLineRows);
    // Two grid rows per entry: the caption at 2i and its value at 2i + 1. Update and Draw rely on
    // the same arithmetic.
    SetGrid(1, static_cast<int>(rows.size()) * 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        SetCellText(0, static_cast<int>(i) * 2, rows[i]->caption);
        keys.emplace_back(rows[i]->key);
        valueLooks.push_back(ValueLook{rows[i]->valueColour, rows[i]->keepMarker});
    }
}

void CDrawBox::BuildStrip() {
    const bool kline = (detailFlags & kKLineItems) != 0;
    const bool market = (detailFlags & 0x80) != 0;
    const bool average = (detailFlags & 0x2) != 0;
    keys.emplace_back("时");
    if (kline) {
        for (const char* label : {"开", "高", "低", "收", "成", "涨", "金"})
            keys.emplace_back(label);
        // The "换" key appears only when none of these bits is set. Flags 0x4 give ten keys ending
        // in 换, 振, and 0x10 also gives ten, ending in 振, 净.
        if (!(detailFlags & (0x10 | 0x20 | 0x40 | 0x100 | 0x200)))
            keys.emplace_back("换");
        keys.emplace_back("振");
        if (detailFlags & 0x10)
            keys.emplace_back("净");
        if (detailFlags & 0x20)
            keys.emplace_back("利");
    } else {
        // The market bit 0x80 wins over the average bit 0x2. For example 0x80 gives 时, 市, 净, 本, 率,
        // while 0x2 gives 时, 新, 涨跌, 均, 手 and 0x1 gives 时, 指, 涨跌, 手.
        const char* second = market ? "市" : (!average && !(detailFlags & 0x40) ? "指" : "新");
        const char* third = market ? "净" : "涨跌";
        keys.emplace_back(second);
        keys.emplace_back(third);
        if (market)
            keys.emplace_back("本");
        else if (average)
            keys.emplace_back("均");
        if (market)
            keys.emplace_back("率");
        else if (average || (detailFlags & 0x1))
            keys.emplace_back("手");
        else if (detailFlags & 0x40)
            keys.emplace_back("成交量");
        else
            keys.emplace_back(third);
    }
    SetGrid(static_cast<int>(keys.size()), 1);
}

void CDrawBox::Update(const CStringArray& values, CUOView* view, CDC* dc) {
    if (view == nullptr)
        return;
    const int valueCount = static_cast<int>(values.GetSize());
    const int keyCount = static_cast<int>(keys.size());
    if (IsStrip()) {
        // First pass: each key that has a value text, even an empty one, gets its bare label, and
        // the remaining cells become blank. This wipes the previous update before the second pass
        // writes over it from the left.
        for (int i = 0; i < keyCount; ++i)
            SetCellText(i, 0, i < valueCount ? " " + keys[static_cast<size_t>(i)] : CString(" "));
        // The column advances only for non-empty values, so a gap closes up. The first character
        // of a value is its marker and moves in front of the key: "+12.30" for 高 becomes "+高
        // 12.30".
        int column = 0;
        for (int i = 0; i < keyCount && i < valueCount; ++i) {
            const CString& value = values[i];
            if (value.IsEmpty())
                continue;
            SetCellText(column++, 0, value.Left(1) + keys[static_cast<size_t>(i)] + " " + value.Mid(1));
        }
    } else {
        for (int i = 0; i < keyCount && i < valueCount; ++i)
            SetCellText(0, i * 2 + 1, values[i]);
    }
    // The cells are already filled here, so GetCellText gives the new values even when nothing is
    // painted.
    if (GetDetailLinkedWindow() != nullptr) {
        SendToLinkedWindow(values);
        return;
    }
    // A caller in the middle of painting passes its own DC; otherwise a client DC is opened and
    // prepared by the view, provided the view has a window.
    if (dc != nullptr) {
        Draw(dc, view);
    } else if (view->GetWnd() != nullptr) {
        CClientDC client(view->GetWnd());
        view->PrepareDC(&client, nullptr);
        Draw(&client, view);
    }
}

void CDrawBox::SendToLinkedWindow(const CStringArray& values) const {
    CString text;
    // Builds "|key=value" for each non-empty value, with the marker left in the value. If all are
    // empty nothing is sent, so the receiver keeps what it had.
    for (int i = 0; i < static_cast<int>(keys.size()) && i < values.GetSize(); ++i) {
        if (!values[i].IsEmpty())
            text += "|" + keys[static_cast<size_t>(i)] + "=" + values[i];
    }
    if (text.IsEmpty())
        return;
    // The receiver lives in another process: it gets its own copy of the text, never our address.
    COPYDATASTRUCT data{};
    data.dwData = messages::CompileDataMessage();
    // The length leaves out the terminating zero, so the receiver has to go by cbData.
    data.cbData = static_cast<DWORD>(text.GetLength());
    data.lpData = const_cast<char*>(text.GetString());
    // SendMessage returns only after the receiver has handled the message, which keeps the local
    // text alive for as long as it is read.
    SendMessage(GetDetailLinkedWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

RECT CDrawBox::EvenCellRect(int column, int row) const {
    // Whole-number division leaves the remainder unused at the right and bottom: 240 pixels over
    // 11 columns give 21 each and 9 left over. A count of zero gives a zero size instead of a
    // division by zero.
    const int width = columnCount > 0 ? (m_rect.right - m_rect.left) / columnCount : 0;
    const int height = rowCount > 0 ? (m_rect.bottom - m_rect.top) / rowCount : 0;
    const int left = m_rect.left + column * width;
    const int top = m_rect.top + row * height;
    return RECT{left, top, left + width, top + height};
}

void CDrawBox::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr || !IsActive())
        return;
    dc->FillSolidRect(&m_rect, ChartColor("背景"));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    ScopedTextColor colour(dc->m_hDC, ChartColor("详细小窗文本颜色"));
    const COLORREF captionColour = ChartColor("详细小窗文本颜色");
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            RECT cell = EvenCellRect(column, row);
            CString text = GetCellText(column, row);
            const size_t value = static_cast<size_t>(row / 2);
            // Odd rows of the list hold values, and row / 2 finds their look: row 15 belongs to
            // entry 7. The test for empty text protects the reading of text[0] as the marker.
            if (!IsStrip() && row % 2 == 1 && value < valueLooks.size() && !text.IsEmpty()) {
                // A value row: coloured by its entry or its marker, the marker itself shown only on change
                // rows.
                const ValueLook& look = valueLooks[value];
                dc->SetTextColor(look.colour != nullptr ? ChartColor(look.colour) : MarkerColour(text[0]));
                if (!look.keepMarker)
                    text = text.Mid(1);
            } else {
                dc->SetTextColor(captionColour);
            }
            DrawCellText(dc, text, -1, &cell, DT_LEFT | DT_SINGLELINE);
        }
    }
    dc->SetBkMode(oldMode);
}

int CDrawBox::DrawCellText(CDC* dc, const CString& text, int count, RECT* rect, UINT format) {
    // Only strip cells are split into label and value; list cells are drawn by the base class.
    if (!IsStrip() || dc == nullptr)
        return CDrawRTable::DrawCellText(dc, text, count, rect, format);
    const int space = text.Find(' ');
    if (space < 0) {
        ::DrawText(dc->m_hDC, text, -1, rect, format | DT_VCENTER);
        return 0;
    }
    const CString label = text.Left(space);
    {
        ScopedFont font(dc->m_hDC, FindChartFont("详细小窗字段"));
        // Measured on a copy, because DT_CALCRECT overwrites the rectangle it is given. The
        // label's width then moves the left edge, so for "+高 12.30" the number starts right after
        // "+高".
        RECT measured = *rect;
        ::DrawText(dc->m_hDC, label, -1, &measured, format | DT_CALCRECT);
        ::DrawText(dc->m_hDC, label, -1, rect, format);
        rect->left += measured.right - measured.left;
    }
    rect->top -= 1;
    rect->bottom -= 2;
    ::DrawText(dc->m_hDC, text.Mid(space + 1), -1, rect, format | DT_VCENTER);
    return 0;
}
