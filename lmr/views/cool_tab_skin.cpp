#include "lmr/views/cool_tab_skin.h"

#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"

namespace {
constexpr const char* kSkinSection = "Tab设置";

struct SkinReader {
    CString file;
    CString prefix;
    int Int(const char* key) const {
        return static_cast<int>(::GetPrivateProfileInt(kSkinSection, prefix + key, 0, file));
    }
    CString Text(const char* key, const char* fallback) const {
        char buffer[260] = {};
        ::GetPrivateProfileString(kSkinSection, prefix + key, fallback, buffer, sizeof buffer, file);
        return buffer;
    }
    COLORREF Colour(const char* key, const char* fallback) const {
        return ParseColourText(Text(key, fallback), ParseColourText(fallback, 0));
    }
    CString Image(const char* key, const char* fallback) const {
        return CoolTabSkin::ImagePath(Text(key, fallback));
    }
};
} // namespace

CoolTabSkin::CoolTabSkin() {
    Load("");
}

CString CoolTabSkin::ImagePath(const CString& name) {
    if (name.IsEmpty())
        return CString();
    CString path = GetAppPath() + "Face\\2\\images\\" + name;
    return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES ? path : CString();
}

void CoolTabSkin::Load(const CString& prefix) {
    const SkinReader read{GetAdvanceFileCfgPath(), prefix};
    advanced = read.Int("页签使用高级模式显示");
    quoteTabsOnTop = read.Int("报价TAB顶部显示");
    backStart = read.Colour("背景开始颜色", "219,30,30");
    backEnd = read.Colour("背景终止颜色", "130,17,17");
    backDirection = read.Int("背景方向");
    selectedStart = read.Colour("选中开始颜色", "252,222,127");
    selectedEnd = read.Colour("选中终止颜色", "228,176,17");
    selectedDirection = read.Int("选中方向");
    fixedText = read.Colour("固定文本颜色", "255,255,0");
    pressedText = read.Colour("鼠标按下文本颜色", "255,0,0");
    standardText = read.Colour("标准文本颜色", "247,243,233");
    active = read.Colour("激活颜色", "212,208,200");
    line = read.Colour("竖线颜色", "128,128,128");
    selectedText = read.Colour("选中文本颜色", "0,0,0");
    backImage = read.Image("label_back", "");
    topImage = read.Image("label_top", "");
    bottomImage = read.Image("label_bottom", "");
    leftImage = read.Image("label_left", "");
    rightImage = read.Image("label_right", "");
    CString itemBackPath = ImagePath("TabItemBack.png");
    itemBack = CxImage();
    if (!itemBackPath.IsEmpty())
        itemBack.Load(itemBackPath, CXIMAGE_FORMAT_PNG);
}
