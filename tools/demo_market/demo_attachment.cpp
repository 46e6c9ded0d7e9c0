#include "tools/demo_market/demo_attachment.h"

#include "tools/demo_market/demo_quote_entries.h"

namespace {

constexpr size_t kDemoAttachmentLengthAt = 416;
// The request's head: type, serial, channel and requester.
constexpr size_t kDemoRequestHeadSize = 8;

} // namespace

std::string DemoAttachmentAnswer(const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoRequestHeadSize)
        return {};
    std::string answer = DemoAnswerHead(kDemoAttachmentType, request);
    answer.resize(kDemoAttachmentLengthAt, '\0');
    const std::string text = kDemoAttachmentText;
    AppendField<DWORD>(answer, static_cast<DWORD>(text.size()));
    return answer + text;
}
