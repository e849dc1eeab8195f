#!/usr/bin/env bash
# scripts/layers in shallow clones (a CI's clone of one commit): a line that a list which may only
# shrink gained on a branch is refused there too, the history that the merge base needs fetched
# from origin; where nothing can be fetched, the check fails and says why, never passes.
#
#   Check.sh <the project's folder> <a scratch folder>
#
# A small project (this folder's lists, README and library, with the project's scripts/layers, its
# readers in cmake/ and CI's .ci/run, whose test command and check before a merge only say they
# ran) is made a repository, "origin": main of several commits, and a branch off an earlier one
# whose middle commit adds a mutable and its line to the logic-mutables list.
set -uo pipefail
project="$1"
scratch="$2"
data="$(cd "$(dirname "$0")" && pwd)"
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export GIT_AUTHOR_NAME=Проверка GIT_AUTHOR_EMAIL=check@example.org
export GIT_COMMITTER_NAME=Проверка GIT_COMMITTER_EMAIL=check@example.org
rm -rf "$scratch"
mkdir -p "$scratch/origin/scripts" "$scratch/origin/cmake" "$scratch/origin/docs" "$scratch/origin/.ci"
# The small project has no build to configure: the check reads its includes with no compile commands.
echo "[]" >"$scratch/compile_commands.json"
export TESSERA_COMPILE_COMMANDS="$scratch/compile_commands.json"
origin="$scratch/origin"
cp "$project/scripts/layers" "$project/scripts/deps" "$origin/scripts/"
cp "$project/.ci/run" "$origin/.ci/"
printf '#!/usr/bin/env bash\necho "test: ran"\n' >"$origin/scripts/test"
printf '#!/usr/bin/env bash\necho "merge-check: $*"\n' >"$origin/scripts/merge-check"
chmod +x "$origin/scripts/test" "$origin/scripts/merge-check"
cp "$project"/cmake/TesseraLayers.cmake "$project"/cmake/Tessera*.py "$origin/cmake/"
cp "$data/Conventions.md" "$origin/docs/CONVENTIONS.md"
cp "$data/Readme.md" "$origin/README.md"
cp -r "$data/src" "$origin/src"
failures=0
fail() {
  echo "shallow: $1" >&2
  failures=$((failures + 1))
}
g() { git -C "$origin" "$@" >/dev/null; }
g init -q -b main
g add -A
g commit -q -m "The small project"
base="$(git -C "$origin" rev-parse HEAD)"
for n in 2 3; do
  echo "int lower$n() { return $n; }" >>"$origin/src/lower/Lower.cpp"
  g commit -q -a -m "main $n"
done
g checkout -q -b feature "$base"
echo "// The branch's file." >"$origin/src/lower/Branch.cpp"
g add -A
g commit -q -m "branch 1"
echo "int счетчик = 0;" >>"$origin/src/lower/Branch.cpp"
sed -i 's/^```logic-mutables$/&\nsrc\/lower\/Branch.cpp счетчик/' "$origin/docs/CONVENTIONS.md"
g commit -q -a -m "branch 2: a mutable kept and listed"
echo "int branch3() { return счетчик; }" >>"$origin/src/lower/Branch.cpp"
g commit -q -a -m "branch 3"
g checkout -q main
echo "int lower4() { return 4; }" >>"$origin/src/lower/Lower.cpp"
g commit -q -a -m "main 4"

grown='CONVENTIONS\.md: logic-mutables: "src/lower/Branch\.cpp счетчик" is new since the merge base'
passed='keep the order of the libraries'

# A clone of the branch's last commit alone: origin's main and the history down to the merge base
# are fetched, and the line is refused.
clone="$scratch/branch"
git clone -q --depth 1 --branch feature "file://$origin" "$clone"
output="$("$clone/scripts/layers" 2>&1)"
status=$?
if [ $status -eq 0 ] || ! grep -Eq "$grown" <<<"$output"; then
  fail "a branch's clone of one commit: the grown list was not refused (status $status):
$output"
fi

# The base given by name (the commit before the branch), which the clone does not hold: fetched.
clone="$scratch/given"
git clone -q --depth 1 --branch feature "file://$origin" "$clone"
output="$("$clone/scripts/layers" "$base" 2>&1)"
status=$?
if [ $status -eq 0 ] || ! grep -Eq "$grown" <<<"$output"; then
  fail "a base given by name that the clone lacks: the grown list was not refused (status $status):
$output"
fi

# A clone whose origin is gone: the check fails, saying why, and does not pass.
clone="$scratch/orphan"
git clone -q --depth 1 --branch feature "file://$origin" "$clone"
git -C "$clone" remote set-url origin "file://$scratch/gone"
output="$("$clone/scripts/layers" 2>&1)"
status=$?
if [ $status -eq 0 ] || grep -q "$passed" <<<"$output" ||
   ! grep -q "fetching origin's main failed: the lists that may only shrink cannot be compared" <<<"$output"; then
  fail "a clone that cannot fetch: the check did not fail saying why (status $status):
$output"
fi
clone="$scratch/given-orphan"
git clone -q --depth 1 --branch feature "file://$origin" "$clone"
git -C "$clone" remote set-url origin "file://$scratch/gone"
output="$("$clone/scripts/layers" "$base" 2>&1)"
status=$?
if [ $status -eq 0 ] || grep -q "$passed" <<<"$output" ||
   ! grep -q "holds no commit $base, and fetching it from origin failed" <<<"$output"; then
  fail "a base given by name that cannot be fetched: the check did not fail saying why (status $status):
$output"
fi

# The same branch in a whole clone keeps the check as it was: refused without a fetch.
clone="$scratch/whole"
git clone -q --branch feature "file://$origin" "$clone"
output="$("$clone/scripts/layers" 2>&1)"
status=$?
if [ $status -eq 0 ] || ! grep -Eq "$grown" <<<"$output" || grep -q "fetching from origin" <<<"$output"; then
  fail "a whole clone: the grown list was not refused without a fetch (status $status):
$output"
fi

# CI on the branch's clone of one commit: refused before the test command runs.
clone="$scratch/ci-branch"
git clone -q --depth 1 --branch feature "file://$origin" "$clone"
output="$("$clone/.ci/run" 2>&1)"
status=$?
if [ $status -eq 0 ] || ! grep -Eq "$grown" <<<"$output" || grep -q "test: ran" <<<"$output"; then
  fail "CI on a branch's clone of one commit: the grown list was not refused (status $status):
$output"
fi

# CI on main's last commit, whose lists did not grow, in a clone of one commit: compared with the
# first parent, fetched, and passed on to the test command.
clone="$scratch/ci-main"
git clone -q --depth 1 --branch main "file://$origin" "$clone"
output="$("$clone/.ci/run" 2>&1)"
status=$?
if [ $status -ne 0 ] || ! grep -q "$passed" <<<"$output" || ! grep -q "test: ran" <<<"$output" ||
   ! grep -q "merge-check: $(git -C "$origin" rev-parse main~1)" <<<"$output"; then
  fail "CI on main's last commit did not pass on to the test command (status $status):
$output"
fi

# CI on a commit of main that grew a list (a merge that brought the line), in a clone of one
# commit: refused against the first parent.
g merge -q --no-ff -m "Merge branch 'feature'" feature || fail "the branch did not merge"
clone="$scratch/ci-merge"
git clone -q --depth 1 --branch main "file://$origin" "$clone"
output="$("$clone/.ci/run" 2>&1)"
status=$?
if [ $status -eq 0 ] || ! grep -Eq "$grown" <<<"$output" || grep -q "test: ran" <<<"$output"; then
  fail "CI on main's merge that grew a list, in a clone of one commit: not refused (status $status):
$output"
fi

rm -rf "$scratch"
if [ $failures -ne 0 ]; then
  echo "shallow: $failures case(s) failed" >&2
  exit 1
fi
echo "shallow: every case refused or passed as it should"
