#pragma once
// What the news-table windows read and write of the program's settings: the market-timer broadcast
// option, the news column of an instrument or tab text ("KeyCode.ini"), the label of a column
// ("MarketCode.ini"), the folded state of each window ("UserSeting.ini"), and the usage reports
// they send the active page frame.
#include "platform/base/cstring.h"

// Pixels of the window in its host's splitter, unfolded and folded.
inline constexpr int kNewsTableUnfoldedWidth = 200;
inline constexpr int kNewsTableFoldedWidth = 28;
// The news column that stands for "nothing to show".
inline constexpr int kNoNewsColumn = 0;
// Pushed items of this column are the market-timer broadcasts.
inline constexpr char kBroadcastColumn[] = "10451";

// Usage report kinds.
enum NewsAction {
    kNewsOpened = 1,
    kCommentOpened = 2,
    kQuestionOpened = 3,
    kOrdersTab = 4,
    kAnalystsTab = 5
};

// The value of option 26220 "行情定时播报"; 1 when the option is missing.
int IsBroadcastColumnShown();
// The news column of a key: [KeyCode] <key> of "Setting\KeyCode.ini"; 0 when missing.
int NewsColumnOfKey(const CString& key);
// "标签:<name>" of [KeyCode] <column> of "Setting\MarketCode.ini"; empty when missing.
CString NewsColumnLabel(int column);
// [<section>] ShowHide of the user settings' "UserSeting.ini" (default 0), and writing it.
int ReadNewsTableShown(LPCSTR section);
void WriteNewsTableShown(LPCSTR section, int shown);
// Sends the active page frame a usage report "number&text" when the kind is above 0, the number is
// not negative and the text not empty.
void ReportNewsAction(int kind, long number, const CString& text);
// The pages the windows open: urlconfig.ini [xinwentan] through the settings object, read when a
// window is built.
void LoadNewsTableAddresses();
