#include "common/store/uo_disk.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/local_data_manager.h"
#include "common/store/install_sources.h"
#include "common/store/local_answer_dispatch.h"
#include "common/store/local_answers.h"
#include "common/store/local_data_path.h"
#include "common/store/request_batch.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file.h"
#include "platform/base/pointer_token.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr WORD kInfoTextGroup = 0x0500;
constexpr WORD kAlwaysAnsweredType = 0x0A08;
constexpr DWORD kFirstDelivery = 1;
constexpr int kNegativeCountNeeds = 28;

// A folder named for one exchange ("shase", "sznse") serves only that exchange's stocks, so that one
// exchange's 000001 is never read as the other's.
bool SourceFolderServes(const CString& folder, WORD market) {
    CString rest = folder;
    rest.Replace('/', '\\');
    while (!rest.IsEmpty()) {
        const int slash = rest.Find('\\');
        const CString part = slash < 0 ? rest : rest.Left(slash);
        rest = slash < 0 ? CString() : rest.Mid(slash + 1);
        if (part.CompareNoCase("shase") == 0)
            return (market & 0xFF00) == 0x1100;
        if (part.CompareNoCase("sznse") == 0)
            return (market & 0xFF00) == 0x1200;
    }
    return true;
}

void InitDataFoldersOnce() {
    static std::once_flag once;
    std::call_once(once, [] { InitDataFolders(); });
}

} // namespace

CUODisk::CUODisk() : m_token(platform::PointerToken(this)) {}

CUODisk::CUODisk(HWND window, UINT message)
    : m_window(window), m_message(message), m_token(platform::PointerToken(this)) {
    Init(2);
}

CUODisk::~CUODisk() {
    delete[] m_cache;
    if (m_openFile && m_openFile->m_hFile != CFile::hFileNull)
        m_openFile->Abort();
    delete m_openFile;
    platform::ReleasePointerToken(m_token);
}

void CUODisk::Init(BYTE mode) {
    m_openFile = nullptr;
    m_cache = nullptr;
    m_mode = mode;
    InitDataFoldersOnce();
    InstallLocalAnswers();
}

int CUODisk::OpenSource(LPCSTR, const InstallContinueFlag*) {
    return 1;
}

CHqDataBuffer* CUODisk::ReadStockBars(const BYTE* request, int) {
    if (!request)
        return nullptr;
    CodeInfo code{};
    SHORT period = 0;
    std::memcpy(&period, request, sizeof(period));
    std::memcpy(&code, request + 20, sizeof(code));
    const CString folder = GetInstallSourceFolder();
    if (!SourceFolderServes(folder, code.market))
        return nullptr;
    const CString path = BuildLocalPath(&code, period, kPathRead, folder, nullptr);
    CFile file;
    // Only read: a stock the source lacks leaves no file behind in it.
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return nullptr;
    try {
        const ULONGLONG count = file.GetLength() / sizeof(StockDay);
        if (count == 0 || count > 0x7FFFFFFF / sizeof(StockDay))
            return nullptr;
        const UINT bytes = static_cast<UINT>(count * sizeof(StockDay));
        CHqDataBuffer& buffer = GetDiskThreadData()->buffer;
        if (!buffer.Allocate(static_cast<int>(bytes)) || file.Read(buffer.Data(), bytes) != bytes)
            return nullptr;
        return &buffer;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}

int CUODisk::AnswerRequest(const BYTE* request, int length, int answerAll) {
    return ForEachRequest(request, length,
                          [&](const BYTE* one, int oneLength) { AnswerOne(one, oneLength, answerAll); })
               ? 1
               : 0;
}

int CUODisk::AnswerOne(const BYTE* request, int length, int answerAll) {
    if (!request || length < kRequestHeadSize)
        return -2;
    const BoundedBytes head(request, kRequestHeadSize);
    const WORD type = head.Field<WORD>(0);
    if (!answerAll && (type & 0x1F00) != kInfoTextGroup && type != kAlwaysAnsweredType)
        return 0;
    const int count = head.Field<SHORT>(16);
    const int needed = count >= 0 ? count * 8 + kRequestHeadSize : kNegativeCountNeeds;
    if (needed > length)
        return -2;
    const LocalAnswerKind kind = LocalAnswerKindOf(type);
    if (kind != LocalAnswerKind::None) {
        if (LocalAnswerHandler* handler = GetLocalAnswerHandler())
            handler->Answer(kind, *this, request, length);
    }
    return 0;
}

void CUODisk::SendAnswer(const BYTE* bytes, int length) {
    if (!bytes || length < 1)
        return;
    std::vector<BYTE> copy(bytes, bytes + length);
    copy.push_back(0);
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwHandle = m_token;
    record.dwType = kCommNotifyData;
    record.dwDataKind = kFirstDelivery;
    record.dwDataLength = static_cast<DWORD>(length);
    record.pData = copy.data();
    if (m_window)
        NotifyWindow(0, reinterpret_cast<LPARAM>(&record));
    record.dwDataKind = kCommDataWholePacket;
    record.dwSecondLength = static_cast<DWORD>(length);
    if (m_window && IsWindow(m_window))
        NotifyWindow(0, reinterpret_cast<LPARAM>(&record));
}

LRESULT CUODisk::NotifyWindow(WPARAM wParam, LPARAM lParam) {
    return SendMessage(m_window, m_message, wParam, lParam);
}

void CUODisk::CopyAnswerHead(BYTE* answer, const BYTE* request) {
    if (!answer || !request)
        return;
    std::memcpy(answer, request, 4);
    std::memcpy(answer + 4, request + 4, 4);
    std::memcpy(answer + 8, request + 8, 8);
}

CDataManagerBase* GetLocalDataManager() {
    static CUODisk store;
    return &store;
}
