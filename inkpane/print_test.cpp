/*
 * Checks printing from the margin arithmetic up to a finished PDF, together with the number boxes
 * of the print dialog. The routines are tested on their own, with GetPixel reading back what
 * landed on a PDF page. The number boxes get typed characters, whole texts and a loss of focus,
 * and are compared as shown text and as values. The last tests go through the form: a scripted
 * answer reads the dialog and confirms it, or a message reports the failure.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "inkpane/druck_form.h"
#include "inkpane/num_edit.h"
#include "inkpane/print_routines.h"
#include "inkpane/surface_test_support.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/base/native_path.h"
#include "platform/gdi/printer_dc.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

namespace inkpane::testing {
namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

TEST(InkpanePrintRoutines, MarginsLoseThePrintersUnprintableOffset) {
    // 99 pixels at 600 per inch are 4.2 mm.
    EXPECT_EQ(RandAusgleich(250, 99, 600), 208);
    // 30 minus the offset of 42 would be -12, which is held at 0.
    EXPECT_EQ(RandAusgleich(30, 99, 600), 0);
    EXPECT_EQ(RandAusgleich(250, 0, 150), 250);
}

TEST(InkpanePrintRoutines, ThePicturePrintsAtItsMarginsAndSize) {
    HBITMAP picture = CreateBitmap(160, 100, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    FlaecheFuellen(dc, {0, 0, 160, 100}, RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    HDC printer = CreateDC(nullptr, "PDF", nullptr, nullptr);
    // The numbers are left, top, width and height in centimetres, so the picture should cover 250
    // to 1850 across and 180 to 1180 down. The probes below lie 10 units inside or outside these
    // edges.
    BildAufSeite(printer, {2.5, 1.8, 16.0, 10.0}, picture);
    // In tenths of a millimetre from the paper's corner.
    EXPECT_EQ(GetPixel(printer, 260, 190), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(printer, 1840, 1170), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(printer, 240, 190), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(printer, 260, 170), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(printer, 1860, 1000), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(printer, 1000, 1190), RGB(255, 0, 0));
    DeleteDC(printer);
    DeleteObject(picture);
}

// Two boxes on one parent: zahl_ for whole numbers from 1 to 999, dezimal_ for decimals, without
// limits set here.
class InkpaneNumEdits : public ::testing::Test {
protected:
    void SetUp() override {
        parent_.Attach(platform::testing::CreateTestWindow());
        zahl_.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 81, 20}, &parent_, 1);
        dezimal_.Create(WS_CHILD | WS_VISIBLE, RECT{0, 30, 81, 50}, &parent_, 2);
        zahl_.MinValue = 1;
        zahl_.MaxValue = 999;
    }
    // The boxes are destroyed before their parent. The parent was made outside CWnd and attached,
    // so it is detached and destroyed by its handle.
    void TearDown() override {
        zahl_.DestroyWindow();
        dezimal_.DestroyWindow();
        ::DestroyWindow(parent_.Detach());
    }
    static std::string text(const CEdit& edit) {
        char buffer[64] = {};
        edit.GetWindowText(buffer, sizeof buffer);
        return buffer;
    }
    static void typeInto(CEdit& edit, const std::string& typed) {
        // The cast keeps characters above 127 from being sign-extended into a negative key code.
        for (char c : typed)
            edit.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    CWnd parent_;
    TNumEditZ zahl_;
    TNumEditQ dezimal_;
};

TEST_F(InkpaneNumEdits, WholeNumbersKeepTheirLimitsWhenTheFocusLeaves) {
    const struct {
        const char* typed;
        const char* shown;
        // While typing, characters other than digits are dropped but the limits do not act yet:
        // "1000" stays and becomes "999" when the focus leaves, and "12,7" has lost its comma and
        // reads "127".
        const char* after;
    } cases[] = {{"0", "0", "1"}, {"1000", "1000", "999"}, {"12,7", "127", "127"}, {"abc5", "5", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        zahl_.SetWindowText("");
        typeInto(zahl_, c.typed);
        EXPECT_EQ(text(zahl_), c.shown);
        zahl_.SendMessage(WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(text(zahl_), c.after);
    }
    // SetWindowText goes past the key filter, so the box can hold text that typing would not
    // produce.
    zahl_.SetWindowText("12.7");
    // The whole-number box rounds: 12.7 reads as 13.
    EXPECT_EQ(zahl_.GetInt(), 13);
    zahl_.SetWindowText("99999999999");
    // Too large for an int, the text reads as the largest one; the limit of 999 is not applied on
    // reading.
    EXPECT_EQ(zahl_.Value(), 2147483647) << "read, not clamped";
}

TEST_F(InkpaneNumEdits, DecimalsShowACommaAndReadBothSeparators) {
    dezimal_.SetFloat(2.5);
    EXPECT_EQ(text(dezimal_), "2,5");
    dezimal_.SetWindowText("2.5");
    EXPECT_DOUBLE_EQ(dezimal_.GetFloat(), 2.5);
    dezimal_.SetWindowText("-2,75");
    EXPECT_DOUBLE_EQ(dezimal_.GetFloat(), -2.75);
    // The decimal box cuts the fraction off instead: -2.75 reads as -2, where rounding would give
    // -3.
    EXPECT_EQ(dezimal_.GetInt(), -2);
    dezimal_.SetWindowText("zwei");
    EXPECT_DOUBLE_EQ(dezimal_.GetFloat(), 0);
    // Text that is no number reads as 0 and is rewritten in the box's own format when the focus
    // leaves.
    dezimal_.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(text(dezimal_), "0,0");
    dezimal_.SetWindowText("");
    // The letter is filtered out, while the comma stays in this box.
    typeInto(dezimal_, "1a,5");
    EXPECT_EQ(text(dezimal_), "1,5");
}

using InkpanePrintDialog = DokumenteSurfaceTest;

TEST_F(InkpanePrintDialog, TheRatioSetsTheHeightAndThePrintWritesThePdf) {
    // A region of 160 by 100 pixels; at this ratio the height of 10,0 expected below goes with a
    // width of 16,0.
    form_.ZustandAendern().BereichRect = {100, 100, 260, 200};
    std::string info, height, pdf;
    ModalAnswers answers;
    // The handler runs while DruckBtnClick is inside the dialog. It copies both texts before it
    // sends IDOK, because the controls are gone once the dialog has closed.
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            char buffer[400] = {};
            ::GetDlgItemText(dialog, TDruckForm::kDruckerInfo, buffer, sizeof buffer);
            info = buffer;
            ::GetDlgItemText(dialog, TDruckForm::kHoeheEdit, buffer, sizeof buffer);
            height = buffer;
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDOK, TDruckForm::kVorlage);
    form_.DruckBtnClick();
    EXPECT_EQ(height, "10,0");
    ASSERT_EQ(info.rfind("PDF an ", 0), 0u) << info;
    // "PDF an " has seven characters, so the path starts at index 7.
    const std::string file = platform::NativePath(info.substr(7));
    EXPECT_EQ(file.substr(0, documents_.size()), documents_);
    EXPECT_EQ(file.substr(file.size() - 4), ".pdf");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}

TEST_F(InkpanePrintDialog, APrintThatCannotStartSaysSo) {
    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    EXPECT_FALSE(form_.Drucken({}, "C:\\gibt\\es\\nicht\\x.pdf"));
    // One request means that the failure is reported once.
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "Datei konnte nicht erstellt werden:\nC:\\gibt\\es\\nicht\\x.pdf");
}

} // namespace
} // namespace inkpane::testing
