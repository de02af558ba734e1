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
    return image;
}

// 16, 32 and 48 as 32-bit icon images; 256 as PNG, as modern icons store it.
std::vector<std::uint8_t> block(int side) {
    if (side < 256) return encodeDib(picture(side, 1), 32, DibKind::IconImage);
    std::vector<std::uint8_t> png;
    std::string error;
    encodePng(picture(side, 1), png, error);
    return png;
}

void BM_DecodeImage(benchmark::State& state) {
    const auto bytes = block(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RgbaImage out;
        kvicon::DecodeIconImage(bytes, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_DecodeImage)->Arg(16)->Arg(32)->Arg(48)->Arg(256);

// Drawing a grid cell: the best image for 48x48, stretched into a 48x48 cell.
void BM_DrawIntoCell(benchmark::State& state) {
    TKvIcon icon;
    icon.AddImage(block(static_cast<int>(state.range(0))));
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
        list.RemoveDuplicates(removed);
        benchmark::DoNotOptimize(removed);
    }
}
BENCHMARK(BM_RemoveDuplicates)->Unit(benchmark::kMillisecond);

}  // namespace
