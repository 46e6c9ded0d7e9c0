#include "rorovozi/dialog_face.h"

#include "platform/gdi/cdc.h"
#include "rorovozi/skin/render_manager.h"

namespace {

constexpr char kTitleImage[] = "Res\\Main\\title_back.png";
constexpr int kTitleHeight = 27;
constexpr COLORREF kFrameColour = RGB(160, 160, 160);

} // namespace

CImageEx* DialogTitleImage() {
    return CRenderManager::GetInstance()->GetImage(kTitleImage);
}

void DrawDialogFace(CDC* dc, const CImageEx* title, int width, int height) {
    dc->FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    if (title && !title->IsNull())
        title->DrawImage(dc, 1, 1, width - 1, kTitleHeight);
}

void DrawDialogFrame(CDC* dc, int width, int height) {
    CRenderManager::GetInstance()->DrawRect(dc, CRect(0, 0, width, height), 1, kFrameColour);
}
