// Virtual-key codes of GDK key events, as a US keyboard gives them.
#include <unordered_map>

#include "platform/backend/gtk_backend.h"
#include "platform/window/input_api.h"

namespace platform {
namespace {

// Gives 0 for a keyval without a code, which VirtualKeyOf takes as the sign to try the unshifted
// symbol.
UINT keyOfKeyval(guint keyval) {
    // Letter keys have the codes of the capital letters, whatever the case typed: GDK_KEY_c is 2
    // past GDK_KEY_a and gives 'A' + 2, which is 'C'.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return 'A' + (keyval - GDK_KEY_a);
    // GDK's values for capitals and digits are their ASCII codes, and so are the virtual-key
    // codes.
    if ((keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) || (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9))
        return keyval; // the same codes
    // Keypad digits arrive as such when Num Lock is on: KP_7 gives VK_NUMPAD0 + 7, or 0x67. With
    // it off the same key sends KP_Home, which the table below turns into VK_HOME.
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return VK_NUMPAD0 + (keyval - GDK_KEY_KP_0);
    // F5 gives VK_F1 + 4, or 0x74. Keys beyond F12 go on to the table, which has none of them, and
    // end as 0.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        return VK_F1 + (keyval - GDK_KEY_F1);
    // Built once, at the first keyval that no range above has taken. Several keyvals may share a
    // code: the left and right Shift, Control and Alt keys give the code without a side, and the
    // keypad's Enter is VK_RETURN like the main one. ISO_Left_Tab is what X sends for Tab with
    // Shift held, so without its entry Shift+Tab would not be seen as Tab.
    static const std::unordered_map<guint, UINT> keys = {{GDK_KEY_BackSpace, VK_BACK},
                                                         {GDK_KEY_Tab, VK_TAB},
                                                         {GDK_KEY_ISO_Left_Tab, VK_TAB},
                                                         {GDK_KEY_Return, VK_RETURN},
                                                         {GDK_KEY_KP_Enter, VK_RETURN},
                                                         {GDK_KEY_Escape, VK_ESCAPE},
                                                         {GDK_KEY_space, VK_SPACE},
                                                         {GDK_KEY_Page_Up, VK_PRIOR},
                                                         {GDK_KEY_Page_Down, VK_NEXT},
                                                         {GDK_KEY_End, VK_END},
                                                         {GDK_KEY_Home, VK_HOME},
                                                         {GDK_KEY_Left, VK_LEFT},
                                                         {GDK_KEY_Up, VK_UP},
                                                         {GDK_KEY_Right, VK_RIGHT},
                                                         {GDK_KEY_Down, VK_DOWN},
                                                         {GDK_KEY_Insert, VK_INSERT},
                                                         {GDK_KEY_Delete, VK_DELETE},
                                                         {GDK_KEY_Print, VK_SNAPSHOT},
                                                         {GDK_KEY_Pause, VK_PAUSE},
                                                         {GDK_KEY_Caps_Lock, VK_CAPITAL},
                                                         {GDK_KEY_Num_Lock, VK_NUMLOCK},
                                                         {GDK_KEY_Scroll_Lock, VK_SCROLL},
                                                         {GDK_KEY_Shift_L, VK_SHIFT},
                                                         {GDK_KEY_Shift_R, VK_SHIFT},
                                                         {GDK_KEY_Control_L, VK_CONTROL},
                                                         {GDK_KEY_Control_R, VK_CONTROL},
                                                         {GDK_KEY_Alt_L, VK_MENU},
                                                         {GDK_KEY_Alt_R, VK_MENU},
                                                         {GDK_KEY_Super_L, VK_LWIN},
                                                         {GDK_KEY_Super_R, VK_RWIN},
                                                         {GDK_KEY_Menu, VK_APPS},
                                                         {GDK_KEY_Help, VK_HELP},
                                                         {GDK_KEY_KP_Multiply, VK_MULTIPLY},
                                                         {GDK_KEY_KP_Add, VK_ADD},
                                                         {GDK_KEY_KP_Subtract, VK_SUBTRACT},
                                                         {GDK_KEY_KP_Decimal, VK_DECIMAL},
                                                         {GDK_KEY_KP_Divide, VK_DIVIDE},
                                                         {GDK_KEY_KP_Home, VK_HOME},
                                                         {GDK_KEY_KP_End, VK_END},
                                                         {GDK_KEY_KP_Left, VK_LEFT},
                                                         {GDK_KEY_KP_Right, VK_RIGHT},
                                                         {GDK_KEY_KP_Up, VK_UP},
                                                         {GDK_KEY_KP_Down, VK_DOWN},
                                                         {GDK_KEY_KP_Page_Up, VK_PRIOR},
                                                         {GDK_KEY_KP_Page_Down, VK_NEXT},
                                                         {GDK_KEY_KP_Insert, VK_INSERT},
                                                         {GDK_KEY_KP_Delete, VK_DELETE},
                                                         {GDK_KEY_semicolon, VK_OEM_1},
                                                         {GDK_KEY_equal, VK_OEM_PLUS},
                                                         {GDK_KEY_comma, VK_OEM_COMMA},
                                                         {GDK_KEY_minus, VK_OEM_MINUS},
                                                         {GDK_KEY_period, VK_OEM_PERIOD},
                                                         {GDK_KEY_slash, VK_OEM_2},
                                                         {GDK_KEY_grave, VK_OEM_3},
                                                         {GDK_KEY_bracketleft, 0xDB},
                                                         {GDK_KEY_backslash, 0xDC},
                                                         {GDK_KEY_bracketright, 0xDD},
                                                         {GDK_KEY_apostrophe, 0xDE}};
    // A lookup with find leaves the shared table unchanged; operator[] would add an entry for each
    // unknown keyval.
    auto it = keys.find(keyval);
    return it == keys.end() ? 0 : it->second;
}

} // namespace

// Two attempts: first the symbol the event carries, then the symbol its physical key gives with no
// modifier held. A result of 0 means that neither has a code, so callers must not take it for a
// key.
UINT VirtualKeyOf(const GdkEventKey* event) {
    // The event's own symbol has to come first. Without modifiers the keypad's 7 reads as KP_Home,
    // so starting from the plain symbol would lose the keypad digits typed with Num Lock on.
    if (UINT vk = keyOfKeyval(event->keyval))
        return vk;
    // A shifted symbol ("!", ":") is the key of its unshifted one.
    guint plain = 0;
    // State 0 leaves out Shift and the locks, while the event's group keeps the layout in use. On
    // a US keyboard Shift+1 carries "!", which has no code; its key translated this way gives "1",
    // so the result is 0x31. In the same way ":" leads to the semicolon and VK_OEM_1.
    if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()),
                                            event->hardware_keycode, static_cast<GdkModifierType>(0),
                                            event->group, &plain, nullptr, nullptr, nullptr))
        return keyOfKeyval(plain);
    // Reached when the keymap has no symbol for this hardware key.
    return 0;
}

} // namespace platform
