# Wraps CMake. `make` builds everything into build/; see README.md.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
CMAKE_FLAGS ?=

.PHONY: all configure play test test-fast test-asan bench format tileset levels-report install package clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

play: all
	./$(BUILD)/sprinkles $(ARGS)

# Every test in the Release build, then the same tests with the sanitizers.
test: test-fast test-asan

test-fast: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	@test -f $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSPRINKLES_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: all
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/window_bench.py (under Xvfb)"
	xvfb-run -a -s "-screen 0 720x1280x24" python3 bench/window_bench.py --game $(BUILD)/sprinkles $(WINDOW_BENCH)

format:
	find src tests tools bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

# The lab's measured curve of the shipped levels, committed as docs/levels-report/ (docs/levels.md).
LEVEL_FILES := $(foreach n,$(shell seq 1 100),assets/Levels/$(n).json)
levels-report: all
	./$(BUILD)/sprinkles-lab report $(LEVEL_FILES) --runs 100 --seed 1 --jobs 6 --out docs/levels-report

tileset: all
	cmake --build $(BUILD) --target tileset

# Installs the game, the lab, their data, the desktop entry, icons and AppStream data under PREFIX.
PREFIX ?= /usr/local
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb of the Release build in build/ (sprinkles_VERSION_ARCH.deb).
package: all
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
