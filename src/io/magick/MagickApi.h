/* The plain C interface of the image-format module that wraps GraphicsMagick. The module is
   loaded on first use: the library and the many format libraries behind it cost more to load
   than most commands take to run. */
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct GlyMagickFrame {
    int width, height;
    int bitCount;  /* 1, 4, 8 (palette or grey), 24 or 32 */
    int left, top; /* position within the animation's canvas */
    int delayMs, disposal;
    unsigned char* rgba; /* width * height * 4 bytes, top row first */
} GlyMagickFrame;

typedef struct GlyMagickImage {
    GlyMagickFrame* frames;
    int count;
} GlyMagickImage;

typedef struct GlyMagickWriteOptions {
    int bitCount;        /* 1, 4, 8, 24 or 32 */
    int grey;            /* 8 bits as grey levels rather than a palette */
    int quality;         /* JPEG quality 0..100 */
    int jpegCompression; /* TIFF: JPEG compression instead of none */
} GlyMagickWriteOptions;

/* Result codes: 0 success, 2 damaged data, 3 not an image, 4 out of resources,
   8 unsupported format. `message` receives the library's own text. */
typedef int (*GlyMagickReadFn)(const unsigned char* data, size_t size, const char* format, GlyMagickImage* out,
                               char* message, size_t messageSize);
typedef void (*GlyMagickFreeImageFn)(GlyMagickImage* image);
typedef int (*GlyMagickWriteFn)(const GlyMagickFrame* frame, const char* format, const GlyMagickWriteOptions* options,
                                unsigned char** out, size_t* outSize, char* message, size_t messageSize);
typedef void (*GlyMagickFreeBufferFn)(unsigned char* buffer);

int gly_magick_read(const unsigned char* data, size_t size, const char* format, GlyMagickImage* out, char* message,
                    size_t messageSize);
void gly_magick_free_image(GlyMagickImage* image);
int gly_magick_write(const GlyMagickFrame* frame, const char* format, const GlyMagickWriteOptions* options,
                     unsigned char** out, size_t* outSize, char* message, size_t messageSize);
void gly_magick_free_buffer(unsigned char* buffer);

#ifdef __cplusplus
}
#endif
