# The README's commands. Each installs what is missing first (scripts/install-deps.sh).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_JOBS ?= $(JOBS)

.PHONY: deps play test asan-test tsan-test bench build release format clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

play: release
	build/release/apps/drovane play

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

bench: release
	build/release/bench/drovane_bench
	build/release/bench/drovane_game_bench

format:
	find engine apps tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
