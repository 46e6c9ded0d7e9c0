#pragma once
// The favourites folder as a menu: links (".url" files) by name, sub-folders as pop-ups before
// them, each link's command one above its index in the address list. And a new favourite as a
// ".url" file in that folder.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

class CMenu;
class CWnd;

// Fills the menu from the folder and returns the next free index; the links get the indexes from
// first on, in name order, and their addresses go to the same indexes of urls when it is given.
// Empty sub-folders give no pop-up; hidden and system entries are left out.
int BuildFavoritesMenu(CString folder, int first, CMenu* menu, CStringArray* urls);
// Writes a link to the address into the folder under the title (a new file name; a title that
// cannot name a file gives "临时");
// false when the address is empty or the file cannot be written.
bool AddFavouriteLink(CString folder, const CString& address, const CString& title);
// The favourites are organised where they live: the desktop's file manager opens on the folder
// (made when missing), where links are renamed, moved into sub-folders and deleted as files.
void OrganizeFavorites(CWnd* owner);
