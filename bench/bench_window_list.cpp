// The window pick lists the screen's windows when it comes up and looks for the smallest under
// the pointer at every move: both on a 4K desktop of 80 windows with 6 controls each.
#include <benchmark/benchmark.h>

#include "io/ScreenCapture.h"

using namespace glyphary;

namespace {

TScreenWindow desktop() {
    TScreenWindow root{1, {0, 0, 3840, 2160}, {}};
    std::uint32_t id = 2;
    for (int w = 0; w < 80; ++w) {
        const int left = (w * 173) % 3000, top = (w * 97) % 1600;
        TScreenWindow window{id++, {left, top, left + 800, top + 500}, {}};
        for (int c = 0; c < 6; ++c)
            window.children.push_back({id++, {left + 20 + c * 120, top + 400, left + 120 + c * 120, top + 430}, {}});
        root.children.push_back(window);
    }
    return root;
}

void BM_CollectWindowList(benchmark::State& state) {
    const TScreenWindow root = desktop();
    for (auto _ : state) {
        TWindowList list;
        list.Collect(3840, 2160, [&](int x, int y) { return WindowAt(root, x, y); });
        benchmark::DoNotOptimize(list.Entries().data());
    }
}
BENCHMARK(BM_CollectWindowList)->Unit(benchmark::kMillisecond);

void BM_SmallestUnderThePointer(benchmark::State& state) {
    const TScreenWindow root = desktop();
    TWindowList list;
    list.Collect(3840, 2160, [&](int x, int y) { return WindowAt(root, x, y); });
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.Smallest(x, 1000));
        x = (x + 37) % 3840;
    }
}
BENCHMARK(BM_SmallestUnderThePointer);

}  // namespace
