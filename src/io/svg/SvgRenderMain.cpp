// glyphary-svg: draws an SVG document read from standard input at the sizes asked for and
// writes the pixels to standard output. It runs as a process of its own so that a hostile
// document can be stopped after a time and held to a memory limit without harm to the caller,
// and so that the programs need not load the renderer's many libraries to start.
//
//   glyphary-svg natural:MAX     one image at the document's own size, fitted within MAX x MAX
//   glyphary-svg WxH[,WxH...]    one image per size, the drawing fitted and centred in each
//
// Output per image: "GSVG", width and height (32-bit little-endian), then width * height
// straight RGBA pixels, top row first. Failures exit non-zero with a line on standard error.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "io/SvgProtocol.h"

namespace {

using namespace glyphary::svgproto;

int fail(const char* text, const GError* error = nullptr) {
    std::fprintf(stderr, "%s%s%s\n", text, error ? ": " : "", error ? error->message : "");
    return kExitDamaged;
}

void limitResources() {
    rlimit cpu{kCpuSeconds, kCpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    // The address sanitizer reserves far more address space than any limit would allow.
#ifndef GLYPHARY_NO_MEMORY_LIMIT
    rlimit memory{kMemoryBytes, kMemoryBytes};
    setrlimit(RLIMIT_AS, &memory);
#endif
}

bool readInput(std::vector<unsigned char>& data) {
    unsigned char buffer[65536];
    for (;;) {
        ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) return false;
        if (data.size() + static_cast<std::size_t>(n) > kMaxDocumentBytes) return false;
        data.insert(data.end(), buffer, buffer + n);
    }
}

bool writeAll(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        ssize_t n = ::write(1, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The document's own size in pixels; a document without one (percentages, no width) is drawn
// at its view box's size, and one without either at the largest icon size.
void naturalSize(RsvgHandle* handle, int limit, int& width, int& height) {
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || !(w > 0) || !(h > 0)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength lw, lh;
        RsvgRectangle box{};
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &box);
        if (hasViewBox && box.width > 0 && box.height > 0) {
            w = box.width;
            h = box.height;
        } else {
            w = h = 256;
        }
    }
    if (!std::isfinite(w) || !std::isfinite(h)) w = h = limit;
    const double scale = std::min(1.0, limit / std::max(w, h));
    width = std::clamp(static_cast<int>(std::lround(w * scale)), 1, limit);
    height = std::clamp(static_cast<int>(std::lround(h * scale)), 1, limit);
}

bool render(RsvgHandle* handle, int width, int height, std::vector<unsigned char>& rgba, GError** error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (ok) {
        // Cairo keeps premultiplied native-endian ARGB words; the caller wants straight RGBA.
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* base = cairo_image_surface_get_data(surface);
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(stride) * y);
            unsigned char* out = rgba.data() + static_cast<std::size_t>(y) * width * 4;
            for (int x = 0; x < width; ++x, out += 4) {
                const std::uint32_t p = row[x];
                const unsigned a = p >> 24;
                if (a == 0) continue;
                out[0] = static_cast<unsigned char>((((p >> 16) & 0xFF) * 255 + a / 2) / a);
                out[1] = static_cast<unsigned char>((((p >> 8) & 0xFF) * 255 + a / 2) / a);
                out[2] = static_cast<unsigned char>(((p & 0xFF) * 255 + a / 2) / a);
                out[3] = static_cast<unsigned char>(a);
            }
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}

bool header(int width, int height) {
    unsigned char h[12] = {'G', 'S', 'V', 'G'};
    for (int i = 0; i < 4; ++i) {
        h[4 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(width) >> (8 * i));
        h[8 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(height) >> (8 * i));
    }
    return writeAll(h, sizeof h);
}

}  // namespace

int main(int argc, char** argv) {
    limitResources();
    // Only local files could be reached through the virtual file system, and none is loaded.
    setenv("GIO_USE_VFS", "local", 1);
    if (argc != 2) return fail("usage: glyphary-svg natural:MAX | WxH[,WxH...]");
    std::vector<std::pair<int, int>> sizes;
    int naturalLimit = 0;
    if (!parseSizeRequest(argv[1], sizes, naturalLimit)) return fail("bad size request");
    std::vector<unsigned char> data;
    if (!readInput(data)) return fail("the document is too large or cannot be read");

    GError* error = nullptr;
    // No base file: the renderer then loads nothing the document names outside itself (files,
    // network addresses); only data: addresses inside the document are read.
    RsvgHandle* handle = rsvg_handle_new_from_data(data.data(), data.size(), &error);
    if (!handle) return fail("not an SVG document", error);
    if (naturalLimit > 0) {
        int w = 0, h = 0;
        naturalSize(handle, naturalLimit, w, h);
        sizes.assign(1, {w, h});
    }
    std::vector<unsigned char> rgba;
    for (auto [w, h] : sizes) {
        if (!render(handle, w, h, rgba, &error)) {
            g_object_unref(handle);
            return fail("the document cannot be drawn", error);
        }
        if (!header(w, h) || !writeAll(rgba.data(), rgba.size())) return kExitDamaged;
    }
    g_object_unref(handle);
    return 0;
}
