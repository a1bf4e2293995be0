#!/usr/bin/env bash
# Set-up and entry points on Debian 12, as root. Safe to run again and again.
#   bash tools/run.sh demo   install what is missing, build, run the demo
#   bash tools/run.sh test   install what is missing, build, run every test
#   bash tools/run.sh asan   install what is missing, build with AddressSanitizer and
#                            UndefinedBehaviorSanitizer into build-asan/, run every test
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake g++ make pkg-config
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev qtbase5-private-dev qtdeclarative5-private-dev
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2 qml-module-qtquick-layouts
  pybind11-dev python3-dev python3-numpy python3-pytest python3-hypothesis
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
  python3-venv python3-setuptools python3-pip python3-mypy
  python3-quamash  # the asyncio bridge PyQt5 programs use, compared in benchmarks/async_latency.py
  qtdeclarative5-examples  # Qt's QML examples, run by tests/examples/test_extending.py
  qtbase5-dev-tools  # Qt's rcc, which oxa_tools.rcc runs to build resource files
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
  asan)
    install_missing
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOXA_SANITIZE=ON \
      -DPYTHON_EXECUTABLE="$PYTHON" >/dev/null
    cmake --build build-asan -j"$(nproc)"
    # Python is not instrumented, so libasan must come first in the process; libstdc++ is
    # preloaded with it because Python does not link it, and ASan's hook on C++ throws finds
    # the real one only in a library already loaded at start (without it the first throw
    # stops the process). Leak checking is off: Python frees too little at exit to tell a leak.
    # Every report, of either sanitizer and of any Python process the tests start, goes with
    # its stack to a log in build-asan/logs/ (pytest would swallow what goes to stderr). The
    # run fails when a test fails or when a report's stack passes through this project's code
    # (src/, tests/hooks/, the code moc made from them, or the libraries built from them);
    # reports wholly inside Qt, Python or numpy are listed but do not fail it.
    logs="$PWD/build-asan/logs"
    rm -rf "$logs" && mkdir -p "$logs" build-asan/python
    # GCC's UBSan runtime (libubsan) is a library apart from libasan, with a report file of its
    # own. The preloaded libasan takes its calls to __sanitizer_set_report_path, so
    # UBSAN_OPTIONS=log_path moves ASan's file instead (hence the same path as ASan's below),
    # and libubsan is pointed at its file by name when each interpreter starts.
    printf '%s\n' "import ctypes  # written by tools/run.sh asan" \
      "ctypes.CDLL('libubsan.so.1').__sanitizer_set_report_path(b'$logs/ubsan')" \
      > build-asan/python/usercustomize.py
    status=0
    xvfb-run -a -s "-screen 0 1280x1024x24" env \
      LD_PRELOAD="$(gcc -print-file-name=libasan.so) $(gcc -print-file-name=libstdc++.so.6)" \
      ASAN_OPTIONS="detect_leaks=0:log_path=$logs/asan" \
      UBSAN_OPTIONS="print_stacktrace=1:report_error_type=1:halt_on_error=0:log_path=$logs/asan" \
      PYTHONPATH="$PWD/build-asan/python" OXA_BUILD_DIR="$PWD/build-asan" \
      "$PYTHON" -m pytest tests -q "${@:2}" || status=$?
    "$PYTHON" - "$logs" "$PWD" <<'CHECK' || status=1
import pathlib, re, sys

logs, root = pathlib.Path(sys.argv[1]), sys.argv[2]
ours = re.compile(re.escape(root) + r"/(src/|tests/hooks/|build-asan/\w+_autogen/)|liboxa_core\.so|/oxa_\.cpython|/_oxa_testhooks\.cpython")
start = re.compile(r"runtime error:|==\d+==(ERROR|.*CHECK failed)")
reports = []  # [first line, following lines]: a report runs to the next one or the log's end
for log in sorted(logs.iterdir()):
    for line in log.read_text(errors="replace").splitlines():
        if start.search(line):
            reports.append([f"{log.name}: {line}", []])
        elif reports and reports[-1][0].startswith(log.name + ":") and line.strip():
            reports[-1][1].append(line)
failed = 0
for first, rest in reports:
    rest = rest[: next((i for i, line in enumerate(rest) if line.startswith("Shadow bytes")), len(rest))]
    project = any(ours.search(line) for line in [first] + rest)
    failed += project
    print(("IN THIS PROJECT  " if project else "outside          ") + first, *rest, "", sep="\n")
print(f"sanitizers: {len(reports)} report(s), {failed} through this project's code (logs in {logs})")
sys.exit(1 if failed else 0)
CHECK
    exit "$status"
    ;;
  *)
    echo "usage: bash tools/run.sh demo|test|asan" >&2
    exit 2
    ;;
esac
