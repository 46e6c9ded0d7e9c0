#include "common/config/period_info.h"

#include "common/config/marvane_app.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class PeriodProfileStandIn : public IMarvaneApp {
public:
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR def) override {
        const auto found = values.find(std::string(section) + "/" + entry);
        return found == values.end() ? CString(def) : CString(found->second.c_str());
    }
    BOOL WriteProfileString(LPCTSTR, LPCTSTR, LPCTSTR) override { return TRUE; }
    void SetProfileFile(LPCTSTR) override {}
    std::map<std::string, std::string> values;
};

float FloatBitsOf(LONG value) {
    float result;
    std::memcpy(&result, &value, 4);
    return result;
}

std::vector<BYTE> MaskedFields(std::initializer_list<LONG> values) {
    std::vector<BYTE> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

TEST(PeriodInfoTest, PeriodTypesAndTheMultiPeriod) {
    int multiple = -5;
    WORD unit = 99;
    CString name = "unchanged";
    EXPECT_EQ(1, GetPeriodTypeInfo(4, &multiple, &unit, &name));
    EXPECT_EQ(6, multiple);
    EXPECT_EQ(48, unit);
    EXPECT_EQ("30分", name);
    multiple = -5;
    EXPECT_EQ(1, GetPeriodTypeInfo(9, &multiple, &unit, &name));
    EXPECT_EQ(-5, multiple) << "type 9 leaves the outputs";
    EXPECT_EQ(0, GetPeriodTypeInfo(17, &multiple, &unit, nullptr));
    EXPECT_EQ(1, GetPeriodTypeInfo(16, nullptr, &unit, nullptr));
    EXPECT_EQ(192, unit);

    int kind = -1;
    EXPECT_EQ(0, GetMultiPeriodInfo(9, &multiple, &unit, &name, &kind));
    EXPECT_EQ(10, multiple);
    EXPECT_EQ("10日", name);
    PeriodProfileStandIn profile;
    profile.values["多日线天数/多周期类型"] = "2";
    profile.values["多日线天数/多秒钟"] = "15";
    SetMarvaneApp(&profile);
    GetMultiPeriodInfo(9, &multiple, &unit, &name, &kind);
    SetMarvaneApp(nullptr);
    EXPECT_EQ(15, multiple);
    EXPECT_EQ(224, unit);
    EXPECT_EQ("15秒", name);
    EXPECT_EQ(2, kind);
    GetMultiPeriodInfo(3, &multiple, &unit, &name, &kind);
    EXPECT_EQ(1, multiple);

    EXPECT_EQ(1, IsBasicPeriod(5, 0));
    EXPECT_EQ(0, IsBasicPeriod(6, 1));
    EXPECT_EQ(1, IsBasicPeriod(9, 2));
    EXPECT_EQ(0, IsBasicPeriod(9, 3));
    EXPECT_EQ(48, GetPageDefaultUnit());
}

TEST(PeriodInfoTest, PriceStepsTradeKindsAndWords) {
    const struct {
        float price;
        WORD market;
        float step;
    } steps[] = {{0.25f, 0x1101, 0.001f}, {0.26f, 0x1101, 0.005f}, {10000.0f, 0x1101, 0.001f},
                 {9995.0f, 0x1101, 2.5f}, {30.0f, 0x1101, 0.05f},  {500.0f, 0x2003, 0.05f}};
    for (const auto& c : steps)
        EXPECT_FLOAT_EQ(c.step, GetPriceStep(c.price, c.market)) << c.price;

    const struct {
        LONG volume, change;
        BYTE buyer;
        const char* text;
    } trades[] = {{0, 0, 1, "双平仓"},  {5, -5, 1, "双平仓"}, {5, 5, 0, "双开仓"}, {5, 0, 1, "换手"},
                  {5, -2, 1, "空平仓"}, {5, -2, 0, "多平仓"}, {5, 2, 1, "多开仓"}, {5, 2, 0, "空开仓"}};
    for (const auto& c : trades) {
        CString text;
        GetFuturesTradeKind(text, c.volume, c.change, c.buyer);
        EXPECT_EQ(c.text, text) << c.volume << " " << c.change;
    }
    EXPECT_EQ("合约", GetInstrumentWord(0x4001));
    EXPECT_EQ("合约", GetInstrumentWord(0x5100));
    EXPECT_EQ("货币", GetInstrumentWord(0x8000));
    EXPECT_EQ("股票", GetInstrumentWord(0x1101));
    EXPECT_EQ(3, RealTimeFieldOfColumn(10049));
    EXPECT_EQ(27, RealTimeFieldOfColumn(10127));
    EXPECT_EQ(-1, RealTimeFieldOfColumn(10050));
}

TEST(PeriodInfoTest, MaskedQuotesTakeOnlyTheirBytes) {
    LONG first[28] = {};
    LONG second[6] = {};
    LONG third[20] = {};
    const float price = 12.5f;
    LONG priceBits;
    std::memcpy(&priceBits, &price, 4);

    const CodeInfo stock{0x1101, {'6', '0', '0', '0', '0', '0'}};
    std::vector<BYTE> fields = MaskedFields({11, priceBits, 77, 88});
    EXPECT_EQ(16, DecodeMaskedQuoteEx(fields.data(), fields.size(), first, second, stock, third, 0x21, 0x30));
    EXPECT_EQ(11, first[0]);
    EXPECT_FLOAT_EQ(12.5f, FloatBitsOf(first[5])) << "stored as single precision";
    EXPECT_EQ(88, second[5]) << "bit 4 skips the 77";
    const CodeInfo futures{0x4001, {'C', 'U', '2', '5', '0', '1'}};
    fields = MaskedFields({125});
    EXPECT_EQ(4, DecodeMaskedQuoteEx(fields.data(), fields.size(), first, second, futures, third, 0x20, 0));
    EXPECT_FLOAT_EQ(125.0f, FloatBitsOf(first[5])) << "stored as an integer";
    fields = MaskedFields({1, 2, 3});
    EXPECT_EQ(12, DecodeMaskedQuoteEx(fields.data(), fields.size(), first, second, stock, third, 0,
                                      0x40 | 0x2000000 | 0x1));
    EXPECT_EQ(1, second[0]);
    EXPECT_EQ(2, third[0]);
    EXPECT_EQ(3, third[19]);
    EXPECT_EQ(0, DecodeMaskedQuoteEx(fields.data(), 8, first, second, stock, third, 0x7, 0))
        << "a field past the end";
    EXPECT_EQ(0, DecodeMaskedQuoteEx(fields.data(), 12, first, second, stock, third, 0, 0));
    EXPECT_EQ(0, DecodeMaskedQuoteEx(fields.data(), 12, first, nullptr, stock, third, 1, 0));

    std::vector<BYTE> record(8);
    std::memcpy(record.data(), &stock, 8);
    for (BYTE b : MaskedFields({5, 6, 7}))
        record.push_back(b);
    CodeInfo code{};
    EXPECT_EQ(record.data() + 20,
              DecodeMaskedQuote(record.data(), record.size(), 0x3, 0x1, first, second, &code));
    EXPECT_EQ(stock, code);
    EXPECT_EQ(6, first[1]);
    EXPECT_EQ(7, second[0]);
    EXPECT_EQ(nullptr, DecodeMaskedQuote(record.data(), record.size(), 0xF, 0, first, second, nullptr));
    EXPECT_EQ(nullptr, DecodeMaskedQuote(record.data(), 7, 0, 0, first, second, nullptr));
}

} // namespace
