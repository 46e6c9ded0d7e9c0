#include "lmr/chat/notice_height.h"

int NoticeHeightForText(int textLength) {
    // Up to the first 30 bytes a notice is 80 high; from there 120, and 20 more each further 30.
    constexpr int kShortText = 30;
    if (textLength <= kShortText)
        return 80;
    return (textLength - kShortText) / kShortText * 20 + 120;
}
