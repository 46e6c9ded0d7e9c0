#pragma once
// The favourites and history window of the web page view: the user's favourites as a folder tree
// of Internet shortcut files, or the visited pages as a list; the chosen address opens in the
// program's web page through the active page frame. Its place on the screen is kept in the profile.
#include "lmr/info/web/uo_dir_tree_ctrl.h"

#include "common/controls/zov_base_dialog.h"

class CUODialogFavHis : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 145,
        kFavouritesButton = 10274,
        kHistoryButton = 10275,
        kOrganiseButton = 10277,
        kOptionsButton = 10276,
        kTree = 1015
    };

    CUODialogFavHis(CWnd* parent, CUODialogFavHis** ownerSlot);
    BOOL OnInitDialog() override;

    // The favourites folder: set by the owner before the window is made.
    CString m_rootFolder;
    CUODirTreeCtrl& Tree() { return m_tree; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnFavourites();
    afx_msg void OnHistory();
    // The web page view's organiser of the favourites, when the window is that view's.
    afx_msg void OnOrganise();
    afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void OpenAddress(const CString& address);

    CUODirTreeCtrl m_tree;
};

// The user's favourites folder: the one the registry store names, else "Favorites" in the settings
// folder of the user.
CString UserFavouritesFolder();
