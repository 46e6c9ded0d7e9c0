#pragma once
// Hands a notify record to a chart object as the views hand it: only a whole packet with a head
// reaches the object, as one view of the answer.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_base.h"

#include <optional>

inline void DeliverAnswer(CUOSuperAsk& object, const void* record, CUOView* view) {
    if (const std::optional<AnswerView> answer = AnswerView::OfRecord(record))
        object.OnAnswer(*answer, view);
}
