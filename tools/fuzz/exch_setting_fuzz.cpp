// Reads an arbitrary "exchsetting.cfg" into a trading-system test driver, as its construction does.
#include "common/tradetest/exch_calc_request.h"
#include "formix/systest/exch_calc_main.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// A host that knows no instrument and refuses every request.
class EmptyExchHost : public ExchHost {
public:
    StockUserInfo* FindStock(const CodeInfo&) override { return nullptr; }
    int CalcSignals(TExchCalcRequest&) override { return kExchSignalsRefused; }
    int PriceUnit(WORD) override { return 1; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/tmp/exch_setting_fuzz_" + std::to_string(getpid());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        EmptyExchHost host;
        CExchCalcMain calc(host, path.c_str());
        calc.ReadSetting();
    }
    std::remove(path.c_str());
    return 0;
}
