// The clipboard part of the GTK backend: what our program published is offered to the display's
// clipboard (text as UTF-8, pictures in every image format GTK writes, private formats under their
// registered names), and while another program owns it, reads go there.
#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_main_loop.h"
#include "platform/backend/gtk_pixbuf.h"
#include "platform/base/gbk.h"
#include "platform/gdi/packed_dib.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/html_clipboard_format.h"

namespace platform {
namespace {

// What GTK hands back to the offer's callbacks.
struct Offer {
    // An offer holds no clipboard bytes; giveData fetches them from the backend at the moment
    // another program asks.
    GtkBackend* backend;
    // Ties the offer to one PublishClipboard call, so the end of an older offer can be told from
    // the end of the current one.
    unsigned generation;
};

GtkClipboard* displayClipboard() {
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// The display's name of a private format: its registered name.
std::string targetName(UINT format) {
    // A length of zero becomes an empty name, which both callers take to mean that the format
    // cannot be passed through the display.
    char name[256] = {};
    const int length = GetClipboardFormatName(format, name, sizeof name);
    return length > 0 ? GbkToUtf8(std::string_view(name, static_cast<size_t>(length))) : std::string();
}

// The target info of the HTML fragment offered as text/html beside the "HTML Format" block.
constexpr guint kHtmlTextTarget = 0x10000;

// GTK calls this for each request. The format argument is the info number PublishClipboard
// attached to the target, not the target's name; returning without setting data leaves the
// requester with nothing.
void giveData(GtkClipboard*, GtkSelectionData* selection, guint format, gpointer data) {
    // Works on a copy, so the conversions below run without holding the clipboard lock.
    const ClipboardContents contents = static_cast<Offer*>(data)->backend->PublishedClipboard();
    // This number is not a key of the contents, so it has to be handled before the lookup by
    // format further down.
    if (format == kHtmlTextTarget) {
        // Other programs read HTML as text/html in UTF-8: the block's fragment is ASCII, its other
        // characters written as references.
        auto block = contents.find(RegisterClipboardFormat(kHtmlClipboardFormatName));
        if (block == contents.end())
            return;
        const std::string fragment = HtmlFormatFragment(block->second);
        gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                               reinterpret_cast<const guchar*>(fragment.data()),
                               static_cast<gint>(fragment.size()));
        return;
    }
    auto it = contents.find(format);
    if (it == contents.end())
        return;
    if (format == CF_TEXT) {
        const std::string& text = it->second;
        // The text ends at its first zero byte: the three bytes "ab\0" are sent as "ab". Without a
        // zero, find gives npos and substr keeps the whole string. The -1 lets GTK measure the
        // converted text.
        gtk_selection_data_set_text(selection, GbkToUtf8(text.substr(0, text.find('\0'))).c_str(), -1);
        return;
    }
    if (format == CF_DIB) {
        ArgbImage image;
        if (!DecodePackedDib(it->second, image))
            return;
        if (GdkPixbuf* pixbuf = PixbufFromImage(image)) {
            // GTK encodes the picture for whichever image target was requested; our own reference
            // is still ours to drop afterwards.
            gtk_selection_data_set_pixbuf(selection, pixbuf);
            g_object_unref(pixbuf);
        }
        return;
    }
    // Private formats go out byte for byte. The explicit length keeps zero bytes inside the block.
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(it->second.data()),
                           static_cast<gint>(it->second.size()));
}

void offerEnded(GtkClipboard*, gpointer data) {
    auto* offer = static_cast<Offer*>(data);
    offer->backend->ClipboardTaken(offer->generation);
    delete offer;
}

} // namespace

ClipboardContents GtkBackend::PublishedClipboard() const {
    std::lock_guard lock(clipboardMutex_);
    return published_;
}

// Publishing again ends the previous offer late: after publication 2 has set the flag, the end of
// offer 1 arrives, 1 differs from 2, and the clipboard rightly stays ours.
void GtkBackend::ClipboardTaken(unsigned generation) {
    if (generation == clipboardGeneration_)
        clipboardOwned_ = false;
}

void GtkBackend::PublishClipboard(const ClipboardContents& contents) {
    {
        // The lock covers the assignment alone, because the task below takes it again through
        // PublishedClipboard.
        std::lock_guard lock(clipboardMutex_);
        published_ = contents;
    }
    const unsigned generation = ++clipboardGeneration_;
    clipboardOwned_ = true;
    RunOnGtkThread([this, generation] {
        GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
        for (const auto& [format, bytes] : PublishedClipboard()) {
            if (format == CF_TEXT) {
                // One call adds GTK's whole set of text targets, all carrying CF_TEXT as their
                // info number.
                gtk_target_list_add_text_targets(targets, CF_TEXT);
            } else if (format == CF_DIB) {
                // TRUE limits the list to image formats GTK can write as well as read.
                gtk_target_list_add_image_targets(targets, CF_DIB, TRUE);
            } else {
                // A format without a name is left out of the offer but stays in the published
                // contents.
                const std::string name = targetName(format);
                if (!name.empty())
                    gtk_target_list_add(targets, gdk_atom_intern(name.c_str(), FALSE), 0, format);
                if (name == kHtmlClipboardFormatName)
                    gtk_target_list_add(targets, gdk_atom_intern("text/html", FALSE), 0, kHtmlTextTarget);
            }
        }
        gint count = 0;
        GtkTargetEntry* table = gtk_target_table_new_from_list(targets, &count);
        if (count == 0)
            gtk_clipboard_clear(displayClipboard());
        // Once GTK accepts the offer, offerEnded deletes it; with no targets, or when GTK refuses,
        // it is deleted here instead.
        auto* offer = new Offer{this, generation};
        if (count == 0 || !gtk_clipboard_set_with_data(displayClipboard(), table, static_cast<guint>(count),
                                                       giveData, offerEnded, offer))
            delete offer;
        gtk_target_table_free(table, count);
        gtk_target_list_unref(targets);
    });
}

bool GtkBackend::ClipboardForeign() {
    return !clipboardOwned_;
}

// An empty optional means the format could not be read. GTK's wait functions run the main loop
// until the owner answers, so other events can be handled during this call.
std::optional<std::string> GtkBackend::ReadForeignClipboard(UINT format) {
    if (!OnGtkThread())
        return std::nullopt;
    if (format == CF_TEXT) {
        gchar* text = gtk_clipboard_wait_for_text(displayClipboard());
        if (!text)
            return std::nullopt;
        std::string gbk = Utf8ToGbk(text);
        g_free(text);
        // Text in the clipboard carries its terminating zero, the one giveData cuts at: "ab" is
        // returned as three bytes.
        gbk.push_back('\0');
        return gbk;
    }
    if (format == CF_DIB) {
        GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(displayClipboard());
        if (!pixbuf)
            return std::nullopt;
        ArgbImage image;
        const bool read = ImageFromPixbuf(pixbuf, image);
        // Released before the result is checked, so both outcomes free the picture.
        g_object_unref(pixbuf);
        if (!read)
            return std::nullopt;
        return EncodePackedDib(image);
    }
    const std::string name = targetName(format);
    if (name.empty())
        return std::nullopt;
    GtkSelectionData* data =
        gtk_clipboard_wait_for_contents(displayClipboard(), gdk_atom_intern(name.c_str(), FALSE));
    if (!data)
        return std::nullopt;
    std::optional<std::string> bytes;
    // GTK reports a negative length when the owner supplied nothing. Zero is a valid answer and
    // gives an empty string, not an empty optional.
    const gint length = gtk_selection_data_get_length(data);
    if (length >= 0)
        bytes.emplace(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                      static_cast<size_t>(length));
    gtk_selection_data_free(data);
    return bytes;
}

} // namespace platform
