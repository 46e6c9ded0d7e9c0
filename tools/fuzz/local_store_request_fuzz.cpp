// Answers arbitrary bytes as a request or batch of the local store, with a handler that reads every
// byte of each routed request it is given.
#include "common/store/local_answer_dispatch.h"
#include "common/store/uo_disk.h"

#include <cstdint>

namespace {

class TouchingHandler : public LocalAnswerHandler {
public:
    void Answer(LocalAnswerKind, CUODisk& store, const BYTE* request, int length) override {
        unsigned sum = 0;
        for (int i = 0; i < length; ++i)
            sum += request[i];
        BYTE answer[kAnswerHeadSize + 1] = {};
        CUODisk::CopyAnswerHead(answer, request);
        answer[kAnswerHeadSize] = static_cast<BYTE>(sum);
        store.SendAnswer(answer, sizeof(answer));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TouchingHandler handler;
    static CUODisk store;
    SetLocalAnswerHandler(&handler);
    const int length = size > 0x7FFF ? 0x7FFF : static_cast<int>(size);
    store.AnswerRequest(data, length, 1);
    store.AnswerRequest(data, length, 0);
    return 0;
}
