#pragma once
// A stand-in for the outside trading container: a real window that keeps every "Kwemtor" record it
// is sent and may answer one, handed to the program through the stand-in container library so that
// the program's own binding finds it. Needs FAKE_BIZ_CONTNR_PATH.
#include "common/messages/registered_messages.h"
#include "platform/base/modules.h"
#include "platform/testing/test_environment.h"
#include "platform/window/wnd.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace frame_testing {

class StandInContainer : public CWnd {
public:
    struct Record {
        WPARAM length = 0;
        DWORD command = 0;
        DWORD argument = 0;
        std::vector<BYTE> bytes;
    };

    StandInContainer() {
        CreateEx(0, AfxRegisterWndClass(0), "trading container", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    ~StandInContainer() override {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != messages::KwemtorMessage())
            return CWnd::WindowProc(message, wParam, lParam);
        Record record;
        record.length = wParam;
        const auto* bytes = reinterpret_cast<const BYTE*>(lParam);
        if (bytes != nullptr)
            record.bytes.assign(bytes, bytes + wParam);
        if (record.bytes.size() >= 8) {
            std::memcpy(&record.command, bytes, 4);
            std::memcpy(&record.argument, bytes + 4, 4);
        }
        records.push_back(record);
        return onRecord ? onRecord(records.back()) : 0;
    }

    std::vector<DWORD> Commands() const {
        std::vector<DWORD> commands;
        for (const Record& record : records)
            commands.push_back(record.command);
        return commands;
    }

    std::vector<Record> records;
    std::function<LRESULT(const Record&)> onRecord;
};

// The stand-in library in the program folder, answering the container window it is given; the
// program loads it by its usual name.
class StandInContainerLibrary {
public:
    explicit StandInContainerLibrary(HWND window) {
        std::filesystem::copy_file(FAKE_BIZ_CONTNR_PATH, platform::testing::InProgramFolder("BizContnr.so"),
                                   std::filesystem::copy_options::overwrite_existing);
        module = ::LoadLibrary("BizContnr.dll");
        UseWindow(window);
    }
    ~StandInContainerLibrary() {
        UseWindow(nullptr);
        if (module != nullptr)
            ::FreeLibrary(module);
    }
    StandInContainerLibrary(const StandInContainerLibrary&) = delete;
    StandInContainerLibrary& operator=(const StandInContainerLibrary&) = delete;

private:
    void UseWindow(HWND window) {
        if (module == nullptr)
            return;
        if (auto use = reinterpret_cast<void (*)(int)>(::GetProcAddress(module, "FakeBizContnrUseWindow")))
            use(static_cast<int>(reinterpret_cast<INT_PTR>(window)));
    }

    HMODULE module = nullptr;
};

} // namespace frame_testing
