#pragma once
// The information a K-line bar can carry and the tip text of its markers. A bar's 32-bit link field
// holds a token of the process-wide token table (never a pointer: the field also arrives in answers
// and files); the token resolves to the first node of the bar's chain, whose nodes hold, in order,
// the news list, a node the markers do not read, the ex-rights record and the stock-selection hint.
#include "common/stock/bar_records.h"
#include "common/stock/finance_records.h"
#include "platform/base/cstring.h"

#include <vector>

// The tip texts a pane shows for the point under the mouse.
struct TextPair {
    int kind = 0;
    CString title;
    CString text;
    CString horizontal;
    CString vertical;
    int first = -1;
    int second = -1;

    void Clear() {
        title.Empty();
        text.Empty();
        first = second = -1;
    }
    // The labels of the cursor lines on the time and value axes.
    void ForgetAxisTexts() {
        horizontal.Empty();
        vertical.Empty();
    }
};

// One news item about the instrument, as the information server describes it.
struct BarNewsItem {
    CString category;
    CString title;
    CString id;
    CString time;
};

struct BarNewsList {
    std::vector<BarNewsItem> items;
};

// A hint left on a bar by a stock-selection run: the date it belongs to, YYYYMMDD.
struct BarSelectionHint {
    int date = 0;
};

struct BarInfoNode {
    void* data = nullptr;
    BarInfoNode* next = nullptr;
};

// Flags of a bar's mark word.
namespace bar_marks {
constexpr DWORD kNews = 0x1;
constexpr DWORD kExRights = 0x80;
constexpr DWORD kSelectionHint = 0x100;
constexpr DWORD kMemo = 0x400;
} // namespace bar_marks

// The information-marker category the page's category menu chose: 9 hides news markers, 0 shows every
// category, another number one category.
int& InfoMarkerCategory();
// The name of the last stock-selection run, which the batch calculation keeps here.
CString& LastSelectionRunName();

// The chain of the bar, or null when its link field names no registered chain.
const BarInfoNode* BarInformation(const StockDay& bar);
// The data of node n (0 the first) of the bar's chain, or null.
const void* BarInformationNode(const StockDay& bar, int n);

// The tip of an ex-rights event: the date, then the bonus, rights and dividend parts per ten shares.
CString ExRightsTipText(const ChuQuanData& event);
// The tip of the bar's news items as marked-up text with their links. Texts from the server are
// escaped; links are built only on http and https addresses, with the item's id percent-encoded.
CString NewsTipText(const BarNewsList& news, int category, const CString& base, const CString& codeParam,
                    const CString& code, bool darkSkin);
