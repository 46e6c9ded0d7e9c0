#pragma once
// The page frame's commands that show the operator's sites: 30095 the community's home page, 30099
// the academy's home page, 30106 the academy's question page. Each opens (or brings up) the page
// frame of its page and shows the site in the frame's current page. After the user signed in
// again, the open community and academy pages load once more, so the community gets the new
// session.
class CommandRunnerSet;

void RegisterOperatorPageRunners(CommandRunnerSet& runners);
void ReloadOperatorPages();
