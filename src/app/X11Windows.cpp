#include "X11Windows.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace glyphary {

namespace {

// A desktop holds some hundred windows; the bounds only keep a hostile tree from growing
// without end.
constexpr int kMaxDepth = 32;
constexpr int kMaxWindows = 20000;

template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
    return {reply, &std::free};
}

struct TreeReader {
    xcb_connection_t* connection;
    int originX, originY;
    int read = 0;

    // Fills the children of `window`, whose inside (within its border) starts at (x, y) on the
    // root; a child's position is given from there, its size without its border.
    void Children(xcb_window_t window, int x, int y, TScreenWindow& node, int depth) {
        if (depth >= kMaxDepth) return;
        auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree) return;
        const xcb_window_t* ids = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        // Ask for every child's state and place at once: one round trip per level, not per window.
        std::vector<xcb_get_window_attributes_cookie_t> states;
        std::vector<xcb_get_geometry_cookie_t> places;
        for (int i = 0; i < count; ++i) {
            states.push_back(xcb_get_window_attributes(connection, ids[i]));
            places.push_back(xcb_get_geometry(connection, ids[i]));
        }
        for (int i = 0; i < count; ++i) {
            auto state = owned(xcb_get_window_attributes_reply(connection, states[i], nullptr));
            auto place = owned(xcb_get_geometry_reply(connection, places[i], nullptr));
            // Unmapped windows and input-only ones show nothing of their own.
            if (!state || !place || state->map_state != XCB_MAP_STATE_VIEWABLE ||
                state->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT || read >= kMaxWindows)
                continue;
            ++read;
            const int left = x + place->x, top = y + place->y, border = place->border_width;
            TScreenWindow child;
            child.id = ids[i];
            child.rect = {left - originX, top - originY, left + place->width + 2 * border - originX,
                          top + place->height + 2 * border - originY};
            Children(ids[i], left + border, top + border, child, depth + 1);
            node.children.push_back(std::move(child));
        }
    }
};

}  // namespace

bool ReadX11Windows(const char* display, int originX, int originY, TScreenWindow& root, std::string& error) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> guard(connection, &xcb_disconnect);
    if (xcb_connection_has_error(connection)) {
        error = QCoreApplication::translate("glyphary", "不能连接X服务器.").toStdString();
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) {
        error = QCoreApplication::translate("glyphary", "X服务器没有这个屏幕.").toStdString();
        return false;
    }
    const xcb_screen_t* screen = screens.data;
    root = TScreenWindow{
        screen->root, {-originX, -originY, screen->width_in_pixels - originX, screen->height_in_pixels - originY}, {}};
    TreeReader reader{connection, originX, originY};
    reader.Children(screen->root, 0, 0, root, 0);
    return true;
}

}  // namespace glyphary
