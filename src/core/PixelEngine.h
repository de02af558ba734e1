#pragma once
// The icon-image engine: validates, decodes, converts, renders and writes icon image blocks.
// Calls report failure with false and leave the reason in GetLastErrorMessage() (per thread).
#include <string>
#include <vector>

#include "Dib.h"
#include "IconResource.h"

namespace glyphary::kvicon {

const std::string& GetLastErrorMessage();

// Reads and checks the format of an image block (icon image layout or PNG).
bool InspectIconImage(ByteView block, ImageFormat& format);
bool DecodeIconImage(ByteView block, RgbaImage& out);

// Appends an entry for a valid block; false (store unchanged) when the block is rejected.
bool AddImageToIconResource(TIconResource& store, TImageBlock block);

// The format counts images in 16 bits and offsets in 32.
inline constexpr std::size_t kMaxIcoImages = 65535;
inline constexpr std::uint64_t kMaxIcoFileSize = 0xFFFFFFFFu;
// Why the store cannot be written as one ICO file, naming the limit; "" when it can.
std::string IcoLimitError(const TIconResource& store);
// The ICO file image of a store within the limits.
std::vector<std::uint8_t> BuildIcoFile(const TIconResource& store);
// Refuses a store beyond the limits before anything is written.
bool WriteIconToICOFile(const TIconResource& store, const std::string& fileName);

// Every pixel of the colour found at (x, y) (top-left origin) becomes transparent.
void MakeNewANDMaskBasedOnPoint(TIconImageEntry& entry, int x, int y);

// Resamples to width x height and reduces to bitCount; an icon image block (BMP or PNG) gives
// an icon image block with its mask resampled too, a plain DIB gives a plain DIB.
bool ConvertDIBFormat(ByteView source, DibKind kind, int width, int height, int bitCount,
                      std::vector<std::uint8_t>& out);

// A BMP file image in memory to a packed DIB (header, colour table, bits).
bool ReadBitmapFromStream(ByteView bmpFile, std::vector<std::uint8_t>& dib);

// A packed DIB to an icon image block: the same pixels, header height doubled, and an AND mask
// (from alpha for 32-bit DIBs, opaque otherwise).
bool DIBToIconImage(ByteView dib, std::vector<std::uint8_t>& block);

// Renders the image that best fits width x height x bitCount; the three values become the
// chosen image's format. False for an empty store or an image that cannot be decoded.
bool MakeIconFromResourceEx(const TIconResource& store, int& width, int& height, int& bitCount, RgbaImage& out);

}  // namespace glyphary::kvicon
