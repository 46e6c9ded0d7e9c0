#pragma once
// What the flat indicator and market-kind buttons do when pressed: a menu below the button, owned by
// the active page frame. A chosen indicator ("name<tab>formula") is dropped onto the page as a
// dragged formula; a chosen market kind reaches the page frame as its command.
class CButtonXP;

void RunButtonXPMenu(CButtonXP& button, int commandId);
// Makes RunButtonXPMenu what every flat menu button does; the program does this once.
void InstallButtonXPMenus();
