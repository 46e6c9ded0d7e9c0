#pragma once
// A row of bitmap buttons that a chart object draws inside its own rectangle: each button comes from
// a one-line spec ("file,flags,id,text1,text2,tip"), its pictures are shared through one process-wide
// cache, and a click hands the button's command to the page view.
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

class CBitmap;
class CDC;
class CUOView;

// Process-wide switches the pane buttons show the state of.
extern BOOL TrackingCrossOn;
extern BOOL AutoJumpToNewestBar;
extern BOOL ShowLatestPriceLine;

// The cached bitmap of a picture name; a name met for the first time gets an empty bitmap, which
// stays in the cache so that the next spec naming it tries the file again.
CBitmap* GetCachedBitmap(const CString& name);
// The button picture folder ("ObjectButtomDir\" of the program folder).
CString GetButtonImageFolder();
// A picture name read from a settings file names a file inside the picture folder: no parent steps,
// no drive and no leading separator.
BOOL IsPlainPictureName(const CString& name);

class ObjectBitButtom {
public:
    static constexpr int kHidden = 0x20000;
    static constexpr int kSendsCommand = 0x200;

    ObjectBitButtom() = default;
    ObjectBitButtom(const ObjectBitButtom&) = delete;
    ObjectBitButtom& operator=(const ObjectBitButtom&) = delete;

    // 1 when the plain picture has a handle afterwards.
    int ParseSpec(const CString& spec);
    // Loads an owner's alternate pictures (normal and dark skin) from the picture folder.
    void LoadAlternates(const CString& name);

    int flags = 0;
    RECT rect{};
    int id = 0;
    CBitmap* image = nullptr;
    CBitmap* extraImage = nullptr;
    std::unique_ptr<CBitmap> altImage;
    CBitmap* currentImage = nullptr;
    CBitmap* darkImage = nullptr;
    std::unique_ptr<CBitmap> darkAltImage;
    CString name;
    CString text1;
    CString text2;
    CString tip;
    int param = 0;
};

class CDrawBitBut {
public:
    CDrawBitBut() = default;
    CDrawBitBut(const CDrawBitBut&) = delete;
    CDrawBitBut& operator=(const CDrawBitBut&) = delete;

    ObjectBitButtom* AddButton(const CString& spec, int param);
    ObjectBitButtom* AddRightButton(const CString& spec, int param);

    // Right to left from rect.right; the width used (0 for an empty row).
    int Draw(CDC* dc, const RECT& rect);
    int DrawRightAligned(CDC* dc, const RECT& rect);

    // 1 when the pointer is over a button with a tip.
    int OnMouseMove(int x, int y, CUOView* view);
    // 1 when a button took the click.
    int OnLButtonDown(int x, int y, CUOView* view);

    int SetButtonImage(int id, BOOL useAlternate);
    int SetButtonFlags(int id, BOOL set, int bits);
    void RemoveButton(int id, CUOView* view);
    ObjectBitButtom* FindButton(int id) const;
    int GetCount() const { return static_cast<int>(buttons.size()); }
    ObjectBitButtom* GetButton(int index) const { return buttons[static_cast<size_t>(index)].get(); }

    std::vector<std::unique_ptr<ObjectBitButtom>> buttons;
    std::vector<std::unique_ptr<ObjectBitButtom>> rightButtons;
    RECT hoverRect{};
    RECT tipRect{};

private:
    ObjectBitButtom* HitTest(int x, int y) const;
    void DrawHoverFrame(CDC* dc, const RECT& rect) const;
};
