#pragma once
// The values that hold for the whole of one trading-system test run: the fee rate, the test dates,
// the capital and the money of the whole-market model. One set per deliverable: only one test runs
// at a time, and the records of the engine store and restore them with their streams.

struct ExchEngineValues {
    // Charged on every deal: a buy costs amount x (1 + rate), a sale brings amount x (1 - rate).
    double commissionRate = 0.0035;
    // YYYYMMDD.
    int testStartDate = 0;
    int testEndDate = 0;
    double initialCapitalValue = 0;
    // The shared cash of the whole-market model.
    double workingCapital = 0;
    // 1: positions closed by the end of the test count in the statistics.
    int countForcedClose = 1;
    // Deals of the instrument last closed.
    int dealCounter = 0;
};

ExchEngineValues& ExchValues();
