// Kept apart from Qt: GIO's headers and Qt's keywords do not mix.
#include "IcoPrograms.h"

#include <gio/gio.h>

#include <memory>
#include <set>

namespace glyphary {

namespace {

// Both names are in use for the same images.
constexpr const char* kIcoTypes[] = {"image/vnd.microsoft.icon", "image/x-icon"};

// Builds one menu item from a GIO application: the name becomes the caption, the command line the
// command, and the icon is serialised to text by g_icon_to_string. Each field stays empty when GIO
// returns null, and the icon text is released through g_free by the unique_ptr.
TIconShellEditItem itemOf(GAppInfo* app) {
    TIconShellEditItem item;
    if (const char* name = g_app_info_get_name(app)) item.Caption = name;
    if (const char* command = g_app_info_get_commandline(app)) item.Command = command;
    if (GIcon* icon = g_app_info_get_icon(app)) {
        std::unique_ptr<gchar, decltype(&g_free)> text(g_icon_to_string(icon), g_free);
        if (text) item.Icon = text.get();
    }
    return item;
}

}  // namespace

// Two passes over both MIME names. The first takes the default program, stopping once one with a
// command is found. The second adds every other registered program, and the set of ids keeps each
// one, including the default, from appearing twice.
TIcoFileType ReadIcoFileType() {
    TIcoFileType type;
    std::set<std::string> seen;
    for (const char* mime : kIcoTypes) {
        // A default whose command line is empty does not end the search, so the second MIME name's
        // default can replace it.
        if (!type.Open.Command.empty()) break;
        if (GAppInfo* app = g_app_info_get_default_for_type(mime, FALSE)) {
            type.Open = itemOf(app);
            if (const char* id = g_app_info_get_id(app)) seen.insert(id);
            g_object_unref(app);
        }
    }
    for (const char* mime : kIcoTypes) {
        GList* apps = g_app_info_get_all_for_type(mime);
        for (GList* l = apps; l; l = l->next) {
            auto* app = static_cast<GAppInfo*>(l->data);
            const char* id = g_app_info_get_id(app);
            // Programs without an id cannot be matched against the set, so they are never treated
            // as duplicates.
            if (id && !seen.insert(id).second) continue;
            TIconShellEditItem item = itemOf(app);
            // Programs with no command line are left out, since they could not be run.
            if (!item.Command.empty()) type.Commands.push_back(std::move(item));
        }
        // g_app_info_get_all_for_type hands back a reference to each entry, so each is
        // unreferenced together with the list.
        g_list_free_full(apps, g_object_unref);
    }
    return type;
}

}  // namespace glyphary
