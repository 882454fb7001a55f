# Two commands on a fresh Debian machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: run test build build-test install bench fuzz deps clean format

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	$(RELEASE_DIR)/sibrena $(ARGS)

# The programs, the desktop entry, the icon and the demo title under PREFIX.
install: build
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DSIBRENA_SANITIZE=ON -DSIBRENA_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench:
	@SIBRENA_WITH_XVFB=1 scripts/install-deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DSIBRENA_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	@for b in $(RELEASE_DIR)/bench/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done

# Every fuzz target under ASan and UBSan in a tree of its own (clang), each run for FUZZ_SECONDS
# from the seeds in fuzz/seeds/; one line of figures per target (fuzz/run-fuzzers).
FUZZ_SECONDS ?= 60
fuzz:
	@SIBRENA_WITH_FUZZ=1 scripts/install-deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIBRENA_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz-all
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run-fuzzers $(FUZZ_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
