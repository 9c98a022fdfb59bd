#pragma once
// The fuzz targets' own driver where libFuzzer is not built: seeded inputs from the target's
// generator until COUNT are done or SECONDS pass, then one line with the count. A target that
// finds a fault aborts, so the sanitizers and CTest see it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace fuzz {

// argv: [COUNT] [SECONDS] [SEED]. `make` fills the buffer with one input; `run` runs it.
template <class Make, class Run>
int Drive(int argc, char** argv, Make make, Run run) {
  const long long count = argc > 1 ? std::atoll(argv[1]) : 100000;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 1e9;
  const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoll(argv[3])) : 1u;
  std::mt19937_64 rng(seed);
  std::vector<std::uint8_t> buf;
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  long long done = 0;
  for (; done < count; ++done) {
    if (elapsed() > seconds) break;
    buf.clear();
    make(rng, buf);
    run(buf.data(), buf.size());
  }
  std::printf("%lld inputs in %.1f s, no crash\n", done, elapsed());
  return 0;
}

}  // namespace fuzz

// libFuzzer's entry point, running one input through the target's `run`.
#define DROVANE_FUZZ_ENTRY(run)                                                       \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    run(data, size);                                                                  \
    return 0;                                                                         \
  }
