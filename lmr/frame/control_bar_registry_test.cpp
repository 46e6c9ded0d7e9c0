#include "lmr/frame/control_bar_registry.h"

#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ControlBarRegistryTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    ControlBarMap* Bars() { return frame->GetBarMap(); }
    bool InFrameList(CControlBar* bar) {
        const auto& list = frame->GetControlBars();
        return std::find(list.begin(), list.end(), bar) != list.end();
    }
};

TEST_F(ControlBarRegistryTest, OneBarPerIdAndANewOneOnceItsWindowDied) {
    CControlBar* first = CreateControlBar(Bars(), frame, nullptr, kSecondStatusBarId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CreateControlBar(Bars(), frame, nullptr, kSecondStatusBarId), first);
    EXPECT_EQ(FindControlBar(Bars(), kSecondStatusBarId), first);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_FALSE(InFrameList(first)) << "the frame neither finds nor destroys a registered bar";
    EXPECT_EQ(first->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));

    first->DestroyWindow();
    EXPECT_EQ(FindControlBar(Bars(), kSecondStatusBarId), nullptr)
        << "a bar that deleted itself is not found";
    CControlBar* second = CreateControlBar(Bars(), frame, nullptr, kSecondStatusBarId);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(::IsWindow(second->m_hWnd));
    EXPECT_EQ(Bars()->GetCount(), 1u);
}

TEST_F(ControlBarRegistryTest, IdsThatNameNoBarMakeNothing) {
    for (WORD id : {WORD(0), WORD(4106), WORD(4111), WORD(4113), WORD(30883)}) {
        EXPECT_EQ(CreateControlBar(Bars(), frame, nullptr, id), nullptr) << id;
        EXPECT_TRUE(Bars()->IsEmpty()) << id;
    }
}

TEST_F(ControlBarRegistryTest, AMissingMapDoesNothing) {
    EXPECT_EQ(CreateControlBar(nullptr, frame, nullptr, kStatusBarId), nullptr);
    EXPECT_EQ(FindControlBar(nullptr, kStatusBarId), nullptr);
    EXPECT_EQ(RegisterControlBar(nullptr, kStatusBarId, nullptr), nullptr);
    ReleaseControlBar(nullptr, kStatusBarId, TRUE);
    ReleaseAllControlBars(nullptr, TRUE);
    EXPECT_TRUE(frame->GetControlBars().empty());
}

TEST_F(ControlBarRegistryTest, ReleasingKeepsOrDestroysTheWindowAsAsked) {
    ReleaseControlBar(Bars(), kStatusBarId, TRUE);
    EXPECT_TRUE(Bars()->IsEmpty()) << "an id not registered changes nothing";

    CControlBar* kept = CreateControlBar(Bars(), frame, nullptr, kStatusBarId);
    ASSERT_NE(kept, nullptr);
    const HWND keptWindow = kept->m_hWnd;
    ReleaseControlBar(Bars(), kStatusBarId, FALSE);
    EXPECT_EQ(FindControlBar(Bars(), kStatusBarId), nullptr);
    EXPECT_TRUE(::IsWindow(keptWindow)) << "without the destroy flag the window stays";
    EXPECT_EQ(RegisterControlBar(Bars(), kStatusBarId, kept), kept);

    CControlBar* other = CreateControlBar(Bars(), frame, nullptr, kSecondStatusBarId);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(RegisterControlBar(Bars(), kSecondStatusBarId, kept), other)
        << "the bar registered first stays";
    const HWND otherWindow = other->m_hWnd;
    ReleaseAllControlBars(Bars(), TRUE);
    EXPECT_TRUE(Bars()->IsEmpty());
    EXPECT_FALSE(::IsWindow(keptWindow));
    EXPECT_FALSE(::IsWindow(otherWindow));
}

TEST_F(ControlBarRegistryTest, AFrameThatGoesTakesItsBarsAlong) {
    std::vector<HWND> windows;
    for (WORD id : {kStatusBarId, kSecondStatusBarId})
        windows.push_back(CreateControlBar(Bars(), frame, nullptr, id)->m_hWnd);
    frame->DestroyWindow();
    frame = nullptr;
    for (HWND window : windows)
        EXPECT_FALSE(::IsWindow(window));
}

TEST_F(ControlBarRegistryTest, AMapLeftByItsBarsIsEmptyAndAMapThatGoesFirstIsForgotten) {
    {
        ControlBarMap map;
        CControlBar* bar = CreateControlBar(&map, frame, nullptr, kStatusBarId);
        ASSERT_NE(bar, nullptr);
        bar->DestroyWindow();
        EXPECT_TRUE(map.IsEmpty());
    }
    CControlBar* outliving = nullptr;
    {
        ControlBarMap map;
        outliving = CreateControlBar(&map, frame, nullptr, kStatusBarId);
        ASSERT_NE(outliving, nullptr);
    }
    // The bar's window still goes with the frame and deletes the bar without its map.
    outliving->DestroyWindow();
}

TEST_F(ControlBarRegistryTest, BarsOfHigherFoldersAreMadeByTheirRegisteredKind) {
    std::vector<std::pair<WORD, CView*>> asked;
    CView* view = AddPage<CViewCutPage>();
    {
        const ControlBarKindRegistration kind =
            RegisterControlBarKind(kLevel2RightBarId, [&asked](CFrameWnd* where, CView* page, WORD id) {
                asked.emplace_back(id, page);
                auto* bar = new CDlgToolBarStatus;
                bar->Create(where, CDlgToolBarBase::kBarTemplateId, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT,
                            CDlgToolBarBase::kBarTemplateId);
                return bar;
            });
        CControlBar* bar = CreateControlBar(Bars(), frame, view, kLevel2RightBarId);
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(InFrameList(bar));
        EXPECT_EQ(asked, (std::vector<std::pair<WORD, CView*>>{{kLevel2RightBarId, view}}));
        ReleaseAllControlBars(Bars(), TRUE);
    }
    EXPECT_EQ(CreateControlBar(Bars(), frame, view, kLevel2RightBarId), nullptr)
        << "the kind went with its handle";
}

} // namespace
