#include "lmr/chat/notice_height.h"

namespace {

constexpr int kShortHeight = 80;
constexpr int kShortText = 30;
constexpr int kLongHeight = 120;
constexpr int kLineHeight = 20;

} // namespace

int NoticeHeightForText(int textLength) {
    return textLength > kShortText ? (textLength - kShortText) / kShortText * kLineHeight + kLongHeight
                                   : kShortHeight;
}
