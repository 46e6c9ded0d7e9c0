#include "formix/analysis/host_pages.h"

#include "formix/tree/library_host_window.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"

namespace {

// The page the program opens for a block is named by this offset below "Compile Drag Data".
constexpr UINT kOpenBlockPageOffset = 102;

// The record outlives the call, in case the program keeps the address it was handed.
PageOpenParam& SharedPage() {
    static PageOpenParam page;
    page.Reset();
    return page;
}

} // namespace

void OpenInstrumentPage(const CodeInfo& code) {
    PageOpenParam& page = SharedPage();
    page.SetKey(&code);
    SendToLibraryHost(messages::CompileDragDataMessage(), messages::CompileDragDataMessage(),
                      reinterpret_cast<LPARAM>(&page));
}

void OpenBlockPage(LPCSTR name) {
    PageOpenParam& page = SharedPage();
    page.SetName(name);
    SendToLibraryHost(messages::CompileDragDataMessage(), messages::CompileDragDataMessage() - kOpenBlockPageOffset,
                      reinterpret_cast<LPARAM>(&page));
}
