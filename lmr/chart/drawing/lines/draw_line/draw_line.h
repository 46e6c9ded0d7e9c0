#pragma once
// The base of every analysis line a user draws on a chart. A line is anchored in data coordinates
// (a bar time and a price per anchor), so it stays on its bars and prices however the chart scrolls,
// zooms or is reopened; pixels are worked out from the anchors on every draw through the host
// figure. The base settles what every tool shares: the drag protocol (begin, track, end), the
// drawing frame (period filter, clip to the chart, pen, handles, axis labels), the hit test with
// its tolerances, arrow-key moves, the magnet that snaps an anchor to a bar price, the per-type
// defaults and the stored record. Each tool supplies its pieces (GetSegment) and its drawing
// (DrawShape).
#include "lmr/chart/drawing/figures/uo_minute_figure.h"
#include "lmr/chart/drawing/lines/math_line.h"
#include "lmr/chart/framework/line_property_tags.h"
#include "lmr/chart/framework/uo_draw_obj.h"

#include "platform/gdi/gdi_defs.h"

#include <vector>

class DrawLineHost;
struct StockDay;

// The two anchors of a line: first and second data point (bar time, price).
struct DrawLineAnchors {
    CDoublePoint first{0, 0};
    CDoublePoint second{0, 0};
};

class CDrawLine : public CUODrawObj {
public:
    // Style bits.
    static constexpr DWORD kConstructionStyles = 0x1 | 0x2 | 0x4;
    static constexpr DWORD kHandlesStyle = 0x4;
    static constexpr DWORD kLeftOpen = 0x1000;
    static constexpr DWORD kRightOpen = 0x2000;
    // State-word bits.
    static constexpr WORD kLocked = 0x1;
    static constexpr WORD kPreview = 0x2;
    // A pixel coordinate that has no place on the chart.
    static constexpr int kNoPixel = 0x7FFFFFFF;
    static constexpr int kNameSize = 32;
    static constexpr int kPeriodFlags = 15;
    // Size of the base part of the stored record, after the object part.
    static constexpr int kRecordSize = 196;
    // Draw states.
    static constexpr int kPlacing = -1;
    static constexpr int kLastPlacementClick = -2;
    static constexpr int kNormal = 1;

    CDrawLine(const RECT& rect, DrawLineHost* host);
    ~CDrawLine() override = default;

    // Object-base slots.
    void DrawHandles(CDC* dc, int state, const RECT* clip) override;
    BOOL Intersects(const RECT* rect) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CUODrawObj::OnKeyDown;
    void Serialize(CArchive& ar) override;
    using CUODrawObj::EditProperties;
    // The tool's property sheet; a tool without one does nothing.
    virtual void EditProperties(int /*handle*/, CUOView* /*view*/) {}

    // Drawing-line slots.
    virtual int EndTrack(const RECT& rect, CUOView* view);
    virtual void DrawLine(CDC* dc, const RECT& rect, int flag);
    virtual void BeginTrack(int x, int y, CUOView* view);
    virtual int GetAnchorCount() { return GetHandleCount(); }
    // Tools that keep a shape correct a key move's rectangle here.
    virtual int AdjustMoveRect(RECT* /*rect*/) { return 0; }
    virtual RECT GetBoundRect();
    virtual CMathBreakLine GetSegment(int index) = 0;
    virtual void DrawShape(CDC* dc) = 0;
    virtual int TrackTo(const RECT& rect, CUOView* view);
    // The whole line under the pointer: placed where the drag ends, followed while it lasts.
    int EndWholeDrag(int x, int y, CUOView* view);
    int DragWhole(int x, int y, CUOView* view);
    // The shape in the line's pen, without handles or labels (the placement preview).
    virtual void DrawPlain(CDC* dc);
    virtual int SaveLines();
    virtual void OnPeriodChanged(int period, WORD market);
    virtual void OnPlacementDone() {}
    // Run by the host right after it made the line for the user: the tools that read their own
    // settings (levels, fill) do it here rather than in the constructor, which also serves lines
    // read from a file.
    virtual void InitTool() {}
    // The level block of the level tools (ratios, states, colours): the first n entries are cleared
    // and n copied in; nothing for a missing array or a tool without levels.
    virtual void SetLevelValues(const double* /*values*/, int /*count*/) {}
    virtual void SetLevelFlags(const int* /*states*/, int /*count*/) {}
    virtual void SetLevelColours(const COLORREF* /*colours*/, int /*count*/) {}
    virtual void RedrawNow(CUOView* view);
    // which: 0 time and price labels, 1 time labels only, 2 price labels only.
    virtual void DrawAxisLabels(CDC* dc, int which);
    // Opens the anchor-point dialog for the anchor at the point: false for the lines it does not
    // serve and while no dialog is registered.
    virtual BOOL EditAnchorPoint(CUOView* view, int x, int y);

    // The hit test: a handle index (1-based), minus a piece index, or 0.
    virtual int HitTest(int x, int y, CUOView* view, UINT message, UINT flags);
    // The pieces the hit test walks.
    virtual int GetPartCount() { return GetAnchorCount(); }

    // Conversions through the host.
    BOOL ScreenToAnchors(const RECT& rect, DrawLineAnchors* out);
    RECT AnchorsToScreen(const DrawLineAnchors& anchors);
    POINT DataToScreen(const CDoublePoint& point);
    CDoublePoint ScreenToData(int x, int y);
    const DrawLineAnchors& GetDrawAnchors() const { return HasFlag(kPreview) ? trackAnchors : anchors; }
    CMathBreakLine ClipSegmentToChart(const CDoublePoint& p1, const CDoublePoint& p2, DWORD style);
    // Side 0 to 3 of the box the drawn anchors span, clipped to the chart: from the first anchor along
    // its row, down to the second, back along the second's row and up to the first; empty for another.
    CMathBreakLine ClipAnchorBoxSide(int side);
    // The same for two screen points: empty when their line misses the chart, else the piece from a
    // to b with each end the open flags name pushed out to the chart's edge.
    CMathBreakLine ExtendOnChart(POINT a, POINT b, DWORD style);
    void SnapToBar(CDoublePoint* point, POINT* pixel);
    void SetOpenEnds(BOOL left, BOOL right);

    // Periods.
    int GetHostPeriod() const;
    BOOL IsShownInPeriod() const;
    void InitShownInPeriods();
    void SetShownInPeriods(const int* flags, int count);
    BOOL GetBarsPerDay(WORD market, int* count) const;
    void MinuteTimeToDay(double* time, WORD market) const;
    void DayToMinuteTime(double* time, WORD market) const;

    // Per-type defaults of the user defaults file, falling back to the default settings file.
    void LoadPenDefaults(const char* section);
    void LoadAllLinesPen(const char* section);
    // A new tool's defaults: the open ends its section names; it draws with the pen every line shares.
    void LoadToolDefaults(const char* section);
    void LoadPeriodDefaults(const char* section);
    void LoadFontDefaults(const char* section);
    void LoadLevelValues(const char* section, double* values, int count);
    void SavePenDefaults(const char* section);
    void SaveAllLinesDefaults(const char* section, const char* file);
    void SavePeriodDefaults(const char* section, const char* file);
    void SaveFontDefaults(const char* section, const char* file);
    void SaveLevelValues(const char* section, const double* values, int count);
    static const char* GetDefaultLevelColors();
    // The fill choice of a closed or level tool under its key in section "线属性_FILL" of the user
    // defaults file; whenEmpty for an empty or missing value.
    static int ReadFillFlag(const char* key, int whenEmpty);
    CString FormatLevelValue(double value) const;
    // The user defaults file: "UserSeting\UserSeting.ini" in the per-user settings folder.
    static CString GetUserDefaultsFile();

    DrawLineHost* GetHost() const { return host; }
    void SetToolName(const char* text);
    const char* GetToolName() const { return toolName; }
    BOOL IsNamed(const char* text) const;
    // A copy of a line's whole state (the copy owns its own texts).
    virtual void CopyStateFrom(const CDrawLine& other);
    // The saved copies a loaded line writes until it is moved.
    virtual void TakeSavedCopies();
    // The data positions a figure keeps beside its anchors and third point (checked like them when
    // a file is read).
    virtual std::vector<CDoublePoint> GetExtraPoints() const { return {}; }

    // Fields, in the line's own order.
    DrawLineHost* host = nullptr;
    LOGPEN pen{PS_SOLID, {2, 0}, RGB(255, 0, 0)};
    POINT startPoint{-1, -1};
    DrawLineAnchors anchors;
    int moveStep = 4;
    char toolName[kNameSize] = {};
    CString fontName;
    int fontSize = 0;
    int fontStyle = 0;
    DrawLineAnchors trackAnchors;
    POINT trackStart{0, 0};
    RECT trackRect{0, 0, 0, 0};
    int tracking = 0;
    // 1 while the line is drawn in the screen pass.
    int selectedPass = 0;
    int toolId = 0;
    int scaleTop = 0;
    int scaleBottom = 0;
    int clickPlacement = 0;
    int morePoints = 0;
    int currentPoint = 0;
    LOGPEN allLinesPen{PS_SOLID, {1, 0}, RGB(255, 0, 0)};
    int pointCount = 0;
    int anchorPeriod = -1;
    CDoublePoint thirdPoint{0, 0};
    int fill = 1;
    int shownInPeriod[kPeriodFlags] = {};
    int defaultShownInPeriod[kPeriodFlags] = {};
    int snapAnchor = 0;
    int klineCoords = 0;
    int inView = 1;
    int committed = 1;
    DrawLineAnchors savedAnchors;
    CDoublePoint savedThirdPoint{0, 0};
    int savedAnchorPeriod = -1;
    int drawState = kNormal;
    int version = 1;
    int maxPoints = 0;
    int inList = 0;

protected:
    // Whether the view is in the middle of a left-button press or release.
    static BOOL IsButtonMessage(CUOView* view);
    // The drag steps shared by the two-point tools: a handle corner or the whole line follows the
    // pointer while the button is down, and the button-up commits.
    int DragTwoPoints(int handle, int x, int y, CUOView* view);
    // A tool fixed by its two anchors alone has only their handles: 1 on the first, 2 on the second,
    // none elsewhere, and dragging any other handle moves nothing.
    POINT* AnchorHandlePoint(POINT* out, int handle);
    int DragAnchorHandles(int handle, int x, int y, CUOView* view);
    // The start every hit test shares: true with *result set when it is decided (0 for a line not
    // shown in the period, or the handle under the point); else the press begins a drag and the
    // caller tests its pieces.
    bool HitTestStart(int x, int y, CUOView* view, int handles, int* result);
    // The first handle among 1..count whose box holds the point, 0 when none.
    int HitHandle(int x, int y, CUOView* view, int count);
    // Minus the first piece among 1..count near the point, 0 when none; pieces are only tried
    // within their x range unless anywhere is set (upright pieces).
    int HitPart(int x, int y, int count, bool anywhere);
    // Re-encodes anchor times for the period the host now shows (minute keys to day keys or back).
    void ReencodeTimes(int period, WORD market, const std::vector<double*>& times);
    // Time and price labels of the points on the chart's axes.
    void DrawPointLabels(CDC* dc, int which, const std::vector<CDoublePoint>& points);
    // The items every line hands its property sheet (the line, the figure, the pen, the key), and
    // those of a straight line (with its style word and period flags).
    LinePropertyTags BaseTags(const char* key);
    LinePropertyTags StyleLineTags(const char* key);
    // Asks the main frame's window to save the lines (after a property edit).
    static void SendSaveCommand(CUOView* view);
    // The property sheet of a straight line under the key, then the lines saved: the edit every
    // plain line tool offers. False, and nothing shown, without a host or a view.
    bool EditStyleLineProperties(CUOView* view, const char* key);
    // Stores a rectangle moved by the mouse as the anchors, refusing anchors on one time when asked:
    // 0 when it equals the line's rectangle, has no place, or without a view.
    int StoreMovedRect(const RECT& rect, CUOView* view, bool refuseOneTime);
    // The magnet run on the snap anchor when a drag ends; tools that keep their anchors together
    // snap both.
    virtual void SnapEndedAnchor();
    // The clamped rectangle and its anchors for a rectangle the mouse placed: false without a view
    // or a host, or where the rectangle has no place on the time axis.
    bool PlaceOnTimeAxis(const RECT& rect, CUOView* view, RECT* clamped, DrawLineAnchors* converted);
    // Ends a drag whose anchors and rectangle are stored: snaps the ended anchor, makes the tracked
    // place the kept one, redraws and saves.
    void FinishDrag(CUOView* view);
    // The line's rectangle moved by the pointer's way since the press; the pointer is the next start.
    RECT MovedSincePress(int x, int y);
    // A handle let go: the placement click awaited in that state is done, and a snapped handle keeps
    // its tracked place.
    void SettleReleasedHandle(int awaitedState);
    // The tracked rectangle moved by the pointer's way since the last move; the pointer is the next
    // start.
    RECT MovedSinceLastMove(int x, int y);
    // The rectangle an arrow key moves the line to: 1 moved, 0 a step key handled, -1 not handled
    // (an unknown key, a locked line, no host or no bar width).
    int KeyMoveRect(UINT key, RECT* rect);
    // The anchors of a key move's rectangle, adjusted and clamped to the time axis once the view
    // dropped the line's old place: false where they have no place or fall on one time.
    bool PlaceKeyMove(RECT* rect, CUOView* view, DrawLineAnchors* converted);
    // Keeps a key move's rectangle and anchors, redraws and saves.
    void StoreKeyMove(const RECT& rect, const DrawLineAnchors& moved, CUOView* view);
    // Tells the figure its lines changed: they are saved.
    void NotifyChanged() { SaveLines(); }
    // Whether the view is in the middle of a left-button release.
    static BOOL IsButtonRelease(CUOView* view);
    // Draws one piece with the selected pen; nothing for an empty piece.
    static void DrawSegment(CDC* dc, const CMathBreakLine& piece);
    // The first piece of a curve drawn from its two anchors: false when it is empty; a settled line
    // (neither tracked nor a preview) takes the piece's ends as its rectangle.
    bool TakeFirstPiece(CMathBreakLine* piece);
    // Fills the polygon with the colour at the alpha (of 255) over what the DC holds.
    static constexpr BYTE kWashAlpha = 40;
    static void FillTranslucent(CDC* dc, const POINT* points, int count, COLORREF colour, BYTE alpha = kWashAlpha);
    // The same over the rectangle two corners span.
    static void FillBand(CDC* dc, POINT a, POINT b, COLORREF colour);

private:
    void ReadPenGroup(const char* section, const CString& file, LOGPEN* target, bool withOpenEnds);
    // The section's pen group from the user's defaults file, or from the default settings file where
    // the user's names no pen style.
    void ReadPenDefaults(const char* section, LOGPEN* target, bool withOpenEnds);
};
