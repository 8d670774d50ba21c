# SPDX-License-Identifier: MIT
# Quick start: `make run` builds and starts the program, `make test` builds and runs every test.
# Each target first runs scripts/setup.sh, which installs what the machine lacks.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake
SETUP ?= scripts/setup.sh
PREFIX ?= /usr/local
DESTDIR ?=
FUZZ_SECONDS ?= 60
# WERROR=ON (CI sets it) makes every compiler warning an error.
WERROR ?= OFF

.PHONY: all build run test test-sanitize bench fuzz install uninstall package format lint clean

all: build

define build_release
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTITRALON_WERROR=$(WERROR)
	$(CMAKE) --build build/release -j $(JOBS)
endef

build:
	$(SETUP) build
	$(build_release)

# make run builds only the program, its output on standard error and without
# the lines of a build with nothing to do, so that piped standard output
# (printf '33\n' | make run) is the program's alone.
run: SHELL := /bin/bash
run: .SHELLFLAGS := -o pipefail -ec
run:
	@$(SETUP) build
	@[ -f build/release/CMakeCache.txt ] || $(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release >&2
	@$(CMAKE) --build build/release -j $(JOBS) --target titralon -- --no-print-directory | \
	  sed '/^\[ *[0-9]*%\] Built target /d' >&2
	@./build/release/titralon

test:
	$(SETUP) test
	$(build_release)
	ctest --test-dir build/release --output-on-failure -j $(JOBS)

test-sanitize:
	$(SETUP) test
	$(CMAKE) -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTITRALON_SANITIZE=ON \
	  -DTITRALON_WERROR=$(WERROR)
	$(CMAKE) --build build/sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/sanitize --output-on-failure -j $(JOBS) -LE 'e2e|tools'

bench:
	$(SETUP) bench
	$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTITRALON_BENCH=ON -DTITRALON_TESTS=OFF \
	  -DTITRALON_WERROR=$(WERROR)
	$(CMAKE) --build build/bench -j $(JOBS) --target titralon_bench titralon titralon_start_bench \
	  titralon_curses_floor titralon_isotope_comparison
	./build/bench/bench/titralon_bench
	bench/mass_batch/run.sh build/bench/titralon
	bench/isotope_comparison/run.sh build/bench
	./build/bench/bench/titralon_start_bench build/bench/titralon build/bench/bench/titralon_curses_floor

# The libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer),
# each run for FUZZ_SECONDS from the seed corpus in fuzz/corpus.
fuzz:
	$(SETUP) fuzz
	$(CMAKE) -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTITRALON_FUZZ=ON -DTITRALON_TESTS=OFF -DTITRALON_WERROR=$(WERROR)
	$(CMAKE) --build build/fuzz -j $(JOBS) --target fuzz_targets
	scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS)

# PREFIX (default /usr/local) and DESTDIR as usual; uninstall removes what
# install put there, and the folders it had to create.
install: build
	scripts/install.sh install build/release '$(PREFIX)' '$(DESTDIR)'

uninstall:
	scripts/install.sh uninstall build/release '$(PREFIX)' '$(DESTDIR)'

# A Debian package in build/release (titralon_<version>_<arch>.deb).
package:
	$(SETUP) package
	$(build_release)
	cd build/release && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The format check and clang-tidy (.clang-format, .clang-tidy) over the
# program and the fuzz targets, as CI runs them; tidy reads the compile
# commands of build/release (a GCC build: the GCC-only warning options there
# are none of clang's business).
lint:
	$(SETUP) lint
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTITRALON_WERROR=$(WERROR) >/dev/null
	run-clang-tidy -quiet -p build/release -j $(JOBS) -extra-arg=-Wno-unknown-warning-option '$(CURDIR)/(src|fuzz)/' >build/release/clang-tidy.log 2>&1 || \
	  { grep -E -A3 '(warning|error):' build/release/clang-tidy.log; exit 1; }

clean:
	rm -rf build

# ---- The browser build (web) -------------------------------------------------
# `make web` builds the static page into build/web (index.html, its script, its
# style, titralon.js and titralon.wasm, each also as .gz and .br) with the
# system's emscripten; `make web-run` serves it on 127.0.0.1, each file in an
# encoding the browser accepts (src/web/serve.py); `make test-web` runs the
# unit tests under Node and the browser tests in headless Chromium (tests/web).
WEB_BUILD ?= build/web-cmake
WEB_PORT ?= 8080
# Debian's emscripten finds its JavaScript modules (acorn) there, and its
# tools fail under Node's built-in fetch.
WEB_ENV = NODE_PATH=/usr/share/nodejs:$${NODE_PATH:-} NODE_OPTIONS=--no-experimental-fetch

.PHONY: web web-run test-web

define build_web
	$(WEB_ENV) $(CMAKE) -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/emscripten.cmake -DTITRALON_TESTS=$(1)
	$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD) -j $(JOBS) $(2)
	rm -rf build/web && mkdir -p build/web
	cp $(addprefix $(WEB_BUILD)/page/,index.html page.js page.css favicon.svg sw.js manifest.webmanifest \
	  titralon.js titralon.wasm) build/web/
	for f in build/web/*; do gzip -9 -k -n "$$f" && brotli -q 11 -k "$$f"; done
endef

web:
	$(SETUP) web
	$(call build_web,OFF,--target titralon_page)

web-run: web
	@echo "Titralon in a browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 src/web/serve.py build/web $(WEB_PORT)

test-web:
	$(SETUP) web test
	$(build_release)
	$(call build_web,ON,)
	bash tests/web/run.sh build/release $(WEB_BUILD) build/web
# ---- end of the browser build ---------------------------------------------------
