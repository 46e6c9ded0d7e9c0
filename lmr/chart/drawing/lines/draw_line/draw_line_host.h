#pragma once
// The drawing lines of one chart figure: the figure's list of lines and its current line, the pixel
// and data conversions the lines use for their anchors, the tool handling driven by the view's
// drawing state (arming, placing, selecting, dragging, keys, the line commands) and the figure's
// ".dawline" file. A K-line figure and an intraday trend figure (kind bit 0x1) both host lines;
// the trend figure shows them in every period, has no magnet and names its file "_Fenshi".
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "platform/base/cstring.h"

#include <functional>
#include <vector>

class CArchive;
class CDrawTechKLine;
class CUOView;
struct StockUserInfo;

// Process-wide switches of the drawing lines.
struct DrawLineSwitches {
    // Lines are neither drawn nor take the mouse.
    int hidden = 0;
    // A finished line re-arms its tool.
    int continuous = 0;
    // A text on a chart is being typed into.
    int textEditing = 0;
};
DrawLineSwitches& GetDrawLineSwitches();

class DrawLineHost {
public:
    // The figure took the event.
    static constexpr int kTaken = -32000;
    // View drawing states besides the tool ids; while a copied line follows the mouse the state is
    // the copy command's id (kCopyLineCommand).
    static constexpr int kPlacingState = 1;
    static constexpr int kTrackingState = 4;
    static constexpr int kEraserState = 30180;
    // The settings state bit set while a tool is armed or a line is placed.
    static constexpr DWORD kDrawingActiveBit = 512;
    // Line drag modes of the view.
    static constexpr int kDragNormal = 2;
    static constexpr int kDragWholeLine = 3;

    explicit DrawLineHost(CDrawTechKLine* figure);
    ~DrawLineHost();
    DrawLineHost(const DrawLineHost&) = delete;
    DrawLineHost& operator=(const DrawLineHost&) = delete;

    CDrawTechKLine* GetFigure() const { return m_figure; }
    BOOL IsTrendFigure() const;
    CUOView* GetView() const;

    // Conversions: pixel to data and back; x of a time not in the figure's data is kNoPixel. On a
    // K-line figure whose scale is base-10 logarithmic the prices follow that scale.
    CDoublePoint PixelToData(int x, int y) const;
    POINT DataToPixel(const CDoublePoint& point) const;
    BOOL ScreenToDataRect(const RECT& rect, DrawLineAnchors* out, int* scaleTop, int* scaleBottom) const;
    RECT DataToScreenRect(const DrawLineAnchors& anchors) const;
    // Keeping lines inside the data: a rectangle shifted whole into the x range of the data (trend
    // figures only), a point held between the first and the last bar.
    void ClampRectToTimeAxis(RECT* rect) const;
    void ClampToBars(POINT* point) const;
    CRect GetChartRect() const;
    CRect GetDataRect() const;
    float GetBarWidth() const;
    BOOL HasBars() const;
    BOOL GetBarAtPoint(POINT point, StockDay* out) const;
    BOOL IsSnapOn() const { return snapToPrice != 0; }
    BOOL IsCurrentLine(const CDrawLine* line) const { return line != nullptr && line == selLine; }
    // The period the figure shows: its pane's, -1 without a pane.
    int GetPeriod() const;
    StockUserInfo* GetStock(StockUserInfo* given = nullptr) const;
    int GetPriceUnit() const;
    int GetPriceDecimals() const;
    // The axis text of an anchor time: "%02d/%02d-%02d:%02d" of its minute key on a trend figure,
    // the pane's own date text of the bar time in its period on a K-line figure.
    CString FormatAnchorTime(double time) const;
    // An anchor's label on the axes of the figure's pane (its kinds 5, the time, and 6, the price).
    void DrawAnchorLabel(CDC* dc, POINT at, const CString& text, int kind) const;
    // A price in the figure's unit with its decimals.
    CString FormatPrice(double value) const;
    // The measuring text of two anchors: the change between their prices with its percentage and,
    // on K-line figures, the price range of the bars between them; empty without bars.
    CString MeasureText(const DrawLineAnchors& anchors) const;

    // Tool handling (the figure's object-base operations hand over to these).
    int HitTestHandles(int x, int y, CUOView* view, UINT message, UINT flags);
    int MoveHandle(int code, int x, int y, CUOView* view, UINT flags);
    void EditProperties(int code, CUOView* view);
    void DrawLines(CDC* dc, const RECT& rect, int flag);
    int OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view);
    int DoLineCommand(CUOView* view, int command, int argument);
    int SelectLine(CDrawLine* line, CUOView* view, int command, int argument);
    int CloneLine(CDrawLine* line, CUOView* view);
    CDrawLine* FindLineAt(POINT point, CUOView* view);
    void RemoveLine(CUOView* view, CDrawLine* line);
    void RemoveNewestLine(CUOView* view);
    void OpenLineAttributes(CUOView* view);
    // A right click within three pixels of an anchor of the current line opens its anchor-point
    // dialog: true when one opened.
    BOOL EditAnchorAt(CUOView* view, int x, int y);
    void ToggleSnapToPrice() { snapToPrice = 1 - snapToPrice; }
    int CountLinesNamed(const char* name) const;
    // While a polyline is placed: 1 when the selected line is an open polyline (a selected
    // measuring stick is removed, 0).
    int PolylineAcceptsPoint(CUOView* view);
    // Ends the placement of the open polyline as its last click would.
    void FinishPolyline(CUOView* view);
    // The dip stick's end: the current line leaves the list and is deleted.
    void EndCurrentLine(CUOView* view, CDrawLine* line);
    // A locked order-entry line made from a stored order record of today (17564 bytes): 1 when made.
    int CreateTradeLine(const BYTE* record, int length);
    // Adds a line read or made elsewhere (it becomes the host's).
    void AppendLine(CDrawLine* line);
    void DeleteAllLines();
    // Deletes the lines the test picks (the selection goes).
    void DeleteLinesWhere(const std::function<bool(CDrawLine*)>& doomed);

    // Files.
    // Loads (save 0) or saves the figure's lines through the file of the instrument (null = the
    // view's current instrument).
    void GetDrawLineFileName(StockUserInfo* stock, int save);
    // 1 when the file was read or written.
    int SerializeDrawLineFile(const CString& path, int load);
    // The file of the figure for the instrument; empty when the code or the figure name could
    // leave the drawing folder.
    CString BuildFilePath(const StockUserInfo* stock) const;
    void Serialize(CArchive& ar);

    std::vector<CDrawLine*> lines;
    CDrawLine* selLine = nullptr;
    int selHandle = 0;
    int snapToPrice = 0;
    int loadPeriod = -1;
    int toolArmed = 0;

private:
    int CreateArmedTool(int tool, int x, int y, CUOView* view);
    // The rectangle of an order-entry line pressed at the point; false when the figure takes none
    // (no K-line indicator, too few bar positions).
    BOOL OrderLineRect(int x, int y, RECT* rect) const;
    int PlacingStep(BOOL down, BOOL release, int x, int y, CUOView* view);
    // The press after a line's last point: the line is placed and the tool re-armed or put away.
    int FinishPlacing(CDrawLine* line, CUOView* view);
    // The placement's end for the pane and the view, whether or not its line stays: the pane draws
    // again; in continuous drawing the same tool is armed again, else the view takes the pointer as
    // before and the palette shows no tool.
    void EndPlacement(CUOView* view, int toolId);
    CDrawLine* OpenPolyline(CUOView* view) const;
    int EraserPress(CUOView* view, int x, int y);
    // Alert lines whose alarm went elsewhere are deleted as Delete would.
    void RemoveExpiredAlertLines();
    int IdleStep(BOOL down, int x, int y, CUOView* view, UINT message, UINT flags);
    // Takes the line out of the list and deletes it, then saves and redraws as a removal does.
    void DropLine(CUOView* view, CDrawLine* line, BOOL redrawAll);
    void EndLineCommand(CUOView* view);
    void PostToMainFrame(UINT command) const;
    // The line is placed: the view's pane hands the mouse moves to the chart again.
    static void EndPaneDrawing(CUOView* view);
    void RedrawFigure(CUOView* view) const;
    int BarIndexAtX(int x) const;
    // Whether prices map through the logarithm: a K-line figure on a base-10 logarithmic scale with
    // a range of positive prices.
    bool UsesLogScale() const;
    // The first bar at or after the time; -1 past the last bar.
    int BarIndexOfTime(double time) const;

    CDrawTechKLine* m_figure;
    // The count of lines the last file read gave.
    int m_lastReadCount = 0;
};
