/*
 * Checks the wrapper classes against real pixels and handles: which colour wins at shared corners,
 * what selection returns, and when handles die. Drawing goes to a small canvas whose DC is wrapped
 * by CDC::FromHandle, and deleted handles are recognised by GetObjectType returning 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"

using platform::testing::Canvas;
using platform::testing::Rows;

namespace {

TEST(Cdc, Draw3dRectCornersBelongToTheBottomRightColour) {
    Canvas canvas(6, 5);
    CDC* dc = CDC::FromHandle(canvas.dc);
    dc->Draw3dRect(CRect(1, 1, 5, 4), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Picture(RGB(255, 0, 0), 'r'), Rows({"......", ".rrr..", ".r....", "......", "......"}));
    EXPECT_EQ(canvas.Picture(RGB(0, 0, 255), 'b'), Rows({"......", "....b.", "....b.", ".bbbb.", "......"}));
    // As with the class library, the background colour is left at the last colour used.
    EXPECT_EQ(dc->GetBkColor(), RGB(0, 0, 255));
}

TEST(Cdc, SelectObjectHandsBackThePreviousObject) {
    Canvas canvas(4, 4);
    CDC* dc = CDC::FromHandle(canvas.dc);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&red);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, GetStockObject(BLACK_PEN));
    // Getting back &red itself, not merely an equal handle, shows that the DC's handle is traced
    // to the object that owns it.
    EXPECT_EQ(dc->SelectObject(old), &red);
    CBrush brush(RGB(0, 255, 0));
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(0, 0, 4, 4);
    dc->SelectObject(oldBrush);
    // The brush fills the inside; the corner belongs to the border, drawn with the black pen
    // restored above.
    EXPECT_EQ(dc->GetPixel(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(dc->GetPixel(0, 0), RGB(0, 0, 0));
}

TEST(Cdc, ObjectsDeleteTheirHandlesAndMemoryDcsTheirDc) {
    // Plain handles are kept outside the block because the objects that own them are gone when
    // they are checked.
    HGDIOBJ pen;
    HDC memory;
    {
        CPen p(PS_DASH, 1, RGB(1, 2, 3));
        pen = p.m_hObject;
        EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        memory = dc.m_hDC;
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 3, 2));
        BITMAP bm{};
        bitmap.GetBitmap(&bm);
        EXPECT_EQ(bm.bmBitsPixel, 1); // compatible with a fresh memory DC: monochrome
        EXPECT_EQ(bm.bmWidth, 3);
    }
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(GetObjectType(memory), 0u);
}

TEST(Cdc, AnObjectMadeOnOneThreadDeletesItsHandleWhenDestroyedOnAnother) {
    std::unique_ptr<CBrush> brush;
    // The join comes before the brush is read, so the two threads never touch it at once.
    std::thread([&] { brush = std::make_unique<CBrush>(RGB(4, 5, 6)); }).join();
    HGDIOBJ handle = brush->m_hObject;
    EXPECT_EQ(CGdiObject::FromHandle(handle), brush.get()) << "the owner is found from any thread";
    brush.reset();
    EXPECT_EQ(GetObjectType(handle), 0u);
}

} // namespace
