// Layout files as users may leave them: each mistake skipped with one log line, or a clear failure
// that builds nothing; never a read outside the skin folder, never a hang or a crash.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/skin/button.h"
#include "platform/skin/layouts.h"
#include "platform/skin/skin_test_support.h"
#include "platform/testing/gbk_text.h"

namespace {

using namespace platform::testing;
using DuiLib::CControlUI;
using DuiLib::CDialogBuilder;

class DialogBuilderTest : public SkinTest {
protected:
    CControlUI* Build(const char8_t* layout) {
        WriteSkinLayout("test.xml", layout);
        root.reset(builder.Create("test.xml", nullptr, &pm));
        return root.get();
    }
    CControlUI* Find(const char* name) {
        return root ? root->FindControl([&](CControlUI* c) { return c->GetName() == name; }) : nullptr;
    }

    DuiLib::CPaintManagerUI pm;
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root;
};

TEST_F(DialogBuilderTest, TextsAreReadAsGbkAndDefaultsAndFontsApply) {
    ASSERT_NE(Build(u8R"(<Window><Font id="3" name="黑体" size="16" bold="true"/>
                         <Default name="Label" value="textcolor=&quot;#FF112233&quot; font=&quot;3&quot;"/>
                         <VerticalLayout><Label name="l" text="确定"/><Label name="m" textcolor="#FF445566"/>
                         </VerticalLayout></Window>)"),
              nullptr);
    auto* l = static_cast<DuiLib::CLabelUI*>(Find("l"));
    auto* m = static_cast<DuiLib::CLabelUI*>(Find("m"));
    ASSERT_TRUE(l && m);
    EXPECT_GBK_EQ("确定", l->GetText());
    EXPECT_EQ(l->GetTextColor(), 0xFF112233u);
    EXPECT_EQ(l->GetFont(), 3);
    EXPECT_EQ(m->GetTextColor(), 0xFF445566u) << "the element's own attributes come after the defaults";
    LOGFONT font{};
    ASSERT_TRUE(GetObject(pm.GetFont(3), sizeof font, &font));
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DialogBuilderTest, UnknownElementsAndAttributesAreSkippedWithOneLineEach) {
    ASSERT_NE(Build(u8R"(<VerticalLayout name="root">
                           <Label name="before" width="99999" height="20" bkcolor="#12" colour="red"/>
                           <Gadget name="odd"><Label name="insideOdd"/></Gadget>
                           <Label name="holder"><Button name="insideLabel"/></Label>
                           <Button name="after" width="40"/>
                         </VerticalLayout>)"),
              nullptr);
    ASSERT_NE(Find("before"), nullptr);
    EXPECT_EQ(Find("before")->GetFixedWidth(), 0) << "a number out of range is not taken";
    EXPECT_EQ(Find("before")->GetFixedHeight(), 20);
    EXPECT_EQ(Find("odd"), nullptr);
    EXPECT_EQ(Find("insideOdd"), nullptr) << "what an unknown element holds goes with it";
    EXPECT_EQ(Find("insideLabel"), nullptr);
    ASSERT_NE(Find("after"), nullptr);
    EXPECT_EQ(Find("after")->GetFixedWidth(), 40);
    EXPECT_EQ(logLines.size(), 5u);
    EXPECT_TRUE(Logged("width=\"99999\""));
    EXPECT_TRUE(Logged("bkcolor=\"#12\""));
    EXPECT_TRUE(Logged("colour=\"red\""));
    EXPECT_TRUE(Logged("<Gadget> skipped"));
    EXPECT_TRUE(Logged("<Button> inside <Label>"));
}

TEST_F(DialogBuilderTest, AWindowHasOneRootControlUnlessAParentHoldsThemAll) {
    ASSERT_NE(Build(u8R"(<Window><Label name="first"/><Label name="second"/></Window>)"), nullptr);
    EXPECT_EQ(root->GetName(), "first");
    EXPECT_TRUE(Logged("<Label> skipped: a window has one root control"));
    DuiLib::CVerticalLayoutUI holder;
    EXPECT_NE(builder.Create("test.xml", nullptr, &pm, &holder), nullptr);
    EXPECT_EQ(holder.GetCount(), 2);
}

TEST_F(DialogBuilderTest, AMissingOrMalformedFileBuildsNothingAndSaysWhy) {
    EXPECT_EQ(builder.Create("missing.xml", nullptr, &pm), nullptr);
    EXPECT_NE(builder.GetLastErrorMessage().Find("missing.xml"), -1);
    WriteSkinLayout("bad.xml", u8"<VerticalLayout><Label name=\"a\"></VerticalLayout>");
    EXPECT_EQ(builder.Create("bad.xml", nullptr, &pm), nullptr);
    EXPECT_NE(builder.GetLastErrorMessage().Find("not well-formed"), -1)
        << Utf8(builder.GetLastErrorMessage().str());
    WriteSkinLayout("dtd.xml",
                    u8R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY big "a">]><Label text="&big;"/>)");
    EXPECT_EQ(builder.Create("dtd.xml", nullptr, &pm), nullptr);
    EXPECT_NE(builder.GetLastErrorMessage().Find("document type"), -1);
    WriteSkinLayout("empty.xml", u8R"(<Window size="10,10"><Font id="1" name="a" size="9"/></Window>)");
    EXPECT_EQ(builder.Create("empty.xml", nullptr, &pm), nullptr);
    EXPECT_EQ(builder.Create("../outside.xml", nullptr, &pm), nullptr);
    EXPECT_EQ(logLines.size(), 6u) << "one line for each failure, one more for the refused name";
    // A window whose layout cannot be built is not made at all.
    TestSkinWindow window("bad.xml");
    EXPECT_EQ(window.Open(RECT{0, 0, 100, 100}), nullptr);
    EXPECT_FALSE(IsWindow(window.GetHWND()));
}

TEST_F(DialogBuilderTest, IncludesThatLoopAreCutAndTheRestIsBuilt) {
    WriteSkinLayout(
        "a.xml",
        u8R"(<VerticalLayout name="a"><Include source="b.xml"/><Label name="afterB"/></VerticalLayout>)");
    WriteSkinLayout(
        "b.xml",
        u8R"(<VerticalLayout name="b"><Include source="a.xml"/><Include source="b.xml"/></VerticalLayout>)");
    root.reset(builder.Create("a.xml", nullptr, &pm));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(Find("b"), nullptr);
    EXPECT_NE(Find("afterB"), nullptr);
    EXPECT_EQ(logLines.size(), 2u);
    EXPECT_TRUE(Logged("<Include source=\"a.xml\"> skipped: it includes itself"));
    // A chain that never comes back to itself stops at a depth.
    for (int i = 0; i < 12; ++i)
        WriteSkinFile("chain" + std::to_string(i) + ".xml", "<VerticalLayout><Include source=\"chain" +
                                                                std::to_string(i + 1) +
                                                                ".xml\"/></VerticalLayout>");
    logLines.clear();
    root.reset(builder.Create("chain0.xml", nullptr, &pm));
    EXPECT_NE(root, nullptr);
    EXPECT_TRUE(Logged("nested too deep"));
}

TEST_F(DialogBuilderTest, ControlsNestedTooDeepAreCut) {
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<VerticalLayout>";
    deep += "<Label name=\"bottom\"/>";
    for (int i = 0; i < 200; ++i)
        deep += "</VerticalLayout>";
    WriteSkinFile("deep.xml", deep);
    root.reset(builder.Create("deep.xml", nullptr, &pm));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Find("bottom"), nullptr);
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(DialogBuilderTest, WindowAttributesOutOfRangeAreSkipped) {
    TestSkinWindow window("win.xml");
    WriteSkinLayout("win.xml",
                    u8R"(<Window size="100000,100000" caption="0,0,0,30" sizebox="-1,2,2,2" maxinfo="640,480">
                                      <Control/></Window>)");
    ASSERT_NE(window.Open(RECT{0, 0, 200, 100}), nullptr);
    RECT r;
    GetWindowRect(window.GetHWND(), &r);
    EXPECT_EQ(r.right - r.left, 200) << "an absurd size leaves the window as it was made";
    EXPECT_EQ(window.pm.GetCaptionRect().bottom, 30);
    EXPECT_EQ(window.pm.GetSizeBox().top, 0);
    EXPECT_EQ(window.pm.GetMaxInfo().cx, 640);
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(DialogBuilderTest, AnItemTemplateIsReadOnceAndBuiltAgainAndAgain) {
    WriteSkinLayout("item.xml",
                    u8R"(<ListContainerElement name="item"><Label name="text"/></ListContainerElement>)");
    std::unique_ptr<CControlUI> first(builder.Create("item.xml", nullptr, &pm));
    WriteSkinLayout("item.xml", u8R"(<Label name="changed"/>)");
    std::unique_ptr<CControlUI> second(builder.Create("item.xml", nullptr, &pm));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->GetName(), "item");
    EXPECT_NE(second->FindSubControl("text"), nullptr);
    CDialogBuilder fresh;
    std::unique_ptr<CControlUI> third(fresh.Create("item.xml", nullptr, &pm));
    EXPECT_EQ(third->GetName(), "changed");
}

TEST_F(DialogBuilderTest, TheCallbackMakesTheProgramsOwnControls) {
    struct Maker : DuiLib::IDialogBuilderCallback {
        CControlUI* CreateControl(LPCSTR className) override {
            if (std::strcmp(className, "Gadget") != 0)
                return nullptr;
            auto* made = new DuiLib::CButtonUI;
            made->SetText("made");
            return made;
        }
    } maker;
    WriteSkinLayout("cb.xml",
                    u8R"(<HorizontalLayout><Gadget name="g"/><Label name="plain"/></HorizontalLayout>)");
    root.reset(builder.Create("cb.xml", &maker, &pm));
    ASSERT_NE(Find("g"), nullptr);
    EXPECT_EQ(Find("g")->GetText(), "made");
    EXPECT_STREQ(Find("plain")->GetClass(), "LabelUI");
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DialogBuilderTest, LayoutTextBuildsWithoutAFile) {
    root.reset(builder.CreateFromMarkup(reinterpret_cast<const char*>(u8R"(<TabLayout selectedid="1">
        <Label name="p0"/><Label name="p1"/></TabLayout>)"),
                                        nullptr, &pm));
    ASSERT_NE(root, nullptr);
    pm.InitControls(root.get(), nullptr);
    auto* tabs = static_cast<DuiLib::CTabLayoutUI*>(root->GetInterface("TabLayout"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_FALSE(Find("p0")->IsVisible());
    EXPECT_TRUE(Find("p1")->IsVisible());
}

} // namespace
