#pragma once
// Animated cursors (RIFF "ACON"): every step of the animation as a frame, in showing order.
#include <optional>
#include <string>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// Frames follow the "seq " chunk when there is one, else the order of the icon chunks; each
// shows for its "rate" entry or, without one, the header's display rate (1/60 s units). A frame
// is the largest image of its icon chunk, with full alpha; its bitCount is that image's depth.
// Size fields that real files get wrong are tolerated; reading stops cleanly at a chunk that
// runs past the end of the data.
bool readAni(ByteView data, CodecImage& out, std::string& error);
// The icon chunk (an ICO or CUR file image) the animation shows first; nothing when the data is
// no animated cursor or holds no frame.
std::optional<ByteView> firstAniFrameIcon(ByteView data);

}  // namespace glyphary::codecs
