#include "lmr/info/web/service_centre_request.h"

#include "platform/window/message_box.h"
#include "platform/window/win_app.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_api.h"

#include <cstring>

namespace {
constexpr size_t kTextAt = 4;
constexpr size_t kTextWidth = 128;
constexpr size_t kKindAt = 132;
constexpr size_t kMainWindowAt = 136;
constexpr int32_t kPanelRequestKind = 15;
constexpr ULONG_PTR kServiceCentreData = 1033;

void PutInt(ServiceCentreRecord& record, size_t at, int32_t value) {
    std::memcpy(record.data() + at, &value, sizeof value);
}
} // namespace

ServiceCentreRecord MakeServiceCentreRecord(int number, const char* text) {
    ServiceCentreRecord record{};
    PutInt(record, 0, number);
    if (text != nullptr)
        std::memcpy(record.data() + kTextAt, text, strnlen(text, kTextWidth));
    return record;
}

LRESULT SendServiceCentreRequest(ServiceCentreRecord record) {
    HWND centre = ::FindWindow(kServiceCentreWindowClass, nullptr);
    if (centre == nullptr) {
        AfxMessageBox("服务中心没有启动，请先启动服务中心！");
        return 0;
    }
    CWnd* main = AfxGetMainWnd();
    HWND mainWindow = main != nullptr ? main->m_hWnd : nullptr;
    PutInt(record, kKindAt, kPanelRequestKind);
    // The handle travels as the 32-bit value the other side expects.
    PutInt(record, kMainWindowAt, static_cast<int32_t>(reinterpret_cast<intptr_t>(mainWindow)));
    COPYDATASTRUCT data{kServiceCentreData, static_cast<DWORD>(record.size()), record.data()};
    const LRESULT answer = ::SendMessage(centre, WM_COPYDATA, reinterpret_cast<WPARAM>(mainWindow),
                                         reinterpret_cast<LPARAM>(&data));
    if (answer == -1) {
        AfxMessageBox("通讯库不匹配错误！");
        return 0;
    }
    return answer;
}
