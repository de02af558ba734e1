/*
 * Maps bit counts to short ASCII tags and to captions passed through EngineText, and joins a
 * format's size and caption into one string.
 */
#include "IconFormatNames.h"

#include "EngineText.h"

namespace glyphary {

// Tags are fixed ASCII; 32 bits is tagged "XP".
const char* BitCountName(int bitCount) {
    switch (bitCount) {
        case 1: return "Mono";
        case 4: return "16";
        case 8: return "256";
        case 15: return "15b";
        case 16: return "16b";
        case 24: return "24b";
        case 32: return "XP";
        default: return "Unknown";
    }
}

// Each caption goes through EngineText with the "engine" context; unknown counts share one
// caption.
std::string BitCountCaption(int bitCount) {
    switch (bitCount) {
        case 1: return EngineText("engine", "单色");
        case 4: return EngineText("engine", "16色");
        case 8: return EngineText("engine", "256色");
        case 15: return EngineText("engine", "15位色");
        case 16: return EngineText("engine", "16位色");
        case 24: return EngineText("engine", "真彩色(24位)");
        case 32: return EngineText("engine", "XP色(32位)");
        default: return EngineText("engine", "未知色");
    }
}

std::string FormatCaption(const ImageFormat& format) {
    // {48, 48, 32} gives "48x48, " followed by the 32-bit caption.
    return std::to_string(format.width) + "x" + std::to_string(format.height) + ", " + BitCountCaption(format.bitCount);
}

}  // namespace glyphary
