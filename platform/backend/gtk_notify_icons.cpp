#include <memory>

#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_main_loop.h"
#include "platform/backend/gtk_pixbuf.h"
#include "platform/base/gbk.h"
#include "platform/gdi/icon.h"
#include "platform/window/message_api.h"

namespace platform {

// The status icon and what its signals report; the icon's record is copied in, so the signals
// never read the caller's state.
struct GtkBackend::TrayIcon {
    NotifyIconState state;
    GtkStatusIcon* icon = nullptr;
};

namespace {

// A click arrives as the callback message with the mouse message the program expects of a tray.
void postTrayMouse(const NotifyIconState& state, UINT mouseMessage) {
    if (state.callbackMessage)
        ::PostMessage(state.window, state.callbackMessage, state.id, mouseMessage);
}

void onTrayActivate(GtkStatusIcon*, gpointer data) {
    postTrayMouse(static_cast<GtkBackend::TrayIcon*>(data)->state, WM_LBUTTONDOWN);
}

void onTrayPopupMenu(GtkStatusIcon*, guint, guint, gpointer data) {
    postTrayMouse(static_cast<GtkBackend::TrayIcon*>(data)->state, WM_RBUTTONUP);
}

GdkPixbuf* trayPixbuf(HICON handle) {
    std::shared_ptr<IconObject> icon = FindIcon(handle);
    return icon ? PixbufFromImage(icon->image) : nullptr;
}

} // namespace

// GtkStatusIcon is deprecated in GTK 3 but shipped, and the only tray that reports clicks.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

void GtkBackend::NotifyIconShown(const NotifyIconState& icon) {
    GdkPixbuf* pixbuf = trayPixbuf(icon.icon);
    std::string tip = GbkToUtf8(icon.tip);
    RunOnGtkThread([this, icon, pixbuf, tip] {
        std::shared_ptr<TrayIcon>& tray = trayIcons_[{icon.window, icon.id}];
        if (!tray) {
            tray = std::make_shared<TrayIcon>();
            tray->icon = gtk_status_icon_new();
            g_signal_connect(tray->icon, "activate", G_CALLBACK(onTrayActivate), tray.get());
            g_signal_connect(tray->icon, "popup-menu", G_CALLBACK(onTrayPopupMenu), tray.get());
        }
        tray->state = icon;
        if (pixbuf) {
            gtk_status_icon_set_from_pixbuf(tray->icon, pixbuf);
            g_object_unref(pixbuf);
        }
        gtk_status_icon_set_tooltip_text(tray->icon, tip.c_str());
        gtk_status_icon_set_visible(tray->icon, TRUE);
    });
}

void GtkBackend::NotifyIconRemoved(HWND window, UINT id) {
    RunOnGtkThread([this, window, id] {
        auto found = trayIcons_.find({window, id});
        if (found == trayIcons_.end())
            return;
        g_signal_handlers_disconnect_by_data(found->second->icon, found->second.get());
        gtk_status_icon_set_visible(found->second->icon, FALSE);
        g_object_unref(found->second->icon);
        trayIcons_.erase(found);
    });
}

// The icons live on the GTK thread; asked from another thread, the tray is taken to be there.
bool GtkBackend::NotifyIconInTray(HWND window, UINT id) const {
    if (!OnGtkThread())
        return true;
    GtkStatusIcon* icon = TrayIconOf(window, id);
    return icon != nullptr && gtk_status_icon_is_embedded(icon);
}

GtkStatusIcon* GtkBackend::TrayIconOf(HWND window, UINT id) const {
    auto found = trayIcons_.find({window, id});
    return found == trayIcons_.end() ? nullptr : found->second->icon;
}

G_GNUC_END_IGNORE_DEPRECATIONS

} // namespace platform
