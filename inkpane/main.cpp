// Inkpane: the screen-annotation program the terminal starts from its menu.
#include "inkpane/inkpane_app.h"

int main(int argc, char** argv) {
    inkpane::InkpaneApp app;
    return AfxWinMain(argc, argv);
}
