// Built as the formula library is (a module with hidden symbols and its own copy of the catalogue), so
// the tests can send a catalogue message from inside a loaded library.
#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"

extern "C" __attribute__((visibility("default"))) LRESULT ProbeSendCompileData(HWND window, WPARAM wParam,
                                                                               LPARAM lParam) {
    return SendMessage(window, messages::CompileDataMessage(), wParam, lParam);
}
