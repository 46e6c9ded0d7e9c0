#include "common/config/face_image_list.h"

#include <sstream>
#include <string>

#include "common/config/bounded_file_read.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/gdi_classes.h"

namespace {

enum FaceListKind { kLargeFaces = 0, kSmallFaces = 1, kLargeEveryThird = 2, kSmallEveryThird = 3 };

constexpr int kLargeSize = 32;
constexpr int kSmallSize = 16;
constexpr int kListGrowth = 70;
// The list file is a few hundred bytes; anything far larger is not one.
constexpr ULONGLONG kMaxListFileSize = 1 << 20;

void addPicture(CImageList& list, const CxImage& picture) {
    HBITMAP bitmap = picture.MakeBitmap();
    if (!bitmap)
        return;
    ImageList_Add(list, bitmap, nullptr);
    DeleteObject(bitmap);
}

} // namespace

FaceImageList::FaceImageList() {
    LoadFaces();
}

int FaceImageList::LoadFaces() {
    const CString folder = GetAppPath() + "newface\\";
    std::string text;
    if (!ReadFileWhole(folder + "face.ini", text, kMaxListFileSize))
        return 0;
    std::istringstream words(text);
    long long count = -1;
    if (!(words >> count) || count < 0)
        return 0;
    std::vector<std::string> names;
    for (std::string name; static_cast<long long>(names.size()) < count && words >> name;)
        names.push_back(name);
    if (static_cast<long long>(names.size()) < count)
        return 0;

    m_nCount = static_cast<int>(count);
    m_nRows = m_nCount / 3;
    for (CImageList& list : m_lists)
        list.DeleteImageList();
    m_lists[kLargeFaces].Create(kLargeSize, kLargeSize, ILC_COLOR16, m_nCount + 1, kListGrowth);
    m_lists[kSmallFaces].Create(kSmallSize, kSmallSize, ILC_COLOR16, m_nCount + 1, kListGrowth);
    m_lists[kLargeEveryThird].Create(kLargeSize, kLargeSize, ILC_COLOR16, m_nCount / 2 + 1, kListGrowth);
    m_lists[kSmallEveryThird].Create(kSmallSize, kSmallSize, ILC_COLOR16, m_nCount / 2 + 1, kListGrowth);
    m_largePictures.clear();
    m_smallPictures.clear();

    for (size_t i = 0; i < names.size(); ++i) {
        const CString path = folder + names[i].c_str();
        CBitmap check;
        if (!CUOTools::LoadBitmapFile(check, path, nullptr))
            continue;
        auto large = std::make_unique<CxImage>();
        if (!large->Load(path, CXIMAGE_FORMAT_BMP))
            continue;
        auto small = std::make_unique<CxImage>();
        HBITMAP smallBitmap =
            platform::CreateBitmapFromImage(large->Current().Scaled(kSmallSize, kSmallSize));
        small->CreateFromHBITMAP(smallBitmap);
        DeleteObject(smallBitmap);

        addPicture(m_lists[kLargeFaces], *large);
        addPicture(m_lists[kSmallFaces], *small);
        if (i % 3 == 0) {
            addPicture(m_lists[kLargeEveryThird], *large);
            addPicture(m_lists[kSmallEveryThird], *small);
        }
        m_largePictures.push_back(std::move(large));
        m_smallPictures.push_back(std::move(small));
    }
    return 1;
}

CImageList* FaceImageList::GetFaceList(int nKind) {
    if (nKind < kLargeFaces || nKind > kSmallEveryThird)
        nKind = kSmallEveryThird;
    return &m_lists[nKind];
}
