#pragma once
// The status bar's tests share a program folder of their own, the demo markets in the code tables,
// the built-in colours and a fresh index table.
#include "common/config/config_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/code_info_test_support.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/settings/public_data.h"
#include "lmr/ui/status_index_table.h"
#include "lmr/ui/status_tickers.h"
#include "platform/base/resting_state.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class StatusBarTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        RegisterDemoMarkets();
        GetPublicData()->InitDefaults();
    }
    void TearDown() override {
        delete g_statusIndexTable;
        g_statusIndexTable = nullptr;
        DestroyDrawIndexArray();
        FreeAllBourseInfo();
        // The bar's asks make the program's connection manager, which the program keeps.
        platform::BringStatesToRest();
    }
    // Puts the instrument of the code tables into a slot of the table.
    static void Configure(int row, int column, WORD market, const char* text) {
        const CodeInfo code = stock_testing::Code(market, text);
        const StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(nullptr, stock) << text;
        g_statusIndexTable->slots[row][column].stock.CopyFrom(stock);
    }
    // A 0x0A02 answer whose head states count entries, holding the given entries' bytes.
    struct AnswerEntry {
        CodeInfo code;
        IndexTickerQuote quote;
    };
    static std::string Answer(WORD statedCount, std::initializer_list<AnswerEntry> entries) {
        std::string bytes(20, '\0');
        const WORD type = 0x0A02;
        std::memcpy(bytes.data(), &type, 2);
        std::memcpy(bytes.data() + 16, &statedCount, 2);
        for (const AnswerEntry& entry : entries) {
            bytes.append(reinterpret_cast<const char*>(&entry.code), sizeof(entry.code));
            bytes.append(reinterpret_cast<const char*>(&entry.quote), sizeof(entry.quote));
        }
        return bytes;
    }
    static int Feed(const std::string& answer) {
        return UpdateTickersFromAnswer(reinterpret_cast<const BYTE*>(answer.data()),
                                       static_cast<int>(answer.size()));
    }
    static CString Text(int index) { return GetDrawIndexArray()->GetAt(index)->text; }
};
