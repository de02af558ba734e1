// The image-format module: reads and writes through GraphicsMagick's C interface, always with
// the format named explicitly, depth and compression set explicitly and resource limits set,
// so that no file chooses its own decoder or exhausts memory.
#include <magick/api.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "io/magick/MagickApi.h"

namespace {

// Largest side and largest pixel count (64 << 20 = 67,108,864) that initialise hands the library
// as limits.
constexpr long kMaxSide = 16384;
constexpr long kMaxPixels = 64l << 20;
// Frames beyond this count in a read are ignored.
constexpr int kMaxFrames = 4096;

// Starts the library and sets its limits once per process, from whichever thread calls first; both
// entry points call it first. Memory and map use are held to 1 GiB each, and the disk limit is
// zero.
void initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        InitializeMagick(nullptr);
        SetMagickResourceLimit(WidthResource, kMaxSide);
        SetMagickResourceLimit(HeightResource, kMaxSide);
        SetMagickResourceLimit(PixelsResource, kMaxPixels);
        SetMagickResourceLimit(MemoryResource, 1024l << 20);
        SetMagickResourceLimit(MapResource, 1024l << 20);
        SetMagickResourceLimit(DiskResource, 0);
    });
}

// Writes "reason: description" into the caller's buffer, truncated to size. A missing part is left
// empty, and the colon appears only when there is a description.
void copyMessage(const ExceptionInfo& exception, char* message, size_t size) {
    if (!message || size == 0) return;
    std::snprintf(message, size, "%s%s%s", exception.reason ? exception.reason : "", exception.description ? ": " : "",
                  exception.description ? exception.description : "");
}

// Maps the library's severity to the codes listed in MagickApi.h. Any other severity, warnings
// included, reads as 3, not an image.
int codeFor(const ExceptionInfo& exception) {
    switch (exception.severity) {
        case ResourceLimitError:
        case ResourceLimitFatalError: return 4;
        case MissingDelegateError:
        case MissingDelegateFatalError: return 8;
        case CorruptImageError:
        case CorruptImageFatalError: return 2;
        default: return 3;
    }
}

// Palette images report the smallest of 1, 4 or 8 bits that holds their colours (200 colours give
// 8). Direct images report 32 with matte, 8 when grey, else 24.
int frameBitCount(Image* image, ExceptionInfo* exception) {
    if (image->storage_class == PseudoClass) {
        if (image->colors <= 2) return 1;
        if (image->colors <= 16) return 4;
        return 8;
    }
    if (image->matte) return 32;
    if (IsGrayImage(image, exception)) return 8;
    return 24;
}

// Writers choose their bits per pixel from the number of colours; unused entries make them
// write the depth that was asked for.
void padColormap(Image* image, unsigned long colours) {
    if (image->storage_class != PseudoClass || image->colors >= colours || !image->colormap) return;
    auto* grown = static_cast<PixelPacket*>(MagickRealloc(image->colormap, colours * sizeof(PixelPacket)));
    // If growing fails, the old map stays in place and the writer picks its depth from the real
    // colours.
    if (!grown) return;
    // New entries are zeroed and no pixel refers to them; for example, 5 colours padded to 16 lead
    // to a 4-bit file.
    for (unsigned long i = image->colors; i < colours; ++i) grown[i] = PixelPacket{};
    image->colormap = grown;
    image->colors = colours;
}

}  // namespace

extern "C" int gly_magick_read(const unsigned char* data, size_t size, const char* format, GlyMagickImage* out,
                               char* message, size_t messageSize) {
    initialise();
    // Cleared first so the caller always gets a valid empty result on failure and can still pass
    // it to gly_magick_free_image.
    out->frames = nullptr;
    out->count = 0;
    ExceptionInfo exception;
    GetExceptionInfo(&exception);
    ImageInfo* info = CloneImageInfo(nullptr);
    std::snprintf(info->magick, sizeof info->magick, "%s", format);
    // The "FORMAT:" prefix on the file name, together with magick, selects the named coder.
    std::snprintf(info->filename, sizeof info->filename, "%s:", format);
    Image* images = BlobToImage(info, data, size, &exception);
    int code = 0;
    if (!images) {
        // A missing image with no recorded exception still counts as not an image.
        code = exception.severity == UndefinedException ? 3 : codeFor(exception);
        copyMessage(exception, message, messageSize);
    } else {
        int count = 0;
        for (Image* p = images; p && count < kMaxFrames; p = p->next) ++count;
        out->frames = static_cast<GlyMagickFrame*>(std::calloc(static_cast<size_t>(count), sizeof(GlyMagickFrame)));
        // Stops at the counted frames or at the first failure.
        for (Image* p = images; p && out->count < count && code == 0; p = p->next) {
            GlyMagickFrame& f = out->frames[out->count];
            f.width = static_cast<int>(p->columns);
            f.height = static_cast<int>(p->rows);
            f.bitCount = frameBitCount(p, &exception);
            f.left = static_cast<int>(p->page.x);
            f.top = static_cast<int>(p->page.y);
            // The delay is counted in hundredths of a second, so 7 becomes 70 ms.
            f.delayMs = static_cast<int>(p->delay) * 10;
            f.disposal = static_cast<int>(p->dispose);
            f.rgba = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(f.width) * f.height * 4));
            if (!f.rgba || !DispatchImage(p, 0, 0, p->columns, p->rows, "RGBA", CharPixel, f.rgba, &exception)) {
                // A failed allocation is out of resources (4); a failed export takes its
                // exception's code.
                code = f.rgba ? codeFor(exception) : 4;
                std::free(f.rgba);
                f.rgba = nullptr;
                copyMessage(exception, message, messageSize);
                break;
            }
            ++out->count;
        }
        DestroyImageList(images);
        // On failure the frames already copied are released, so the caller gets either every
        // counted frame or none.
        if (code != 0) gly_magick_free_image(out);
    }
    DestroyImageInfo(info);
    DestroyExceptionInfo(&exception);
    return code;
}

// Resets the image after freeing, so a second call frees nothing.
extern "C" void gly_magick_free_image(GlyMagickImage* image) {
    for (int i = 0; i < image->count; ++i) std::free(image->frames[i].rgba);
    std::free(image->frames);
    image->frames = nullptr;
    image->count = 0;
}

extern "C" int gly_magick_write(const GlyMagickFrame* frame, const char* format, const GlyMagickWriteOptions* options,
                                unsigned char** out, size_t* outSize, char* message, size_t messageSize) {
    initialise();
    *out = nullptr;
    *outSize = 0;
    ExceptionInfo exception;
    GetExceptionInfo(&exception);
    Image* image = ConstituteImage(static_cast<unsigned long>(frame->width), static_cast<unsigned long>(frame->height),
                                   "RGBA", CharPixel, frame->rgba, &exception);
    // Any failure to build the image reports 4, whatever the severity.
    if (!image) {
        copyMessage(exception, message, messageSize);
        DestroyExceptionInfo(&exception);
        return 4;
    }
    ImageInfo* info = CloneImageInfo(nullptr);
    std::snprintf(info->magick, sizeof info->magick, "%s", format);
    std::snprintf(image->magick, sizeof image->magick, "%s", format);
    info->quality = static_cast<unsigned long>(options->quality);
    info->compression = options->jpegCompression ? JPEGCompression : NoCompression;
    image->compression = info->compression;
    image->depth = 8;
    // 1 and 24 drop alpha and set the type. 4 and 8 drop alpha and then either go grey or are
    // quantised without dithering to at most 16 or 256 colours, padded to that count. Any other
    // value, 32 included, keeps alpha.
    switch (options->bitCount) {
        case 1:
            image->matte = MagickFalse;
            SetImageType(image, BilevelType);
            break;
        case 4:
        case 8:
            image->matte = MagickFalse;
            if (options->grey) {
                SetImageType(image, GrayscaleType);
            } else {
                QuantizeInfo quantize;
                GetQuantizeInfo(&quantize);
                quantize.number_colors = options->bitCount == 4 ? 16 : 256;
                quantize.dither = MagickFalse;
                QuantizeImage(&quantize, image);
                padColormap(image, quantize.number_colors);
            }
            break;
        case 24:
            image->matte = MagickFalse;
            SetImageType(image, TrueColorType);
            break;
        default: SetImageType(image, TrueColorMatteType); break;
    }
    size_t length = 0;
    // On success the blob passes to the caller, who releases it with gly_magick_free_buffer.
    void* blob = ImageToBlob(info, image, &length, &exception);
    int code = 0;
    if (!blob) {
        // A missing blob with no recorded exception yields 5.
        code = exception.severity == UndefinedException ? 5 : codeFor(exception);
        copyMessage(exception, message, messageSize);
    } else {
        *out = static_cast<unsigned char*>(blob);
        *outSize = length;
    }
    // The image and its settings are destroyed whether or not writing succeeded; the blob handed
    // out is unaffected.
    DestroyImage(image);
    DestroyImageInfo(info);
    DestroyExceptionInfo(&exception);
    return code;
}

// The buffer comes from the library's allocator, so the library's own free releases it.
extern "C" void gly_magick_free_buffer(unsigned char* buffer) { MagickFree(buffer); }
