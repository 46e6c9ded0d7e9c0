/*
 * Holds the host's window handle and forwards messages to it synchronously, handing back the
 * host's answer.
 */
#include "formix/tree/library_host_window.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_api.h"

namespace {

HWND g_libraryHostWindow = nullptr;

} // namespace

void SetLibraryHostWindow(HWND window) {
    g_libraryHostWindow = window;
}

HWND LibraryHostWindow() {
    return g_libraryHostWindow;
}

LRESULT SendToLibraryHost(UINT message, WPARAM code, LPARAM data) {
    const HWND host = LibraryHostWindow();
    // IsWindow covers both a handle never set and a window since destroyed.
    return ::IsWindow(host) ? ::SendMessage(host, message, code, data) : 0;
}

LRESULT SendCompileDataToHost(WPARAM code, LPARAM data) {
    return SendToLibraryHost(messages::CompileDataMessage(), code, data);
}

bool OfferKeyToLibraryHost(MSG* message, HWND owner) {
    // The offer can live on the stack because SendMessage returns only after the host has handled
    // it.
    HostKeyOffer offer{message, owner};
    return SendCompileDataToHost(compile_code::KeyTyped, reinterpret_cast<LPARAM>(&offer)) != 0;
}
