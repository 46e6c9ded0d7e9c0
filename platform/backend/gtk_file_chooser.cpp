// The display's own file and folder chooser, run modally for the file dialogs.
#include <cctype>

#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_main_loop.h"
#include "platform/base/gbk.h"
#include "platform/base/native_path.h"
#include "platform/window/window_api.h"

namespace platform {
namespace {

// Works byte by byte on its own copy. The cast to unsigned char is needed because tolower and
// toupper are undefined for negative values other than EOF.
std::string lettersCased(std::string pattern, int (*change)(int)) {
    for (char& c : pattern)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return pattern;
}

// A filter of "*.txt;*.csv" patterns. Windows matches names without regard to case, GTK's patterns
// do not: each pattern is given as written, in lower and in upper case.
GtkFileFilter* makeFilter(const std::string& description, const std::string& patterns) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, GbkToUtf8(description).c_str());
    // For "*.txt;*.csv", 11 bytes long, the first pass takes bytes 0 to 4 and sets start to 6; the
    // second finds no semicolon, ends at 11 and sets start to 12, which stops the loop.
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        // Splitting before the conversion is sound: the second byte of a GBK character is 0x40 or
        // above, so it cannot be mistaken for a semicolon (0x3B).
        const std::string pattern = GbkToUtf8(patterns.substr(start, end - start));
        if (!pattern.empty())
            for (const std::string& form :
                 {pattern, lettersCased(pattern, tolower), lettersCased(pattern, toupper)})
                gtk_file_filter_add_pattern(filter, form.c_str());
        start = end + 1;
    }
    return filter;
}

GtkFileChooserAction actionOf(FileChooserRequest::Kind kind) {
    switch (kind) {
    case FileChooserRequest::Kind::Save:
        return GTK_FILE_CHOOSER_ACTION_SAVE;
    case FileChooserRequest::Kind::Folder:
        return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    default:
        return GTK_FILE_CHOOSER_ACTION_OPEN;
    }
}

} // namespace

// An empty optional means that the dialog could not be run on this thread. A cancelled dialog
// gives a result whose chosen stays unset.
std::optional<FileChooserResult> GtkBackend::ChooseFiles(HWND owner, const FileChooserRequest& request) {
    if (!OnGtkThread())
        return std::nullopt;
    // The root window is taken because a child window may have no widget of its own to be the
    // dialog's parent.
    GtkWidget* parent = WidgetOf(owner ? GetAncestor(owner, GA_ROOT) : nullptr);
    const bool save = request.kind == FileChooserRequest::Kind::Save;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        GbkToUtf8(request.title).c_str(), parent ? GTK_WINDOW(parent) : nullptr, actionOf(request.kind),
        "_Cancel", GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // GTK does not allow multiple selection in its save mode, so the request's flag counts for
    // Open alone.
    gtk_file_chooser_set_select_multiple(chooser,
                                         request.multiple && request.kind == FileChooserRequest::Kind::Open);
    if (!request.initialFolder.empty())
        gtk_file_chooser_set_current_folder(chooser, NativePath(request.initialFolder).c_str());
    // GTK takes the suggested name as UTF-8 but the folder above in the file system's encoding,
    // hence the two different conversions.
    if (save && !request.initialName.empty())
        gtk_file_chooser_set_current_name(chooser, GbkToUtf8(request.initialName).c_str());
    // Kept in the order of the request, so a position here is a filter index. The chooser owns the
    // filters; these pointers hold only while the dialog exists.
    std::vector<GtkFileFilter*> filters;
    for (const auto& [description, patterns] : request.filters) {
        filters.push_back(makeFilter(description, patterns));
        gtk_file_chooser_add_filter(chooser, filters.back());
    }
    // An index outside the list, such as -1, leaves the choice of the first filter to GTK.
    if (request.filterIndex >= 0 && request.filterIndex < static_cast<int>(filters.size()))
        gtk_file_chooser_set_filter(chooser, filters[static_cast<size_t>(request.filterIndex)]);

    FileChooserResult result;
    result.filterIndex = request.filterIndex;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        GSList* names = gtk_file_chooser_get_filenames(chooser);
        for (GSList* n = names; n; n = n->next)
            result.paths.push_back(GbkNameFromNative(static_cast<const char*>(n->data)));
        // Both the list and the names in it belong to the caller.
        g_slist_free_full(names, g_free);
        result.chosen = !result.paths.empty();
        // The user may have switched filters, so the current one is found by its pointer. This
        // must come before the dialog is destroyed, and without a match the requested index
        // stands.
        for (size_t i = 0; i < filters.size(); ++i)
            if (filters[i] == gtk_file_chooser_get_filter(chooser))
                result.filterIndex = static_cast<int>(i);
    }
    gtk_widget_destroy(dialog);
    return result;
}

} // namespace platform
