// Turns arbitrary bytes, as the answer to a stock-selection condition, into the block file it names.
#include "lmr/frame/condition_request.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("condition_answer_fuzz");
    NewsTreeNode node;
    node.caption = "选股结果";
    CNewsTreeCtrl tree;
    tree.WriteConditionBlock(&node, ConditionAnswerText(data, static_cast<int>(size)));
    return 0;
}
