# The two everyday commands are `make run` and `make test`; see README.md.
JOBS ?= $(shell nproc)
BUILD ?= build/gcc
SANITIZE_BUILD ?= build/clang-sanitize
CMAKE_FLAGS ?=
# Every build compiles through ccache where it is installed (scripts/install-deps
# installs it), keyed on paths below the clone, so that a fresh clone of the
# same source, as CI makes each time, compiles only what changed.
LAUNCHER = $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
# With debug information ccache would key on the build folder too, which
# differs between clones.
export CCACHE_NOHASHDIR := 1

.PHONY: deps build run demo test test-core test-sanitize build-types fuzz-smoke bench deb windows test-windows clean

deps:
	scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DQUILL_WERROR=ON $(LAUNCHER) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links, so that the first start does not wait
# for the tests and benchmarks. Arguments go in ARGS: make run ARGS=ttyUSB0:115200
run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target quillmoor
	$(BUILD)/src/app/quillmoor $(ARGS)

# The simulated device and the terminal already connected to it, showing the
# demo drawing; closing the window stops both. Only those two are built, as
# for run. See README.md, "Demo".
demo: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target quillmoor simdevice
	scripts/demo $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The folders without Qt and their tests, configured where Qt cannot be
# found, so that the core is shown to need none. A Release build: the
# optimiser's warnings are errors too.
CORE_BUILD ?= build/core
test-core: deps
	cmake -S . -B $(CORE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DQUILL_WERROR=ON \
	    -DQUILL_CORE_ONLY=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON $(LAUNCHER) $(CMAKE_FLAGS)
	cmake --build $(CORE_BUILD) -j $(JOBS)
	ctest --test-dir $(CORE_BUILD) --output-on-failure -j $(JOBS)

$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	    -DQUILL_WERROR=ON -DQUILL_SANITIZE=ON -DQUILL_FUZZ=ON -DQUILL_BENCH=OFF $(LAUNCHER) $(CMAKE_FLAGS)

# The whole suite again, built by clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzzer.
test-sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) fuzz-smoke

# Every build type CMake offers, with g++ and clang and warnings as errors:
# each optimisation level lets the compilers see, and warn of, other things.
# The builds go to build/types/COMPILER-TYPE: for a change of compiler or
# flags (CI builds the core as a Release build, `make test-core`).
BUILD_TYPES ?= Debug Release RelWithDebInfo MinSizeRel
COMPILERS ?= g++ clang++
BUILD_TARGETS ?= all
build-types: deps
	for compiler in $(COMPILERS); do for type in $(BUILD_TYPES); do \
	    dir=build/types/$$compiler-$$type; \
	    cmake -S . -B $$dir -DCMAKE_BUILD_TYPE=$$type -DCMAKE_CXX_COMPILER=$$compiler -DQUILL_WERROR=ON $(LAUNCHER) \
	        $(CMAKE_FLAGS) > /dev/null && cmake --build $$dir -j $(JOBS) --target $(BUILD_TARGETS) > $$dir/build.log 2>&1 \
	        || { tail -n 40 $$dir/build.log; echo "build-types: $$compiler $$type failed"; exit 1; }; \
	    echo "build-types: $$compiler $$type built"; \
	done; done

FUZZERS := esc_filter_fuzzer dle_filter_fuzzer session_fuzzer key_event_fuzzer telnet_codec_fuzzer profile_file_fuzzer
FUZZ_SMOKE_RUNS ?= 4000
FUZZ_SMOKE_DIR := $(SANITIZE_BUILD)/fuzz-smoke

# A fixed number of inputs through every fuzzer, starting from its seeds and
# the captures (what it finds goes to a scratch folder), so that a
# regression shows up in CI. docs/robustness.md has the long runs.
fuzz-smoke: $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target $(FUZZERS)
	for fuzzer in $(FUZZERS); do \
	    rm -rf $(FUZZ_SMOKE_DIR)/$$fuzzer && mkdir -p $(FUZZ_SMOKE_DIR)/$$fuzzer && \
	    ASAN_OPTIONS=quarantine_size_mb=32 $(SANITIZE_BUILD)/fuzz/$$fuzzer -seed=1 -runs=$(FUZZ_SMOKE_RUNS) \
	        -max_len=4096 -timeout=10 -rss_limit_mb=200 \
	        $(FUZZ_SMOKE_DIR)/$$fuzzer fuzz/corpus/$$fuzzer tests/soak/captures > $(FUZZ_SMOKE_DIR)/$$fuzzer.log 2>&1 \
	        || { tail -n 60 $(FUZZ_SMOKE_DIR)/$$fuzzer.log; exit 1; }; \
	    echo "$$fuzzer: $$(grep -h '^Done' $(FUZZ_SMOKE_DIR)/$$fuzzer.log)"; \
	done

# Every *_bench program (the Google Benchmarks, the pump's worst tick, the
# side-by-side with libvterm where it was built, then its instructions per
# byte under callgrind where valgrind is installed), then the window streaming
# offscreen, then the real program under Xvfb: its drain rate, its CPU at rest,
# its key latency (next to picocom in xterm where both are installed) and its
# paste rate; each says so and passes where Xvfb is missing; the last two are
# built where the X test extension's library is.
bench: build
	for b in $(BUILD)/bench/*/*_bench; do $$b || exit 1; done
	if [ -x $(BUILD)/bench/peer/peer_bench ]; then bench/peer/instructions-per-byte $(BUILD)/bench/peer/peer_bench; fi
	$(BUILD)/bench/ui/window_throughput 200
	$(BUILD)/bench/ui/drain_rate --capture
	$(BUILD)/bench/capture/replay_cost
	$(BUILD)/bench/ui/idle_cpu
	if [ -x $(BUILD)/bench/ui/key_latency ]; then $(BUILD)/bench/ui/key_latency && $(BUILD)/bench/ui/paste_rate; \
	else echo "key_latency, paste_rate: not built (libxtst-dev is missing)"; fi

# The Debian package from the everyday build, then unpacked into a scratch
# folder and checked (nothing is installed). See README.md, "Packaging".
PACKAGE_DIR ?= $(BUILD)/packages
deb: build
	rm -f $(PACKAGE_DIR)/quillmoor_*.deb
	cpack --config $(BUILD)/CPackConfig.cmake -B $(PACKAGE_DIR)
	packaging/check-deb $(PACKAGE_DIR)/quillmoor_*.deb

# The program for 64-bit Windows, cross-built with MinGW-w64 against Qt built
# from Debian's own sources (scripts/windows-qt, once per machine, into
# ~/.cache/quillmoor), then packed: WINDOWS_BUILD/quillmoor-VERSION-win64.zip
# and the installer quillmoor-VERSION-win64-setup.exe. See README.md, "Windows".
WINDOWS_BUILD ?= build/windows
windows: deps
	scripts/install-deps-windows
	qt=$$(JOBS=$(JOBS) scripts/windows-qt) && \
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/windows-mingw64.cmake \
	    -DCMAKE_PREFIX_PATH="$$qt" -DCMAKE_BUILD_TYPE=Release -DQUILL_WERROR=ON \
	    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/scripts/wine-run \
	    $(WINDOWS_CMAKE_FLAGS) > /dev/null && \
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) && \
	packaging/windows/pack $(WINDOWS_BUILD) "$$qt"

# The core's tests cross-built for Windows, under Wine in a prefix made anew
# for the run; then the program and its installer under Wine on an Xvfb of
# their own (tests/windows, built with the everyday build). Here a missing
# part (Wine, Xvfb, the build) fails the tests instead of skipping them.
test-windows: windows build
	scripts/wine-prefix $(WINDOWS_BUILD)/wine-prefix
	WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix ctest --test-dir $(WINDOWS_BUILD) --no-tests=error --output-on-failure -j $(JOBS)
	QUILL_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) QUILL_WINDOWS_REQUIRED=1 \
	    ctest --test-dir $(BUILD) -R '^WindowsProgram\.' --no-tests=error --output-on-failure -j $(JOBS)

clean:
	rm -rf build
