#include "lmr/views/view_szb_small.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/kline_answer_reader.h"
#include "lmr/chart/kline/kline_ask.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bar_records.h"
#include "common/stock/fixed_text.h"
#include "common/stock/market_kind.h"
#include "common/stock/market_words.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/native_path.h"
#include "platform/base/win_time.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

IMPLEMENT_DYNCREATE(CViewSzbSmall, CViewCutPage)

namespace {

constexpr int kManyBars = 32000;
constexpr int kFewestBars = 10;
constexpr int kTooManyBars = 32768;
constexpr int kSecondsPerDay = 86400;
constexpr WORD kDayServerPeriod = 0x10;
constexpr int kDefaultDivisor = 1000;

bool IsOwnDayBarAnswer(WORD type) {
    return type == kBarAnswerType || type == kLocalBarAnswerType || type == kTimedBarAnswerType;
}

DayBarFileRecord FromBar(const StockDay& bar, int divisor) {
    const auto price = [divisor](LONG value) {
        return static_cast<float>(value) / static_cast<float>(divisor);
    };
    return DayBarFileRecord{static_cast<LONG>(bar.date),
                            price(bar.open),
                            price(bar.high),
                            price(bar.low),
                            price(bar.close),
                            static_cast<float>(bar.amount),
                            static_cast<float>(bar.volume) / 10.0f};
}

// Written beside the file and moved over it, so a failed write leaves the old file whole.
bool ReplaceFile(const std::string& path, const std::vector<DayBarFileRecord>& records) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(records.data()),
                       static_cast<std::streamsize>(records.size() * sizeof(DayBarFileRecord))) ||
            !out.flush()) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}

} // namespace

CString DayBarFileName(const CodeInfo& code) {
    const int shanghai =
        MarketClassOf(code.market) == 0x1000 && MarketBourseBits(code.market) == 0x100 ? 1 : 0;
    CString name;
    name.Format("%d-%s.dat", shanghai, static_cast<LPCSTR>(FixedFieldText(code.code, sizeof code.code)));
    return name;
}

std::vector<DayBarFileRecord> ReadDayBarFile(const CString& path) {
    std::ifstream in(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff length = in.tellg();
    if (length <= 0 || length % static_cast<std::streamoff>(sizeof(DayBarFileRecord)) != 0)
        return {};
    std::vector<DayBarFileRecord> records(static_cast<size_t>(length) / sizeof(DayBarFileRecord));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(records.data()), length))
        return {};
    return records;
}

std::vector<DayBarFileRecord> MergeDayBars(const std::vector<DayBarFileRecord>& file, const StockDay* bars,
                                           int count, int divisor) {
    std::vector<DayBarFileRecord> merged;
    size_t at = 0;
    for (int i = count - 1; i >= 0; --i) {
        const auto date = static_cast<LONG>(bars[i].date);
        while (at < file.size() && file[at].date > date)
            merged.push_back(file[at++]);
        if (at < file.size() && file[at].date == date)
            ++at;
        merged.push_back(FromBar(bars[i], divisor));
    }
    merged.insert(merged.end(), file.begin() + static_cast<std::ptrdiff_t>(at), file.end());
    return merged;
}

int DayBarRequestCount(LONG startDate, time_t now) {
    int count = kManyBars;
    if (startDate != 0) {
        const CTime start(startDate / 10000, startDate / 100 % 100, startDate % 100, 0, 0, 0);
        count = static_cast<int>((now - start.GetTime()) / kSecondsPerDay);
    }
    if (count < kFewestBars)
        count = kFewestBars;
    if (count >= kTooManyBars)
        count = kManyBars;
    return count;
}

CViewSzbSmall::CViewSzbSmall() = default;

CViewSzbSmall::~CViewSzbSmall() {
    m_notifyWindow = nullptr;
    m_nameBuffer = nullptr;
}

CString CViewSzbSmall::FileFolder() {
    return GetAppPath() + "LMEDATA\\";
}

void CViewSzbSmall::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
}

void CViewSzbSmall::OnDraw(CDC* dc) {
    CRect rect;
    GetDrawRect(&rect);
    CString text;
    if (m_nameBuffer != nullptr)
        text = CString(m_nameBuffer, static_cast<int>(strnlen(m_nameBuffer, kNameBufferSize)));
    else if (const StockUserInfo* stock = GetCurrentStock(0))
        text = FixedFieldText(stock->code.code, sizeof stock->code.code);
    ::DrawText(dc->GetSafeHdc(), text, text.GetLength(), &rect, DT_RIGHT | DT_SINGLELINE);
    CViewCutPage::OnDraw(dc);
}

int CViewSzbSmall::OnAcceptData(WPARAM, void* record) {
    const std::optional<AnswerView> received = AnswerView::OfRecord(record);
    KLineAnswer answer;
    if (!received || !ReadKLineAnswer(*received, &answer) || !IsOwnDayBarAnswer(answer.type) ||
        received->Requester() != GetAskToken())
        return 0;
    const std::vector<StockDay> bars = WidenSentBars(answer.bars, answer.count, 0);
    int divisor = GetPriceUnit(&answer.code);
    if (divisor < 1)
        divisor = kDefaultDivisor;
    // The code comes from the answer: a name it makes that is no plain file name writes nothing.
    const CString name = DayBarFileName(answer.code);
    if (!IsSafeFileName(name))
        return 0;
    const CString path = FileFolder() + name;
    const std::vector<DayBarFileRecord> merged =
        MergeDayBars(ReadDayBarFile(path), bars.data(), answer.count, divisor);
    std::error_code ignored;
    std::filesystem::create_directories(platform::NativePath(static_cast<LPCSTR>(FileFolder())), ignored);
    if (!ReplaceFile(platform::NativePath(static_cast<LPCSTR>(path)), merged))
        return 0;
    if (m_nameBuffer != nullptr)
        std::strncpy(m_nameBuffer, name, kNameBufferSize);
    if (m_notifyWindow != nullptr)
        ::PostMessage(m_notifyWindow, messages::CommDataMessage(), m_noticeWord,
                      reinterpret_cast<LPARAM>(m_nameBuffer));
    return static_cast<int>(merged.size());
}

int CViewSzbSmall::ChangeCode(int, const StockUserInfo* stock, int, int) {
    if (stock == nullptr)
        return 0;
    GetPageRecord()->code = stock->code;
    SetCurrentStock(stock);
    return 1;
}

void CViewSzbSmall::RedrawObject(CUOBase*) {
    CRect rect;
    GetDrawRect(&rect);
    InvalidateRect(&rect, FALSE);
}

BYTE* CViewSzbSmall::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int,
                             std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                             std::vector<int>* lengths) {
    if (outLength != nullptr)
        *outLength = 0;
    if (stocks == nullptr || stocks->empty() || stocks->front() == nullptr || packets == nullptr)
        return nullptr;
    const CodeInfo& code = stocks->front()->code;
    KLineAsk ask{};
    ask.head.type = kDayBarRequest;
    ask.head.serial = serial;
    ask.head.key = GetAskToken();
    ask.head.code = code;
    ask.head.count = kKLineAskCodeSlots;
    ask.body.barCount = static_cast<WORD>(DayBarRequestCount(m_startDate, CTime::GetCurrentTime().GetTime()));
    ask.body.serverPeriod = kDayServerPeriod;
    ask.body.code = code;
    const auto* bytes = reinterpret_cast<const BYTE*>(&ask);
    packets->emplace_back(bytes, bytes + sizeof ask);
    if (lengths != nullptr)
        lengths->push_back(static_cast<int>(sizeof ask));
    return nullptr;
}

int CViewSzbSmall::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    if (record != nullptr && GetMainFrameWnd() != nullptr)
        ChangeCode(0, GetStockByCodeInfo(&record->code, FALSE), 1, 0);
    return 0;
}
