#pragma once
// What the report tables ask of the page frames (the grid's frame hooks): the active page frame, the
// page frame a window stands in, its tab bars' height, the skinned pop-up menus, the drag ghost, the
// current page's name and the switch to the own-selection list. The program fills them at its start,
// and the road tests that start the program as it does.

class ServiceSet;

void InstallGridFrameHooks(ServiceSet& services);
