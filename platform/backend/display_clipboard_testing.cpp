/*
 * Both functions use GTK's CLIPBOARD selection, convert between GdkPixbuf and ArgbImage, and
 * release their own pixbuf reference before returning.
 */
#include "platform/backend/display_clipboard_testing.h"

#include <gtk/gtk.h>

#include "platform/backend/gtk_pixbuf.h"

namespace platform::testing {

bool DisplayClipboardImage(ArgbImage& out) {
    // The wait runs the main loop, so other GTK handlers can run before it returns.
    GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    if (!pixbuf)
        return false;
    const bool read = ImageFromPixbuf(pixbuf, out);
    g_object_unref(pixbuf);
    return read;
}

void OfferDisplayClipboardImage(const ArgbImage& image) {
    GdkPixbuf* pixbuf = PixbufFromImage(image);
    if (!pixbuf)
        return;
    gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), pixbuf);
    g_object_unref(pixbuf);
}

} // namespace platform::testing
