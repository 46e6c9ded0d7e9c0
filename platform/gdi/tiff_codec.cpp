// TIFF through libtiff over a buffer in memory: any layout libtiff can turn into RGBA is read;
// written as 8-bit RGBA strips, deflate-compressed.
#include <tiffio.h>

#include <cstring>

#include "platform/gdi/image_codecs.h"

namespace platform {

namespace {

// The bytes libtiff reads from or writes to, with its current position.
struct MemoryFile {
    std::string data;
    toff_t position = 0;
};

MemoryFile* FileOf(thandle_t handle) {
    return static_cast<MemoryFile*>(handle);
}

tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryFile* f = FileOf(handle);
    if (size <= 0 || f->position >= f->data.size())
        return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(size), f->data.size() - f->position);
    std::memcpy(buffer, f->data.data() + f->position, n);
    f->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t Write(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryFile* f = FileOf(handle);
    if (size <= 0)
        return 0;
    const size_t end = f->position + static_cast<size_t>(size);
    if (end > f->data.size())
        f->data.resize(end);
    std::memcpy(f->data.data() + f->position, buffer, static_cast<size_t>(size));
    f->position = end;
    return size;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    MemoryFile* f = FileOf(handle);
    const long long base = whence == SEEK_CUR   ? static_cast<long long>(f->position)
                           : whence == SEEK_END ? static_cast<long long>(f->data.size())
                                                : 0;
    const long long to = base + static_cast<long long>(offset);
    if (to < 0)
        return static_cast<toff_t>(-1);
    f->position = static_cast<toff_t>(to);
    return f->position;
}

int Close(thandle_t) {
    return 0;
}

toff_t Size(thandle_t handle) {
    return FileOf(handle)->data.size();
}

int Map(thandle_t, void**, toff_t*) {
    return 0;
}

void Unmap(thandle_t, void*, toff_t) {}

TIFF* OpenMemory(MemoryFile& file, const char* mode) {
    return TIFFClientOpen("memory", mode, &file, Read, Write, Seek, Close, Size, Map, Unmap);
}

void Silent(const char*, const char*, va_list) {}

// libtiff prints its complaints by default; damaged input is an ordinary failure here.
void SilenceLibrary() {
    static const bool once = [] {
        TIFFSetErrorHandler(Silent);
        TIFFSetWarningHandler(Silent);
        return true;
    }();
    (void)once;
}

} // namespace

bool DecodeTiff(const std::string& data, DecodedImage& out) {
    SilenceLibrary();
    MemoryFile file{data, 0};
    TIFF* tiff = OpenMemory(file, "rm");
    if (!tiff)
        return false;
    uint32_t w = 0, h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    bool ok = ImageSizeAcceptable(w, h);
    std::vector<uint32_t> raster(ok ? static_cast<size_t>(w) * h : 0);
    ok = ok && TIFFReadRGBAImageOriented(tiff, w, h, raster.data(), ORIENTATION_TOPLEFT, 0);
    TIFFClose(tiff);
    if (!ok)
        return false;
    ArgbImage image(static_cast<int>(w), static_cast<int>(h));
    for (size_t i = 0; i < raster.size(); ++i) {
        const uint32_t v = raster[i];
        image.pixels[i] = (TIFFGetA(v) << 24) | (TIFFGetR(v) << 16) | (TIFFGetG(v) << 8) | TIFFGetB(v);
    }
    out.AddFrame(std::move(image));
    return true;
}

bool EncodeTiff(const ArgbImage& image, std::string& out) {
    if (image.Empty())
        return false;
    SilenceLibrary();
    MemoryFile file;
    TIFF* tiff = OpenMemory(file, "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
    bool ok = true;
    for (int y = 0; y < image.height && ok; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            row[x * 4] = static_cast<uint8_t>((p >> 16) & 0xFF);
            row[x * 4 + 1] = static_cast<uint8_t>((p >> 8) & 0xFF);
            row[x * 4 + 2] = static_cast<uint8_t>(p & 0xFF);
            row[x * 4 + 3] = static_cast<uint8_t>(Alpha(p));
        }
        ok = TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    TIFFClose(tiff);
    if (!ok)
        return false;
    out = std::move(file.data);
    return true;
}

} // namespace platform
