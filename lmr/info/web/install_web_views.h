#pragma once
// The web views of the program, made known to the page templates and the windows that open them,
// and the operator's advert and notice pop-ups given to the frames that open them, the server's web
// notices to the message pop-up.
class ServiceSet;

void InstallWebViews(ServiceSet& services);
