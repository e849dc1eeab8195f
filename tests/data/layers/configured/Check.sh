#!/usr/bin/env bash
# The layer check in CI's order (.ci/run: scripts/layers, which configures and reads the compile
# commands, before the test command builds anything) on a small configured project of two
# libraries, lower and upper (this folder), with the project's cmake/ folder, scripts and CI. Each
# case is a branch that plants one way round the includes written in the files, and each is refused
# before the test command runs, nothing built:
#   - an upward DEPS (lower links upper);
#   - a forced include in a library's CMake file (lower's compile options `-include` upper's header);
#   - a project header in the precompiled header (cmake/pch/Logic.h includes upper's header).
# A branch that keeps the order passes, and the test command runs.
#
#   Check.sh <the project's folder> <a scratch folder> <case>
#
# <case>: upward-deps, forced-include, precompiled-header or kept (each a test of its own).
set -uo pipefail
project="$1"
scratch="$2"
case="$3"
data="$(cd "$(dirname "$0")" && pwd)"
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export GIT_AUTHOR_NAME=Проверка GIT_AUTHOR_EMAIL=check@example.org
export GIT_COMMITTER_NAME=Проверка GIT_COMMITTER_EMAIL=check@example.org
unset TESSERA_BUILD_DIR TESSERA_COMPILE_COMMANDS TESSERA_CI_BASE TESSERA_LAYERS_CHECKED
rm -rf "$scratch"
origin="$scratch/origin"
mkdir -p "$origin/scripts" "$origin/docs" "$origin/.ci"
cp "$project/scripts/layers" "$project/scripts/deps" "$project/scripts/configure" "$origin/scripts/"
cp "$project/.ci/run" "$origin/.ci/"
# The test command says that it ran (it would build first); the check before a merge, that it ran.
printf '#!/usr/bin/env bash\necho "test: ran"\n' >"$origin/scripts/test"
printf '#!/usr/bin/env bash\necho "merge-check: $*"\n' >"$origin/scripts/merge-check"
chmod +x "$origin/scripts/test" "$origin/scripts/merge-check"
cp -r "$project/cmake" "$origin/cmake"
cp "$data/CMakeLists.txt" "$origin/"
cp -r "$data/src" "$origin/src"
cp "$data/Conventions.md" "$origin/docs/CONVENTIONS.md"
cp "$data/Readme.md" "$origin/README.md"
failures=0
fail() {
  echo "configured: $1" >&2
  failures=$((failures + 1))
}
g() { git -C "$origin" "$@" >/dev/null; }
g init -q -b main
g add -A
g commit -q -m "The small project"

# CI on a branch that plants `change` (a command run in the project's folder): refused with
# `expected` (an extended regular expression), the test command never run, no object built.
planted() {
  local name="$1" change="$2" expected="$3"
  g checkout -q -b "$name" main
  (cd "$origin" && eval "$change")
  g commit -q -a -m "$name"
  g checkout -q main
  local clone="$scratch/$name"
  git clone -q --branch "$name" "file://$origin" "$clone"
  local output status
  output="$("$clone/.ci/run" 2>&1)"
  status=$?
  if [ $status -eq 0 ] || ! grep -Eq "$expected" <<<"$output" || grep -q "test: ran" <<<"$output" ||
     [ -n "$(find "$clone/build" -name '*.o' -print -quit 2>/dev/null)" ]; then
    fail "$name: not refused before the build (status $status):
$output"
  fi
}

case "$case" in
  upward-deps)
    planted upward-deps \
      "sed -i 's/tessera_library(lower)/tessera_library(lower DEPS upper)/' src/lower/CMakeLists.txt" \
      "lower links upper, which stands above it in the layer list" ;;
  forced-include)
    planted forced-include \
      "echo 'target_compile_options(lower PRIVATE -include \${PROJECT_SOURCE_DIR}/src/upper/Upper.h)' >>src/lower/CMakeLists.txt" \
      "lower: its compile command forces in \"src/upper/Upper.h\" \(-include [^)]*/src/upper/Upper.h\) of upper, which stands above it in the layer list" ;;
  precompiled-header)
    planted precompiled-header \
      "echo '#include \"upper/Upper.h\"' >>cmake/pch/Logic.h" \
      "cmake_pch.hxx: a forced file that is no project file \(the precompiled header\) reaches the project header \"upper/Upper.h\" \([^)]*cmake/pch/Logic.h > upper/Upper.h\)" ;;
  kept)
    # A branch that keeps the order: passed on to the test command.
    g checkout -q -b kept main
    echo "// Kept in order." >>"$origin/src/upper/Upper.cpp"
    g commit -q -a -m "kept"
    g checkout -q main
    clone="$scratch/kept"
    git clone -q --branch kept "file://$origin" "$clone"
    output="$("$clone/.ci/run" 2>&1)"
    status=$?
    if [ $status -ne 0 ] || ! grep -q "keep the order of the libraries" <<<"$output" || ! grep -q "test: ran" <<<"$output"; then
      fail "a branch that keeps the order did not pass on to the test command (status $status):
$output"
    fi ;;
  *)
    fail "no case $case" ;;
esac

rm -rf "$scratch"
if [ $failures -ne 0 ]; then
  exit 1
fi
if [ "$case" = kept ]; then
  echo "configured: kept: passed on to the test command"
else
  echo "configured: $case: refused before the build"
fi
