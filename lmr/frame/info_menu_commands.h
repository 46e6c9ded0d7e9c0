#pragma once
// The configured entries of the information menus: a line "target;kind;…" of "InfoTree.ini" or of
// the application profile says what a menu item opens. Web addresses and texts open in the
// information page (with the user name, the password and the page's code filled in), programs of
// the program folder start, an order program of the user's starts, any other entry asks the
// information server for its featured list.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CUOChildFrame;
struct InfoFavouriteRecord;

// Runs the entry's command for the frame; nothing without an active page frame.
void ExpandUrlTemplate(CUOChildFrame* frame, const CString& command, const CString& section,
                       const CString& name);
// Runs the service menu's entry: web addresses and texts open as the information menu's do, an
// "express" entry opens the formula tools on the frame's page, an "info" entry shows the commentary
// kept in its favourites folder, any other entry asks for its featured list.
void OpenServiceCommand(CUOChildFrame* frame, const CString& command, const CString& section,
                        const CString& name);
// The day's commentary that the information server pushed, kept per category of the server settings
// in the favourites folder named, shown together in the information browser; without any the user
// is told that there is no data of the name.
void ShowStoredCommentary(CUOChildFrame* frame, const CString& folder, const CString& name);
// Favourites records shown in the information browser under the caption, read from the source file
// (empty when they came from several).
void ShowFavourites(HWND owner, const InfoFavouriteRecord* records, int count, const CString& source,
                    const CString& caption);
// The featured-information list of the entry of the tree file, asked of the information server
// through the page frame.
void RequestFeaturedList(CUOChildFrame* active, const CString& section, const CString& name,
                         const char* treeFile);
// The address with the quote connection's user and password and the instrument's code filled in:
// the first "%%USER", the first "%%PASSWORD" (only into an https address, which alone keeps it
// from the wire) and the first "%s".
CString FillUrlTemplate(const CString& address, const CString& user, const CString& password,
                        const CString& code);
// Starts the program of the program folder that the command names, with its arguments and folder:
// 0 for an empty name or one that could leave the folder; 33 when that program runs already, whose
// window then comes to the front instead of a second copy starting. A library (".dll") of the
// program's "ExternDll" folder is a data provider instead: it is asked with the parameters as its
// request text and data as a number, and its answer returned; 0 without either or without the
// library.
int OpenUrlCommand(const CString& file, const CString& parameters, const CString& directory,
                   const CString& data = CString());
// Lets the data providers go, at the program's end.
void ReleaseDataProviders();
