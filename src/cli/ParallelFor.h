#pragma once
// Runs work(i) for i in [0, count) on every core; results are kept per index by the caller,
// so output stays in input order.
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace glyphary::cli {

inline void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::size_t workers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count);
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(run);
    run();
    for (auto& t : threads) t.join();
}

}  // namespace glyphary::cli
