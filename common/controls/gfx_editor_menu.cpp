#include "common/controls/gfx_editor_menu.h"

#include "common/controls/gfx_popup_menu.h"
#include "platform/controls/rich_edit.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/menu_api.h"

namespace {

// The editor's answers to the menu's update requests and commands.
class EditorCommands : public CCmdTarget {
public:
    explicit EditorCommands(CRichEditCtrl& editor) : m_editor(editor) {}

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (code != static_cast<int>(CN_UPDATE_COMMAND_UI) || extra == nullptr)
            return CCmdTarget::OnCmdMsg(id, code, extra, info);
        long start = 0, end = 0;
        m_editor.GetSel(start, end);
        auto* state = static_cast<CCmdUI*>(extra);
        switch (id) {
        case kGfxUndoCommand:
            state->Enable(m_editor.CanUndo());
            return TRUE;
        case kGfxCutCommand:
        case kGfxCopyCommand:
            state->Enable(start != end);
            return TRUE;
        case kGfxPasteCommand:
            state->Enable(::IsClipboardFormatAvailable(CF_TEXT));
            return TRUE;
        default:
            return CCmdTarget::OnCmdMsg(id, code, extra, info);
        }
    }
    void Run(UINT id) {
        switch (id) {
        case kGfxUndoCommand:
            m_editor.Undo();
            break;
        case kGfxCutCommand:
            m_editor.Cut();
            break;
        case kGfxCopyCommand:
            m_editor.Copy();
            break;
        case kGfxPasteCommand:
            m_editor.Paste();
            break;
        default:
            break;
        }
    }

private:
    CRichEditCtrl& m_editor;
};

} // namespace

void TrackEditorMenu(CRichEditCtrl& editor, CPoint screen) {
    CGfxPopupMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kGfxUndoCommand, "&Annulla");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kGfxCutCommand, "&Taglia");
    menu.AppendMenu(MF_STRING, kGfxCopyCommand, "&Copia");
    menu.AppendMenu(MF_STRING, kGfxPasteCommand, "&Incolla");
    menu.LoadToolBarImages(kGfxMenuImages);
    menu.MakeOwnerDrawn(&menu);
    EditorCommands commands(editor);
    CGfxPopupMenu::UpdateMenuItems(&menu, &commands);
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, &editor));
    commands.Run(chosen);
}
