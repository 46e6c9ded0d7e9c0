// The grid's text files and picture: comma-separated text (written as the texts stand, without
// quoting, as other programs of the family read it), tab-separated export, a bitmap of what the grid
// shows, and the grid-line mode kept as a user setting.
#include "common/config/window_bitmap.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "platform/base/file_functions.h"
#include "platform/base/stdio_file.h"
#include "platform/gdi/cdc.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_dc.h"

namespace {

// Format of the columns a loaded file makes: centred, vertically centred, single line.
constexpr UINT kLoadedColumnFormat = 37;

// The platform's report of a file error: its message for the cause.
void reportFileError(const CFileException& error) {
    char text[512] = {};
    error.GetErrorMessage(text, sizeof(text));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Writes the grid's lines, already ended by CR LF, as they stand; 1, or 0 after telling the user.
int writeGridFile(const CString& path, const CString& text) {
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
        reportFileError(error);
        return 0;
    }
    try {
        file.Write(static_cast<LPCSTR>(text), static_cast<UINT>(text.GetLength()));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        AfxMessageBox("Unable to save grid list", MB_OK);
        return 0;
    }
    return 1;
}

} // namespace

// A field ends at ",", at the line feed or at the end of the text, and none starts at the end of
// the text: "a,\n" holds an empty last field, "a," at the end of a file does not.
std::vector<CString> SplitGridLine(const CString& line, bool hadLineEnd) {
    const CString text = hadLineEnd ? line + "\n" : line;
    std::vector<CString> fields;
    for (int from = 0; from < text.GetLength();) {
        int end = from;
        while (end < text.GetLength() && text[end] != ',' && text[end] != '\n')
            ++end;
        fields.push_back(text.Mid(from, end - from));
        from = end + 1;
    }
    return fields;
}

CString CUOGridCtrl::RowText(int row, const char* separator, bool separatorAfterLast) {
    CString text;
    for (int col = 0; col < columnCount; ++col) {
        text += GetItemText(row, col);
        if (separatorAfterLast || col < columnCount - 1)
            text += separator;
    }
    return text;
}

int CUOGridCtrl::SaveGridText(const CString& path) {
    CFileStatus status;
    if (CFile::GetStatus(path, status)) {
        CString question;
        question.Format("文件\"%s\"已经存在，确定覆盖吗(Y/N)？", static_cast<LPCSTR>(path));
        if (MessageBox(question, "提示：", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    CString text;
    for (int row = 0; row < rowCount; ++row)
        text += RowText(row, ",", false) + "\r\n";
    return writeGridFile(path, text);
}

int CUOGridCtrl::LoadGridText(const CString& path) {
    if (IsCellLess())
        return 0;
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeText, &error)) {
        reportFileError(error);
        return 0;
    }
    try {
        DeleteAllItems(TRUE);
        char buffer[1024];
        bool header = true;
        while (file.ReadString(buffer, sizeof(buffer)) != nullptr) {
            CString line = buffer;
            const bool lineEnd = !line.IsEmpty() && line[line.GetLength() - 1] == '\n';
            if (lineEnd)
                line = line.Left(line.GetLength() - 1);
            const std::vector<CString> fields = SplitGridLine(line, lineEnd);
            if (header) {
                for (const CString& caption : fields)
                    InsertColumnWithText(caption, kLoadedColumnFormat);
                header = false;
                continue;
            }
            if (fields.empty() || columnCount == 0)
                continue;
            const int row = InsertRow(fields[0]);
            for (size_t i = 1; i < fields.size() && static_cast<int>(i) < columnCount; ++i)
                SetItemText(row, static_cast<int>(i), fields[i], 4);
        }
        AutoSizeColumns(TRUE);
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        AfxMessageBox("Unable to load grid data", MB_OK);
        return 0;
    }
    return 1;
}

int CUOGridCtrl::ExportGrid(const CString& path, int kind) {
    if (kind == 2) {
        if (SaveGridPicture(path))
            return 0;
        AfxMessageBox("保存失败", MB_OK);
        return -1;
    }
    CString text;
    for (int row = 0; row < rowCount; ++row)
        text += RowText(row, "\t", true) + "\r\n";
    return writeGridFile(path, text);
}

int CUOGridCtrl::SaveGridPicture(const CString& path) {
    RECT client;
    if (GetSafeHwnd() == nullptr)
        return 0;
    GetClientRect(&client);
    CClientDC screen(this);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&screen) ||
        !bitmap.CreateCompatibleBitmap(&screen, client.right, client.bottom))
        return 0;
    CBitmap* old = memory.SelectObject(&bitmap);
    OnDraw(&memory);
    memory.SelectObject(old);
    return SaveBitmapFile(path, memory, static_cast<HBITMAP>(bitmap.GetSafeHandle()), client.right,
                          client.bottom);
}

DWORD CUOGridCtrl::GetGridLineStyle() {
    if (IsMultiSection())
        return kGridNoLines;
    const int settingId = GetSettingId();
    ZovSettingProperty* entry = settingId != 0 ? GetPublicData()->FindSettingProperty(settingId) : nullptr;
    if (entry == nullptr || entry->m_value.IsEmpty())
        return kGridNoLines;
    switch (entry->m_value[0]) {
    case '1':
        return kGridHorzLines;
    case '2':
        return kGridVertLines;
    case '3':
        return kGridBothLines;
    default:
        return kGridNoLines;
    }
}

void CUOGridCtrl::SaveGridLineStyle(const CString& text) {
    const int settingId = GetSettingId();
    ZovSettingProperty* entry = settingId != 0 ? GetPublicData()->FindSettingProperty(settingId) : nullptr;
    if (entry != nullptr)
        entry->Save(8, text);
}
