#!/usr/bin/env bash
# Set-up and entry points on Debian 12, as root. Safe to run again and again.
#   bash tools/run.sh demo   install what is missing, build, run the demo
#   bash tools/run.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake g++ make pkg-config
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2 qml-module-qtquick-layouts
  pybind11-dev python3-dev python3-numpy python3-pytest python3-hypothesis
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
)
PYTHON=/usr/bin/python3

install_missing() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  fi
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPYTHON_EXECUTABLE="$PYTHON" >/dev/null
  cmake --build build -j"$(nproc)"
}

# Runs a command on the X display, or on a virtual one when there is none.
on_display() {
  if [[ -n "${DISPLAY:-}" ]]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}

case "${1:-}" in
  demo)
    install_missing
    build
    if [[ -n "${DISPLAY:-}" ]]; then
      "$PYTHON" examples/demo.py "${@:2}"
    else  # nobody can close a virtual window: stop after a few seconds
      on_display "$PYTHON" examples/demo.py --seconds 3 "${@:2}"
    fi
    ;;
  test)
    install_missing
    build
    # Everything with Qt Quick's default scene graph (OpenGL, threaded render loop), then the
    # rendering tests again with the software scene graph.
    xvfb-run -a -s "-screen 0 1280x1024x24" "$PYTHON" -m pytest tests -q "${@:2}"
    QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$PYTHON" -m pytest tests -q -m render "${@:2}"
    ;;
  *)
    echo "usage: bash tools/run.sh demo|test" >&2
    exit 2
    ;;
esac
