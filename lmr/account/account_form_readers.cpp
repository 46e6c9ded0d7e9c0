#include "lmr/account/account_form_readers.h"

#include "common/formula/formula_text.h"
#include "platform/controls/combo_box.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <cstdio>
#include <cstdlib>

int GetWindowTextTrimmed(const CWnd* window, CString& text) {
    text.Empty();
    if (window == nullptr || !::IsWindow(window->GetSafeHwnd()))
        return 0;
    window->GetWindowText(text);
    text.Trim();
    return text.IsEmpty() ? 0 : 1;
}

int GetDlgItemTextTrimmed(const CWnd* dialog, int id, CString& text) {
    text.Empty();
    if (dialog == nullptr || !::IsWindow(dialog->GetSafeHwnd()))
        return 0;
    return GetWindowTextTrimmed(dialog->GetDlgItem(id), text);
}

int GetComboItemData(const CComboBox* box, DWORD_PTR& value, int index) {
    value = 0;
    if (box == nullptr || !::IsWindow(box->GetSafeHwnd()))
        return 0;
    const int item = index < 0 ? box->GetCurSel() : index;
    if (item < 0 || item >= box->GetCount())
        return 0;
    value = box->GetItemData(item);
    return 1;
}

int FindKeyByValue(int number, int& key, const CMap<int, int, int, int>* map) {
    key = 0;
    if (map == nullptr || map->IsEmpty())
        return 0;
    key = -1;
    POSITION position = map->GetStartPosition();
    while (position != nullptr) {
        int entryKey = 0;
        int value = 0;
        map->GetNextAssoc(position, entryKey, value);
        if (value == number) {
            key = entryKey;
            return 1;
        }
    }
    return 0;
}

int FindNamedValue(const CString& name, CString& value, const CStringArray& texts) {
    value.Empty();
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        CStringArray pieces;
        SplitStringToArray(texts[i], "=", pieces);
        if (pieces.GetSize() >= 2 && pieces[0].CompareNoCase(name) == 0) {
            value = pieces[1];
            return 1;
        }
    }
    return 0;
}

int FindNamedNumber(const CString& name, const CStringArray& texts) {
    CString value;
    return FindNamedValue(name, value, texts) ? std::atoi(value) : 0;
}

int ParseUnsignedList(const CStringArray& items, int* values) {
    if (values == nullptr || items.IsEmpty())
        return 0;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        unsigned number = 0;
        values[i] = std::sscanf(items[i], "%u", &number) == 1 ? static_cast<int>(number) : -1;
    }
    return 1;
}
