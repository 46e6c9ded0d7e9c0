#pragma once
// Test support of the views that find their page through the active child frame: a page frame whose
// current view is its current page, and a fixture that shows the demo markets' 600000 in such a
// frame, made the active child frame the grid's hooks answer.
#include "common/stock/bourse_info.h"
#include "common/stock/stock_lookup.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/views/views_test_support.h"

#include <gtest/gtest.h>

// A page frame whose current view is the page it names current.
class CurrentViewFrame : public views_testing::RecordingFrame {
public:
    CUOBaseView* GetCurrentView() override { return currentPage; }
};

class CurrentViewFrameTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseDemoQuoteMarkets();
        stock = GetStockUserInfo(&(code = DetailCode(0x1101, "600000")), FALSE);
        ASSERT_NE(nullptr, stock);
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeColumnDictionary();
        SetCurrentColGroup("");
        FreeAllBourseInfo();
    }
    // Puts a current-view frame of the rect in place of the fixture's frame and makes it the active
    // child frame (call under ASSERT_NO_FATAL_FAILURE).
    void UseCurrentViewFrame(const CRect& rect) {
        delete frame;
        viewFrame = new CurrentViewFrame;
        frame = viewFrame;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, main));
        SetLastActiveChildFrame(frame);
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(frame); });
    }

    CodeInfo code{};
    StockUserInfo* stock = nullptr;
    CurrentViewFrame* viewFrame = nullptr;
    ServiceSet services;
};
