#include "tools/demo_market/demo_store_answers.h"

#include <algorithm>

DemoStoreAnswers::DemoStoreAnswers() {
    Init(2);
}

std::vector<std::string> DemoStoreAnswers::Answer(const BYTE* request, size_t length) {
    answers_.clear();
    if (length <= static_cast<size_t>(0x7FFFFFFF))
        AnswerOne(request, static_cast<int>(length), 1);
    return std::move(answers_);
}

std::vector<StockDay> DemoStoreAnswers::ReadCombinedBars(const BYTE* request, const BarRequestBody& body) {
    // The base period's file holds every bar; the multiplier combines them as the store does.
    BarRequestBody base = body;
    base.periodCount = 1;
    CDataExtraction::BarList* raw = ReadData(request, &base, 1, 0);
    if (!raw)
        return {};
    std::vector<StockDay> bars(raw->bars.begin(),
                               raw->bars.begin() +
                                   std::min<size_t>(raw->bars.size(), static_cast<size_t>(raw->count)));
    if (body.periodCount <= 1)
        return bars;
    CDataExtraction::BarList* combined =
        ReadDataByThread(bars.data(), static_cast<int>(bars.size()), &body, 0, 0, 1);
    if (!combined)
        return {};
    return {combined->bars.begin(),
            combined->bars.begin() +
                std::min<size_t>(combined->bars.size(), static_cast<size_t>(combined->count))};
}

void DemoStoreAnswers::SendAnswer(const BYTE* bytes, int length) {
    if (bytes && length > 0)
        answers_.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}
