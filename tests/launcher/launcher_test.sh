#!/bin/sh
# The launcher's list against the README's program table and the built programs, the
# man page against the README's tables, its refusals, and a program's streams,
# arguments and exit status passed through unchanged.
# Usage: launcher_test.sh BIN_DIR SOURCE_DIR VERSION PROGRAM...
set -u
bin=$1
src=$2
version=$3
shift 3
launcher="$bin/pcsuite"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# "name description" lines of a README table, the first column in backticks.
table_rows() {
  sed -n "/^## $1/,/^## /p" "$src/README.md" | sed -n 's/^| `\([A-Za-z_]*\)` | \(.*\) |$/\1 \2/p' | tr -d '`'
}

table_rows 'The programs' > readme.txt
"$launcher" --list | sed 's/  */ /' > list.txt
cmp -s readme.txt list.txt || { fail "pcsuite --list differs from the README's program table:"; diff readme.txt list.txt; }
printf '%s\n' "$@" | sort > built.txt
cut -d ' ' -f 1 list.txt | sort > listed.txt
cmp -s built.txt listed.txt || { fail "pcsuite --list names other programs than are built:"; diff built.txt listed.txt; }

for name in $(cut -d ' ' -f 1 readme.txt) $(table_rows 'Settings' | cut -d ' ' -f 1); do
  grep -qx "\.B $name" "$src/man/pcsuite.1.in" || fail "the man page has no entry for $name"
done

[ "$("$launcher" --version)" = "pcsuite $version" ] || fail "pcsuite --version does not print $version"
"$launcher" --help | grep -q '^Usage: pcsuite NAME' || fail "pcsuite --help shows no usage"

# Each refusal: status 2, a message on standard error, nothing on standard output.
refuses() {
  "$launcher" "$@" > out.txt 2> err.txt
  status=$?
  [ "$status" -eq 2 ] && [ ! -s out.txt ] && [ -s err.txt ] || fail "pcsuite $* gave status $status, output '$(cat out.txt)'"
}
refuses
refuses nope
refuses --bogus
refuses ../bin/sh
refuses trips/
refuses ''
newline='
'
refuses "nothere${newline}browse"
refuses "browse${newline}"
# A name that walks out of the programs' folder to a file of its own, its second line a
# program's name, must not run that file.
outside="outside${newline}browse"
printf '#!/bin/sh\ntouch "%s/ran"\n' "$work" > "$outside"
chmod +x "$outside"
refuses "$(printf '../%.0s' 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20)$work/$outside"
[ ! -e ran ] || fail "a name holding a line end ran a file outside the programs' folder"

# Without any PATH the launcher still finds its programs, through its own path.
[ "$(PATH='' "$launcher" --list | sed 's/  */ /')" = "$(cat list.txt)" ] || fail "pcsuite --list with an empty PATH"
printf '1\nRome\n3/4/90\n100\n900\n150\n' | PATH='' "$launcher" trips > nopath.out 2>&1
status=$?
[ "$status" -eq 0 ] && grep -q 'The Rome trip is ok' nopath.out || fail "trips with an empty PATH: status $status, '$(cat nopath.out)'"

# The same run straight and through the launcher: same output, errors and status.
same_run() {
  input=$1
  shift
  printf '%b' "$input" | "$bin/$@" > direct.out 2> direct.err
  direct=$?
  printf '%b' "$input" | "$launcher" "$@" > launched.out 2> launched.err
  launched=$?
  [ "$direct" -eq "$launched" ] || fail "$*: status $launched through the launcher, $direct straight"
  cmp -s direct.out launched.out || fail "$*: standard output differs through the launcher"
  cmp -s direct.err launched.err || fail "$*: standard error differs through the launcher"
}
same_run '1\nRome\n3/4/90\n100\n900\n150\n' trips
grep -q 'The Rome trip is ok' launched.out || fail "trips through the launcher: no verdict"
same_run '' browse /nonexistent
[ "$launched" -eq 1 ] || fail "browse of a missing file: status $launched, not 1"

# An argument with a space arrives whole: the viewer shows the file.
printf 'hello there\n' > 'a b.txt'
printf 'idle 1\n' > script.txt
VPC_DISPLAY=headless VPC_INPUT=script.txt VPC_DUMP=screen.txt "$launcher" browse 'a b.txt' > /dev/null
status=$?
[ "$status" -eq 3 ] || fail "headless browse through the launcher: status $status, not 3"
grep -q '^hello there' screen.txt || fail "browse 'a b.txt' through the launcher does not show the file"

[ "$failures" -eq 0 ]
