// Emoji in labels: a label named "Message" shows UTF-8 text with every known emoji as its square of
// the strip, and a label named "emojiGif..." the emoji its text names.
#include <gtest/gtest.h>

#include <map>

#include "platform/skin/label.h"
#include "platform/skin/skin_test_support.h"

namespace {

using namespace platform::testing;

// The program's tables stand in: two emoji, the second square of the strip and the third.
class TestEmojiTable : public DuiLib::IEmojiTableUI {
public:
    bool NameOfCode(UINT code, CString& name) const override {
        auto found = m_names.find(code);
        if (found == m_names.end())
            return false;
        name = found->second;
        return true;
    }
    bool OffsetOfName(LPCSTR name, int& offset) const override {
        for (const auto& [code, known] : m_names)
            if (known == name) {
                offset = code == 0x1F600 ? 20 : 40;
                return true;
            }
        return false;
    }

private:
    std::map<UINT, CString> m_names{{0x1F600, "emoji1F600"}, {0x2764, "emoji2764"}};
};

constexpr uint32_t kFirst = 0xFFFF0000, kSmile = 0xFF00C000, kHeart = 0xFF0000FF;

class EmojiTextTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        platform::ArgbImage strip(20, 60, kFirst);
        for (int y = 20; y < 60; ++y)
            for (int x = 0; x < 20; ++x)
                strip.At(x, y) = y < 40 ? kSmile : kHeart;
        WriteSkinPicture("emojiconfig.png", strip);
        WriteSkinLayout("chat.xml", u8R"(<Window><VerticalLayout bkcolor="#FFFFFFFF">
            <Label name="Message" height="40" width="100"/>
            <Label name="emojiGif3" height="30" width="30"/>
            <Label name="other" height="20"/></VerticalLayout></Window>)");
        DuiLib::CPaintManagerUI::SetEmojiTable(&table);
        hwnd = window.Open(RECT{0, 0, 200, 120});
        ASSERT_NE(hwnd, nullptr);
    }
    // The pixels of a colour inside a control, and their bounding box.
    int Count(const char* name, uint32_t argb, RECT* box = nullptr) {
        const RECT r = window.Find(name)->GetPos();
        RECT found{r.right, r.bottom, r.left, r.top};
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (platform::WindowPixel(hwnd, POINT{x, y}) == Rgb(argb)) {
                    ++count;
                    found = RECT{std::min<LONG>(found.left, x), std::min<LONG>(found.top, y),
                                 std::max<LONG>(found.right, x + 1), std::max<LONG>(found.bottom, y + 1)};
                }
        if (box)
            *box = RECT{found.left - r.left, found.top - r.top, found.right - r.left, found.bottom - r.top};
        return count;
    }
    void SetUtf8(const char* name, const char8_t* text) {
        window.Find(name)->SetText(reinterpret_cast<const char*>(text));
        RunUntilIdle();
    }

    TestEmojiTable table;
    TestSkinWindow window{"chat.xml"};
    HWND hwnd = nullptr;
};

TEST_F(EmojiTextTest, AMessageShowsKnownEmojiAsTheirPictures) {
    SetUtf8("Message", u8"好😀❤");
    RECT smile{}, heart{};
    EXPECT_EQ(Count("Message", kSmile, &smile), 400);
    EXPECT_EQ(Count("Message", kHeart, &heart), 400);
    EXPECT_EQ(Count("Message", kFirst), 0);
    EXPECT_EQ(smile.top, 0);
    EXPECT_EQ(smile.bottom - smile.top, 20);
    EXPECT_GT(smile.left, 0) << "after the character before it";
    EXPECT_EQ(heart.left, smile.right) << "the next emoji follows at once";
}

TEST_F(EmojiTextTest, LongMessagesWrapInLinesOfTwentyPixels) {
    // Five emoji of 20 pixels fill the 100 pixels of the first line; the sixth starts the second.
    SetUtf8("Message", u8"😀😀😀😀😀❤");
    RECT heart{};
    EXPECT_EQ(Count("Message", kSmile), 5 * 400);
    EXPECT_EQ(Count("Message", kHeart, &heart), 400);
    EXPECT_EQ(heart.left, 0);
    EXPECT_EQ(heart.top, 20);
}

TEST_F(EmojiTextTest, AnEmojiCellDrawsTheEmojiItsTextNames) {
    window.Find("emojiGif3")->SetText("emoji2764");
    RunUntilIdle();
    RECT box{};
    EXPECT_EQ(Count("emojiGif3", kHeart, &box), 400);
    EXPECT_EQ(box.left, 5) << "centred in the 30-pixel cell";
    window.Find("emojiGif3")->SetText("emoji1F999");
    RunUntilIdle();
    EXPECT_EQ(Count("emojiGif3", kHeart) + Count("emojiGif3", kSmile) + Count("emojiGif3", kFirst), 0)
        << "an unknown name draws nothing";
}

TEST_F(EmojiTextTest, OtherLabelsAndMissingTablesDrawText) {
    SetUtf8("other", u8"😀");
    EXPECT_EQ(Count("other", kSmile), 0);
    DuiLib::CPaintManagerUI::SetEmojiTable(nullptr);
    SetUtf8("Message", u8"😀");
    EXPECT_EQ(Count("Message", kSmile), 0);
}

} // namespace
