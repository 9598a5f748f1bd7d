# The two everyday commands are `make run` and `make test`; see README.md.
JOBS ?= $(shell nproc)
BUILD ?= build/gcc
SANITIZE_BUILD ?= build/clang-sanitize
CMAKE_FLAGS ?=

.PHONY: deps build run demo test test-sanitize bench deb clean

deps:
	scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DQUILL_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/quillmoor

# The simulated device and the terminal already connected to it, showing the
# demo drawing; closing the window stops both. See README.md, "Demo".
demo: build
	scripts/demo $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	    -DQUILL_WERROR=ON -DQUILL_SANITIZE=ON -DQUILL_FUZZ=ON -DQUILL_BENCH=OFF $(CMAKE_FLAGS)

# The whole suite again, built by clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzzer.
test-sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/*_bench; do $$b; done

# The Debian package from the everyday build, then unpacked into a scratch
# folder and checked (nothing is installed). See README.md, "Packaging".
PACKAGE_DIR ?= $(BUILD)/packages
deb: build
	rm -f $(PACKAGE_DIR)/quillmoor_*.deb
	cpack --config $(BUILD)/CPackConfig.cmake -B $(PACKAGE_DIR)
	packaging/check-deb $(PACKAGE_DIR)/quillmoor_*.deb

clean:
	rm -rf build
