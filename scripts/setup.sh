#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for building and testing.
set -eu
need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
have_cmd cmake   || need+=(cmake)
have_cmd ninja   || need+=(ninja-build)
have_cmd g++     || need+=(g++)
have_cmd clang++ || need+=(clang)
have_cmd tmux    || need+=(tmux)
have_pkg libgtest-dev      || need+=(libgtest-dev)
have_pkg libgmock-dev      || need+=(libgmock-dev)
have_pkg libbenchmark-dev  || need+=(libbenchmark-dev)
have_pkg libclang-rt-14-dev || need+=(libclang-rt-14-dev)
# Free Pascal and its Free Vision units compile and run the Pascal that the dialog
# compiler writes, in its tests.
have_pkg fp-compiler  || need+=(fp-compiler)
have_pkg fp-units-fv  || need+=(fp-units-fv)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
