#pragma once
// The strip kit of the program: the main tool bars' and the status bar's strips are title strips of
// button groups.
#include "lmr/frame/button_strip_kit.h"

ButtonStripKit TitleStripKit();
