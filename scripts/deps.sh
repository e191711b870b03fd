#!/usr/bin/env bash
# deps.sh: installs the Debian packages the build needs, only those that are missing.
# Sourced by play.sh and test.sh; safe to run again.
set -euo pipefail

squad_packages=(
  cmake g++ make pkg-config
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libfreetype-dev libglm-dev libstb-dev libgl-dev
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  # The game brings its own fonts (assets/fonts/); DejaVu is its fallback for a damaged one,
  # which the tests try.
  fonts-dejavu-core
  xvfb xauth xdotool
)

# Only the fuzzing step needs clang and its libFuzzer runtime.
squad_fuzz_packages=(clang libclang-rt-14-dev)

# squad_install_deps [EXTRA_PACKAGE...]: the build's packages and any extra ones.
squad_install_deps() {
  local missing=()
  for p in "${squad_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
