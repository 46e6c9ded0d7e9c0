#include "common/controls/combo_box_super.h"

#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"

IMPLEMENT_DYNAMIC(CComboBoxSuper, CComboBoxRows)

void CComboBoxSuper::DrawRow(RowDraw& row) {
    if (row.record && (!row.selected || row.record->textColour != 0))
        ::SetTextColor(row.dc, row.record->textColour);
    const bool withImages = m_images && m_images->GetSafeHandle() && m_showImages;
    if (withImages) {
        if (row.record && row.record->image != -1)
            ImageList_Draw(*m_images, row.record->image, row.dc, row.text.left, row.text.top, ILD_NORMAL);
        IMAGEINFO first{};
        if (m_images->GetImageInfo(0, &first))
            row.text.left += first.rcImage.right - first.rcImage.left;
    }
    HFONT bold = nullptr;
    HGDIOBJ previousFont = nullptr;
    if (row.record && row.record->bold) {
        LOGFONT face{};
        ::GetObject(::GetCurrentObject(row.dc, OBJ_FONT), sizeof face, &face);
        face.lfWeight = FW_BOLD;
        bold = ::CreateFontIndirect(&face);
        previousFont = ::SelectObject(row.dc, bold);
    }
    DrawColumns(
        row, [this](int i) { return m_columnWidths[i]; }, 0);
    if (bold) {
        ::SelectObject(row.dc, previousFont);
        ::DeleteObject(bold);
    }
}
