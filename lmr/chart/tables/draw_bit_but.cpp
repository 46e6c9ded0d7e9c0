/*
 * Loads, draws and tracks rows of bitmap buttons. A spec is parsed into a button whose shared
 * pictures come from the process-wide cache, while its alternate pictures are its own. Drawing
 * picks a picture by colour scheme and current switches and stores the rectangle it covers; mouse
 * handling tests against those stored rectangles, so a button can be hit only after a draw has
 * placed it. Pointer moves record the hover rectangle that the next draw frames, and clicks pass
 * the button to the view.
 */
#include "lmr/chart/tables/draw_bit_but.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "platform/base/program_folder.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/wnd.h"

#include <cstdlib>
#include <map>

// These switches are read while a button is being drawn, so a change shows with the next draw.
BOOL TrackingCrossOn = FALSE;
BOOL AutoJumpToNewestBar = TRUE;
BOOL ShowLatestPriceLine = TRUE;

namespace {

constexpr int kButtonRightPanel = 16;
constexpr int kButtonLatestPrice = 25;
constexpr int kButtonLeftView = 23;
constexpr int kLatestPriceHitSize = 16;
constexpr int kLatestPriceFrameSize = 8;

// Bitmaps live as long as the program folder they were read from, as buttons of every pane share
// them; a picture of the same name in a folder the program moved to is read afresh.
std::map<CString, std::unique_ptr<CBitmap>>& BitmapCache() {
    static std::map<CString, std::unique_ptr<CBitmap>> cache;
    static unsigned folderGeneration = platform::ProgramFolderGeneration();
    // A changed generation empties the whole cache, so names used after that are loaded from the
    // new folder.
    if (folderGeneration != platform::ProgramFolderGeneration()) {
        cache.clear();
        folderGeneration = platform::ProgramFolderGeneration();
    }
    return cache;
}

bool HasPicture(const CBitmap* bitmap) {
    return bitmap != nullptr && bitmap->m_hObject != nullptr;
}

// The cached picture of the name, read from the file when it has none yet.
CBitmap* LoadCached(const CString& name, const CString& path) {
    CBitmap* bitmap = GetCachedBitmap(name);
    if (!HasPicture(bitmap))
        LoadBitmapFile(bitmap, path, nullptr);
    return bitmap;
}

// The result is never null, even when the file could not be loaded; users test it with HasPicture.
std::unique_ptr<CBitmap> LoadOwned(const CString& path) {
    auto bitmap = std::make_unique<CBitmap>();
    LoadBitmapFile(bitmap.get(), path, nullptr);
    return bitmap;
}

// Fields missing at the end of a spec read as empty text, which makes them optional.
CString Field(const CStringArray& parts, int index) {
    if (index >= parts.GetSize())
        return CString();
    CString text = parts[index];
    text.Trim();
    return text;
}

BOOL IsRightPanelShown() {
    CString value;
    // A missing setting counts as shown; a stored value hides the panel when it reads as 0.
    if (!GetPublicData()->ReadSetting("综合界面", "右小图", &value, GetUserPath(50, 0) + "UserSeting.ini",
                                      CString()))
        return TRUE;
    return std::atoi(value) != 0;
}

// The picture a button shows now; null when it has none for its state.
CBitmap* ChosenPicture(const ObjectBitButtom& button) {
    const bool dark = g_colorScheme == kDarkStyleCommand;
    CBitmap* normal = dark ? button.darkImage : button.image;
    CBitmap* alternate = dark ? button.darkAltImage.get() : button.altImage.get();
    bool useNormal = true;
    // These ids show the normal picture while their state is on and the alternate one while it is
    // off. For them a picture set through SetButtonImage has no effect.
    switch (button.id) {
    case 3:
        useNormal = GetPublicData()->TestOptionBits(kRightInfoWantedOption, 0) != 0;
        break;
    case kButtonRightPanel:
        useNormal = IsRightPanelShown() != 0;
        break;
    case 21:
        useNormal = AutoJumpToNewestBar != 0;
        break;
    // Having no picture, this button is passed over by Draw, which neither paints it nor gives it
    // a rectangle.
    case kButtonLeftView:
        return nullptr;
    case kButtonLatestPrice:
        useNormal = ShowLatestPriceLine != 0;
        break;
    case 26:
        useNormal = TrackingCrossOn != 0;
        break;
    case 27:
    case 28:
        // The button's own text decides here: ids 27 and 28 look normal with "10", id 29 with
        // "20".
        useNormal = button.text1.CompareNoCase("10") == 0;
        break;
    case 29:
        useNormal = button.text1.CompareNoCase("20") == 0;
        break;
    default:
        // For the remaining ids, a picture set through SetButtonImage goes before the colour
        // scheme's choice.
        if (button.currentImage != nullptr)
            return button.currentImage;
        break;
    }
    CBitmap* chosen = useNormal ? normal : alternate;
    // There is no fallback to the other picture: a button without a dark file, for instance, is
    // left out of the row in the dark scheme.
    return HasPicture(chosen) ? chosen : nullptr;
}

SIZE PictureSize(CBitmap* bitmap) {
    BITMAP info{};
    bitmap->GetBitmap(&info);
    return SIZE{info.bmWidth, info.bmHeight};
}

void Blit(CDC* dc, int x, int y, CBitmap* bitmap) {
    const SIZE size = PictureSize(bitmap);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(bitmap);
    dc->BitBlt(x, y, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

// Right and bottom edges are excluded, so of two neighbours spanning 246 to 262 and 262 to 282, x
// = 262 hits just the second. An all-zero rectangle holds no point.
bool Holds(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Frames just the bottom right 8 x 8 pixels of the 16 x 16 hit area: an area from (284, 24) to
// (300, 40) gets its frame from (292, 32).
RECT CornerSquare(const RECT& r) {
    return RECT{r.right - kLatestPriceFrameSize, r.bottom - kLatestPriceFrameSize, r.right, r.bottom};
}

// The button joins the list only if its spec parses. The list owns it, and the returned pointer
// stays good while the list grows, as only the owning pointers move.
ObjectBitButtom* Append(std::vector<std::unique_ptr<ObjectBitButtom>>& list, const CString& spec, int param) {
    auto button = std::make_unique<ObjectBitButtom>();
    if (!button->ParseSpec(spec))
        return nullptr;
    button->param = param;
    list.push_back(std::move(button));
    return list.back().get();
}

} // namespace

// The cache keeps ownership, so callers must not delete the bitmap.
CBitmap* GetCachedBitmap(const CString& name) {
    std::unique_ptr<CBitmap>& entry = BitmapCache()[name];
    if (!entry)
        entry = std::make_unique<CBitmap>();
    return entry.get();
}

CString GetButtonImageFolder() {
    return GetUserPath(31, 0);
}

BOOL IsPlainPictureName(const CString& name) {
    // Two dots are refused anywhere in the name, even in "a..b.bmp"; a separator further inside is
    // allowed.
    if (name.IsEmpty() || name.Find("..") >= 0 || name.Find(':') >= 0)
        return FALSE;
    return name[0] != '\\' && name[0] != '/';
}

int ObjectBitButtom::ParseSpec(const CString& spec) {
    CStringArray parts;
    int start = 0;
    for (int comma = spec.Find(',', start); comma >= 0; comma = spec.Find(',', start)) {
        parts.Add(spec.Mid(start, comma - start));
        start = comma + 1;
    }
    // The text after the last comma is a field too, so "W16.bmp,0,50,,,first" gives six. Name,
    // flags and id are required, and as commas always split, a tip cannot contain one.
    parts.Add(spec.Mid(start));
    if (parts.GetSize() < 3)
        return 0;
    name = Field(parts, 0);
    // The name is checked before any path is built from it.
    if (!IsPlainPictureName(name))
        return 0;
    flags = std::atol(parts[1]);
    id = std::atol(parts[2]);
    text1 = Field(parts, 3);
    text2 = Field(parts, 4);
    tip = Field(parts, 5);
    const CString folder = GetButtonImageFolder();
    // Suffixes go after the full name, extension included: "W16.bmp" looks for "W16.bmp.bmp" and
    // "black\W16.bmp_black.bmp". These two may be missing; only the plain picture decides the
    // result.
    extraImage = LoadCached(name + ".bmp", folder + name + ".bmp");
    darkImage = LoadCached(name + "_black.bmp", folder + "black\\" + name + "_black.bmp");
    image = LoadCached(name, folder + name);
    return HasPicture(image) ? 1 : 0;
}

// Must run before an alternate picture can show. If a file does not load, ChosenPicture finds no
// picture for that state and the button drops out of the row while the state lasts.
void ObjectBitButtom::LoadAlternates(const CString& alternateName) {
    const CString folder = GetButtonImageFolder();
    altImage = LoadOwned(folder + alternateName);
    darkAltImage = LoadOwned(folder + "black\\" + alternateName + "_black.bmp");
}

ObjectBitButtom* CDrawBitBut::AddButton(const CString& spec, int param) {
    return Append(buttons, spec, param);
}

ObjectBitButtom* CDrawBitBut::AddRightButton(const CString& spec, int param) {
    return Append(rightButtons, spec, param);
}

int CDrawBitBut::Draw(CDC* dc, const RECT& rect) {
    if (buttons.empty() || dc == nullptr)
        return 0;
    int edge = rect.right;
    int width = 0;
    // Walking the list backwards puts the last button at the right edge and keeps the list order
    // from left to right. Hidden buttons and those without a picture take no width.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        ObjectBitButtom& button = **it;
        if (button.flags & ObjectBitButtom::kHidden)
            continue;
        CBitmap* picture = ChosenPicture(button);
        if (picture == nullptr)
            continue;
        const SIZE size = PictureSize(picture);
        if (button.id == kButtonLatestPrice) {
            // This picture sits above the rectangle, reaching two pixels into it, while its hit
            // area is a fixed 16 x 16 square at the top right corner, whatever the picture's size.
            Blit(dc, edge - size.cx, rect.top - size.cy + 2, picture);
            button.rect =
                RECT{rect.right - kLatestPriceHitSize, rect.top - kLatestPriceHitSize, rect.right, rect.top};
        } else {
            button.rect = RECT{edge - size.cx, rect.top, edge, rect.top + size.cy};
            Blit(dc, button.rect.left, button.rect.top, picture);
        }
        edge -= size.cx;
        width += size.cx;
    }
    // The margin is added even when every button was skipped, so such a row returns 2 and not 0.
    width += 2;
    // The frame comes last so that it lies over the pictures.
    if (!IsEmpty(hoverRect)) {
        const bool corner = buttons.front()->id == kButtonLatestPrice;
        DrawHoverFrame(dc, corner ? CornerSquare(hoverRect) : hoverRect);
    }
    return width;
}

int CDrawBitBut::DrawRightAligned(CDC* dc, const RECT& rect) {
    if (rightButtons.empty() || dc == nullptr)
        return 0;
    int edge = rect.right;
    int width = 0;
    for (auto it = rightButtons.rbegin(); it != rightButtons.rend(); ++it) {
        ObjectBitButtom& button = **it;
        // This row follows neither the colour scheme nor the switches: it shows the picture set
        // for the button, else the plain one.
        CBitmap* picture = button.currentImage != nullptr ? button.currentImage : button.image;
        if ((button.flags & ObjectBitButtom::kHidden) || !HasPicture(picture))
            continue;
        const SIZE size = PictureSize(picture);
        button.rect = RECT{edge - size.cx, rect.top, edge, rect.top + size.cy};
        Blit(dc, button.rect.left, button.rect.top, picture);
        edge -= size.cx;
        width += size.cx;
    }
    width += 5;
    if (!IsEmpty(hoverRect))
        DrawHoverFrame(dc, hoverRect);
    return width;
}

void CDrawBitBut::DrawHoverFrame(CDC* dc, const RECT& r) const {
    // Rows that begin with id 27 or 28 get no hover frame.
    if (!buttons.empty() && (buttons.front()->id == 27 || buttons.front()->id == 28))
        return;
    const ColorProperty* line = FindChartColor("移动光标线");
    // The chart's cursor line entry supplies style and width, with a solid one-pixel line if there
    // is none; the colour is red either way.
    ScopedPen pen(dc->m_hDC, line != nullptr ? EntryPenStyle(*line) : PS_SOLID,
                  line != nullptr ? static_cast<int>(line->width) : 1, RGB(255, 0, 0));
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
}

ObjectBitButtom* CDrawBitBut::HitTest(int x, int y) const {
    for (const auto* list : {&buttons, &rightButtons}) {
        for (const auto& button : *list) {
            // A hidden button keeps the rectangle of its last draw, so it has to be skipped here.
            if (!(button->flags & ObjectBitButtom::kHidden) && Holds(button->rect, x, y))
                return button.get();
        }
    }
    return nullptr;
}

int CDrawBitBut::OnMouseMove(int x, int y, CUOView* view) {
    if (view == nullptr)
        return 0;
    // Once the pointer leaves the last button, both rectangles are cleared before the redraw is
    // requested, so that the old frame is not painted again.
    if (!IsEmpty(tipRect) && !Holds(tipRect, x, y)) {
        hoverRect = RECT{};
        tipRect = RECT{};
        view->RedrawObject(nullptr);
    }
    ObjectBitButtom* button = HitTest(x, y);
    if (button == nullptr)
        return 0;
    hoverRect = button->rect;
    tipRect = button->rect;
    // A button without a tip still gets its hover frame, though the result is 0.
    if (button->tip.IsEmpty())
        return 0;
    // The stored rectangle is in logical units and the main frame gets screen coordinates, hence
    // the two conversions.
    RECT screen = button->rect;
    view->LogicalToDeviceRect(&screen);
    if (CWnd* window = view->GetWnd()) {
        window->ClientToScreen(&screen);
        GetPublicData()->SendToMainFrame(window, 1000, CString(), button->tip, screen.left, screen.top,
                                         screen.right, screen.bottom);
    }
    return 1;
}

int CDrawBitBut::OnLButtonDown(int x, int y, CUOView* view) {
    if (view == nullptr)
        return 0;
    ObjectBitButtom* button = HitTest(x, y);
    if (button == nullptr)
        return 0;
    // Clearing this first keeps the frame out of any redraw the command causes; tipRect stays, so
    // leaving the button still triggers the clean-up in OnMouseMove. The button is not used after
    // the command.
    hoverRect = RECT{};
    view->OnViewCommand(CUOView::kNoticeBitmapButton, button);
    return 1;
}

// Searches the main row only and returns the first match, so SetButtonImage and SetButtonFlags do
// not reach the right-hand buttons.
ObjectBitButtom* CDrawBitBut::FindButton(int id) const {
    for (const auto& button : buttons) {
        if (button->id == id)
            return button.get();
    }
    return nullptr;
}

int CDrawBitBut::SetButtonImage(int id, BOOL useAlternate) {
    ObjectBitButtom* button = FindButton(id);
    if (button == nullptr)
        return 0;
    // Without loaded alternates this stores null, which leaves the choice to the draw routines. No
    // redraw is requested.
    button->currentImage = useAlternate ? button->altImage.get() : button->image;
    return 1;
}

int CDrawBitBut::SetButtonFlags(int id, BOOL set, int bits) {
    ObjectBitButtom* button = FindButton(id);
    if (button == nullptr)
        return 0;
    button->flags = set ? (button->flags | bits) : (button->flags & ~bits);
    return 1;
}

void CDrawBitBut::RemoveButton(int id, CUOView* view) {
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        if ((*it)->id == id) {
            buttons.erase(it);
            if (view != nullptr)
                view->RedrawObject(nullptr);
            // Erasing invalidates the iterator, so the loop must end here; a second button with
            // the same id stays.
            return;
        }
    }
}
