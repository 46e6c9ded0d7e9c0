#pragma once
// A window of ours placed inside a window of another of our processes (SetParent with a foreign
// parent). The child stays a top-level window of its own process, kept over the parent's client
// area: its position is given in the parent's client coordinates, it follows the parent's moves
// and showing, and it is destroyed with the parent or when the parent's process ends. On a display
// its native window lies inside the native window of the parent's top-level window, so that it
// moves and stacks with that window as a child window does. The parent's process keeps the list of
// such children for each of its windows and tells their processes.
#include <cstdint>
#include <string>

#include "platform/window/broker_records.h"
#include "platform/window/window_api.h"

namespace platform {

// The embedding side (the child's process).
HWND EmbedInForeignWindow(HWND child, DWORD pid, HWND parent);
// Ends the embedding of child, if any, leaving it at the same coordinates for its new parent.
void LeaveForeignParent(HWND child);
// The foreign window child is embedded in, or null.
HWND ForeignParentOf(HWND child);
// For an embedded window: turns (x, y) in the foreign parent's client area into screen coordinates.
void PlaceInForeignParent(HWND child, int* x, int* y);
// Notices from the parent's process pid; ignored unless child is embedded in that parent.
void ApplyParentPlacement(DWORD pid, const BrokerParentPlacement& placement);
void DestroyEmbeddedChild(DWORD pid, HWND child, HWND parent);
void ParentProcessGone(DWORD pid);

// The hosting side (the parent's process).
// Has the process pid that owns child embed it in parent, a window of this process, and waits until it
// has; FALSE when it did not.
BOOL AdoptForeignWindow(DWORD pid, HWND child, HWND parent);
// A request of process pid to embed our child in its parent: done only when parent is one of that
// process's windows; whether the child is embedded now.
bool AdoptForPeer(DWORD pid, HWND child, HWND parent);
BrokerParentPlacement HostForeignChild(uint64_t connection, const BrokerEmbedding& embedding);
void StopHostingForeignChild(uint64_t connection, const BrokerEmbedding& embedding);
void DropForeignChildrenOf(uint64_t connection);
// After any window of this process moved, changed size or was shown or hidden.
void ForeignChildrenFollow();
// A window of this process is being erased from the table (WindowLock held).
void ForgetHostedChildren(HWND hwnd);

} // namespace platform
