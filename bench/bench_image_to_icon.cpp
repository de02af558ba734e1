// What the image-to-icon dialog waits for: a zoom step over photographs of common sizes, and
// the preview renewed after a selection of the whole picture (stretch and palette reduction).
#include <benchmark/benchmark.h>

#include "acquire/ImageToIcon.h"

using namespace glyphary;

namespace {

TBitmap photo(int width, int height) {
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 3 + y), p[1] = static_cast<std::uint8_t>(y * 5),
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = 255;
        }
    TBitmap bitmap(width, height, 32);
    bitmap.Assign(image);
    return bitmap;
}

void BM_ZoomIn(benchmark::State& state) {
    TImageToIcon graph;
    graph.LoadFromBitmap(photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (auto _ : state) {
        graph.ZoomIn();
        state.PauseTiming();
        graph.Restore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomIn)->Args({256, 256})->Args({1024, 768})->Args({3000, 2000})->Unit(benchmark::kMillisecond);

void BM_PreviewOfWholePicture(benchmark::State& state) {
    TImageToIcon graph;
    graph.LoadFromBitmap(photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    graph.SetTargetSize(48, 48);
    graph.SetBitCount(8);
    for (auto _ : state) graph.SelectAll();
}
BENCHMARK(BM_PreviewOfWholePicture)->Args({256, 256})->Args({3000, 2000})->Unit(benchmark::kMillisecond);

}  // namespace
