// The video windows' look under the colour templates: the labels' brush and the button pictures
// are the dark ones only under the black classic template.
#include "lmr/chat/face_paths.h"
#include "lmr/chat/video_panel_look.h"

#include "lmr/chat/chat_test_support.h"
#include "lmr/settings/settings_test_support.h"

#include "platform/gdi/gdi_api.h"

#include <gtest/gtest.h>

#include <cstring>

// Runs one table of templates through both the label colours and the picture path; the empty name
// must give the light look, just as the white template does.
TEST(VideoPanelLook, TheLabelsBrushAndTheButtonPicturesAreDarkOnlyUnderTheBlackClassicTemplate) {
    UseTestProgramFolder();
    const struct {
        const char* colourTemplate;
        int brush;
        const char* picture;
    } cases[] = {{"黑色经典", BLACK_BRUSH, "Face\\5\\images\\全屏_前.bmp黑.bmp"},
                 {"白色经典", WHITE_BRUSH, "Face\\3\\images\\全屏_前.bmp白.bmp"},
                 {"", WHITE_BRUSH, "Face\\3\\images\\全屏_前.bmp白.bmp"}};
    // A memory device context keeps text and background colours as a window's does, so no window
    // is needed.
    HDC dc = ::CreateCompatibleDC(nullptr);
    for (const auto& c : cases) {
        UseColourTemplate(c.colourTemplate);
        // A stock object has one shared handle, so comparing handles is enough.
        EXPECT_EQ(ColourVideoLabel(dc), static_cast<HBRUSH>(::GetStockObject(c.brush))) << c.colourTemplate;
        EXPECT_EQ(::GetBkColor(dc), VideoPageBackground()) << "the label stands on the page";
        EXPECT_EQ(::GetTextColor(dc), VideoPageText());
        const CString path = VideoButtonPicturePath("全屏_前.bmp", IsDarkColourTemplate());
        // Only the path's tail is compared, as its start depends on the test's program folder.
        EXPECT_EQ(path.Right(static_cast<int>(std::strlen(c.picture))), CString(c.picture))
            << path.GetString();
    }
    ::DeleteDC(dc);
    GetPublicData()->ListWindowStyles()->RemoveAll();
}
