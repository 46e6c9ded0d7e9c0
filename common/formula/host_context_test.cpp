#include "common/formula/host_context.h"

namespace {

TEST(HostContextTest, TheAnswerIsReadThroughThePointerArray) {
    CPtrArray context;
    int slots[kHostFirstCallerPointer] = {};
    for (int& slot : slots)
        context.Add(&slot);
    const CPtrArray* read = HostContextOfAnswer(reinterpret_cast<LRESULT>(&context));
    ASSERT_EQ(&context, read);
    EXPECT_EQ(&slots[kHostDataSource], read->GetAt(kHostDataSource));

    EXPECT_EQ(nullptr, HostContextOfAnswer(0));
    context.RemoveAt(kHostToolImages);
    EXPECT_EQ(nullptr, HostContextOfAnswer(reinterpret_cast<LRESULT>(&context)));
}

} // namespace
