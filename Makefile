# Quick start: `make run` builds and starts the program, `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake

.PHONY: all build run test test-sanitize bench format clean

all: build

build:
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build build/release -j $(JOBS)

run: build
	./build/release/titralon

test: build
	ctest --test-dir build/release --output-on-failure -j $(JOBS)

test-sanitize:
	$(CMAKE) -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTITRALON_SANITIZE=ON
	$(CMAKE) --build build/sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/sanitize --output-on-failure -j $(JOBS) -LE e2e

bench:
	$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTITRALON_BENCH=ON -DTITRALON_TESTS=OFF
	$(CMAKE) --build build/bench -j $(JOBS) --target titralon_bench
	./build/bench/bench/titralon_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
