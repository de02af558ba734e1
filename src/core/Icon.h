#pragma once
// One named icon owning one or more images ("formats"), each a complete icon image block.
// Operations that can fail return false and leave the reason in LastError(); none throws.
#include <string>
#include <vector>

#include "Bitmap.h"
#include "IconResource.h"

namespace glyphary {

class TKvIcon {
public:
    TKvIcon() = default;

    // Releases every image.
    void Clear();
    // Copies `data` into a new image; false (icon unchanged) when the block is not a valid image.
    bool AddImage(ByteView data);
    // Adds a block without copying it (a slice of a file read once, say).
    bool AddImage(TImageBlock block);
    void DeleteImage(int index);
    // A deep copy of the source's name and images.
    void Assign(const TKvIcon& source);

    int ImageCount() const { return static_cast<int>(resource_.Count()); }
    ByteView ImageData(int index) const { return resource_.entries[index].bytes(); }
    std::uint32_t ImageSize(int index) const { return resource_.entries[index].DataSize(); }
    ImageFormat Format(int index) const;
    const TIconResource& Resource() const { return resource_; }

    // GBK bytes, at most 255.
    const std::string& Name() const { return name_; }
    void SetName(std::string_view name);
    bool Modified() const { return modified_; }
    // Loaders and the owning list clear the flag after reading or saving.
    void SetModified(bool value) { modified_ = value; }
    const std::string& LastError() const { return lastError_; }
    // For readers that fill the icon from outside: records why a read failed.
    void SetLastError(std::string_view text);

    // Makes the colour at (x, y) of image `index` transparent.
    void SetTransparentPoint(int index, int x, int y);
    // Reads one record of an older-format library at the cursor (the icon is cleared first).
    bool LoadFromLibraryStream(ByteCursor& stream);
    bool SaveToIcoFile(const std::string& fileName, bool single, int width, int height);
    // One image, converted to width x height when no image has that size, as a one-image ICO.
    bool SaveImageToIcoFile(const std::string& fileName, int width, int height);

    // Matching and querying formats.
    int FindImage(int width, int height, int bitCount) const;
    bool HasSize(int width, int height) const;
    bool HasBitCount(int bitCount) const;
    bool HasNonStandardSize() const;
    // Same images, byte for byte and in the same order; names are not compared.
    bool SameAs(const TKvIcon& other) const;

    // Draws the image that best fits width x height x bitCount stretched into `rect`; the
    // three values become the chosen image's format. Draws nothing when there is no image.
    void Draw(TBitmap& canvas, const Rect& rect, int& width, int& height, int& bitCount) const;
    // The pixels of the image that best fits the request (empty when none can be decoded).
    RgbaImage Render(int& width, int& height, int& bitCount) const;

    // Pictures keep their own size up to 128 pixels each way; asked to, up to 256.
    static constexpr int kPictureSide = 128;
    static constexpr int kLargePictureSide = 256;

    // Adds an image made from a bitmap or packed DIB: at the given format, or at the source's
    // own (each side capped at `maxSide`); `transparent` masks out the colour at (x, y). A
    // 256-pixel true-colour image is stored PNG-compressed.
    bool AddImageFromBitmap(const TBitmap& bitmap, bool useGivenFormat, int width, int height, bool transparent, int x,
                            int y, int maxSide = kPictureSide);
    bool AddImageFromDIB(ByteView dib, bool useGivenFormat, int width, int height, int bitCount, bool transparent,
                         int x, int y, int maxSide = kPictureSide);
    // Renders image `source` at a new size and bit count and adds it as a new image.
    bool AddFormat(int source, int width, int height, int bitCount);

private:
    bool failWith(const std::string& text);
    bool failWithEngineError();

    TIconResource resource_;
    std::string name_;
    std::string lastError_;
    bool modified_ = false;
};

// A file name that does not exist yet, in `folder` (created when missing), for an icon or, with
// a valid image index, one of its images: "NAME[_W_H_DEPTH][_N].ext", or prefix + serial when
// the name holds no usable characters.
std::string MakeExportFileName(const TKvIcon& icon, const std::string& folder, const std::string& prefix,
                               int imageIndex, int serial, const std::string& extension);
// The same with `name` in place of the icon's name; with `replace`, a whole-icon file of that
// name is the answer even when it exists (the user chose to replace it).
std::string MakeExportFileName(std::string_view name, const TKvIcon& icon, const std::string& folder,
                               const std::string& prefix, int imageIndex, int serial, const std::string& extension,
                               bool replace);
// Creates every missing folder along `path`; failures show up when the file is written.
void CreateDirectoryChain(const std::string& path);

}  // namespace glyphary
