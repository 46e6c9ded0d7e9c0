#include "common/formula/formula_test_util.h"
#include "common/formula/formula_value.h"
#include "platform/base/cstring.h"

#include <gtest/gtest.h>

using formula_testing::CountingHostTest;

TEST(FormulaValueTest, OnlyTheExactMarkerIsMissing) {
    struct Case {
        double value;
        bool missing;
    } cases[] = {{2147483647.0, true},   {2147483646.0, false}, {2147483647.5, false},
                 {-2147483648.0, false}, {0.0, false},          {1610612735.0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsMissing(c.value), c.missing) << c.value;
        EXPECT_EQ(FormulaValue(c.value).IsMissing(), c.missing) << c.value;
    }
    FormulaValue fresh;
    EXPECT_TRUE(fresh.IsMissing());
    EXPECT_EQ(fresh.flags, MissingValue);
}

TEST(FormulaValueTest, OperatorsWorkOnValuesAndGiveStandardFlags) {
    FormulaValue a(6.0), b(4.0);
    a.flags = 7;
    EXPECT_EQ((a + b).value, 10.0);
    EXPECT_EQ((a - 1).value, 5.0);
    EXPECT_EQ((3 * a).value, 18.0);
    EXPECT_EQ((a / 4.0).value, 1.5);
    EXPECT_EQ((a + b).flags, MissingValue);
    EXPECT_TRUE(a > b && b < 5 && 6 == a && a != b && a >= 6.0 && 4 <= b);
    EXPECT_FALSE(FormulaValue(0.0) && a);
    EXPECT_TRUE(FormulaValue(0.0) || -1);
    EXPECT_TRUE(!FormulaValue(0.0));
    EXPECT_FALSE(!a);
    // The missing marker is an ordinary number to the operators: callers test for it.
    EXPECT_EQ((FormulaValue() - 1).value, 2147483646.0);
    EXPECT_EQ(a.ToInt(), 6);
    EXPECT_EQ(FormulaValue(-2.7).ToInt(), -2);
}

TEST_F(CountingHostTest, CopiesNeverShareAnAttachmentAndAssignDeepCopies) {
    FormulaValue source(3.0);
    source.flags = 5;
    ValueAttachment* original = source.Attach(nullptr, TRUE);
    ASSERT_NE(original, nullptr);
    original->kind = 2;
    original->number = 1.5;
    original->SetText("文字");
    ASSERT_NE(original->AllocSeries(2), nullptr);
    original->series[1].SetDouble(9.0);
    original->series[1].Attach(nullptr, TRUE)->extra = 4;

    FormulaValue copy(source);
    EXPECT_EQ(copy.value, 3.0);
    EXPECT_EQ(copy.flags, 5);
    EXPECT_EQ(copy.attachment, nullptr);

    FormulaValue assigned;
    assigned.Assign(&source);
    ASSERT_NE(assigned.attachment, nullptr);
    ASSERT_NE(assigned.attachment, original);
    EXPECT_EQ(assigned.flags, 5);
    EXPECT_EQ(assigned.attachment->kind, 2);
    EXPECT_EQ(assigned.attachment->number, 1.5);
    ASSERT_NE(assigned.attachment->text, original->text);
    EXPECT_STREQ(*assigned.attachment->text, "文字");
    ASSERT_EQ(assigned.attachment->count, 2);
    ASSERT_NE(assigned.attachment->series, original->series);
    EXPECT_TRUE(assigned.attachment->series[0].IsMissing());
    EXPECT_EQ(assigned.attachment->series[1].value, 9.0);
    ASSERT_NE(assigned.attachment->series[1].attachment, nullptr);
    EXPECT_EQ(assigned.attachment->series[1].attachment->extra, 4);

    // Plain assignment takes the number and lets go of the target's own attachment.
    assigned = FormulaValue(1.0);
    EXPECT_EQ(assigned.attachment, nullptr);
    EXPECT_EQ(assigned.value, 1.0);
}

TEST_F(CountingHostTest, AttachmentCopyLeavesOutAnEmptySeriesAndFillSkipsAttachments) {
    ValueAttachment source;
    source.series = nullptr;
    source.count = 0;
    FormulaValue value;
    value.Attach(&source, FALSE);
    ASSERT_NE(value.attachment, nullptr);
    EXPECT_EQ(value.attachment->series, nullptr);
    EXPECT_EQ(value.attachment->text, nullptr);
    EXPECT_EQ(value.attachment->extra, MissingValue);
    EXPECT_EQ(Ledger().LiveOfKind(HostSeries), 0);

    FormulaValue series[3];
    series[1].Attach(nullptr, TRUE);
    FormulaValue fill(2.0);
    fill.Attach(nullptr, TRUE);
    FormulaValue::FillSeries(series, 3, fill);
    EXPECT_EQ(series[0].value, 2.0);
    EXPECT_EQ(series[0].attachment, nullptr);
    EXPECT_NE(series[1].attachment, nullptr);
    FormulaValue::FillSeries(nullptr, 3, fill);
}

TEST_F(CountingHostTest, SeriesReleasesEveryElementsAttachment) {
    ValueAttachment* attachment = static_cast<ValueAttachment*>(HostAlloc(0, HostAttachment));
    FormulaValue* series = attachment->AllocSeries(4);
    ASSERT_NE(series, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(series[i].IsMissing());
        series[i].Attach(nullptr, TRUE)->SetText("x");
    }
    EXPECT_EQ(Ledger().LiveOfKind(HostAttachment), 5);
    HostFree(attachment, HostAttachment);
}

TEST_F(CountingHostTest, HostBodiesAnswerEachKind) {
    EXPECT_EQ(HostAlloc(0, HostBytes), nullptr);
    EXPECT_EQ(HostAlloc(0, HostSeries), nullptr);
    EXPECT_EQ(HostAlloc(-3, HostSeries), nullptr);
    EXPECT_EQ(HostAlloc(1, 1), nullptr);
    BYTE* bytes = static_cast<BYTE*>(HostAlloc(16, HostBytes));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0);
    CString* empty = static_cast<CString*>(HostAlloc(0, HostEmptyText));
    CString* copy = static_cast<CString*>(HostAlloc(reinterpret_cast<INT_PTR>("abc"), HostTextCopy));
    CString* fromNull = static_cast<CString*>(HostAlloc(0, HostTextCopy));
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_STREQ(*copy, "abc");
    EXPECT_TRUE(fromNull->IsEmpty());
    HostFree(bytes, HostBytes);
    HostFree(empty, HostEmptyText);
    HostFree(copy, HostTextCopy);
    HostFree(fromNull, HostTextCopy);
    HostFree(nullptr, HostSeries);
}

TEST(FormulaValueNoHostTest, WithoutCallbacksNothingIsMadeAndPointersAreCleared) {
    ASSERT_EQ(HostAlloc, nullptr);
    FormulaValue value;
    EXPECT_EQ(value.Attach(nullptr, TRUE), nullptr);
    ValueAttachment attachment;
    EXPECT_EQ(attachment.SetText("t"), nullptr);
    EXPECT_EQ(attachment.AllocSeries(5), nullptr);
    EXPECT_EQ(attachment.count, 0);
    // A pointer the engine cannot free is still forgotten.
    FormulaValue stray;
    stray.attachment = reinterpret_cast<ValueAttachment*>(&attachment);
    stray.Release();
    EXPECT_EQ(stray.attachment, nullptr);
}
