#include "Currency.h"

#include <benchmark/benchmark.h>

static void BM_CurrencySum(benchmark::State& state)
{
    const Currency step = *Currency::parse("12.34");
    for (auto _ : state) {
        Currency sum;
        for (int i = 0; i < 1000; ++i)
            sum += step.times(1.0001);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CurrencySum);
BENCHMARK_MAIN();
