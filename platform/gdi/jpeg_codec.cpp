// JPEG through libjpeg. Its errors jump back to the call instead of ending the process.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/gdi/image_codecs.h"

namespace platform {

namespace {

// The manager must stay the first member: libjpeg knows only a pointer to it, and JumpBack casts
// that pointer back to the whole structure to find the jump buffer.
struct JumpingError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// libjpeg requires that this handler never returns. The jump makes setjmp in the decoder or
// encoder return a second time, now with 1, and that branch cleans up.
void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JumpingError*>(info->err)->back, 1);
}

// Warnings are ignored, so a slightly damaged picture is still decoded as far as libjpeg can
// manage.
void Quiet(j_common_ptr, int) {}

void InstallErrors(jpeg_common_struct* info, JumpingError& error) {
    // jpeg_std_error fills in every handler, so the two replacements must come after it. Callers
    // install this before creating the codec, because creation itself can report an error.
    info->err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpBack;
    error.manager.emit_message = Quiet;
}

} // namespace

bool DecodeJpeg(const std::string& data, DecodedImage& out) {
    ArgbImage image; // allocated before the jump point, so nothing is skipped when we jump back
    std::vector<JSAMPLE> row;
    // Zeroed so that jpeg_destroy_decompress finds nothing to free if the error comes before
    // libjpeg has set up its memory.
    jpeg_decompress_struct info{};
    JumpingError error;
    InstallErrors(reinterpret_cast<jpeg_common_struct*>(&info), error);
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from the string without copying it, so data must stay unchanged until
    // decoding ends.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_read_header(&info, TRUE);
    // Reading the header chooses a default output colour space, and starting the decompression
    // fixes it, so the choice belongs between the two. Grey pictures are expanded to RGB; a CMYK
    // picture has no such conversion in libjpeg and ends in the error branch.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size is final once decompression has started, and it is checked before the
    // picture is allocated.
    if (!ImageSizeAcceptable(info.output_width, info.output_height) ||
        info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    image = ArgbImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    row.resize(static_cast<size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        // Reading a line advances output_scanline, so its number has to be taken first. Pixel 2 of
        // the line is then built from bytes 6, 7 and 8.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < image.width; ++x)
            image.At(x, y) = Opaque((row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    out.AddFrame(std::move(image));
    return true;
}

// Alpha is dropped, since JPEG has no place for it; a transparent pixel is stored with whatever
// colour it carries.
bool EncodeJpeg(const ArgbImage& image, int quality, std::string& out) {
    if (image.Empty())
        return false;
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
    // A null buffer tells libjpeg to allocate the output itself. That memory belongs to this
    // function and is released with free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info{};
    JumpingError error;
    InstallErrors(reinterpret_cast<jpeg_common_struct*>(&info), error);
    if (setjmp(error.back)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so it is set before them; they also reset the
    // quality, so that is set after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            row[x * 3] = static_cast<JSAMPLE>((p >> 16) & 0xFF);
            row[x * 3 + 1] = static_cast<JSAMPLE>((p >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<JSAMPLE>(p & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Finishing the compression writes out the last bytes and sets the final buffer and size, so
    // the copy cannot be taken earlier.
    out.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return true;
}

} // namespace platform
