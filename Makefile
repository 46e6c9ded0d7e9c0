# The README's commands. Every target first installs the Debian packages listed in
# cmake/debian-packages.txt that are missing.
SHELL := /bin/bash
JOBS  := $(shell nproc)
PACKAGES := $(shell grep -v '^\#' cmake/debian-packages.txt | grep -v '^$$')
CMAKE_COMMON := -G Ninja $(shell command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# ccache hits across clones in different folders (CI builds a fresh clone elsewhere).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Test programs use precompiled headers, which ccache caches only with these relaxations.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: run test tour bench fuzz packages reach desktop-test walk test-stress soak

packages:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

# The optimised program tree in build/release/dist, started with the demo market (see tools/run_lmr.sh).
# Without a display: LMR_DISPLAY=headless LMR_EXIT_AFTER=N make run writes the main window's picture
# to build/release/dist/lmr.png and ends after N seconds.
run: packages
	cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DLMR_DEMO_TRUST=ON
	cmake --build build/release -j $(JOBS) --target lmr demo_market
	tools/run_lmr.sh build/release/dist

TEST_TREE := cmake -S . -B build/test $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DLMR_SANITIZE=ON -DLMR_DEMO_TRUST=ON

# A failed run ends with why each failed test failed (tools/stress/failure_digest.sh), so that the
# reasons stand at the end of ctest's interleaved output.
test: packages
	$(TEST_TREE)
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) || { ../../tools/stress/failure_digest.sh .; exit 1; }

# The desktop tests alone (make test runs them too): the sanitized tree's programs, each test on an X
# server and window manager of its own (Xvfb, openbox), worked by X input and pictured by the X server.
desktop-test: packages
	$(TEST_TREE)
	cmake --build build/test -j $(JOBS) --target desktop_test
	cd build/test && ctest -L desktop --output-on-failure -j $(JOBS) || { ../../tools/stress/failure_digest.sh .; exit 1; }

# The picture tour of the optimised tree: the demo market standing still on a fixed seed and date,
# lmr headless on the tour's clock, every menu command, page, key and pop-up menu walked; pictures,
# index.html and summary.txt in build/tour. Under the sanitizers, after make test's build:
# tools/tour/run_tour.sh build/test/dist build/tour-test
# DESKTOP=1 tours the real GTK program on an X server and window manager of the tour's own (Xvfb,
# openbox), its input as X events and its pictures the X server's, into build/tour-desktop; a step
# whose window opened in the headless tour (run first when build/tour holds none) but not on the
# desktop is an error there.
tour: packages
	cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DLMR_DEMO_TRUST=ON
	cmake --build build/release -j $(JOBS) --target lmr Tour demo_market $(if $(filter 1,$(DESKTOP)),WalkDesktop Rorovozi Inkpane)
ifeq ($(DESKTOP),1)
	test -f build/tour/steps.tsv || tools/tour/run_tour.sh build/release/dist build/tour
	TOUR_DISPLAY=desktop TOUR_HEADLESS=build/tour tools/tour/run_tour.sh build/release/dist build/tour-desktop
else
	tools/tour/run_tour.sh build/release/dist build/tour
endif

# The product functions that no deliverable reaches, by source file and class, read from the link
# maps of the sanitized tree's deliverables (after make test only the check runs). Fails on one that
# neither tools/reach/allowed.txt nor tools/reach/pending.txt names, and on an entry of either list
# that names nothing unreached any more.
REACH_PRODUCT := lmr common formix recv rorovozi inkpane
reach: packages
	$(TEST_TREE)
	cmake --build build/test -j $(JOBS) --target lmr Formix Recv Rorovozi Inkpane reach
	build/test/tools/reach/reach --source . --build build/test $(addprefix --product ,$(REACH_PRODUCT)) \
	    --fixtures testdata --fixtures probe_module \
	    --allowed tools/reach/allowed.txt --pending tools/reach/pending.txt build/test/reach/*.map

bench: packages
	cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DLMR_BENCH=ON
	cmake --build build/release -j $(JOBS) --target benchmarks
	for b in build/release/tools/bench/bench_*; do "$$b"; done

# libFuzzer targets of the parsers of outside bytes, built with clang into build/fuzz/fuzz/.
# Run one by hand, e.g. build/fuzz/fuzz/recv_packet_cutter_fuzz -max_total_time=300
# A target with seeds under tools/fuzz/corpus/<target>/ starts from them; the first folder named
# takes what the run finds, so the seeds stay as they are:
#   mkdir -p build/fuzz/corpus/packed_download
#   build/fuzz/fuzz/packed_download_fuzz -max_total_time=300 build/fuzz/corpus/packed_download \
#       tools/fuzz/corpus/packed_download
fuzz: packages
	@command -v clang++ >/dev/null || { if [ "$$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get install -y -qq clang; }
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DLMR_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzzers

# The seeded random walk of make test's sanitized tree on the demo market, headless: SEED picks the
# walk, MINUTES its length. It stops at the first sanitizer report, crash, hang or end of the program
# and leaves the seed, the steps, the report and a picture in build/walk/seed-SEED; a finding's steps
# replay with tools/walk/replay build/walk/seed-SEED (--shrink for the shortest list that fails).
# WALK_CLOCK=running walks on the running clock with the demo market pushing quotes. DESKTOP=1 walks
# the real GTK program on an X server and window manager of the walk's own (Xvfb, openbox), with X
# input and the X server's pictures, instead of the headless display.
SEED ?= 1
MINUTES ?= 3
DESKTOP ?= 0
WALK_ON := $(if $(filter 1,$(DESKTOP)),WALK_DISPLAY=desktop,WALK_DISPLAY=headless)
walk: packages
	$(TEST_TREE)
	cmake --build build/test -j $(JOBS) --target lmr Walk WalkDesktop demo_market Inkpane Rorovozi
	$(WALK_ON) tools/walk/run_walk.sh build/test/dist build/test/tools/walk/Walk.so build/walk/seed-$(SEED) $(SEED) \
	    $$(( $(MINUTES) * 60 ))

# The whole suite of make test's tree three times, ctest at twice JOBS tests at once, while JOBS busy
# processes (one per core by default) run beside it; the target starts and ends them. Tests that
# lean on wall-clock time or on another process keeping up fail here, as on a loaded CI machine.
# STRESS_TESTS=REGEX narrows it to the tests ctest -R matches.
test-stress: packages
	$(TEST_TREE)
	cmake --build build/test -j $(JOBS)
	tools/stress/run_stress.sh build/test $(JOBS) 3

# The soak of make test's tree on the demo market with quotes pushing: a report, a K-line and an
# intraday page, each of twenty windows opened and closed ROUNDS times; after WARM seconds the
# resident memory stays within 10% and the resting main thread under 10% of a core. The short one
# (CI): make soak SOAK_MINUTES=4 WARM=120 ROUNDS=3 CPU_PERCENT=0, the processor measured but not
# bounded on a machine of unknown speed. Samples, verdict, heap profiles and leaks in build/soak.
SOAK_MINUTES ?= 60
WARM ?= 300
ROUNDS ?= 50
CPU_PERCENT ?= 10
soak: packages
	$(TEST_TREE)
	cmake --build build/test -j $(JOBS) --target lmr Walk demo_market Inkpane Rorovozi
	SOAK_CPU_PERCENT=$(CPU_PERCENT) tools/walk/run_soak.sh build/test/dist build/test/tools/walk/Walk.so build/soak \
	    $$(( $(SOAK_MINUTES) * 60 )) $(WARM) $(ROUNDS)
