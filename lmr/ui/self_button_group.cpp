// A group's buttons from the bar files and back: the sections of a bar file, the K-line list of
// "UserSeting.ini", the category buttons of "Resources.cfg", and the layout buttons the user adds
// to section "Right" of "TopTitleButton.cfg".
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_draw_bar_settings.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

#include "platform/base/file_functions.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Section names are compared and looked up as these exact bytes, so they must keep the encoding of
// the bar files.
constexpr const char* kQuotes2Section = "行情2";
constexpr const char* kAnalysisSection = "分析";
constexpr const char* kCategorySection = "分类";
constexpr const char* kKLineKey = "MainFrmTopTitle_KLineBtn";
constexpr const char* kKLineDefault = "28519;28520;28521;28522;28525;28526;28528;28529;28532;28533;28534";
constexpr const char* kRightSection = "Right";

CString SettingsFolder() {
    return GetUserPath(kUserPathSettings, 0);
}

CString UserSettingPath() {
    return SettingsFolder() + "UserSeting\\UserSeting.ini";
}

CString ResourcesPath() {
    return SettingsFolder() + "Resources.cfg";
}

// A folder of that name counts as missing, so the loaders return before they try to read keys from
// it.
bool FileExists(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A context compatible with the screen, with the tool-bar font, for the code-drawn captions' widths.
class MeasureContext {
public:
    MeasureContext() : dc_(::CreateCompatibleDC(nullptr)) {
        // The stock font belongs to the system and is not deleted. The font it replaces is kept,
        // because it has to be selected back before the context is deleted.
        if (dc_ != nullptr)
            oldFont_ = ::SelectObject(dc_, ::GetStockObject(DEFAULT_GUI_FONT));
    }
    ~MeasureContext() {
        if (dc_ == nullptr)
            return;
        ::SelectObject(dc_, oldFont_);
        ::DeleteDC(dc_);
    }
    MeasureContext(const MeasureContext&) = delete;
    MeasureContext& operator=(const MeasureContext&) = delete;
    // Null when the context could not be created; TakeButton then counts the caption as 0 wide and
    // the cell gets its margin alone.
    HDC get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ oldFont_ = nullptr;
};

// Reads the leading digits of the target; a target without any counts as 0 and sorts before the
// positive numbers.
int NumberOf(const CSelfButton* button) {
    return static_cast<int>(std::atol(button->target));
}

} // namespace

CString TopTitleButtonPath() {
    return SettingsFolder() + "TopTitleButton.cfg";
}

SelfButtonGroup::~SelfButtonGroup() {
    RemoveAll();
}

void SelfButtonGroup::RemoveAll() {
    while (!buttons.empty())
        buttons.pop_back();
}

// The group takes ownership, so the button must come from new and have no other owner. Its owner
// window and its group are not set here.
void SelfButtonGroup::Append(CSelfButton* button) {
    buttons.emplace_back(button);
}

// Only code-drawn bars take their cell size from the captions; with pictures the cells stay as the
// owner set them. The sizes can only grow, so after the last button every cell fits the widest
// caption. With a margin of 8, captions 30 and 48 wide give 38 and then 56, and a bar height of 30
// gives cells 28 high.
void SelfButtonGroup::TakeButton(CSelfButton* button, const SelfDrawBarSettings* settings, HDC measure) {
    button->owner = owner;
    if (settings != nullptr && settings->IsCodeDrawn()) {
        SIZE text{};
        if (measure != nullptr)
            ::GetTextExtentPoint32(measure, button->caption, button->caption.GetLength(), &text);
        cellWidth = std::max(cellWidth, static_cast<int>(text.cx) + settings->butMargin);
        cellHeight = std::max(cellHeight, settings->height - 2);
        gap = settings->bubToButDist;
    }
}

// A plain button is already in the group when CreateButtonFromKey returns it, while a more button
// comes back loose and waits in pendingMore until the loop ends. That is what puts it last,
// whatever its key was. Buttons from an earlier call are not cleared, so a second load adds to
// them and the result counts both.
int SelfButtonGroup::Load(const CString& section, const CString& fileName,
                          const SelfDrawBarSettings* settings, int loadMode) {
    mode = loadMode;
    // The selection is forgotten before the file is looked for, so a list whose file is missing
    // ends up with nothing selected.
    if (KeepsSelection())
        selectedIndex = -1;
    const CString path = SettingsFolder() + fileName;
    if (!FileExists(path))
        return 0;
    CStringArray keys;
    ReadIniKeyNames(section, keys, path);
    MeasureContext measure;
    std::unique_ptr<CSelfButton> pendingMore;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CSelfButton* button = CreateButtonFromKey(this, section, keys[i], path, settings);
        if (button == nullptr)
            continue;
        TakeButton(button, settings, measure.get());
        if (KeepsSelection() && (button->flags & kLeftMenuSelectedMark) != 0) {
            // The mark is the entry's state, not a kind: the button stays as it is when the pointer
            // leaves it.
            button->flags &= ~kLeftMenuSelectedMark;
            // The button just created is the last one in the group, so the third button gives
            // index 2.
            selectedIndex = Count() - 1;
        }
        if (button->flags & kSelfButtonMoreQuotes) {
            // The more button of this one section finds its sub-buttons in "Resources.cfg"; those
            // of other sections find theirs in the bar file itself.
            const CString file = section == kQuotes2Section ? ResourcesPath() : path;
            button->LoadSubButtons(button->target, file, settings, this);
            // A second more button deletes the one held so far, sub-buttons included, which is why
            // just the last one stays.
            pendingMore.reset(button);
        } else if (button->flags & kSelfButtonMoreLinks) {
            button->LoadSubButtons(button->target, path, settings, this);
            pendingMore.reset(button);
        }
        button->group = this;
    }
    if (pendingMore)
        buttons.push_back(std::move(pendingMore));
    return Count();
}

// The user's list decides which buttons appear and in what order, while the bar file's category
// section says what each one is. Both files must exist. For a section other than the analysis one
// the list stays empty, so no button is added and the current count is returned.
int SelfButtonGroup::LoadKLineButtons(const CString& section, const CString& fileName,
                                      const SelfDrawBarSettings* settings, int loadMode) {
    mode = loadMode;
    const CString path = SettingsFolder() + fileName;
    if (!FileExists(path) || !FileExists(UserSettingPath()))
        return 0;
    CString list;
    if (section == kAnalysisSection)
        list = ReadIniStringDefault(kCategorySection, kKLineKey, kKLineDefault, UserSettingPath());
    CStringArray ids;
    if (!list.IsEmpty())
        SplitButtonLine(list, ids, ';');
    MeasureContext measure;
    std::unique_ptr<CSelfButton> pendingMore;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        // SaveKLineButtons ends its list with a semicolon, so splitting can leave an empty entry
        // at the end.
        if (ids[i].IsEmpty())
            continue;
        CSelfButton* button = CreateButtonFromKey(this, kCategorySection, ids[i], path, settings);
        if (button == nullptr)
            continue;
        TakeButton(button, settings, measure.get());
        button->group = this;
        if (button->flags & kSelfButtonMoreQuotes) {
            button->LoadSubButtons(button->target, path, settings, this);
            pendingMore.reset(button);
        } else if (button->flags & kSelfButtonMoreLinks) {
            // A more-links button has no place in this row. It was never handed to the group, so
            // it is deleted here.
            delete button;
        }
    }
    if (pendingMore)
        buttons.push_back(std::move(pendingMore));
    return Count();
}

// Compares text, not numbers: 28519 is formatted as "28519" and must match an entry exactly, so an
// entry with a leading zero or a space does not count.
bool SelfButtonGroup::IsInKLineList(int commandId) {
    CStringArray ids;
    SplitButtonLine(ReadIniStringDefault(kCategorySection, kKLineKey, kKLineDefault, UserSettingPath()), ids,
                    ';');
    CString wanted;
    wanted.Format("%d", commandId);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == wanted)
            return true;
    return false;
}

void SelfButtonGroup::SaveKLineButtons() {
    CString list;
    // The targets serve as the list's ids and are written in the order of the row: 28519 and 28520
    // give "28519;28520;".
    for (const auto& button : buttons)
        list += button->target + ";";
    WriteIniString(kCategorySection, kKLineKey, list, UserSettingPath());
}

void SelfButtonGroup::AddCategoryButton(int category) {
    if (category < 1 || !FileExists(ResourcesPath()))
        return;
    CString key;
    key.Format("%d", category);
    CString value;
    ReadIniString(kCategorySection, key, value, ResourcesPath(), "");
    CStringArray fields;
    SplitButtonLine(value, fields);
    CSelfButton* button = CreateCategoryButton(this, fields, nullptr);
    if (button == nullptr)
        return;
    button->owner = owner;
    button->group = this;
    // The target must be the category number before the next call: InsertByNumber sorts by it, and
    // SaveKLineButtons writes it to the user's list.
    button->target = key;
    InsertByNumber(button);
}

// Places the button before the first one with a larger number, and after those with an equal one.
// With 1, 3 and 5 in the row, a new 3 goes between the old 3 and the 5. The group owns the button
// from here on.
void SelfButtonGroup::InsertByNumber(CSelfButton* button) {
    const int number = NumberOf(button);
    const auto later = std::find_if(buttons.begin(), buttons.end(),
                                    [number](const auto& b) { return NumberOf(b.get()) > number; });
    buttons.emplace(later, button);
}

void SelfButtonGroup::RemoveByCommand(int id) {
    std::erase_if(buttons, [id](const auto& b) { return b->commandId == id; });
}

bool SelfButtonGroup::FindByCommand(int id) const {
    return std::any_of(buttons.begin(), buttons.end(), [id](const auto& b) { return b->commandId == id; });
}

// Works as a switch: a button with this command id is taken out, otherwise the category's button
// is put in. The two numbers differ in use, as id finds the button in the row and category is its
// key in "Resources.cfg". The list is saved either way.
void SelfButtonGroup::SyncCategoryButton(int id, int category) {
    if (id <= 0 || category <= 0)
        return;
    if (FindByCommand(id))
        RemoveByCommand(id);
    else
        AddCategoryButton(category);
    SaveKLineButtons();
}

// The target, compared without regard to case, is what makes two buttons the same here, so a copy
// finds its original. The index is written only on a hit; callers must set it beforehand.
CSelfButton* SelfButtonGroup::FindByTarget(const CSelfButton* button, int* index) const {
    if (button == nullptr)
        return nullptr;
    for (int i = 0; i < Count(); ++i) {
        if (buttons[static_cast<size_t>(i)]->target.CompareNoCase(button->target) == 0) {
            if (index != nullptr)
                *index = i;
            return buttons[static_cast<size_t>(i)].get();
        }
    }
    return nullptr;
}

int SelfButtonGroup::AddLayoutButton(const CSelfButton* button) {
    // An empty group is refused because the new button goes in before the last one, and there
    // would be no last one. A target already in the row is refused as a duplicate.
    if (button == nullptr || buttons.empty() || FindByTarget(button, nullptr) != nullptr)
        return 0;
    // The group keeps a copy of its own, so the caller's button stays with its owner.
    auto copy = std::make_unique<CSelfButton>();
    copy->CopyFrom(*button);
    copy->owner = owner;
    buttons.insert(buttons.end() - 1, std::move(copy));
    const SelfDrawBarSettings* settings = GetSelfDrawBarSettings();
    MeasureContext measure;
    // All buttons are measured again, not just the new one, as a group loaded without code-drawn
    // settings may have no cell size yet.
    for (const auto& each : buttons) {
        TakeButton(each.get(), settings, measure.get());
        each->group = this;
    }
    SaveRightSection();
    return 0;
}

int SelfButtonGroup::RemoveButton(const CSelfButton* button) {
    int index = -1;
    if (FindByTarget(button, &index) == nullptr)
        return 0;
    // "No" is the default button, so pressing Enter by habit removes nothing.
    if (::AfxMessageBox("是否从工具条里删除?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return 0;
    // The button passed in may be this very entry and then no longer exists after the erase, so it
    // must not be used below.
    buttons.erase(buttons.begin() + index);
    // With four buttons and the last one selected, removing one leaves three, and index 3 would
    // point past the end.
    if (selectedIndex >= Count())
        selectedIndex = -1;
    SaveRightSection();
    return 0;
}

int SelfButtonGroup::SaveRightSection() {
    const CString path = TopTitleButtonPath();
    WriteIniString(kRightSection, nullptr, nullptr, path);
    for (int i = 0; i < Count(); ++i) {
        CString key;
        // Keys are numbered afresh from 1 by position, so the order of the row is the order in the
        // file.
        key.Format("%i", i + 1);
        WriteIniString(kRightSection, key, buttons[static_cast<size_t>(i)]->FormatLine(), path);
    }
    return 1;
}
