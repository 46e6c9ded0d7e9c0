// The stored record of a line: the object part, then 196 bytes of its own (version, pen, start
// point, the four anchor doubles, move step, name, tool id, scale values, anchor period, fill, the
// fifteen period flags and the third point), then the tool's tail. A line read from a file and not
// moved since writes back the anchors in the encoding they were read in.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "platform/base/archive.h"

namespace {

void WritePoint(CArchive& ar, const CDoublePoint& point) {
    ar << point.x << point.y;
}

void ReadPoint(CArchive& ar, CDoublePoint* point) {
    ar >> point->x >> point->y;
}

} // namespace

void CDrawLine::Serialize(CArchive& ar) {
    CUODrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        if (version <= 0)
            version = 1;
        ar << version << static_cast<UINT>(pen.lopnStyle) << static_cast<int>(pen.lopnWidth.x)
           << static_cast<int>(pen.lopnWidth.y) << static_cast<UINT>(pen.lopnColor);
        ar << static_cast<int>(startPoint.x) << static_cast<int>(startPoint.y);
        const DrawLineAnchors& stored = committed ? anchors : savedAnchors;
        WritePoint(ar, stored.first);
        WritePoint(ar, stored.second);
        ar << moveStep;
        ar.Write(toolName, kNameSize);
        ar << toolId << scaleTop << scaleBottom << (committed ? anchorPeriod : savedAnchorPeriod) << fill;
        for (int flag : shownInPeriod)
            ar << flag;
        // The point object's tag carries no data.
        ar << static_cast<UINT>(0);
        WritePoint(ar, committed ? thirdPoint : savedThirdPoint);
        return;
    }
    int values[4] = {};
    UINT style = 0, colour = 0;
    ar >> values[0] >> style >> values[1] >> values[2] >> colour;
    version = values[0];
    pen.lopnStyle = style;
    pen.lopnWidth = POINT{values[1], values[2]};
    pen.lopnColor = colour;
    ar >> values[0] >> values[1];
    startPoint = POINT{values[0], values[1]};
    ReadPoint(ar, &anchors.first);
    ReadPoint(ar, &anchors.second);
    ar >> moveStep;
    if (ar.Read(toolName, kNameSize) != kNameSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    toolName[kNameSize - 1] = '\0';
    ar >> toolId >> scaleTop >> scaleBottom >> anchorPeriod >> fill;
    for (int& flag : shownInPeriod)
        ar >> flag;
    UINT tag = 0;
    ar >> tag;
    ReadPoint(ar, &thirdPoint);
    trackAnchors = anchors;
}
