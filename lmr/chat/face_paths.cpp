/*
 * Chooses a video button's picture by colour template, which decides both the file's ending and
 * the folder kind; the two have to change together.
 */
#include "lmr/chat/face_paths.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/settings/public_data.h"

namespace {

constexpr int kDarkFace = 5;
constexpr int kLightFace = 3;

} // namespace

CString VideoButtonPicturePath(const CString& picture, bool darkTemplate) {
    const CString file = picture + (darkTemplate ? "黑.bmp" : "白.bmp");
    return GetSkinImagePath(file, darkTemplate ? kDarkFace : kLightFace);
}

bool IsDarkColourTemplate() {
    CString colour, font, key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    return colour == "黑色经典";
}
