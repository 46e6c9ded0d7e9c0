#include "lmr/tables/info_item_texts.h"

#include "common/messages/leading_number.h"

const char* const InfoStarTexts[5] = {"★        ", "★★      ", "★★★    ", "★★★★  ", "★★★★★"};

const char* const AttachExtensions[5] = {".TXT", ".HTM", ".PDF", ".DOC", ".XLS"};

#define LMR_ATTACH_ICON_TAG(kind)                                                                            \
    "<IMG boder:none border=0 height=16 width=16 src=\"images\\图标" kind ".bmp\">"
const char* const AttachIconTags[5] = {LMR_ATTACH_ICON_TAG("TXT"), LMR_ATTACH_ICON_TAG("HTM"),
                                       LMR_ATTACH_ICON_TAG("PDF"), LMR_ATTACH_ICON_TAG("DOC"),
                                       LMR_ATTACH_ICON_TAG("XLS")};
#undef LMR_ATTACH_ICON_TAG

namespace {
constexpr int kAttachKinds = 5;
constexpr int kPdfAttachKind = 2;
} // namespace

const char* InfoStarText(DWORD flags, DWORD defaultLevelWord) {
    const DWORD word = flags == 0 ? defaultLevelWord : flags;
    for (int level = 5; level >= 1; --level) {
        if (word & kInfoLevelBits[level - 1])
            return InfoStarTexts[level - 1];
    }
    return "";
}

const char* AttachExtension(int kind) {
    return kind >= 0 && kind < kAttachKinds ? AttachExtensions[kind] : nullptr;
}

const char* AttachIconTag(std::string_view kindText) {
    const int kind = LeadingNumber(kindText);
    return AttachIconTags[kind >= 0 && kind < kAttachKinds ? kind : kPdfAttachKind];
}
