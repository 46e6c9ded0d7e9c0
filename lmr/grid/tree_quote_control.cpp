/*
 * Hands out a reference to one shared factory, constructed on first call.
 */
#include "lmr/grid/tree_quote_control.h"

TreeQuoteControlFactory& GetTreeQuoteControlFactory() {
    static TreeQuoteControlFactory factory;
    return factory;
}
