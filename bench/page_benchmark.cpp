// Time to build and encode the largest page (bench/largest_page.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/largest_page.h"
#include "html/file.h"
#include "html/page.h"

namespace {

using bench::LargestPage;

// The lines alone, written by the page's own steps.
html::Lines Build() {
    const html::PageDescription page = LargestPage();
    html::Lines doc{html::kFirstLine};
    html::WriteHead(doc, page);
    html::WriteBodyAndTail(doc, page);
    return doc;
}

// The figure that counts: the lines built and encoded from scratch.
void BM_LargestPage(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string page = html::BuildPage(LargestPage());
        bytes = page.size();
        benchmark::DoNotOptimize(page);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// On a shared machine the least disturbed of several repetitions is the
// figure to compare: run with --benchmark_repetitions=N.
BENCHMARK(BM_LargestPage)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

// The two halves on their own, to see which one dominates.
void BM_BuildLines(benchmark::State& state) {
    for (auto _ : state) {
        html::Lines doc = Build();
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_BuildLines);

// What any writer of these lines pays at least: the finished lines copied into
// a fresh buffer.
void BM_CopyLines(benchmark::State& state) {
    const html::Lines doc = Build();
    for (auto _ : state) {
        html::Lines copy = doc;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyLines);

void BM_EncodeLines(benchmark::State& state) {
    const html::Lines doc = Build();
    for (auto _ : state) {
        std::string page = html::EncodeDocument(doc);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_EncodeLines);

}  // namespace
