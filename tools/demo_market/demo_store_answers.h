#pragma once
// The local store's own answers to requests, read from the files the generator wrote, collected
// for a connection instead of being delivered to a window: where the store answers a request, the
// demo server sends the store's bytes.
#include "common/store/uo_disk.h"

#include <string>
#include <vector>

class DemoStoreAnswers : public CUODisk {
public:
    DemoStoreAnswers();

    // The store's answers to one request (nothing when it cannot answer it).
    std::vector<std::string> Answer(const BYTE* request, size_t length);
    // The bars of a bar request body over the whole stored file of its base period, combined to
    // the body's multiplier; empty without a file.
    std::vector<StockDay> ReadCombinedBars(const BYTE* request, const BarRequestBody& body);

    void SendAnswer(const BYTE* bytes, int length) override;

private:
    std::vector<std::string> answers_;
};
