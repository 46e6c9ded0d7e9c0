// A button's record and how a bar file's line becomes one: the fields, the skin pictures of both
// skins and the sub-buttons of a more button.
#include "lmr/ui/self_button.h"
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_draw_bar_settings.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/settings/public_data.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"

#include <cstdlib>

namespace {

// Picture name, flags and command are read by index without a check, so a line needs at least
// these three.
constexpr int kMinimumFields = 3;

// A missing field reads as an empty text, which lets a line stop after the command. The picture
// name does not pass through here and keeps its spaces.
CString Field(const CStringArray& fields, int index) {
    if (index >= fields.GetSize())
        return CString();
    CString text = fields[index];
    text.Trim();
    return text;
}

// The normal picture's path of the skin: the name as written when it names a ".bmp" file, else the
// name with the skin's shade; the hot picture is that path with ".bmp" once more.
CString NormalImagePath(const CString& name, int face) {
    // For the white skin "home" becomes "home白.bmp", while "home.bmp" stays as it is, so both
    // skins then look for the same file name in their own folders.
    const CString file =
        name.Find(".bmp") >= 0 ? name : name + (face == kWhiteSkinFace ? "白.bmp" : "黑.bmp");
    return GetSkinImagePath(file, face);
}

// Both skins' pictures; false when either normal picture cannot be had. A name that would leave the
// face folder names no picture.
bool LoadButtonImages(CSelfButton& button) {
    if (!IsSafeFileName(button.imageName))
        return false;
    const CString white = NormalImagePath(button.imageName, kWhiteSkinFace);
    const CString black = NormalImagePath(button.imageName, kBlackSkinFace);
    if (!LoadBitmapFile(&button.ImageWhiteNormal, white, nullptr) ||
        !LoadBitmapFile(&button.ImageBlackNormal, black, nullptr))
        return false;
    // Hot pictures are optional: the results are ignored and a missing file leaves that bitmap
    // empty. For "home" the white one is "home白.bmp.bmp".
    LoadBitmapFile(&button.ImageWhiteHot, white + ".bmp", nullptr);
    LoadBitmapFile(&button.ImageBlackHot, black + ".bmp", nullptr);
    return true;
}

// The caller gets ownership of the button, or null. Given "home,32,1001,,,Tip", the flags become
// 0x20, a message button with command 1001, target and param are empty, the tip is "Tip" and the
// caption, having no field, is empty too.
CSelfButton* BuildButton(const CStringArray& fields, const SelfDrawBarSettings* settings) {
    if (fields.GetSize() < kMinimumFields)
        return nullptr;
    auto button = std::make_unique<CSelfButton>();
    button->imageName = fields[0];
    // Flags are read as decimal: 32768 is the more quotes bit, while "0x8000" would stop at the x
    // and give 0.
    button->flags = static_cast<DWORD>(std::atol(fields[1]));
    button->commandId = static_cast<int>(std::atol(fields[2]));
    button->target = Field(fields, 3);
    button->param = Field(fields, 4);
    button->tip = Field(fields, 5);
    button->caption = Field(fields, 6);
    // A line without a picture name is a caption-only button, as the bar rewrites added layouts.
    const bool codeDrawn = settings != nullptr && settings->IsCodeDrawn();
    if (!codeDrawn && !button->imageName.IsEmpty() && !LoadButtonImages(*button))
        return nullptr;
    return button.release();
}

} // namespace

CSelfButton::~CSelfButton() {
    ClearSubButtons();
}

// Removes from the back, so the last sub-button is destroyed first; each one clears its own
// sub-buttons in its destructor.
void CSelfButton::ClearSubButtons() {
    while (!subButtons.empty())
        subButtons.pop_back();
    while (!menuItems.empty())
        menuItems.pop_back();
}

// closeRect is not copied either, and pictures already loaded here stay even though imageName
// changes.
void CSelfButton::CopyFrom(const CSelfButton& other) {
    flags = other.flags;
    rect = other.rect;
    commandId = other.commandId;
    imageName = other.imageName;
    target = other.target;
    param = other.param;
    tip = other.tip;
    caption = other.caption;
}

// Writes the seven fields in the order BuildButton reads them. Texts go in as they are, so they
// must hold no comma if the line is to split back into the same fields.
CString CSelfButton::FormatLine() const {
    CString line;
    line.Format("%s,%i,%i,%s,%s,%s,%s", static_cast<const char*>(imageName), static_cast<int>(flags),
                commandId, static_cast<const char*>(target), static_cast<const char*>(param),
                static_cast<const char*>(tip), static_cast<const char*>(caption));
    return line;
}

CRect CSelfButton::GetImageRect() const {
    BITMAP size{};
    // Only the white normal picture is measured, so a code-drawn button gets an empty rectangle.
    if (ImageWhiteNormal.m_hObject == nullptr || ImageWhiteNormal.GetBitmap(&size) == 0)
        return CRect();
    return CRect(0, 0, size.bmWidth, size.bmHeight);
}

int CSelfButton::LoadSubButtons(const CString& section, const CString& filePath,
                                const SelfDrawBarSettings* settings, SelfButtonGroup* barGroup) {
    // The old sub-buttons go even when the section turns out to have no keys; the result is then
    // 0.
    ClearSubButtons();
    CStringArray keys;
    ReadIniKeyNames(section, keys, filePath);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        // A null group keeps the sub-button from being appended to the bar's strip; the group is
        // set as a plain link afterwards. Lines that make no button are skipped, so the result can
        // be smaller than the number of keys.
        CSelfButton* sub = CreateButtonFromKey(nullptr, section, keys[i], filePath, settings);
        if (sub == nullptr)
            continue;
        sub->group = barGroup;
        // The owner is copied at this moment, so it must be set on the more button before its
        // sub-buttons are loaded.
        sub->owner = owner;
        // Added together with the sub-button, so both lists stay the same length and share their
        // indexes.
        menuItems.push_back(std::make_unique<CSelfMenuItemData>());
        subButtons.emplace_back(sub);
    }
    return static_cast<int>(subButtons.size());
}

CSelfButton* CreateButtonFromFields(SelfButtonGroup* group, const CStringArray& fields,
                                    const SelfDrawBarSettings* settings) {
    CSelfButton* button = BuildButton(fields, settings);
    // A more button is returned without being appended, which leaves its placing to the caller.
    if (button != nullptr && group != nullptr && !button->IsMoreButton())
        group->Append(button);
    return button;
}

CSelfButton* CreateButtonFromKey(SelfButtonGroup* group, const CString& section, const CString& key,
                                 const CString& filePath, const SelfDrawBarSettings* settings) {
    CString value;
    ReadIniString(section, key, value, filePath, "");
    CStringArray fields;
    SplitButtonLine(value, fields);
    return CreateButtonFromFields(group, fields, settings);
}

// The group is ignored, so the caller always has to place the button itself.
CSelfButton* CreateCategoryButton(SelfButtonGroup*, const CStringArray& fields,
                                  const SelfDrawBarSettings* settings) {
    return BuildButton(fields, settings);
}

// Gives one field more than there are separators: "a,,b" yields "a", "" and "b", and "a," yields
// "a" and "". An empty line yields one empty field, too few for a button, so CreateButtonFromKey
// returns null for it.
void SplitButtonLine(const CString& line, CStringArray& fields, char separator) {
    fields.RemoveAll();
    int start = 0;
    for (int comma = line.Find(separator, start); comma >= 0; comma = line.Find(separator, start)) {
        fields.Add(line.Mid(start, comma - start));
        start = comma + 1;
    }
    fields.Add(line.Mid(start));
}
