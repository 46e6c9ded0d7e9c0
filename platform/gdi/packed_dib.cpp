#include "platform/gdi/packed_dib.h"

#include <cstring>

#include "platform/gdi/bitmap_file.h"
#include "platform/gdi/image_codecs.h"

namespace platform {

bool DecodePackedDib(const std::string& data, ArgbImage& out) {
    BITMAPINFOHEADER info;
    if (data.size() < sizeof info)
        return false;
    std::memcpy(&info, data.data(), sizeof info);
    if (info.biSize < sizeof info || info.biSize > data.size())
        return false;
    // Where the rows start: after the header, the masks that follow a short header, and the colour
    // table (a full one for up to 8 bits unless the header counts fewer entries).
    unsigned long long rowsAt = info.biSize;
    if (info.biCompression == BI_BITFIELDS && info.biSize == sizeof info)
        rowsAt += 12;
    const unsigned long long fullTable = info.biBitCount <= 8 ? 1ULL << info.biBitCount : 0;
    const unsigned long long entries =
        info.biClrUsed && (fullTable == 0 || info.biClrUsed < fullTable) ? info.biClrUsed : fullTable;
    rowsAt += entries * sizeof(RGBQUAD);
    if (rowsAt > data.size())
        return false;
    BITMAPFILEHEADER file{BITMAP_FILE_TYPE, 0, 0, 0, static_cast<DWORD>(sizeof file + rowsAt)};
    file.bfSize = static_cast<DWORD>(sizeof file + data.size());
    std::string bmp(reinterpret_cast<const char*>(&file), sizeof file);
    bmp += data;
    DecodedImage decoded;
    if (!DecodeBmp(bmp, decoded) || decoded.frames.empty())
        return false;
    out = std::move(decoded.frames.front());
    return true;
}

std::string EncodePackedDib(const ArgbImage& image) {
    std::string bmp;
    if (!EncodeBmp(image, bmp))
        return {};
    return bmp.substr(sizeof(BITMAPFILEHEADER));
}

} // namespace platform
