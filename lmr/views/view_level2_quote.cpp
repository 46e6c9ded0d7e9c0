#include "lmr/views/view_level2_quote.h"

#include "lmr/tables/command_ids.h"

#include "platform/window/message_api.h"

IMPLEMENT_DYNCREATE(CViewLevel2Quote, CViewQuote)

int CViewLevel2Quote::OnViewKey(UINT key, UINT repeat, UINT flags) {
    if (key != VK_F5)
        return CViewQuote::OnViewKey(key, repeat, flags);
    // Posted: the command runs once the key has been handled.
    PostMessage(WM_COMMAND, kTechAnalysisCommand, 0);
    return 0;
}
