#pragma once
// The face pictures listed in "newface\face.ini": each picture large (32 x 32) and small (16 x 16),
// and every third picture again in lists of their own.
#include <memory>
#include <vector>

#include "platform/gdi/cx_image.h"
#include "platform/gdi/image_list.h"

class FaceImageList {
public:
    FaceImageList();
    FaceImageList(const FaceImageList&) = delete;
    FaceImageList& operator=(const FaceImageList&) = delete;

    // Reads the list file and loads its pictures: a decimal count, then that many names separated
    // by blanks or line ends. 0 when the file is missing or its count is negative or larger than
    // the names it holds.
    int LoadFaces();
    // 0 large, 1 small, 2 large every third, 3 (and any other kind) small every third.
    CImageList* GetFaceList(int nKind);

    int GetFaceCount() const { return m_nCount; }
    int GetRowCount() const { return m_nRows; }

private:
    CImageList m_lists[4];
    int m_nCount = 0;
    int m_nRows = 0;
    std::vector<std::unique_ptr<CxImage>> m_largePictures;
    std::vector<std::unique_ptr<CxImage>> m_smallPictures;
};
