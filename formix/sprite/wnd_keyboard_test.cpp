#include "formix/sprite/keyboard_sprite_test_support.h"

#include "platform/window/window_api.h"

namespace {

using keyboard_sprite_testing::KeyboardSpriteTest;

std::string CodeOf(const PageOpenParam& record) {
    return std::string(record.code.code, 6);
}

TEST_F(KeyboardSpriteTest, ATypedCodeOpensItsInstrumentInTheOwnerWindow) {
    MakeSprite();
    AddStock(0x1101, "600000", "浦发银行", "PFYH");
    AddStock(0x1101, "600004", "白云机场", "BYJC");
    HandOverMarkets();
    EXPECT_EQ(ShowFor("6"), reinterpret_cast<INT_PTR>(sprite->GetSafeHwnd()));
    EXPECT_TRUE(sprite->IsWindowVisible());
    platform::testing::TypeText("00000");
    CString typed;
    sprite->Edit().GetWindowText(typed);
    EXPECT_EQ(typed, "600000");
    ASSERT_TRUE(SelectedAfterPass("600000 浦发银行 PFYH"));
    EnterInEdit();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].code, 0x1000u);
    EXPECT_EQ(deliveries[0].record.code.market, 0x1101);
    EXPECT_EQ(CodeOf(deliveries[0].record), "600000");
    EXPECT_EQ(deliveries[0].record.pageId, 0x1000);
    EXPECT_FALSE(sprite->IsWindowVisible());
}

TEST_F(KeyboardSpriteTest, AChosenFormulaIsLookedUpAgainBeforeItIsDelivered) {
    CExpValue* macd = AddIndicator("MACD", "平滑异同");
    AddIndicator("MA", "均线");
    MakeSprite();
    ShowFor("M");
    platform::testing::TypeText("AC");
    ASSERT_TRUE(SelectedAfterPass("  MACD 平滑异同"));
    EnterInEdit();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].code, 0x1002u);
    EXPECT_EQ(deliveries[0].data, reinterpret_cast<LPARAM>(macd->GetExpression()));

    // A formula deleted after its row was found is not delivered.
    ShowFor("M");
    platform::testing::TypeText("A");
    ASSERT_TRUE(SelectedAfterPass("  MACD 平滑异同"));
    EXPECT_EQ(sprite->List().GetCount(), 2);
    RemoveFormulaKey(tables[kFormulaTable], "MACD", 1);
    delete macd;
    EnterInEdit();
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(KeyboardSpriteTest, MultiMinuteTextAndEntriesAreDeliveredAsText) {
    MakeSprite();
    // ".M5" begins no entry's key: the typed text itself is delivered.
    ShowFor(".");
    platform::testing::TypeText("M5");
    ASSERT_TRUE(SelectedAfterPass("未找到匹配项"));
    EnterInEdit();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].code, 0x1014u);
    EXPECT_STREQ(deliveries[0].record.name, ".M5");

    // The entry ".M" alone delivers nothing; a plain entry its row text.
    ShowFor(".");
    platform::testing::TypeText("M");
    ASSERT_TRUE(SelectedAfterPass("    .M 多分钟线(可带参数)"));
    EnterInEdit();
    EXPECT_EQ(deliveries.size(), 1u);
    ShowFor("1");
    ASSERT_TRUE(SelectedAfterPass("     1 1分钟"));
    EnterInEdit();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].code, 0x1014u);
    EXPECT_STREQ(deliveries[1].record.name, "     1 1分钟");
}

TEST_F(KeyboardSpriteTest, NothingMatchedDeliversNothingButHides) {
    MakeSprite();
    ShowFor("Q");
    platform::testing::TypeText("QQ");
    ASSERT_TRUE(SelectedAfterPass("未找到匹配项"));
    EXPECT_EQ(sprite->List().GetCount(), 1);
    EnterInEdit();
    EXPECT_TRUE(deliveries.empty());
    EXPECT_FALSE(sprite->IsWindowVisible());
}

TEST_F(KeyboardSpriteTest, PlacementFitsTheWindowToTheReferenceRectangle) {
    MakeSprite();
    CRect own;
    sprite->GetWindowRect(&own);
    const struct {
        RECT reference;
        DWORD flags;
        POINT topLeft;
    } cases[] = {
        {{100, 100, 600, 500},
         ExpressWindowPos::KeepRight | ExpressWindowPos::KeepBottom,
         {600 - own.Width(), 500 - own.Height()}},
        {{0, 300, 10, 320}, ExpressWindowPos::KeepRight | ExpressWindowPos::KeepTop, {0, 300}},
        {{50, 60, 400, 300}, ExpressWindowPos::KeepLeft | ExpressWindowPos::KeepTop, {50, 60}},
    };
    for (const auto& c : cases) {
        ExpressWindowPos placement;
        placement.Init();
        placement.rect = c.reference;
        placement.flags = c.flags;
        ShowFor(nullptr, &placement);
        CRect now;
        sprite->GetWindowRect(&now);
        EXPECT_EQ(now.TopLeft(), CPoint(c.topLeft)) << c.reference.left << "," << c.reference.top;
        EXPECT_EQ(now.Size(), own.Size());
    }
    CRect before;
    sprite->GetWindowRect(&before);
    ExpressWindowPos atOrigin;
    atOrigin.Init();
    atOrigin.rect = {0, 0, 300, 300};
    atOrigin.flags = ExpressWindowPos::KeepLeft | ExpressWindowPos::KeepTop;
    ShowFor(nullptr, &atOrigin);
    CRect after;
    sprite->GetWindowRect(&after);
    EXPECT_EQ(after, before);
}

TEST_F(KeyboardSpriteTest, TextTypedThroughTheListGoesBeyondTheBoxLimit) {
    MakeSprite();
    ShowFor("1");
    for (const char* rest : {"2", "3", "4", "5", "6", "7", "8", "9"})
        sprite->SendMessage(kKeyboardKeyMessage, static_cast<BYTE>(rest[0]),
                            reinterpret_cast<LPARAM>(&sprite->List()));
    CString text;
    sprite->Edit().GetWindowText(text);
    EXPECT_EQ(text, "123456789");
    const char character[] = "浦";
    sprite->SendMessage(kKeyboardKeyMessage, static_cast<BYTE>(character[0]),
                        reinterpret_cast<LPARAM>(&sprite->List()));
    sprite->Edit().GetWindowText(text);
    EXPECT_EQ(text, "123456789");
    sprite->SendMessage(kKeyboardKeyMessage, static_cast<BYTE>(character[1]),
                        reinterpret_cast<LPARAM>(&sprite->List()));
    sprite->Edit().GetWindowText(text);
    EXPECT_EQ(text, "123456789浦");
    sprite->SendMessage(kKeyboardKeyMessage, VK_BACK, reinterpret_cast<LPARAM>(&sprite->List()));
    sprite->Edit().GetWindowText(text);
    EXPECT_EQ(text, "123456789");
}

TEST_F(KeyboardSpriteTest, AShowRequestForAHiddenWindowStartsAFreshText) {
    MakeSprite();
    ShowFor("1");
    ShowFor("2");
    CString text;
    sprite->Edit().GetWindowText(text);
    EXPECT_EQ(text, "12");
    sprite->ShowWindow(SW_HIDE);
    ShowFor("3");
    sprite->Edit().GetWindowText(text);
    EXPECT_EQ(text, "3");
}

TEST_F(KeyboardSpriteTest, EscapeOnAPinnedSpriteKeepsItShown) {
    MakeSprite();
    ShowFor("1");
    sprite->SendMessage(WM_COMMAND, 103, 0);
    EXPECT_TRUE(sprite->IsPinned());
    sprite->SendMessage(kKeyboardKeyMessage, 27, reinterpret_cast<LPARAM>(&sprite->Edit()));
    EXPECT_TRUE(sprite->IsWindowVisible());
    CString text;
    sprite->Edit().GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    sprite->SendMessage(WM_COMMAND, 103, 0);
    EXPECT_FALSE(sprite->IsPinned());
    EXPECT_FALSE(sprite->IsWindowVisible());
}

// The worker must let go cleanly whatever the user-interface thread does while a pass runs over a
// large market: new tables, a deleted formula, the sprite destroyed.
TEST_F(KeyboardSpriteTest, ChangesDuringAPassOverManyInstruments) {
    for (int i = 0; i < 50; ++i)
        AddIndicator(CString("F") + std::to_string(i).c_str(), "指标");
    MakeSprite();
    AddMarket(0x1101, 100000, 100000);
    HandOverMarkets();
    ShowFor("1");
    platform::testing::TypeText("0");
    // New market tables mid-pass: the host frees the old ones at once.
    positions.clear();
    markets.clear();
    AddStock(0x1101, "600000", "浦发银行", "PFYH");
    HandOverMarkets();
    positions.clear();
    markets.clear();
    CValue* gone = nullptr;
    LookupFormula(tables[kFormulaTable], "F1", 1, gone);
    RemoveFormulaKey(tables[kFormulaTable], "F1", 1);
    delete gone;
    platform::testing::TypeText("0");
    ASSERT_TRUE(SelectedAfterPass("未找到匹配项"));
    // A long pass again, and the sprite destroyed in its middle.
    AddMarket(0x1101, 100000, 100000);
    HandOverMarkets();
    sprite->Edit().SetWindowText("1");
    sprite->DestroyWindow();
    EXPECT_EQ(sprite->List().WorkerState(), kWorkerNone);
    sprite.reset();
}

} // namespace
