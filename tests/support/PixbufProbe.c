/* Opens a picture with the desktop's own image library and prints its width, height, whether
   it has alpha, and the RGBA of its centre and its top-left pixel: "W H ALPHA R,G,B,A R,G,B,A". */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <stdio.h>

static void pixel(const GdkPixbuf* p, int x, int y) {
    const guchar* row = gdk_pixbuf_read_pixels(p) + y * gdk_pixbuf_get_rowstride(p);
    const int n = gdk_pixbuf_get_n_channels(p);
    const guchar* q = row + x * n;
    printf(" %d,%d,%d,%d", q[0], q[1], q[2], n == 4 ? q[3] : 255);
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    GError* error = NULL;
    GdkPixbuf* p = gdk_pixbuf_new_from_file(argv[1], &error);
    if (!p) {
        fprintf(stderr, "%s\n", error->message);
        return 1;
    }
    const int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
    printf("%d %d %d", w, h, gdk_pixbuf_get_has_alpha(p));
    pixel(p, w / 2, h / 2);
    pixel(p, 0, 0);
    printf("\n");
    g_object_unref(p);
    return 0;
}
