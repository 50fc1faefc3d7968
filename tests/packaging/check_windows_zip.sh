#!/usr/bin/env bash
# Packages the Windows cross build with scripts/package --windows, unpacks the
# zip into an empty folder and runs the unpacked programs under wine64 with
# nothing else on the DLL path: the zip must carry every DLL they load.
# Usage: check_windows_zip.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
console=
cleanup() {
  [ -n "$console" ] && kill "$console" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

OLT_PACKAGE_BUILD_DIR=$build_dir OLT_PACKAGE_OUT=$work/out "$source_dir/scripts/package" --windows
zips=("$work"/out/*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "expected one zip, got: ${zips[*]}"
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "${zips[0]}")
root=$(echo "$work"/unpacked/*)
[ -d "$root" ] || fail "the zip holds no single folder"

programs=$(cd "$root" && ls *.exe | sort | tr '\n' ' ')
[ "$programs" = "olt-console.exe olt-sim.exe oltctl.exe " ] || fail "programs: $programs"
for f in config.ini.example 操作手册.md operator-guide.md platforms/qwindows.dll \
         platforms/qoffscreen.dll libcrypto-3-x64.dll libssh.dll Qt6Widgets.dll \
         libstdc++-6.dll libwinpthread-1.dll sqldrivers/qsqlite.dll translations/qtbase_zh_CN.qm; do
  [ -s "$root/$f" ] || fail "missing $f"
done

# Only the unpacked folder: no toolchain prefix, no MinGW runtime on the path.
unset WINEPATH QT_PLUGIN_PATH
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-olt} WINEDEBUG=-all
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
cd "$root"

# oltctl.exe parses a saved listing.
csv=$("$wine" oltctl.exe parse ont-list "Z:${source_dir//\//\\}\\tests\\fixtures\\replies\\ont_info_port.txt") ||
  fail "oltctl.exe did not run from the unpacked folder"
[[ $csv == *"框/槽/端口,ONT编号,序列号"* ]] || fail "oltctl.exe printed: $csv"

# oltctl.exe opens a record store: the SQLite driver loads from the folder.
mkdir "$work/store"
printf '[数据库]\r\n类型=SQLite\r\n' | iconv -f UTF-8 -t GBK >"$work/store/config.ini"
: >"$work/store/console.db"
status=0
found=$("$wine" oltctl.exe find 4857544300000001 --dir "Z:${work//\//\\}\\store" 2>&1) || status=$?
[ "$status" = 1 ] && [[ $found == *"never seen"* ]] || fail "oltctl.exe find: status $status: $found"

# The simulator starts: its DLLs are all there.
"$wine" olt-sim.exe --help >"$work/sim-help.txt" 2>&1 || fail "olt-sim.exe --help failed: $(cat "$work/sim-help.txt")"

# The console on a first run, on the Windows platform plugin from the zip
# (Wine hands no QT_ variable to a Windows program): it writes its first log
# line, then waits on the first-run question (a modal box, so it keeps
# running until it is ended).
"$wine" olt-console.exe >"$work/console.txt" 2>&1 &
console=$!
marker=$(printf '系统初始化成功' | iconv -f UTF-8 -t GBK)
for _ in $(seq 1 120); do
  if grep -qsF "$marker" "$root"/日志/*.txt; then
    break
  fi
  kill -0 "$console" 2>/dev/null || fail "olt-console.exe ended: $(cat "$work/console.txt")"
  sleep 1
done
grep -qsF "$marker" "$root"/日志/*.txt || fail "olt-console.exe wrote no first log line"
[ ! -e "$root/config.ini" ] || fail "a first run saved config.ini before the operator did"
sleep 2
kill -0 "$console" 2>/dev/null || fail "olt-console.exe ended instead of asking: $(cat "$work/console.txt")"
echo "the zip runs from an empty folder: oltctl.exe, olt-sim.exe, olt-console.exe to its first-run question"
