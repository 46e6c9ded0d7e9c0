#pragma once
// The information service's grade and column answers turned into the lookup maps, display tables,
// combo boxes and list views of the grade dialogs. Nothing here sends or keeps anything: results go
// into what the caller owns. Display walks go by each entry's index, since a map's order is not
// the order the entries were added in.
#include "platform/base/cmap.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CComboBox;
class CListCtrl;
class CWnd;

struct tagZXSrvInfoValue {
    tagZXSrvInfoValue() = default;
    tagZXSrvInfoValue(int index, const CString& name, int number = 0, const CString& text = CString())
        : index(index), name(name), number(number), text(text) {}

    int index = 0;
    CString name;
    int number = 0;
    CString text;
};

using ZXSrvInfoMap = CMap<LONG, LONG, tagZXSrvInfoValue, const tagZXSrvInfoValue&>;
using ZXSrvKeyMap = CMap<LONG, LONG, LONG, LONG>;
// Row 0 the headers, one row per entry after it, column 0 the entry's name.
using DisplayTable = std::vector<CStringArray>;

// "name=key|fields<0x02>key|fields...": action is "Action=name\r\n"; keys and values side by side.
// 1 when a value was added.
int ParseActionRecords(const CString& line, CString& action, CStringArray& keys, CStringArray& values);
// The grades: the map by grade number, table A (range and index kind), table B (the three fees).
// 1 when every record was taken.
int BuildRankTables(ZXSrvInfoMap& grades, DisplayTable& tableA, DisplayTable& tableB,
                    const CStringArray& keys, const CStringArray& values);
// The services and their categories; the service map keeps the entries of earlier calls.
int BuildServiceMaps(ZXSrvKeyMap& categoryServices, ZXSrvInfoMap& categories, ZXSrvInfoMap& services,
                     const CStringArray& keys, const CStringArray& values);
// The entries by index, the highest first when highestFirst is set (then the highest grade the user
// may apply for is selected, else the caller's selection).
int FillRankCombo(const ZXSrvInfoMap& map, CComboBox* combo, int selection, bool highestFirst);
int FillKeyedCombo(ZXSrvInfoMap& map, const CStringArray& keys, const CStringArray& values, CComboBox* combo,
                   bool highestFirst);
// The table's row 0 as columns (widths, else 80 pixels each), its other rows as items.
void FillListFromTable(CListCtrl* list, const DisplayTable& table, const int* widths, int row, bool fullRow);
// Mode 0 sets the text; other modes append it, mode 2 after a line break when there is text.
void SetOrAppendDlgItemText(CWnd* dialog, int controlId, const CString& text, int mode);
