"""tools/flamegraph.py folds what `perf script` prints into one line per distinct stack, draws
the stacks as a well-formed SVG flame graph, and keeps or re-roots the stacks asked for; all on
a small hand-written recording (no perf run here)."""
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pytest

from support import ROOT

SCRIPT = ROOT / "tools" / "flamegraph.py"
sys.path.insert(0, str(SCRIPT.parent))

import flamegraph  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"

# Two processes' threads; the same stacks at other offsets; C++ names with parentheses and
# templates; a JIT frame whose library holds parentheses; recursion; a thread name with a space
# and a digit; a sample on one CPU (`[001]`) and one without the pid.
PERF_SCRIPT = """\
python3 100/100 [000] 1000.000100:     500000 cpu-clock:ppp: 
\t    7f0000001234 leaf_a+0x10 (/usr/lib/libfoo.so.1)
\t    7f0000002000 middle+0x2a (/usr/lib/libfoo.so.1)
\t          401000 main+0x5 (/usr/bin/prog)

python3 100/100 [001] 1000.000600:     500000 cpu-clock:ppp: 
\t    7f0000001299 leaf_a+0x75 (/usr/lib/libfoo.so.1)
\t    7f0000002010 middle+0x3a (/usr/lib/libfoo.so.1)
\t          401000 main+0x5 (/usr/bin/prog)

python3 100/100 1000.001100:     500000 cpu-clock:ppp: 
\t    7f0000002044 middle+0x6e (/usr/lib/libfoo.so.1)
\t          401000 main+0x5 (/usr/bin/prog)

QSGRenderThread 100/101 1000.001200:     500000 cpu-clock:ppp: 
\tffffffff81000010 clear_page_erms+0x6 ([kernel.kallsyms])
\t    7f00000030f0 [unknown] (/memfd:JITCode:QtQml (deleted))
\t    7f0000004000 QSGRenderThread::run+0x1 (/usr/lib/libQt5Quick.so.5)

Thread 2 200 1000.001300:     500000 cpu-clock:ppp: 
\t    7f0000001234 leaf_a+0x10 (/usr/lib/libfoo.so.1)
\t    7f0000002000 middle+0x2a (/usr/lib/libfoo.so.1)
\t          401000 main+0x5 (/usr/bin/prog)

Thread 2 200 1000.001800:     500000 cpu-clock:ppp: 
\t    7f0000005000 (anonymous namespace)::draw(int)+0x9 (/usr/lib/libbar.so)
\t    7f0000006000 std::function<void (int)>::operator()+0x11 (/usr/lib/libbar.so)
\t    7f0000007000 recurse+0x1 (/usr/lib/libbar.so)
\t    7f0000007000 recurse+0x1 (/usr/lib/libbar.so)
\t          401000 main+0x5 (/usr/bin/prog)
\t    7f0000008000 [unknown] ([unknown])

"""
FOLDED = [
    "QSGRenderThread;QSGRenderThread::run;[unknown];clear_page_erms 1",
    "Thread 2;[unknown];main;recurse;recurse;std::function<void (int)>::operator();(anonymous namespace)::draw(int) 1",
    "Thread 2;main;middle;leaf_a 1",
    "python3;main;middle 1",
    "python3;main;middle;leaf_a 2",
]


@pytest.fixture(scope="module")
def samples():
    return flamegraph.read_samples(PERF_SCRIPT.splitlines(keepends=True))


def folded(samples, **options):
    return flamegraph.folded_lines(flamegraph.select(samples, **options))


def test_folding_merges_a_stack_seen_at_other_offsets_and_keeps_unknown_frames(samples):
    assert folded(samples) == FOLDED


def test_without_the_thread_the_same_stack_of_two_threads_is_one_line(samples):
    assert folded(samples, thread_root=False) == [
        "QSGRenderThread::run;[unknown];clear_page_erms 1",
        "[unknown];main;recurse;recurse;std::function<void (int)>::operator();(anonymous namespace)::draw(int) 1",
        "main;middle 1",
        "main;middle;leaf_a 3",
    ]


def test_the_last_sample_counts_without_an_empty_line_after_it():
    text = PERF_SCRIPT.rstrip("\n")
    assert flamegraph.folded_lines(flamegraph.select(flamegraph.read_samples(text.splitlines()))) == FOLDED


def test_samples_without_empty_lines_between_them_are_told_apart_by_their_headers():
    text = "".join(f"t{k} {k} 1.{k}: 1 cpu-clock:\n\t 1 f{k}+0x1 (/lib)\n" for k in range(3))
    assert folded(flamegraph.read_samples(text.splitlines())) == ["t0;f0 1", "t1;f1 1", "t2;f2 1"]


@pytest.mark.parametrize("line, name, library", [
    ("\t 7f01 foo+0x1f (/usr/lib/x.so)", "foo", "/usr/lib/x.so"),
    ("\t 7f01 QV4::Runtime::CallName::call+0x1 (/usr/lib/libQt5Qml.so.5)", "QV4::Runtime::CallName::call",
     "/usr/lib/libQt5Qml.so.5"),
    ("\t 117 [unknown] (/memfd:JITCode:QtQml (deleted))", "[unknown]", "/memfd:JITCode:QtQml (deleted)"),
    ("\t 7f01 (anonymous namespace)::f()+0x2", "(anonymous namespace)::f()", ""),  # no library
    ("\t 7f01 g(int)", "g(int)", ""),
    ("\t 7f01 lib with space+0x3 (/opt/my libs/a.so)", "lib with space", "/opt/my libs/a.so"),
    ("\t 7f01", "[unknown]", ""),
])
def test_a_frame_line_loses_its_offset_and_library(line, name, library):
    assert flamegraph.parse_frame(line) == flamegraph.Frame(name, library)


@pytest.mark.parametrize("grep, root, expected", [
    (["leaf_a"], None, ["Thread 2;main;middle;leaf_a 1", "python3;main;middle;leaf_a 2"]),
    (["libQt5Quick"], None, [FOLDED[0]]),  # a library's path matches too
    (["clear_page", "draw"], None, FOLDED[:2]),  # either
    (["Thread 2"], None, FOLDED[1:3]),  # the thread's frame is a frame
    (["absent"], None, []),
    ([], "middle", ["middle 1", "middle;leaf_a 3"]),
    ([], "recurse", ["recurse;recurse;std::function<void (int)>::operator();(anonymous namespace)::draw(int) 1"]),
    ([], "QSGRenderThread", [FOLDED[0]]),  # the thread's name comes first: nothing cut
    (["python3"], "middle", ["middle 1", "middle;leaf_a 2"]),
    ([], "absent", []),
])
def test_grep_keeps_and_root_restarts_the_stacks_with_a_matching_frame(samples, grep, root, expected):
    assert folded(samples, grep=grep, root=root) == expected


def test_a_semicolon_in_a_name_does_not_split_the_frame():
    samples = flamegraph.read_samples(["t 1 1.0: 1 cpu-clock:\n", "\t 1 a;b+0x1 (/lib)\n", "\n"])
    assert folded(samples) == ["t;a:b 1"]


# ---------------------------------------------------------------------------------------------
# The picture


def frames_of(svg_text):
    """[(name, samples, percent, rect attributes, label)] of each frame drawn."""
    root = ElementTree.fromstring(svg_text)
    assert root.tag == SVG + "svg"
    drawn = []
    for group in root.iter(SVG + "g"):
        title = group.find(SVG + "title").text
        name, _, counts = title.rpartition(" (")
        samples, percent = counts.rstrip(")").split(" sample")[0], counts.split(", ")[1].rstrip("%)")
        text = group.find(SVG + "text")
        drawn.append((name, int(samples.replace(",", "")), float(percent), group.find(SVG + "rect").attrib,
                      text.text if text is not None else ""))
    assert len(root.findall(f".//{SVG}rect")) == len(drawn)  # no rectangle but the frames'
    return drawn


def prefixes(lines):
    """samples per (depth, stack prefix) of folded lines: what the graph draws, `all` at 0."""
    counts = {}
    for line in lines:
        stack, count = line.rsplit(" ", 1)
        frames = ["all"] + stack.split(";")
        for depth in range(len(frames)):
            key = (depth, tuple(frames[:depth + 1]))
            counts[key] = counts.get(key, 0) + int(count)
    return counts


def test_the_graph_draws_one_rectangle_per_frame_with_its_samples_in_the_tooltip(samples):
    drawn = frames_of(flamegraph.svg(flamegraph.select(samples), title="A & B <graph>"))
    expected = prefixes(FOLDED)
    assert sorted((name, count) for name, count, *_ in drawn) == sorted(
        (stack[-1], count) for (_, stack), count in expected.items())
    for name, count, percent, rect, _ in drawn:
        assert percent == pytest.approx(100 * count / 6, abs=0.01)
    assert any(name == "std::function<void (int)>::operator()" for name, *_ in drawn)


@pytest.mark.parametrize("inverted", [False, True])
def test_rectangles_are_as_wide_as_their_samples_and_stacked_from_the_root(samples, inverted):
    layout = flamegraph.Layout(width=1210, pad=5)  # 1200 pixels for 6 samples
    drawn = frames_of(flamegraph.svg(flamegraph.select(samples), inverted=inverted, layout=layout))
    by_name = {name: rect for name, _, _, rect, _ in drawn}
    for name, count, _, rect, _ in drawn:
        assert float(rect["width"]) == pytest.approx(200 * count, abs=1)
    assert float(by_name["all"]["x"]) == 5
    ys = [float(by_name[name]["y"]) for name in ("all", "python3", "main", "middle", "leaf_a")]
    assert ys == sorted(ys, reverse=not inverted)  # the root at the bottom, or at the top
    # siblings side by side in name order, within their parent
    python3, thread2 = float(by_name["python3"]["x"]), float(by_name["Thread 2"]["x"])
    assert thread2 == pytest.approx(float(by_name["QSGRenderThread"]["x"]) + 200)
    assert python3 == pytest.approx(thread2 + 400)


def test_frames_narrower_than_the_least_width_are_left_out_with_what_they_called():
    samples = {("t", (flamegraph.Frame("main", ""), flamegraph.Frame("hot", ""))): 1999,
               ("t", (flamegraph.Frame("main", ""), flamegraph.Frame("rare", ""),
                      flamegraph.Frame("under_rare", ""))): 1}
    stacks = flamegraph.select(samples)
    names = {name for name, *_ in frames_of(flamegraph.svg(stacks))}
    assert names == {"all", "t", "main", "hot"}
    every = {name for name, *_ in frames_of(flamegraph.svg(stacks, layout=flamegraph.Layout(min_width=0)))}
    assert every == names | {"rare", "under_rare"}


def test_labels_are_cut_to_fit_and_colours_follow_the_name():
    long = "QQmlObjectCreator::populateInstance<with_a_very_long_name>"
    samples = {("t", (flamegraph.Frame(long, ""),)): 3, ("t", (flamegraph.Frame("short", ""),)): 97}
    drawn = {name: (rect, text) for name, _, _, rect, text in frames_of(flamegraph.svg(flamegraph.select(samples)))}
    rect, text = drawn[long]
    assert text.endswith("..") and long.startswith(text[:-2])
    assert len(text) * 12 * 0.59 <= float(rect["width"])
    assert drawn["short"][1] == "short"
    other = {("u", (flamegraph.Frame("short", ""), flamegraph.Frame(long, ""))): 1}
    again = {name: rect for name, _, _, rect, _ in frames_of(flamegraph.svg(flamegraph.select(other)))}
    assert again["short"]["fill"] == drawn["short"][0]["fill"]  # the same colour in another graph
    red, green, blue = map(int, drawn["short"][0]["fill"][4:-1].split(","))
    assert red >= 205 and green <= 230 and blue <= 55  # warm


def test_no_samples_give_a_graph_all_the_same():
    assert [name for name, *_ in frames_of(flamegraph.svg({}))] == ["all"]


# ---------------------------------------------------------------------------------------------
# The command


def run(*arguments, text=PERF_SCRIPT):
    result = subprocess.run([sys.executable, str(SCRIPT), *arguments], input=text, capture_output=True,
                            text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    return result.stdout


def test_the_command_reads_standard_input_and_writes_folded_stacks_or_a_graph(tmp_path):
    assert run("--folded").splitlines() == FOLDED
    assert run("--folded", "--no-thread", "--root", "middle").splitlines() == ["middle 1", "middle;leaf_a 3"]
    source = tmp_path / "perf.txt"
    source.write_text(PERF_SCRIPT)
    run(str(source), "-o", str(tmp_path / "out.svg"), "--grep", "draw", "--title", "one path")
    drawn = frames_of((tmp_path / "out.svg").read_text())
    assert {name for name, *_ in drawn} == {"all", "Thread 2", "[unknown]", "main", "recurse",
                                             "std::function<void (int)>::operator()",
                                             "(anonymous namespace)::draw(int)"}
    assert "one path" in (tmp_path / "out.svg").read_text()


def tables(output):
    """{title: {frame or library: samples}} of the tables printed."""
    found, rows = {}, None
    for line in output.splitlines():
        if line.endswith(":"):
            rows = found[line] = {}
        elif rows is not None and line[:9].strip().replace(",", "").isdigit():
            count, _, name = line.split(None, 2)
            rows[name] = int(count.replace(",", ""))
    return found


def test_tables_count_the_leaf_or_every_frame_once_per_sample():
    output = run("--self", "4", "--inclusive", "20", "--libraries")
    assert output.startswith("6 samples kept of 6 (100.0%)\n")
    found = tables(output)
    assert found["hottest 4 frames by self samples (the leaf of the stack):"] == {
        "leaf_a  [libfoo.so.1]": 3, "middle  [libfoo.so.1]": 1, "clear_page_erms  [kernel.kallsyms]": 1,
        "(anonymous namespace)::draw(int)  [libbar.so]": 1}
    inclusive = found["hottest 20 frames by inclusive samples (anywhere in the stack):"]
    assert (inclusive["main  [prog]"], inclusive["middle  [libfoo.so.1]"], inclusive["python3"]) == (5, 4, 3)
    assert inclusive["recurse  [libbar.so]"] == 1  # twice in its one stack
    assert found["libraries by self samples:"] == {"libfoo.so.1": 4, "[kernel.kallsyms]": 1, "libbar.so": 1}
    assert found["libraries by inclusive samples:"] == {
        "prog": 5, "libfoo.so.1": 4, "libbar.so": 1, "[unknown]": 1, "[kernel.kallsyms]": 1,
        "memfd:JITCode:QtQml (deleted)": 1, "libQt5Quick.so.5": 1}


def test_tables_share_the_samples_kept_of_all():
    output = run("--grep", "draw", "--self", "1")
    assert output.startswith("1 samples kept of 6 (16.7%)\n")
    assert tables(output)["hottest 1 frames by self samples (the leaf of the stack):"] == {
        "(anonymous namespace)::draw(int)  [libbar.so]": 1}
