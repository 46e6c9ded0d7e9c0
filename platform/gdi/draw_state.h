#pragma once
// DrawState: text, an icon, a bitmap or a caller-drawn picture in its normal look, as a silhouette
// in one brush (DSS_MONO), or embossed as disabled (DSS_DISABLED): the silhouette in the highlight
// colour one pixel down and right, under the silhouette in the shadow colour.
#include "platform/gdi/gdi_objects.h"

typedef BOOL (*DRAWSTATEPROC)(HDC dc, LPARAM data, WPARAM wData, int cx, int cy);

#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_RIGHT 0x8000

// Text: `data` is the text and `wData` its length (0: up to the terminating zero). Icon and bitmap:
// `data` is the handle. cx and cy 0 take the picture's own size (needed for DST_COMPLEX). A null
// brush for DSS_MONO uses the DC's selected brush.
BOOL DrawState(HDC dc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int x, int y, int cx,
               int cy, UINT flags);
