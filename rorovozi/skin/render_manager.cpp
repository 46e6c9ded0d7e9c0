#include "rorovozi/skin/render_manager.h"

#include <algorithm>
#include <cstring>

#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr int kFontWeightBold = 700;
constexpr int kFontWeightNormal = 400;

} // namespace

std::string SkinFilePath(const std::string& path) {
    const std::string workDirectory = CRenderManager::GetInstance()->WorkDirectory();
    if (path.rfind(workDirectory, 0) == 0)
        return platform::NativePath(path.c_str());
    std::string relative = path;
    if (!relative.empty() && relative.front() == '\\')
        relative.erase(0, 1);
    return platform::NativePath((workDirectory + "\\" + relative).c_str());
}

CImageEx::CImageEx(const std::string& path) {
    m_image.Load(SkinFilePath(path).c_str());
}

void CImageEx::DrawImage(CDC* dc, int x, int y) const {
    if (!IsNull())
        m_image.Draw(dc->GetSafeHdc(), x, y);
}

void CImageEx::DrawImage(CDC* dc, int x, int y, int cx, int cy) const {
    if (!IsNull())
        m_image.Draw(dc->GetSafeHdc(), x, y, cx, cy);
}

void CImageEx::DrawExtrude(CDC* dc, const RECT& rect, bool, int) const {
    DrawImage(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

CRenderManager* CRenderManager::GetInstance() {
    static CRenderManager manager;
    return &manager;
}

std::string CRenderManager::WorkDirectory() const {
    std::string folder = platform::ProgramFolder();
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

int CRenderManager::GetWorkDirectory(char* buffer, int size) const {
    if (!buffer || size <= 0)
        return 0;
    const std::string folder = WorkDirectory();
    const int length = std::min(static_cast<int>(folder.size()), size - 1);
    std::memcpy(buffer, folder.data(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

CImageEx* CRenderManager::GetImage(const std::string& path, void*) {
    auto& image = m_images[path];
    if (!image)
        image = std::make_unique<CImageEx>(path);
    return image.get();
}

void CRenderManager::RemoveImage(CImageEx*& image) {
    for (auto it = m_images.begin(); it != m_images.end(); ++it) {
        if (it->second.get() == image) {
            m_images.erase(it);
            break;
        }
    }
    image = nullptr;
}

void CRenderManager::ClearImage() {
    m_images.clear();
}

int CRenderManager::AddFont(const char* face, int size, bool bold, bool italic, bool underline) {
    auto font = std::make_unique<CFont>();
    font->CreateFont(-size, 0, 0, 0, bold ? kFontWeightBold : kFontWeightNormal, italic, underline, FALSE,
                     DEFAULT_CHARSET, 0, 0, 0, 0, face);
    m_fonts.push_back(std::move(font));
    return static_cast<int>(m_fonts.size()) - 1;
}

CFont* CRenderManager::GetFont(int index) {
    if (index < 0 || index >= static_cast<int>(m_fonts.size()))
        return nullptr;
    return m_fonts[static_cast<size_t>(index)].get();
}

void CRenderManager::DrawRect(CDC* dc, const RECT& rect, int width, COLORREF colour) const {
    for (int i = 0; i < width; ++i)
        dc->Draw3dRect(rect.left + i, rect.top + i, rect.right - rect.left - 2 * i,
                       rect.bottom - rect.top - 2 * i, colour, colour);
}

HGDIOBJ SkinFontHandle(CFont* font) {
    return font ? static_cast<HGDIOBJ>(static_cast<HFONT>(*font)) : GetStockObject(DEFAULT_GUI_FONT);
}
