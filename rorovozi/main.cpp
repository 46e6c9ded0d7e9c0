// Rorovozi: the simulated-trading program the terminal embeds in its trading bar.
#include "rorovozi/rorovozi_app.h"

int main(int argc, char** argv) {
    CRorovoziApp app;
    return AfxWinMain(argc, argv);
}
