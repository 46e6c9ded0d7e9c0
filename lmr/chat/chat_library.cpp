#include "lmr/chat/chat_library.h"

#include "common/config/force_exit.h"
#include "platform/base/modules.h"
#include "platform/base/resting_state.h"

#include <mutex>
#include <vector>

namespace {

// The program names the library "./sio.dll"; a bare name is looked for in the program folder alone,
// so the folder the program was started from cannot put another library in its place.
constexpr char kLibraryName[] = "sio.dll";

std::mutex g_mutex;
ChatLibrary g_library;
std::vector<HMODULE> g_loads; // one per binding; the program never unloads the library

template <class Proc> void bind(HMODULE module, const char* name, Proc& target) {
    target = reinterpret_cast<Proc>(GetProcAddress(module, name));
}

// Tests end the room's connections and unload the library, so that no thread outlives them.
const platform::RestingState kLibraryState(
    "chat library",
    [] {
        std::lock_guard lock(g_mutex);
        return g_loads.empty() ? std::string() : std::to_string(g_loads.size()) + " bindings";
    },
    [] {
        std::vector<HMODULE> loads;
        {
            std::lock_guard lock(g_mutex);
            loads.swap(g_loads);
            g_library = ChatLibrary();
        }
        for (HMODULE module : loads)
            FreeLibrary(module);
    });

} // namespace

void BindChatLibrary() {
    HMODULE module = LoadLibrary(kLibraryName);
    if (module == nullptr) {
        ForceExitProcess();
        return;
    }
    std::lock_guard lock(g_mutex);
    g_loads.push_back(module);
    bind(module, "ZovConnect", g_library.connect);
    bind(module, "ZovJoinRoom", g_library.joinRoom);
    bind(module, "ZovSetClientSetChatRoom", g_library.setChatRoom);
    bind(module, "ZovSendNewMessage", g_library.sendNewMessage);
}

const ChatLibrary& GetChatLibrary() {
    return g_library;
}
