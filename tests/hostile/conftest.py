"""Property-based tests that drive hostile values through every public entry point.

Every outcome must be a value or a documented exception, and the process must survive.

Two hypothesis profiles:

- "oxa-quick" (the default): 100 examples per test, derandomized so that every run (and
  CI) tries the same examples; the whole folder takes about 20 seconds.
- "oxa-deep": 1500 examples per test, drawn afresh on every run; about 4 minutes.

Choose one with the environment variable OXA_HYPOTHESIS (quick or deep) or with
hypothesis's own option, and add --hypothesis-show-statistics to see what ran:

    OXA_HYPOTHESIS=deep xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 -m pytest tests/hostile
    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 -m pytest tests/hostile --hypothesis-profile=oxa-deep

No example database is written (database=None): nothing lands in the work tree, so a
failure found by the deep profile is reproduced from the falsifying example it prints.

The tests share one QML scene per test across all its examples (a window per example would
cost most of the time), which is why the health check for function-scoped fixtures is off.
"""
import os

from hypothesis import HealthCheck, settings

_SHARED = dict(
    deadline=None,
    database=None,
    print_blob=False,
    suppress_health_check=[HealthCheck.function_scoped_fixture, HealthCheck.too_slow, HealthCheck.data_too_large],
)
settings.register_profile("oxa-quick", max_examples=100, derandomize=True, **_SHARED)
settings.register_profile("oxa-deep", max_examples=1500, **_SHARED)


def pytest_configure(config):
    if config.getoption("hypothesis_profile", None) is None:
        settings.load_profile("oxa-" + os.environ.get("OXA_HYPOTHESIS", "quick"))
