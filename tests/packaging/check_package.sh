#!/usr/bin/env bash
# Packages the built tree with scripts/package, unpacks the .deb into a clean
# directory and checks what an installation would hold, running the unpacked
# programs. Usage: check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

for tool in dpkg-deb cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed, so no Debian package can be built here"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

OLT_PACKAGE_BUILD_DIR=$build_dir OLT_PACKAGE_OUT=$work/out "$source_dir/scripts/package"
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = olt-console ] || fail "package name $(field Package)"
version=$(sed -n 's/^project(olt_console VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(field Version)" = "$version" ] || fail "version $(field Version), project $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
depends=$(field Depends)
for lib in libqt6widgets6 libqt6network6 libqt6sql6 libssl libssh-4 libxlsxwriter qt6-translations-l10n libqt6sql6-sqlite; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root=$work/root
mkdir "$root"
dpkg-deb -x "$deb" "$root"

# Exactly the three programs, nothing of the build (tests, libraries, headers).
programs=$(cd "$root/usr/bin" && ls | sort | tr '\n' ' ')
[ "$programs" = "olt-console olt-sim oltctl " ] || fail "usr/bin holds: $programs"
others=$(cd "$root" && find . -type f ! -path './usr/bin/*' ! -path './usr/share/*' | tr '\n' ' ')
[ -z "$others" ] || fail "files outside usr/bin and usr/share: $others"
for f in usr/share/applications/olt-console.desktop \
         usr/share/icons/hicolor/scalable/apps/olt-console.svg \
         usr/share/doc/olt-console/config.ini.example \
         usr/share/doc/olt-console/操作手册.md \
         usr/share/doc/olt-console/operator-guide.md; do
  [ -s "$root/$f" ] || fail "missing $f"
done
cmp -s "$root/usr/share/doc/olt-console/config.ini.example" "$source_dir/docs/config.ini.example" \
  || fail "config.ini.example differs from docs/ (GBK and CR LF must survive packaging)"

# The desktop entry starts an installed program and names the installed icon.
desktop=$root/usr/share/applications/olt-console.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = olt-console ] || fail "Icon= does not name olt-console"
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/olt-console.svg" || fail "icon is not SVG"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi

# The unpacked programs run.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/olt-console" --help >"$work/help.txt" 2>&1 \
  || fail "olt-console --help: $(cat "$work/help.txt")"
grep -q -- '--dir' "$work/help.txt" || fail "olt-console --help does not list --dir"
"$root/usr/bin/olt-sim" --help >/dev/null 2>&1 || fail "olt-sim --help"
mkdir "$work/extract"
"$root/usr/bin/oltctl" extract-backup "$source_dir/tests/fixtures/backup_extract.cfg" "$work/extract" \
  >/dev/null || fail "oltctl extract-backup"
[ -f "$work/extract/GPON.txt" ] || fail "oltctl wrote no GPON.txt"

echo "PASS: $(basename "$deb") unpacks to olt-console, olt-sim, oltctl, desktop entry and icon"
