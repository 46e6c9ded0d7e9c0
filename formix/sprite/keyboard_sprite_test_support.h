#pragma once
// Test support of the keyboard sprite: the settings folder in the test's program folder, a formula
// map with indicators, market tables handed over as the main program does, a window that plays the
// main program's page and records every choice delivered to it, and the sprite itself.
#include "formix/sprite/keyboard_sprite_shared.h"
#include "formix/sprite/wnd_keyboard.h"

#include "common/config/config_test_support.h"
#include "common/formula/express_request.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_tables_test_support.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "common/stock/uo_stock_position.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/message_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace keyboard_sprite_testing {

// One delivery as the page saw it, copied while the record was valid.
struct Delivery {
    WPARAM code;
    LPARAM data;
    PageOpenParam record;
};

class KeyboardSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        formula_testing::InstallFormulaTables(tables, formula_testing::TableContents::Empty);
        page = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {500, 400, 800, 600});
        pages()[page] = this;
        previousProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PageProc)));
        ownerWindow.Attach(page);
    }
    void TearDown() override {
        if (sprite) {
            sprite->DestroyWindow();
            sprite.reset();
        }
        ownerWindow.Detach();
        ::SetWindowLongPtr(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
        pages().erase(page);
        ::DestroyWindow(page);
        KeyboardShared() = KeyboardSpriteShared{};
        formula_testing::RemoveFormulaTables(tables);
    }

    CWndKeyboard& MakeSprite() {
        sprite = std::make_unique<CWndKeyboard>();
        EXPECT_TRUE(sprite->CreateSprite(page));
        return *sprite;
    }

    CExpValue* AddIndicator(LPCSTR name, LPCSTR description) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->kind = 1;
        formula->description = description;
        auto* value = new CExpValue(formula);
        ::AddFormula(tables[kFormulaTable], name, value);
        return value;
    }

    // count instruments of one market: codes from first upwards, names "股票<n>".
    void AddMarket(WORD market, int first, int count, const char* namePrefix = "股票") {
        auto& stocks = markets.emplace_back(std::make_unique<std::vector<std::unique_ptr<StockUserInfo>>>());
        for (int i = 0; i < count; ++i) {
            auto stock = std::make_unique<StockUserInfo>();
            stock->code.market = market;
            char code[8];
            std::snprintf(code, sizeof code, "%06d", first + i);
            std::memcpy(stock->code.code, code, 6);
            std::snprintf(stock->name, sizeof stock->name, "%s%d", namePrefix, i);
            stocks->push_back(std::move(stock));
        }
        positions.push_back(
            std::make_unique<UOStockPosition>(UOStockPosition{0, count, namePrefix, market, stocks.get()}));
    }
    void AddStock(WORD market, const char* code, const char* name, const char* abbreviation) {
        auto& stocks = markets.emplace_back(std::make_unique<std::vector<std::unique_ptr<StockUserInfo>>>());
        auto stock = std::make_unique<StockUserInfo>();
        stock->code.market = market;
        std::memcpy(stock->code.code, code, 6);
        std::strncpy(stock->name, name, sizeof stock->name - 1);
        std::strncpy(stock->abbreviation, abbreviation, sizeof stock->abbreviation - 1);
        stocks->push_back(std::move(stock));
        positions.push_back(
            std::make_unique<UOStockPosition>(UOStockPosition{0, 1, name, market, stocks.get()}));
    }
    // Request 0x500 with the market tables, as the main program sends them after building its order.
    void HandOverMarkets() {
        CArray<UOStockPosition*, UOStockPosition*> order;
        for (auto& position : positions)
            order.Add(position.get());
        KeyboardRequestPayload payload{nullptr, nullptr, &order};
        ExpressRequest request;
        request.Init(0x500);
        request.owner = &payload;
        sprite->List().OnExpressRequest(0x500, &request);
    }
    // Request 0x600 for the typed character, placed at the page.
    INT_PTR ShowFor(const char* typed, ExpressWindowPos* placement = nullptr, WORD mask = 0) {
        ExpressWindowPos own;
        own.Init();
        own.window = &ownerWindow;
        ExpressRequest request;
        request.Init(0x600);
        request.data = &typed;
        request.owner = placement ? placement : &own;
        request.args[0] = mask;
        return sprite->OnShowRequest(SW_SHOW, &request);
    }
    // Waits for the pass of the current text to end with the row selected. The clock stands still,
    // so the wait is counted in rounds of the loop, each after a short real pause for the worker.
    ::testing::AssertionResult SelectedAfterPass(const std::string& row) {
        CKeyboardDataList& list = sprite->List();
        std::string seen;
        for (int round = 0; round < 4000; ++round) {
            platform::testing::RunUntilIdle();
            const int selected = list.GetCurSel();
            CString text;
            if (selected >= 0)
                list.GetText(selected, text);
            seen = text.GetString();
            if (list.IsIdle() && seen == row)
                return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ::testing::AssertionFailure() << "selected \"" << seen << "\"";
    }
    void EnterInEdit() {
        sprite->Edit().SetFocus();
        platform::testing::PressKey(VK_RETURN);
    }

    CMapVariabile* tables[3] = {};
    HWND page = nullptr;
    CWnd ownerWindow;
    std::unique_ptr<CWndKeyboard> sprite;
    std::vector<std::unique_ptr<std::vector<std::unique_ptr<StockUserInfo>>>> markets;
    std::vector<std::unique_ptr<UOStockPosition>> positions;
    std::vector<Delivery> deliveries;
    platform::testing::FakeClock clock;

private:
    static std::map<HWND, KeyboardSpriteTest*>& pages() {
        static std::map<HWND, KeyboardSpriteTest*> all;
        return all;
    }
    static LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto found = pages().find(hwnd);
        if (found == pages().end())
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        KeyboardSpriteTest* self = found->second;
        if (message == messages::CompileDragDataMessage()) {
            Delivery delivery{wParam, lParam, {}};
            if (wParam != 0x1002)
                std::memcpy(&delivery.record, reinterpret_cast<const void*>(lParam), sizeof delivery.record);
            self->deliveries.push_back(delivery);
            return 1;
        }
        return ::CallWindowProc(self->previousProc, hwnd, message, wParam, lParam);
    }
    WNDPROC previousProc = nullptr;
};

} // namespace keyboard_sprite_testing
