#!/bin/bash
# The wiring counts of a tree: the program's services, the folder layers, the command names and the
# reading of answers. Run from the tree's root with its configured build folder (default build/test):
#   tools/wiring_counts/wiring_counts.sh build/test
# The empty-slot counts need that folder's lmr_program_test built.
root=$PWD; build=${1:-build/test}; here=$(dirname "$(readlink -f "$0")")
product() { git ls-files "$@" | grep -E '\.(cpp|h)$' | grep -v -E 'test[^/]*$|/testdata/'; }
n() { wc -l | tr -d ' '; }
echo "== services"
echo "free Set...(std::function...) setters in lmr/: $(product lmr | grep -v '^lmr/services/' | xargs grep -hE '^([[]+nodiscard[]]+ )?[A-Za-z_][A-Za-z_:<>*& ]*[ *&]Set[A-Z][A-Za-z0-9_]*\((const )?std::function<|^[[:space:]]+static [^(]*Set[A-Z][A-Za-z0-9_]*\((const )?std::function<' | n)"
echo "static std::function in lmr/: $(product lmr | grep -v '^lmr/services/' | xargs grep -hE 'static (const )?std::function<' | n)"
echo "Get...Hooks() tables: $(product lmr common | xargs grep -hE '^\w+Hooks& Get\w+Hooks\(\);' | n)"
python3 "$here/slot_counts.py" "$root"
echo "  SlotUse::TestSeam lines: $(product lmr common | xargs grep -h 'SlotUse::TestSeam' | n)"
if [ -x "$build/tests/lmr_program_test" ]; then
  out=$(cd "$build" && ./tests/lmr_program_test --gtest_filter='*AfterTheStartNoServiceTheProgramReadsIsEmpty*' 2>&1)
  echo "  empty after the start, filled only by tests: $(echo "$out" | sed -n 's/^Test seams empty after the start (\([0-9]*\)).*/\1/p')"
  echo "  read by the program and filled by nothing (the program test's known list): $(sed -n '/^const std::set<std::string> kUnfilledReportServices/,/^};/p' lmr/program_test.cpp | grep -c '^    "')"
  echo "  program test: $(echo "$out" | grep -E '^\[  (PASSED|FAILED) ' | head -1)"
fi
echo "== layers"
layers=$(grep -o -- '-DLAYERS=[^ ]*lmr/[^ ]*' "$build/build.ninja" | head -1 | cut -d= -f2)
ups=$(cmake -DROOT="$root" -DLAYERS="$layers" -P cmake/check_folder_layers.cmake 2>&1 | grep -cE '^ +[a-z].*(include|->)')
echo "upward includes in common/ and lmr/ (the layer check's faults, $(echo "$layers" | tr "," "\n" | wc -l) layers): $ups"
echo "== command names"
python3 "$here/command_counts.py" "$root"
echo "== answers"
echo "AskHeadOf uses in product code (lmr, common): $(product lmr common | xargs grep -ow 'AskHeadOf' | n)"
echo "  files: $(product lmr common | xargs grep -lw 'AskHeadOf' | n)"
echo "unbounded ReadField< in product code (the build check's faults): $(cmake -DROOT="$root" -DFOLDERS=lmr,common,recv,formix,rorovozi,inkpane -P cmake/check_bounded_reads.cmake 2>&1 | grep -c 'ReadField<')"
echo "  bounded reads in product code: ReadFieldWithin $(product lmr common recv formix rorovozi inkpane | xargs grep -ow 'ReadFieldWithin' | n), BoundedBytes $(product lmr common recv formix rorovozi inkpane | xargs grep -ow 'BoundedBytes' | n), AnswerView $(product lmr common recv formix rorovozi inkpane | xargs grep -ow 'AnswerView' | n)"
