# Wraps CMake. `make` builds everything into build/; see README.md.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
# Seconds each fuzz target runs for (`make fuzz FUZZ_SECONDS=600`), runs of each level in the soak.
FUZZ_SECONDS ?= 60
SOAK_RUNS ?= 20
CMAKE_FLAGS ?=

.PHONY: web serve-web all configure play test test-fast asan test-asan fuzz soak bench format tileset levels-report install package clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

play: all
	./$(BUILD)/sprinkles $(ARGS)

# Every test in the Release build, then the same tests with the sanitizers.
test: test-fast test-asan

# The page too once it has been built here (`make web`), so that the browser test plays it current.
test-fast: all
	@if [ -d $(WEB_BUILD) ] && command -v emcc >/dev/null; then $(MAKE) --no-print-directory web; fi
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan:
	@test -f $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSPRINKLES_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Every fuzz target, built with clang's libFuzzer, for FUZZ_SECONDS each (see tools/fuzz/README.md).
fuzz:
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPRINKLES_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	tools/fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every shipped level played SOAK_RUNS times in the sanitizer build, the board checked after every turn.
soak: asan
	ls assets/Levels/*.json | ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		xargs -P $(JOBS) -n 1 ./$(ASAN_BUILD)/sprinkles-lab soak --runs $(SOAK_RUNS)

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

# The browser build (README.md, "In a browser"): Emscripten with the SDL ports laid out offline from
# WEB_PORTS when that folder exists (emcc fetches them itself elsewhere), into build-web/.
WEB_BUILD := build-web
WEB_PORTS ?= $(abspath ../shared/web-ports)
EM_CACHE ?= $(HOME)/.cache/emscripten-offline
WEB_PORT ?= 8080
WEB_ENV = EM_CACHE=$(EM_CACHE) EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs
web: configure
	@command -v emcmake >/dev/null || { echo "make web needs Emscripten: scripts/install-deps --web"; exit 1; }
	cmake --build $(BUILD) -j $(JOBS) --target generated_assets
	@if [ -x "$(WEB_PORTS)/setup-ports" ]; then $(WEB_ENV) "$(WEB_PORTS)/setup-ports" >/dev/null; fi
	tools/web/stage_data.sh $(BUILD)/generated $(WEB_BUILD)/data
	@test -f $(WEB_BUILD)/CMakeCache.txt || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) \
		-DCMAKE_BUILD_TYPE=Release -DSPRINKLES_WEB_DATA=$(abspath $(WEB_BUILD)/data)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	cp tools/web/index.html $(WEB_BUILD)/index.html

serve-web: web
	@echo "Sprinkles at http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD) $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
