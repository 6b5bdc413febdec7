# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all setup configure build run screenshot test test-asan fuzz bench package format \
	format-check clean

all: build

setup:
	scripts/setup

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds only the program and runs it in examples/, which holds a sample vocabulary.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quelvarn
	cd examples && ../$(BUILD)/app/quelvarn

# Renders the README's screenshot from the real program, offscreen.
screenshot: configure
	cmake --build $(BUILD) -j $(JOBS) --target quelvarn_screenshot
	QT_QPA_PLATFORM=offscreen $(BUILD)/app/quelvarn_screenshot examples "$(CURDIR)/docs/hauptfenster.png"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer; leaks fail.
test-asan: setup
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUELVARN_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS; findings land in fuzz-out/.
fuzz:
	scripts/setup fuzz
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQUELVARN_FUZZ=ON -DQUELVARN_BUILD_TESTS=OFF -DQUELVARN_BUILD_UI=OFF
	cmake --build build-fuzz -j $(JOBS)
	fuzz/run build-fuzz $(FUZZ_SECONDS)

# Speed and memory, each beside its floor measured in the same run; the targets are
# summed up at the end. The first window and the memory are measured on an Xvfb;
# VORHER=FOLDER names a bench build of earlier code whose memory is measured alongside.
VORHER ?=
bench:
	scripts/setup bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUELVARN_BENCH=ON \
		-DQUELVARN_BUILD_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target bench_quelvarn bench_speicher bench_boden \
		bench_erstesfenster bench_wortliste bench_optimierer quelvarn
	build-bench/bench/bench_quelvarn --benchmark_repetitions=9 \
		--benchmark_enable_random_interleaving=true \
		--benchmark_report_aggregates_only=true | tee build-bench/bench.txt
	build-bench/bench/bench_wortliste | tee -a build-bench/bench.txt
	build-bench/bench/bench_optimierer | tee -a build-bench/bench.txt
	build-bench/bench/bench_optimierer 5000 vergesslich | tee -a build-bench/bench.txt
	bench/speicher build-bench
	bench/x11 build-bench $(VORHER) | tee -a build-bench/bench.txt
	@echo; echo "Targets"; sed -n 's/^ratio: //p' build-bench/bench.txt

# Formats every C++ file with .clang-format; format-check only lists what would change.
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
format:
	scripts/setup format
	@clang-format -i $(SOURCES)

format-check:
	scripts/setup format
	@clang-format --dry-run --Werror $(SOURCES) && echo "format: every file as .clang-format wants it"

# A Debian package of the program: build/quelvarn_<version>_<arch>.deb
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-bench
