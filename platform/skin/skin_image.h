#pragma once
// Pictures of the resource folder and how a control draws one. A picture is named either by its
// file name alone or by a list of attributes:
//   file='name' source='l,t,r,b' dest='l,t,r,b' corner='l,t,r,b' mask='#RRGGBB' fade='0-255'
// source: the part of the picture used (default: all of it, or the first frame of an animation);
// dest: where in the control it goes, in control coordinates (default: the whole control);
// corner: the widths of the edges that keep their size while the middle stretches;
// mask: a colour drawn as transparent; fade: the opacity of the whole picture.
#include "platform/base/cstring.h"
#include "platform/gdi/image_codecs.h"

namespace DuiLib {

// Every frame of a picture file, with the frames' delays.
using SkinPicture = platform::DecodedImage;

struct ImageSpec {
    CString file;
    bool hasSource = false;
    RECT source{};
    bool hasDest = false;
    RECT dest{};
    RECT corner{};
    bool hasMask = false;
    DWORD mask = 0;
    BYTE fade = 255;
};

// False (nothing set) for a list with an unknown attribute or a malformed value.
bool ParseImageSpec(LPCSTR text, ImageSpec& out);

// For the attribute setters: a picture attribute is taken as written when it parses.
template <typename Use> bool WithImage(LPCSTR text, Use use) {
    ImageSpec spec;
    return ParseImageSpec(text, spec) && (use(text), true);
}

// Decodes a file of the resource folder; false when the name is refused, the file is missing or
// too large, or it does not decode.
bool LoadSkinPicture(LPCSTR name, SkinPicture& out);

// Draws one frame as the spec says into the control's rectangle (device context coordinates).
void DrawSkinPicture(HDC dc, const platform::ArgbImage& frame, const ImageSpec& spec, const RECT& control);

} // namespace DuiLib
