# Sourced by the scripts: installs what a fresh Debian 12 machine lacks.
olt_ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# libxlsxwriter for the grids' XLSX export; unzip for the test that reads one back.
OLT_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libssl-dev libssh-dev libxlsxwriter-dev unzip ccache
  qt6-translations-l10n libqt6sql6-sqlite)
# The sanitizer and fuzzer builds: clang with its sanitizer and libFuzzer runtimes.
OLT_CLANG_PACKAGES=(clang libclang-rt-14-dev llvm)
