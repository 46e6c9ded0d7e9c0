#pragma once
// One self-drawn tool bar button: its kind bits, command, texts and skin pictures, configured as one
// line of a bar file ("image,flags,command,target,param,tip,caption"). A more button carries the
// buttons of its drop-down menu.
#include "lmr/frame/skin_bitmaps.h"

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/gdi/gdi_classes.h"

#include <memory>
#include <vector>

class CDC;
class CWnd;
class SelfButtonGroup;
struct SelfDrawBarSettings;

// The kind bits of CSelfButton::flags.
inline constexpr DWORD kSelfButtonHot = 0x1;
inline constexpr DWORD kSelfButtonMarketMenu = 0x2;
inline constexpr DWORD kSelfButtonTabGroup = 0x4;
inline constexpr DWORD kSelfButtonUrlPage = 0x8;
inline constexpr DWORD kSelfButtonInfoTreeTab = 0x10;
inline constexpr DWORD kSelfButtonMessage = 0x20;
inline constexpr DWORD kSelfButtonDrag = 0x40;
inline constexpr DWORD kSelfButtonLink = 0x80;
inline constexpr DWORD kSelfButtonLayout = 0x100;
inline constexpr DWORD kSelfButtonMoreLinks = 0x1000;
inline constexpr DWORD kSelfButtonMoreQuotes = 0x8000;
inline constexpr DWORD kSelfButtonNotice = 0x10000;

// The left menu's entries carry the chosen one's mark where other buttons have their kind bits.
inline constexpr DWORD kLeftMenuSelectedMark = 0x1;

// The message that message and drag buttons send to the receiving window (lParam the command).
inline constexpr UINT kSelfButtonMessageId = 0x464;
// The wParam of "HTML_MSG_CLICKURL" when lParam is a button (a link button of a menu) rather than a
// link text.
inline constexpr WPARAM kClickUrlButtonRecord = 1;
// The face folders of the white and the black skin's pictures.
inline constexpr int kWhiteSkinFace = 3;
inline constexpr int kBlackSkinFace = 5;

// The record of one item of a more button's menu; the menus only ask whether it exists.
struct CSelfMenuItemData {
    int value = 0;
    CString text;
    CBitmap* normal = nullptr;
    CBitmap* selected = nullptr;
};

class CSelfButton {
public:
    CSelfButton() = default;
    ~CSelfButton();
    CSelfButton(const CSelfButton&) = delete;
    CSelfButton& operator=(const CSelfButton&) = delete;

    // Flags, rectangle, command and the four texts (with the picture's name); no pictures, sub-buttons,
    // group or owner.
    void CopyFrom(const CSelfButton& other);
    // The button as a line of a bar file: picture name, flags, command, target, param, tip, caption.
    CString FormatLine() const;
    // (0, 0, width, height) of the white normal picture; empty without one.
    CRect GetImageRect() const;
    // Replaces the sub-buttons with the lines of the section; their number.
    int LoadSubButtons(const CString& section, const CString& filePath, const SelfDrawBarSettings* settings,
                       SelfButtonGroup* group);
    bool IsMoreButton() const { return (flags & (kSelfButtonMoreLinks | kSelfButtonMoreQuotes)) != 0; }
    bool IsHot() const { return (flags & kSelfButtonHot) != 0; }

    // Painting (code-drawn with settings whose advanced is 1, else the skin's pictures); records
    // rect and closeRect.
    void Draw(CDC* dc, const CRect& cell, const SelfDrawBarSettings* settings, BOOL selected);

    // 1 when the button just became hot.
    int OnMouseMove(int x, int y, CWnd* window);
    // What a click does by the button's kind; see the kinds.
    int OnClick(CWnd* receiver, int x, int y, const POINT* point);
    int ShowMoreQuotesMenu(CWnd* window, int x, int y);
    int ShowMoreLinksMenu(CWnd* window, int x, int y);
    // The title bar's market customisation; on OK the strip that shows this button reads its
    // buttons again (this button among them).
    int CustomiseMarkets();
    int ShowNotice(const CString& text);

    DWORD flags = 0;
    CRect rect;
    CRect closeRect;
    int commandId = 0;
    CBitmap ImageWhiteNormal;
    CBitmap ImageWhiteHot;
    CBitmap ImageBlackNormal;
    CBitmap ImageBlackHot;
    // The picture name of the button's line, kept so a rewritten bar file names the same pictures.
    CString imageName;
    CString target;
    CString param;
    CString tip;
    CString caption;
    std::vector<std::unique_ptr<CSelfButton>> subButtons;
    std::vector<std::unique_ptr<CSelfMenuItemData>> menuItems;
    SelfButtonGroup* group = nullptr;
    CWnd* owner = nullptr;

private:
    void DrawCodeDrawn(CDC* dc, const CRect& cell, const SelfDrawBarSettings& settings, BOOL selected);
    // The hot picture shows while the pointer is over the button or while it is lit as selected.
    void DrawFromSkin(CDC* dc, const CRect& cell, BOOL selected);
    int RunDrag(CWnd* receiver);
    int ClickLayout(const POINT* point);
    int RunCommand(CWnd* receiver);
    void ClearSubButtons();
};

// A new button from the fields of a line, or null (under three fields, or a skin picture missing);
// appended to the group unless the group is null or the button is a more button.
CSelfButton* CreateButtonFromFields(SelfButtonGroup* group, const CStringArray& fields,
                                    const SelfDrawBarSettings* settings);
// The button of one key of a bar file's section, as CreateButtonFromFields makes it.
CSelfButton* CreateButtonFromKey(SelfButtonGroup* group, const CString& section, const CString& key,
                                 const CString& filePath, const SelfDrawBarSettings* settings);
// The same, never appended.
CSelfButton* CreateCategoryButton(SelfButtonGroup* group, const CStringArray& fields,
                                  const SelfDrawBarSettings* settings);
// A bar file's line split at every separator, empty fields kept.
void SplitButtonLine(const CString& line, CStringArray& fields, char separator = ',');

// Copies the whole bitmap to (x, y); false when it is empty or no memory context can be had.
bool BlitBitmap(CDC* dc, int x, int y, CBitmap* bitmap, SIZE* size);
// Fills the rectangle from the first colour to the second, left to right when horizontal, else top
// to bottom; one colour on a palette display or when both are equal.
void DrawGradientRect(CDC* dc, const RECT* rect, COLORREF first, COLORREF second, BOOL horizontal);
