/*
 * Loads a companion GraphicsMagick module once per process, looks up its four C entry points, and
 * sends image reads and writes through them one call at a time under a shared mutex. Reading turns
 * each frame the module returns into a codec frame with its own copy of the pixels, then hands the
 * module's image back to it to free. Writing wraps one RgbaImage as a single module frame and
 * copies the encoded buffer out before the module frees it. A failed load is remembered and
 * reported as code 6 by every later call. CompanionPath finds the module beside the program or in
 * the installed library folder.
 */
#include "io/MagickBridge.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include "io/magick/MagickApi.h"

namespace glyphary {

namespace {

// The resolved entry points; a non-empty loadError means the module is unusable, and both bridge
// calls check it before touching any pointer.
struct MagickModule {
    GlyMagickReadFn read = nullptr;
    GlyMagickFreeImageFn freeImage = nullptr;
    GlyMagickWriteFn write = nullptr;
    GlyMagickFreeBufferFn freeBuffer = nullptr;
    std::string loadError;
};

const MagickModule& module() {
    static MagickModule m;
    static std::once_flag once;
    // call_once runs the load exactly once, even when several threads make the first call
    // together; a failed load is not retried, so every later call sees the same loadError.
    std::call_once(once, [] {
        const std::string path = CompanionPath("glyphary-magick.so");
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            m.loadError = std::string("cannot load the image-format module: ") + dlerror();
            return;
        }
        m.read = reinterpret_cast<GlyMagickReadFn>(dlsym(handle, "gly_magick_read"));
        m.freeImage = reinterpret_cast<GlyMagickFreeImageFn>(dlsym(handle, "gly_magick_free_image"));
        m.write = reinterpret_cast<GlyMagickWriteFn>(dlsym(handle, "gly_magick_write"));
        m.freeBuffer = reinterpret_cast<GlyMagickFreeBufferFn>(dlsym(handle, "gly_magick_free_buffer"));
        // One missing symbol makes the whole module unusable, so no call is made with a partly
        // resolved set.
        if (!m.read || !m.freeImage || !m.write || !m.freeBuffer) m.loadError = "the image-format module is incomplete";
    });
    return m;
}

// The library is not known to be safe for concurrent use on one image list; calls are serial.
std::mutex callMutex;

}  // namespace

std::string CompanionPath(const std::string& name) {
    char buffer[4096];
    // readlink does not add a terminator, so only the returned n bytes are used; if it fails, the
    // folder stays "." and the path is relative to the working directory.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string folder = ".";
    if (n > 0) {
        folder.assign(buffer, static_cast<std::size_t>(n));
        // Cuts off the program's own name, e.g. "/opt/g/bin/glyphary" becomes "/opt/g/bin".
        folder.erase(folder.rfind('/'));
    }
    // Beside the program in a build; in the program's own folder of the library tree once
    // installed (<prefix>/bin and <prefix>/lib/glyphary).
    const std::string beside = folder + "/" + name, installed = folder + "/../lib/glyphary/" + name;
    // The installed path is used only when nothing exists beside the program and the installed
    // file does exist; in every other case the path beside the program is returned, even when
    // neither file exists.
    return ::access(beside.c_str(), F_OK) != 0 && ::access(installed.c_str(), F_OK) == 0 ? installed : beside;
}

bool magickRead(ByteView data, const char* format, codecs::CodecImage& out, int& code, std::string& error) {
    // Cleared first, so on every failure `out` holds no frames.
    out = {};
    const MagickModule& m = module();
    if (!m.loadError.empty()) {
        code = 6;
        error = m.loadError;
        return false;
    }
    GlyMagickImage image{};
    char message[512] = "";
    {
        std::lock_guard lock(callMutex);
        // The lock covers only the module call; the frames are copied afterwards without it.
        code = m.read(data.data(), data.size(), format, &image, message, sizeof message);
    }
    if (code != 0) {
        error = message;
        return false;
    }
    for (int i = 0; i < image.count; ++i) {
        const GlyMagickFrame& f = image.frames[i];
        codecs::CodecFrame frame;
        frame.image = RgbaImage(f.width, f.height);
        // Copies as many bytes as the new RGBA image holds, so the frame owns its pixels before
        // freeImage releases the module's memory.
        std::memcpy(frame.image.pixels.data(), f.rgba, frame.image.pixels.size());
        frame.bitCount = f.bitCount;
        frame.left = f.left;
        frame.top = f.top;
        frame.delayMs = f.delayMs;
        frame.disposal = f.disposal;
        out.frames.push_back(std::move(frame));
    }
    // Must come after the loop, because each frame's rgba points into memory owned by `image`.
    m.freeImage(&image);
    // A read the module reports as successful but with no frames still fails, as code 2 with an
    // empty message.
    if (out.frames.empty()) {
        code = 2;
        error.clear();
        return false;
    }
    return true;
}

bool magickWrite(const RgbaImage& image, const char* format, const MagickWriteOptions& options,
                 std::vector<std::uint8_t>& out, int& code, std::string& error) {
    const MagickModule& m = module();
    if (!m.loadError.empty()) {
        code = 6;
        error = m.loadError;
        return false;
    }
    GlyMagickFrame frame{
        image.width, image.height, options.bitCount, 0, 0, 0, 0, const_cast<unsigned char*>(image.pixels.data())};
    GlyMagickWriteOptions o{options.bitCount, options.grey ? 1 : 0, options.quality, options.jpegCompression ? 1 : 0};
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    char message[512] = "";
    {
        std::lock_guard lock(callMutex);
        code = m.write(&frame, format, &o, &buffer, &size, message, sizeof message);
    }
    if (code != 0) {
        error = message;
        return false;
    }
    // The buffer was allocated by the module, so it is copied into `out` and then released with
    // the module's own free function.
    out.assign(buffer, buffer + size);
    m.freeBuffer(buffer);
    return true;
}

}  // namespace glyphary
