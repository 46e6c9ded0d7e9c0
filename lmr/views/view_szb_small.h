#pragma once
// A small page that keeps a local file of daily bars for one instrument: it asks for up to 32000
// day bars of its code, merges every day-bar answer into "LMEDATA\<n>-<code>.dat" of the program
// folder (28-byte records, newest first) and tells a chosen window when the file was written.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <vector>

#pragma pack(push, 1)
struct DayBarFileRecord {
    LONG date;
    float open;
    float high;
    float low;
    float close;
    float amount;
    // The volume divided by 10.
    float volume;
};
#pragma pack(pop)
static_assert(sizeof(DayBarFileRecord) == 28);

struct StockDay;

// "1-600000.dat" for a Shanghai stock (class 0x1000, bourse 0x100), else "0-<code>.dat".
CString DayBarFileName(const CodeInfo& code);
// The file's records; none when it is missing or its length is no multiple of a record.
std::vector<DayBarFileRecord> ReadDayBarFile(const CString& path);
// The answer's bars (oldest first) merged into the records (newest first): a bar of a day the file
// has replaces it. Prices are divided by the divisor.
std::vector<DayBarFileRecord> MergeDayBars(const std::vector<DayBarFileRecord>& file, const StockDay* bars,
                                           int count, int divisor);
// The bars a request asks for: the whole days from a start date (00:00) to now (seconds since 1970),
// else 32000; at least 10, and 32000 for 32768 or more.
int DayBarRequestCount(LONG startDate, time_t now);

class CViewSzbSmall : public CViewCutPage {
    DECLARE_DYNCREATE(CViewSzbSmall)
public:
    static constexpr WORD kDayBarRequest = 0x0402;
    static constexpr size_t kNameBufferSize = 25;

    CViewSzbSmall();
    ~CViewSzbSmall() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    int ChangeCode(int kind, const StockUserInfo* stock, int send, int scope) override;
    void RedrawObject(CUOBase* object) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;

    // Nothing in the program sets these; without a notify window no notice goes.
    void SetNotify(HWND window, char* nameBuffer, WPARAM word) {
        m_notifyWindow = window;
        m_nameBuffer = nameBuffer;
        m_noticeWord = word;
    }
    void SetStartDate(LONG date) { m_startDate = date; }
    static CString FileFolder();

private:
    HWND m_notifyWindow = nullptr;
    char* m_nameBuffer = nullptr;
    WPARAM m_noticeWord = 0;
    LONG m_startDate = 0;
};
