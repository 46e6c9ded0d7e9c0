// JPEG 2000 through OpenJPEG, from and to memory: JP2 files and bare codestreams are read (grey,
// RGB, with or without alpha); written as lossless JP2 files.
#include <openjpeg.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/image_codecs.h"

namespace platform {

namespace {

// The whole file in memory with one cursor, shared by the four callbacks below. The cursor may lie
// past the end after a skip or seek: a read then reports the end, and a write fills the gap with
// zeros.
struct MemoryStream {
    std::string data;
    size_t position = 0;
};

// OpenJPEG expects -1, not 0, at the end of the data. With 10 bytes and the cursor at 8, a request
// for 4 copies 2 and the next call returns -1. The check also keeps the subtraction below from
// wrapping.
OPJ_SIZE_T ReadStream(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    if (s->position >= s->data.size())
        return static_cast<OPJ_SIZE_T>(-1);
    const size_t n = std::min<size_t>(size, s->data.size() - s->position);
    std::memcpy(buffer, s->data.data() + s->position, n);
    s->position += n;
    return n;
}

OPJ_SIZE_T WriteStream(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    // The string grows only when the write passes its end, so after a seek backwards the bytes
    // already there are overwritten. The JP2 writer needs this to fill in a box length once it is
    // known.
    if (s->position + size > s->data.size())
        s->data.resize(s->position + size);
    std::memcpy(s->data.data() + s->position, buffer, size);
    s->position += size;
    return size;
}

OPJ_OFF_T SkipStream(OPJ_OFF_T offset, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    // The sum is signed, so a negative offset that leads before the start is noticed instead of
    // wrapping to a huge position.
    const long long to = static_cast<long long>(s->position) + offset;
    if (to < 0)
        return -1;
    s->position = static_cast<size_t>(to);
    return offset;
}

// Unlike SkipStream, the offset counts from the start of the data and the result is just success
// or failure.
OPJ_BOOL SeekStream(OPJ_OFF_T offset, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    if (offset < 0)
        return OPJ_FALSE;
    s->position = static_cast<size_t>(offset);
    return OPJ_TRUE;
}

opj_stream_t* OpenStream(MemoryStream& memory, bool input) {
    opj_stream_t* stream = opj_stream_create(1 << 16, input ? OPJ_TRUE : OPJ_FALSE);
    // The stream keeps a pointer to the caller's MemoryStream, which must therefore outlive it.
    // The null free function means that destroying the stream leaves the memory alone.
    opj_stream_set_user_data(stream, &memory, nullptr);
    opj_stream_set_user_data_length(stream, memory.data.size());
    opj_stream_set_read_function(stream, ReadStream);
    opj_stream_set_write_function(stream, WriteStream);
    opj_stream_set_skip_function(stream, SkipStream);
    opj_stream_set_seek_function(stream, SeekStream);
    return stream;
}

void Silent(const char*, void*) {}

// OpenJPEG's messages are dropped; failures reach the callers through the return values of its
// functions. Called right after the codec is created, so that setup is covered too.
void Quieten(opj_codec_t* codec) {
    opj_set_error_handler(codec, Silent, nullptr);
    opj_set_warning_handler(codec, Silent, nullptr);
    opj_set_info_handler(codec, Silent, nullptr);
}

// A component's sample scaled to 0..255.
uint32_t Sample(const opj_image_comp_t& c, int x, int y) {
    // Subsampled components have fewer samples than the picture has pixels: with dx 2, pixel 5
    // reads column 2. The upper limit keeps the last pixels of an odd width inside the row, and a
    // dx of 0 is treated as 1 to avoid dividing by zero.
    const int sx = std::min<int>(x / static_cast<int>(std::max<OPJ_UINT32>(c.dx, 1)), c.w - 1);
    const int sy = std::min<int>(y / static_cast<int>(std::max<OPJ_UINT32>(c.dy, 1)), c.h - 1);
    long long v = c.data[static_cast<size_t>(sy) * c.w + sx];
    // Signed samples are centred on zero; at 8 bits, adding 128 moves -128..127 to 0..255.
    if (c.sgnd)
        v += 1LL << (c.prec - 1);
    // At 12 bits max is 4095, so a sample of 2048 becomes 2048 * 255 / 4095 = 127. ToArgb admits
    // only 1 to 31 bits, which keeps max above zero and the product within 64 bits.
    const long long max = (1LL << c.prec) - 1;
    v = std::clamp(v, 0LL, max);
    return static_cast<uint32_t>(v * 255 / max);
}

// One component is grey, two are grey with alpha, three are RGB, and from four on the fourth is
// alpha. The output is replaced only after all checks have passed.
bool ToArgb(const opj_image_t& image, ArgbImage& out) {
    const int comps = static_cast<int>(image.numcomps);
    if (comps < 1 || image.x1 <= image.x0 || image.y1 <= image.y0)
        return false;
    // Sample does no checking of its own, so missing data, empty components and unusable depths
    // must be refused here.
    for (int i = 0; i < comps; ++i)
        if (!image.comps[i].data || image.comps[i].w == 0 || image.comps[i].h == 0 ||
            image.comps[i].prec < 1 || image.comps[i].prec > 31)
            return false;
    // The coordinates are unsigned; the comparison above makes sure these differences do not wrap.
    // The size is then checked before any pixels are allocated.
    const long long w = image.x1 - image.x0, h = image.y1 - image.y0;
    if (!ImageSizeAcceptable(w, h))
        return false;
    out = ArgbImage(static_cast<int>(w), static_cast<int>(h));
    const bool colour = comps >= 3;
    const int alpha = colour ? (comps >= 4 ? 3 : -1) : (comps >= 2 ? 1 : -1);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint32_t r = Sample(image.comps[0], x, y);
            const uint32_t g = colour ? Sample(image.comps[1], x, y) : r;
            const uint32_t b = colour ? Sample(image.comps[2], x, y) : r;
            const uint32_t a = alpha >= 0 ? Sample(image.comps[alpha], x, y) : 255;
            // Without an alpha component the pixel is opaque: a grey of 128 gives 0xFF808080.
            out.At(x, y) = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return true;
}

} // namespace

bool DecodeJpeg2000(const std::string& data, DecodedImage& out) {
    // Data starting with these four bytes is read as a bare codestream; anything else, including
    // data shorter than four bytes, goes to the JP2 reader, which rejects what it does not know.
    const bool codestream = data.size() >= 4 && data.compare(0, 4, "\xFF\x4F\xFF\x51", 4) == 0;
    MemoryStream memory{data, 0};
    opj_stream_t* stream = OpenStream(memory, true);
    opj_codec_t* codec = opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    Quieten(codec);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* image = nullptr;
    ArgbImage picture;
    // The steps must run in this order, and the chain stops at the first failure. The header step
    // creates the image, so it can exist even when a later step fails and is released separately
    // below.
    const bool ok = opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &image) &&
                    opj_decode(codec, stream, image) && opj_end_decompress(codec, stream) &&
                    ToArgb(*image, picture);
    if (image)
        opj_image_destroy(image);
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
    // Everything OpenJPEG allocated has been released by now, and on failure the caller's frames
    // are unchanged.
    if (!ok)
        return false;
    out.AddFrame(std::move(picture));
    return true;
}

// Writes four 8-bit components whatever the picture holds, so an opaque picture also carries an
// alpha plane.
bool EncodeJpeg2000(const ArgbImage& picture, std::string& out) {
    if (picture.Empty())
        return false;
    opj_image_cmptparm_t parameters[4];
    // The zeros matter: they place each component at the origin and make its samples unsigned.
    std::memset(parameters, 0, sizeof parameters);
    for (opj_image_cmptparm_t& p : parameters) {
        p.dx = p.dy = 1;
        p.w = static_cast<OPJ_UINT32>(picture.width);
        p.h = static_cast<OPJ_UINT32>(picture.height);
        p.prec = 8;
    }
    opj_image_t* image = opj_image_create(4, parameters, OPJ_CLRSPC_SRGB);
    if (!image)
        return false;
    // Creating the image does not set its extent, and the encoder takes the picture size from
    // these fields.
    image->x1 = static_cast<OPJ_UINT32>(picture.width);
    image->y1 = static_cast<OPJ_UINT32>(picture.height);
    // Marks the fourth component as opacity, so that the JP2 file describes it as alpha and not as
    // another colour.
    image->comps[3].alpha = 1;
    // OpenJPEG keeps each component in its own array, so one packed pixel is spread over four
    // planes at the same index.
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint32_t p = picture.pixels[i];
        image->comps[0].data[i] = static_cast<OPJ_INT32>((p >> 16) & 0xFF);
        image->comps[1].data[i] = static_cast<OPJ_INT32>((p >> 8) & 0xFF);
        image->comps[2].data[i] = static_cast<OPJ_INT32>(p & 0xFF);
        image->comps[3].data[i] = static_cast<OPJ_INT32>(Alpha(p));
    }
    // The defaults must be loaded before the changes below, because they overwrite the whole
    // structure. They also choose the reversible wavelet, which lossless output needs. For a 10x40
    // picture the loop further down lowers six resolutions to four: 32 and 16 exceed 10, while 8
    // fits.
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    settings.tcp_rates[0] = 0; // lossless
    settings.cp_disto_alloc = 1;
    // Each resolution level halves the picture; a small one allows fewer than the default six.
    while (settings.numresolution > 1 &&
           (1 << (settings.numresolution - 1)) > std::min(picture.width, picture.height))
        --settings.numresolution;
    MemoryStream memory;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_JP2);
    Quieten(codec);
    opj_stream_t* stream = OpenStream(memory, false);
    // Ending the compression flushes the stream's buffer into memory, so the bytes are complete
    // only when the whole chain has succeeded.
    const bool ok = opj_setup_encoder(codec, &settings, image) && opj_start_compress(codec, image, stream) &&
                    opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!ok)
        return false;
    // The caller's string is replaced only on success.
    out = std::move(memory.data);
    return true;
}

} // namespace platform
