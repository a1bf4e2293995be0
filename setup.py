"""Installs oxa_ with pip: `pip install --no-build-isolation .` (see README.md).

The extension is built by the project's own CMake build, configured afresh in a folder of
setuptools' build temp. It loads liboxa_core.so through the RPATH $ORIGIN, so both are
installed side by side at the top of site-packages, with the stub oxa_.pyi beside them when
the tree has one (for editors) and again as the stub package oxa_-stubs/__init__.pyi (PEP 561:
the form type checkers find in site-packages), and the package oxa_tools (the previewer). The test hooks module is neither
built nor installed.

setuptools' work folders (its build base and the egg-info) go to a temporary folder removed at
exit, never into the tree: build/ there is tools/run.sh's CMake build.
"""
import atexit
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.errors import ExecError, PlatformError

ROOT = pathlib.Path(__file__).resolve().parent
CORE = "liboxa_core.so"  # the extension's RPATH is $ORIGIN: it must sit beside it
STUB = ROOT / "oxa_.pyi"
STUB_PACKAGE = "oxa_-stubs/__init__.pyi"


class CMakeExtension(Extension):
    """An extension whose sources CMakeLists.txt lists."""

    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def run(self):
        if self.inplace or getattr(self, "editable_mode", False):
            raise PlatformError("oxa_ is not built in place: `bash tools/run.sh test` builds it into build/, "
                                "`pip install --no-build-isolation .` installs it")
        super().run()

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        # A venv's python is a link to the system's; CMake needs the real interpreter, which also
        # gives it numpy's headers (from the system's site-packages).
        python = os.path.realpath(sys.executable)
        # Installed files keep only the RPATH $ORIGIN, not the path of this temporary build.
        self.cmake("-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", f"-DPYTHON_EXECUTABLE={python}",
                   "-DCMAKE_BUILD_WITH_INSTALL_RPATH=ON")
        # build_ext's --parallel first, then CMAKE_BUILD_PARALLEL_LEVEL (read by CMake itself),
        # else one job per processor.
        if self.parallel:
            jobs = ["-j", str(self.parallel)]
        elif "CMAKE_BUILD_PARALLEL_LEVEL" in os.environ:
            jobs = []
        else:
            jobs = ["-j", str(os.cpu_count() or 1)]
        self.cmake("--build", build, "--target", ext.name, *jobs)

        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        built = build / target.name
        if not built.exists():
            made = sorted(path.name for path in build.glob(f"{ext.name}*.so"))
            raise ExecError(f"CMake built {made} for {python}, not {target.name} for {sys.executable}")
        target.parent.mkdir(parents=True, exist_ok=True)
        for source in [built, build / CORE]:
            self.copy_file(str(source), str(target.parent / source.name))
        for source, name in self.stubs():
            (target.parent / name).parent.mkdir(parents=True, exist_ok=True)
            self.copy_file(str(source), str(target.parent / name))

    def get_outputs(self):
        folder = pathlib.Path(self.build_lib)
        return super().get_outputs() + [str(folder / CORE)] + [str(folder / name) for _, name in self.stubs()]

    @staticmethod
    def stubs():
        """(source, installed name) of the stub's copies."""
        return [(STUB, STUB.name), (STUB, STUB_PACKAGE)] if STUB.exists() else []

    @staticmethod
    def cmake(*args):
        try:
            subprocess.run(["cmake", *map(str, args)], check=True)
        except FileNotFoundError:
            raise ExecError("cmake is not installed (`bash tools/run.sh test` installs what the build needs)")
        except subprocess.CalledProcessError as error:
            raise ExecError(f"cmake {args[0]} failed with exit status {error.returncode}") from None


# setuptools would put its build base in build/ and oxa.egg-info at the top of the tree.
WORK = tempfile.mkdtemp(prefix="oxa-setup-")
atexit.register(shutil.rmtree, WORK, ignore_errors=True)

setup(
    ext_modules=[CMakeExtension("oxa_")],
    cmdclass={"build_ext": CMakeBuild},
    # The command-line tools (python3 -m oxa_tools.preview), a package of plain Python.
    packages=["oxa_tools"],
    package_dir={"oxa_tools": "src/tools/oxa_tools"},
    py_modules=[],
    options={"build": {"build_base": os.path.join(WORK, "build")}, "egg_info": {"egg_base": WORK}},
)
