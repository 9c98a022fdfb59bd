# The README's commands. Each installs what is missing first (scripts/install-deps.sh).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_JOBS ?= $(JOBS)

.PHONY: deps play test asan-test tsan-test fuzz clang-test bench build release format format-check layers clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Only what the game needs, optimised: no tests or benchmarks to build first.
play: deps
	cmake --preset play >/dev/null
	cmake --build --preset play -j $(JOBS)
	build/play/apps/drovane play

test: build
	ctest --preset dev -j $(CTEST_JOBS)

asan-test: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(CTEST_JOBS)

# The threads of the game (the ads SDK's worker and the main-thread queue) under ThreadSanitizer.
tsan-test: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(CTEST_JOBS)

# Outside input thrown at the game, each run bounded in time: the ad package's outside values,
# damaged store files and scenario scripts, each by its seeded generator under AddressSanitizer
# and UndefinedBehaviorSanitizer, then (with clang) by libFuzzer on the same targets.
FUZZ_COUNT ?= 1000000
FUZZ_SECONDS ?= 300
FUZZ_TARGETS = drovane_fuzz drovane_store_fuzz drovane_script_fuzz
fuzz: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target $(FUZZ_TARGETS)
	for t in $(FUZZ_TARGETS); do build/asan/tests/$$t $(FUZZ_COUNT) $(FUZZ_SECONDS) 1 || exit 1; done
	@if command -v clang++ >/dev/null; then \
	  cmake -S . -B build/libfuzzer -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDROVANE_LIBFUZZER=ON \
	    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
	    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null && \
	  cmake --build build/libfuzzer -j $(JOBS) --target drovane_libfuzzer \
	    drovane_store_libfuzzer drovane_script_libfuzzer && \
	  for t in drovane_libfuzzer drovane_store_libfuzzer drovane_script_libfuzzer; do \
	    build/libfuzzer/tests/$$t -max_total_time=$(FUZZ_SECONDS) -runs=$(FUZZ_COUNT) || exit 1; \
	  done; \
	else echo "fuzz: no clang, libFuzzer skipped"; fi

# The same suite built with clang (warning-free on both compilers is part of the build's rules).
clang-test: deps
	cmake --preset clang >/dev/null
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(CTEST_JOBS)

bench: release
	build/release/bench/drovane_bench
	build/release/bench/drovane_game_bench

FORMAT_DIRS = engine platform game content apps tests bench
format:
	find $(FORMAT_DIRS) -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# What CI runs: fails, naming the files, when one is not formatted.
format-check:
	find $(FORMAT_DIRS) -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run -Werror

layers:
	scripts/check-layers.sh

clean:
	rm -rf build
