// A whole packet as a server's channel hands it to the page frame, its bytes as they came: the
// compressed answer inflated, a batch split into its members, the reconnect answer, the server's
// notices (text, login result, server switch) and every answer that writes no file dispatched to
// its reader (a server leaving, instrument values, report acknowledgements, the library's data).
// The first bytes name the type, so the run reaches each road on its own.
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/services/service_slot.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/user_path.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/modal_answers.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CUOChildFrame* const frame = [] {
        UseFuzzProgramFolder("answer_road_fuzz");
        UseDemoMarketsForTheRun();
        // Prompts and notices a server's answer asks for are not shown here; the message box a
        // corrupt compressed answer raises is closed with its OK button.
        static ServiceSet services;
        services.Fill(OpenPromptSink, [](const CString&, int) {});
        platform::SetModalAnswerHook(
            [](const platform::ModalRequest&) { return platform::ModalAnswer{1, {}, {}, 0, {}, 0}; });
        return new CUOChildFrame;
    }();
    if (size > 0x10000)
        return 0;
    // A copy of exactly the bytes that came, so that a read past them is one past the packet.
    std::vector<BYTE> packet(data, data + size);
    CommNotifyRecord record = WholePacketRecord(packet);
    record.dwHandle = 0x7777;
    frame->OnAnswerPacket(&record);
    // What the answer posted to the frame (a login result, a server switch) finds no window here: it
    // is taken off the queue, and a server switch's copy freed as the frame's handler frees it.
    const UINT frameMessage = messages::GetMainWindowMessage();
    MSG posted;
    while (::PeekMessage(&posted, nullptr, 0, 0, PM_REMOVE))
        if (posted.message == frameMessage && posted.wParam == frameMessage + main_offset::ServerSwitch)
            delete[] reinterpret_cast<BYTE*>(posted.lParam);
    return 0;
}
