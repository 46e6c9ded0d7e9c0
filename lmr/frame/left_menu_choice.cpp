#include "lmr/frame/left_menu_choice.h"
#include "lmr/frame/menu_filter.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace {

constexpr char kLeftMenuSection[] = "左侧菜单";
constexpr int kLeftMenuEntries = 10;

// The entry with the field between its first and its last "," set to the mark; an entry with fewer
// than two commas has no such field and stays.
CString MarkedEntry(const CString& entry, const char* mark) {
    const int first = entry.Find(',');
    const int last = entry.ReverseFind(',');
    if (first < 0 || last <= first)
        return entry;
    return entry.Left(first + 1) + mark + entry.Mid(last);
}

} // namespace

void RecordLeftMenuChoice(int selected) {
    const CString file = GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg";
    CString selectedEntry;
    for (int i = 0; i < kLeftMenuEntries; ++i) {
        CString key;
        key.Format("%d", i);
        const CString entry = ReadIniText(kLeftMenuSection, key, "", file);
        WriteIniString(kLeftMenuSection, key, MarkedEntry(entry, i == selected ? "1" : "0"), file);
        if (i == selected)
            selectedEntry = entry;
    }
    const int comma = selectedEntry.Find(',');
    WriteIniString("启动首页", "定制页面", comma >= 0 ? selectedEntry.Left(comma) : selectedEntry,
                   FilterMenuPath());
}
