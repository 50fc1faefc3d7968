#!/usr/bin/env bash
# The Windows oltctl.exe (under the emulator) prints the same CSV as the Linux
# oltctl, byte for byte and with the same exit code, for every saved reply of
# each kind it parses: named by a Windows path, and piped to standard input.
#   check_windows_csv.sh EMULATOR OLTCTL.EXE LINUX_OLTCTL FIXTURES_DIR
set -euo pipefail
emulator=$1 windows=$2 linux=$3 fixtures=$4
if [ ! -x "$linux" ]; then
  echo "no Linux oltctl at '$linux': scripts/test --windows builds one" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

compared=0 rows=0 failed=0
check() {
  local kind=$1 file=$2 how=$3 linux_rc=0 windows_rc=0
  "$linux" parse "$kind" "$file" >"$tmp/linux.csv" 2>/dev/null || linux_rc=$?
  if [ "$how" = pipe ]; then
    "$emulator" "$windows" parse "$kind" - <"$file" >"$tmp/windows.csv" 2>/dev/null || windows_rc=$?
  else
    "$emulator" "$windows" parse "$kind" "Z:${file//\//\\}" >"$tmp/windows.csv" 2>/dev/null ||
      windows_rc=$?
  fi
  compared=$((compared + 1))
  [ "$linux_rc" = 0 ] && rows=$((rows + $(wc -l <"$tmp/linux.csv")))
  if [ "$linux_rc" != "$windows_rc" ] || ! cmp -s "$tmp/linux.csv" "$tmp/windows.csv"; then
    failed=$((failed + 1))
    echo "FAIL: parse $kind $(basename "$file") ($how): exit $linux_rc on Linux, $windows_rc on Windows"
    diff <(od -c "$tmp/linux.csv") <(od -c "$tmp/windows.csv") | head -n 8 || true
  fi
}

for kind_glob in "ont-list ont_info_*" "autofind autofind*" "ont-version ont_version*" \
  "board board_*" "optical optical_*"; do
  kind=${kind_glob%% *}
  for file in "$fixtures"/${kind_glob#* }.txt; do
    check "$kind" "$file" file
  done
  check "$kind" "$file" pipe
done

# A run that compared nothing, or only empty output, proves nothing.
if [ "$compared" -lt 10 ] || [ "$rows" -lt 20 ]; then
  echo "only $compared runs with $rows CSV lines compared" >&2
  exit 1
fi
echo "$((compared - failed)) passed, $failed failed"
[ "$failed" = 0 ]
