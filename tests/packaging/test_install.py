"""`pip install --no-build-isolation .` puts the module into a virtual environment, from the
source tree and without touching it, and `pip uninstall` takes it out again.

The install builds the module from scratch (minutes), once for the whole file."""
import importlib.util
import json
import os
import subprocess
import sys
import sysconfig
import types

import pytest

import support

pytestmark = pytest.mark.slow

EXTENSION = "oxa_" + sysconfig.get_config_var("EXT_SUFFIX")
CORE = "liboxa_core.so"
STUB = "oxa_.pyi"
STUB_PACKAGE = "oxa_-stubs"  # the same stub as a package (PEP 561): what type checkers find

# What setuptools writes when left to its defaults: oxa.egg-info and dist/ at the top of the
# tree, its build base inside build/ (tools/run.sh's CMake build).
SETUPTOOLS_LEFTOVERS = {".": ["*.egg-info", "dist", "*.so"], "build": ["lib.*", "temp.*", "bdist.*"]}


def leftovers():
    return {str(path.relative_to(support.ROOT)) for folder, patterns in SETUPTOOLS_LEFTOVERS.items()
            for pattern in patterns for path in (support.ROOT / folder).glob(pattern)}


def environment():
    """This process's environment without anything that would lead Python to the build folder,
    and with pip kept off the network."""
    env = {name: value for name, value in os.environ.items()
           if name not in ("PYTHONPATH", "PYTHONHOME", "OXA_BUILD_DIR")}
    env.update(PIP_DISABLE_PIP_VERSION_CHECK="1", PIP_NO_INPUT="1")
    return env


def run(*command, cwd, check=True):
    result = subprocess.run([str(part) for part in command], cwd=cwd, env=environment(), capture_output=True,
                            text=True, timeout=3600)
    if check:
        assert result.returncode == 0, f"{command}\n{result.stdout[-5000:]}\n{result.stderr[-5000:]}"
    return result


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    """A virtual environment (seeing the system's site-packages) with the module installed."""
    if importlib.util.find_spec("ensurepip") is None:
        pytest.skip("ensurepip is not available (Debian's python3-venv)")
    folder = tmp_path_factory.mktemp("install")
    made = run(sys.executable, "-m", "venv", "--system-site-packages", "env", cwd=folder, check=False)
    if made.returncode != 0 and "ensurepip" in made.stdout + made.stderr:
        pytest.skip(f"python3 -m venv cannot make an environment with pip: {made.stdout.strip()}")
    assert made.returncode == 0, made.stdout + made.stderr
    python, pip = folder / "env" / "bin" / "python", folder / "env" / "bin" / "pip"

    before = leftovers()
    stub = (support.ROOT / STUB).exists()
    # --no-index: nothing may be downloaded (numpy comes from the system's site-packages).
    run(pip, "install", "--no-build-isolation", "--no-index", support.ROOT, cwd=folder)
    site = run(python, "-c", "import sysconfig; print(sysconfig.get_path('purelib'))", cwd=folder).stdout.strip()
    elsewhere = folder / "elsewhere"
    elsewhere.mkdir()
    return types.SimpleNamespace(python=python, pip=pip, site=site, elsewhere=elsewhere, stub=stub,
                                 leftovers=leftovers() - before)


def oxa_files(site):
    return sorted(name for name in os.listdir(site) if "oxa" in name.lower())


def test_source_tree_is_left_alone(installed):
    assert installed.leftovers == set()


def test_installs_the_module_its_library_and_the_stub(installed):
    files = oxa_files(installed.site)
    assert [name for name in files if name not in (STUB, STUB_PACKAGE) and not name.endswith(".dist-info")] == sorted(
        [CORE, EXTENSION, "oxa_tools"])
    if installed.stub:  # a stub in the tree when pip ran goes beside the module, and as a package
        assert STUB in files
        assert os.listdir(os.path.join(installed.site, STUB_PACKAGE)) == ["__init__.pyi"]


def test_mypy_finds_the_installed_stub(installed):
    """A program outside the source tree type-checks against the installed stub package."""
    if not installed.stub:
        pytest.skip("the tree had no stub when pip ran")
    pytest.importorskip("mypy", reason="mypy is not installed (Debian: python3-mypy)")
    program = installed.elsewhere / "program.py"
    program.write_text("import sys\nimport oxa_\n\n"
                       "app = oxa_.QGuiApplication(sys.argv)\n"
                       "view = oxa_.QQuickView('main.qml')\n"
                       "view.root_object().name = 'Python'\n"
                       "view.sohw()\n")
    result = run(sys.executable, "-m", "mypy", "--strict", "--no-incremental", "--python-executable",
                 installed.python, program, cwd=installed.elsewhere, check=False)
    # Found: no "Cannot find implementation or library stub", and the stub's own error.
    assert result.stdout.splitlines() == [
        'program.py:7: error: "QQuickView" has no attribute "sohw"  [attr-defined]',
        "Found 1 error in 1 file (checked 1 source file)"], result.stdout + result.stderr


def test_imports_from_the_environment_alone(installed):
    # Run from a folder of its own, with no build folder on sys.path: the module and the core
    # library it loads through its RPATH both come from site-packages.
    out = run(installed.python, "-c", """if True:
        import importlib.util, json
        import numpy, oxa_
        core = sorted({line.split()[-1] for line in open("/proc/self/maps") if "liboxa_core" in line})
        print(json.dumps({"module": oxa_.__file__, "core": core, "js": oxa_.js([1]).type,
                          "hooks": importlib.util.find_spec("_oxa_testhooks") is not None}))
        """, cwd=installed.elsewhere).stdout
    assert json.loads(out) == {"module": os.path.join(installed.site, EXTENSION),
                               "core": [os.path.join(installed.site, CORE)], "js": "QVariantList", "hooks": False}


def test_the_previewer_runs_from_the_environment(installed, tmp_path):
    document = tmp_path / "main.qml"
    document.write_text("import QtQuick 2.15\nRectangle { width: 10; height: 10\n"
                        "    Component.onCompleted: console.log('previewed') }\n")
    result = run(installed.python, "-m", "oxa_tools.preview", document, "--seconds", "0.2", cwd=installed.elsewhere)
    assert "previewed" in result.stderr


def test_uninstall_takes_everything_out(installed):
    # Last in this file: the tests above need the installed module.
    run(installed.pip, "uninstall", "-y", "oxa", cwd=installed.elsewhere)
    assert oxa_files(installed.site) == []
    result = run(installed.python, "-c", "import oxa_", cwd=installed.elsewhere, check=False)
    assert "ModuleNotFoundError: No module named 'oxa_'" in result.stderr
