# The two everyday commands are `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
FUZZ_SECONDS ?= 20
SOAK_SECONDS ?= 180
FUZZ_TARGETS = $(notdir $(basename $(wildcard tests/fuzz/*.cc)))
# Extra configure options, e.g. CMAKE_EXTRA=-DGLORP_WERROR=ON (CI sets it).
CMAKE_EXTRA ?=
# The targets that boot the game run slowly: their inputs may grow at once, up to a whole
# file of their kind (libFuzzer's default would keep them at a few bytes for minutes).
FUZZ_SLOW = autosave:65536 settings:262144 records:8192

.PHONY: play test soak soak-memory fuzz bench deps bench-deps clean

deps:
	./scripts/install-deps

bench-deps:
	./scripts/install-deps --bench

play: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGLORP_TESTS=OFF -DGLORP_BENCH=OFF
	cmake --build build -j$(JOBS) --target glorp
	./build/glorp

# Sanitizers abort on their first report, which fails the test and so the target.
test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DGLORP_SANITIZE=ON -DGLORP_BENCH=OFF $(CMAKE_EXTRA)
	cmake --build build-test -j$(JOBS)
	cd build-test && ctest --output-on-failure -j$(JOBS)

# Seeded runs of the whole game with random input, under the sanitizers, for SOAK_SECONDS;
# each failure prints its seed, its input script and the glorp-sim command that replays it.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
soak: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DGLORP_SANITIZE=ON -DGLORP_BENCH=OFF
	cmake --build build-test -j$(JOBS) --target glorp-soak glorp-sim
	cd build-test && $(SANITIZER_ENV) ./glorp-soak --seconds $(SOAK_SECONDS)

# Memory in long play: a release build soaks for 1 M frames and fails when what it holds
# grew by more than 1 MB after the first 100 k (a sanitizer's allocator would hide that).
soak-memory: deps
	cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DGLORP_BENCH=OFF
	cmake --build build-rel -j$(JOBS) --target glorp-soak glorp-sim
	cd build-rel && ./glorp-soak --frames 1000000

# Each target runs for a bounded time; whatever crashes is kept as a regression case
# that the normal tests replay. Leaks are left to that replay (LeakSanitizer runs there):
# checking them after every input would slow the targets that boot the game a hundredfold.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DGLORP_FUZZ=ON -DGLORP_TESTS=OFF -DGLORP_BENCH=OFF $(CMAKE_EXTRA)
	cmake --build build-fuzz -j$(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@status=0; failed=; mkdir -p build-fuzz/logs; for t in $(FUZZ_TARGETS); do \
	  mkdir -p fuzz-corpus/$$t build-fuzz/crashes/$$t tests/data/fuzz-regressions/$$t; \
	  seeds=; [ -d tests/data/fuzz-seeds/$$t ] && seeds=tests/data/fuzz-seeds/$$t; \
	  ./build-fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -detect_leaks=0 \
	      $$(for s in $(FUZZ_SLOW); do [ "$${s%%:*}" = "$$t" ] && echo "-len_control=0 -max_len=$${s#*:}"; done) \
	      -artifact_prefix=build-fuzz/crashes/$$t/ fuzz-corpus/$$t tests/data/fuzz-regressions/$$t $$seeds \
	      > build-fuzz/logs/$$t.log 2>&1; rc=$$?; \
	  echo "== fuzz $$t ($(FUZZ_SECONDS) s): exit $$rc, $$(grep -o 'Done [0-9]* runs' build-fuzz/logs/$$t.log | tail -1)"; \
	  if [ $$rc -ne 0 ]; then status=1; failed="$$failed $$t"; fi; \
	  for f in build-fuzz/crashes/$$t/*; do \
	    [ -f "$$f" ] && cp "$$f" tests/data/fuzz-regressions/$$t/ && echo "kept $$f"; \
	  done; \
	 done; \
	 for t in $$failed; do \
	  echo "== fuzz $$t failed; the end of build-fuzz/logs/$$t.log:"; \
	  grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' build-fuzz/logs/$$t.log | tail -40; \
	 done; exit $$status

bench: deps bench-deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGLORP_TESTS=OFF -DGLORP_BENCH=ON
	cmake --build build-bench -j$(JOBS) --target glorp-bench
	./build-bench/glorp-bench

clean:
	rm -rf build build-test build-fuzz build-bench
