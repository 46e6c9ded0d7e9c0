#pragma once
// Test support for the channel code: the stand-in communication library copied into the test's
// program folder under the library's own name, so the channel objects bind it as they would bind
// "Recv", plus a second reference to it through which a test scripts its answers, reads the calls
// that reached it and makes it lose a connection.
#include "platform/base/modules.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"

#include <filesystem>
#include <string>

class FakeCommLibrary {
public:
    explicit FakeCommLibrary(const char* builtPath = FAKE_RECV_PATH) {
        std::filesystem::copy_file(builtPath, platform::testing::InProgramFolder("Recv.so"));
        m_module = LoadLibrary("Recv.dll");
    }
    // The program's binding of the library, and the connection manager that made it, go with it.
    ~FakeCommLibrary() {
        platform::BringStatesToRest();
        if (m_module)
            FreeLibrary(m_module);
    }
    FakeCommLibrary(const FakeCommLibrary&) = delete;
    FakeCommLibrary& operator=(const FakeCommLibrary&) = delete;

    bool Loaded() const { return m_module != nullptr; }

    // Keys "init", "connect", "send", "probe" (results) and "status" (the connect status).
    void Script(const char* key, int value) {
        reinterpret_cast<void (*)(const char*, int)>(Proc("FakeRecvSet"))(key, value);
    }

    // The calls since the last TakeCalls, one line each.
    std::string TakeCalls() {
        std::string all = reinterpret_cast<const char* (*)()>(Proc("FakeRecvCalls"))();
        std::string fresh = all.substr(m_taken);
        m_taken = all.size();
        return fresh;
    }

    // The library loses the connection of the handle as a broken line would: the handle stays
    // known to it but no longer connected. Its log line, and any calls not taken yet, are dropped.
    void BreakConnection(DWORD dwHandle) {
        reinterpret_cast<int (*)(DWORD)>(Proc("ZovDisconnect"))(dwHandle);
        TakeCalls();
    }

private:
    FARPROC Proc(const char* name) { return GetProcAddress(m_module, name); }

    HMODULE m_module = nullptr;
    size_t m_taken = 0;
};
