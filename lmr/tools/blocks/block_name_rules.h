#pragma once
// The rules a block's name keeps. A block is stored under its name (its file "<name>.blk" and its
// key in the definition files), and some names stand for blocks and markets of the program itself.
// The checks tell the user why a name is refused, in a box over the owner.
#include "platform/base/cstring.h"

#include <vector>

class CWnd;

// A block name is at most this many bytes (a Chinese character counts two).
inline constexpr int kMaxBlockNameBytes = 32;

// The name of a kind of a market the code tables hold, as the rules count them.
bool IsMarketKindName(const CString& name);
// "外汇", "外指", "国际金", "国内金", "期货": names of markets the program lists among the blocks.
bool IsReservedBlockName(const CString& name);
// A name that can be a block's file name; otherwise tells the user so and answers false.
bool CheckBlockFileName(CWnd* owner, const CString& name);

// The program's own blocks may be emptied but neither renamed nor deleted.
enum class BlockChange { Emptying, Renaming, Deleting };
// A block the user may change so: for a rename or a delete none of the program's own, and a name that
// can be a file name; otherwise tells the user why and answers false.
bool CheckChangeableBlock(CWnd* owner, const CString& name, BlockChange change);

enum class BlockRenameCheck { Unchanged, Refused, Accepted };
// A new name for the block now named oldName, beside the other blocks of a list; the name is trimmed
// in place. The same name or an empty one changes nothing, without a word.
BlockRenameCheck CheckBlockRename(CWnd* owner, const CString& oldName, CString& newName,
                                  const std::vector<CString>& otherRows);
// The name as typed in the new-block dialog (not trimmed): no user block's, market kind's or reserved
// name.
bool CheckTypedNewBlockName(CWnd* owner, const CString& name);
