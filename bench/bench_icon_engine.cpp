// Inner loops of the icon engine: decoding and drawing images of the common sizes, and
// duplicate removal over a large library.
#include <benchmark/benchmark.h>

#include "core/IconList.h"
#include "core/PixelEngine.h"
#include "core/PngImage.h"

using namespace glyphary;

namespace {

RgbaImage picture(int side, int seed) {
    RgbaImage image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + seed);
            p[1] = static_cast<std::uint8_t>(y * 5 + seed * 3);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed);
            p[3] = (x + y) % 9 == 0 ? 0 : 255;
        }
    // The colours above repeat every 256 seeds: the seed's bits in the top row keep every
    // seed's picture apart, even after reduction to 256 colours.
    for (int bit = 0; bit < 16 && bit < side; ++bit) {
        std::uint8_t* p = image.at(bit, 0);
        p[0] = (seed >> bit) & 1 ? 255 : 0;
        p[3] = 255;
    }
    return image;
}

// 16, 32 and 48 as 32-bit icon images; 256 as PNG, as modern icons store it. Empty when the
// PNG cannot be made, which the benchmarks report as a failed decode.
std::vector<std::uint8_t> block(int side) {
    if (side < 256) return encodeDib(picture(side, 1), 32, DibKind::IconImage);
    std::vector<std::uint8_t> png;
    std::string error;
    if (!encodePng(picture(side, 1), png, error)) png.clear();
    return png;
}

// A block that does not decode would be timed failing early: report it instead of a time.
bool decodes(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    RgbaImage out;
    if (kvicon::DecodeIconImage(bytes, out)) return true;
    state.SkipWithError("the image does not decode");
    return false;
}

void BM_DecodeImage(benchmark::State& state) {
    const auto bytes = block(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RgbaImage out;
        if (!kvicon::DecodeIconImage(bytes, out)) {
            state.SkipWithError("the image does not decode");
            break;
        }
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_DecodeImage)->Arg(16)->Arg(32)->Arg(48)->Arg(256);

// Drawing a grid cell: the best image for 48x48, stretched into a 48x48 cell.
void BM_DrawIntoCell(benchmark::State& state) {
    const auto bytes = block(static_cast<int>(state.range(0)));
    if (!decodes(state, bytes)) return;
    TKvIcon icon;
    icon.AddImage(bytes);
    TBitmap canvas(48, 48, 32);
    for (auto _ : state) {
        int w = 48, h = 48, b = 32;
        icon.Draw(canvas, {0, 0, 48, 48}, w, h, b);
        benchmark::DoNotOptimize(canvas.Pixels().pixels.data());
    }
}
BENCHMARK(BM_DrawIntoCell)->Arg(16)->Arg(32)->Arg(48)->Arg(256);

// 20,000 icons of four images each, one in ten a copy of an earlier one.
void BM_RemoveDuplicates(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> blocks;
    for (int seed = 0; seed < 18000; ++seed) blocks.push_back(encodeDib(picture(16, seed), 8, DibKind::IconImage));
    const auto shared32 = block(32), shared48 = block(48);
    if (!decodes(state, shared32) || !decodes(state, shared48)) return;
    for (auto _ : state) {
        state.PauseTiming();
        TKvIconList list;
        for (int i = 0; i < 20000; ++i) {
            auto icon = std::make_unique<TKvIcon>();
            icon->AddImage(blocks[i < 18000 ? i : i % 1000]);
            icon->AddImage(shared32);
            icon->AddImage(shared48);
            icon->AddImage(shared32);
            list.Add(std::move(icon));
        }
        state.ResumeTiming();
        int removed = 0;
        if (!list.RemoveDuplicates(removed) || removed != 2000) {
            state.SkipWithError("the 2,000 copies were not the ones removed");
            break;
        }
    }
}
BENCHMARK(BM_RemoveDuplicates)->Unit(benchmark::kMillisecond);

}  // namespace
