"""Folds the call stacks that `perf script` prints and draws them as a flame graph, an SVG
picture that needs no script to be read: where a program spends its time, one rectangle per
frame, as wide as the samples taken in it and in what it called.

    perf script --no-inline -i perf.data > perf.txt
    /usr/bin/python3 tools/flamegraph.py perf.txt -o perf.svg        # the picture
    /usr/bin/python3 tools/flamegraph.py perf.txt --folded > folded  # root;...;leaf count
    /usr/bin/python3 tools/flamegraph.py perf.txt --grep oxa:: --root QV4::QObjectMethod -o part.svg
    /usr/bin/python3 tools/flamegraph.py perf.txt --self 25 --inclusive 25 --libraries

The input is the text of `perf script` (a file, or standard input when none is named) for a
recording with call graphs (perf record -g or --call-graph). Each sample is a line naming the
thread (then its pid, time, period and event), its stack from the leaf to the outermost frame
one per line, then an empty line. A frame line is `address symbol+0xoffset (library)`: the
offset and the library are left out of the frame's name, `[unknown]` frames are kept as such.
The thread's name is the stack's root frame (left out with --no-thread).

Folded, each distinct stack is one line, `thread;outermost;...;leaf count`, sorted. The
picture has the root at the bottom (at the top with --inverted) under a base frame `all`;
frames narrower than --min-width percent of the samples are left out, with what they called;
the frames called from one frame stand side by side in the order of their names.
A frame's colour comes from a stable hash of its name, so the same function has the same
colour in every graph; hovering shows its name, samples and share of the samples shown.

--grep keeps the stacks one of whose frames contains the text (in its name or its library's
path; several --grep keep a stack that matches any); --root then starts each stack at its
outermost frame containing that text and leaves out the stacks with none, so that one path
through the program is shown alone. --self, --inclusive and --libraries print tables of the
hottest frames and libraries of the stacks kept instead of the graph (with the graph too when
-o names a file). Standard library only.
"""
import argparse
import collections
import io
import re
import sys
import zlib
from typing import Dict, Iterable, List, NamedTuple, Optional, Sequence, Tuple
from xml.sax.saxutils import escape

UNKNOWN = "[unknown]"
ALL = "all"
# `thread pid[/tid] [cpu] seconds:`: the thread's name may hold spaces and digits
HEADER = re.compile(r"(.+?)\s+(\d+)(?:/\d+)?\s+(?:\[\d+\]\s+)?\d+\.\d+:")
OFFSET = re.compile(r"\+0x[0-9a-fA-F]+$")
HEX = re.compile(r"[0-9a-fA-F]+$")
NOT_XML = re.compile("[\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]")


class Frame(NamedTuple):
    name: str
    library: str  # the path perf gave between parentheses ("" when none)

    def matches(self, text):
        return text in self.name or text in self.library


Stack = Tuple[Frame, ...]  # outermost first


def parse_frame(line: str) -> Frame:
    """`address symbol+0xoffset (library)`, the address or the library possibly missing."""
    text = line.strip()
    library = ""
    if text.endswith(")"):  # the library, in parentheses that may hold more: "(/memfd:x (deleted))"
        depth, start = 0, len(text)
        while start > 0 and (depth or start == len(text)):
            start -= 1
            depth += {")": 1, "(": -1}.get(text[start], 0)
        if not depth and start > 0 and text[start - 1] == " ":  # not a C++ signature's
            text, library = text[:start].rstrip(), text[start + 1:-1]
    address, _, rest = text.partition(" ")
    if HEX.match(address):
        text = rest.strip()
    text = OFFSET.sub("", text)
    return Frame(text or UNKNOWN, library)


def thread_of(header: str) -> str:
    match = HEADER.match(header.strip())
    return match.group(1) if match else header.split()[0]


def read_samples(lines: Iterable[str]) -> Dict[Tuple[str, Stack], int]:
    """(thread, stack outermost first) -> samples, for the text of `perf script`: a sample is a
    line that is not indented (its header), then its frames, indented, leaf first."""
    counts: Dict[Tuple[str, Stack], int] = collections.Counter()
    frames: Dict[str, Frame] = {}  # one Frame per distinct line: stacks repeat the same lines
    thread, stack = None, []
    for line in lines:
        if thread is not None and line[:1] in (" ", "\t") and line.strip():
            frame = frames.get(line)
            if frame is None:
                frame = frames[line] = parse_frame(line)
            stack.append(frame)
            continue
        if thread is not None:
            stack.reverse()
            counts[thread, tuple(stack)] += 1
            thread, stack = None, []
        if line.strip() and not line.startswith("#"):  # perf's own header lines, with --header
            thread = thread_of(line)
    if thread is not None:  # the last sample, when no empty line ends the text
        stack.reverse()
        counts[thread, tuple(stack)] += 1
    return counts


def select(samples: Dict[Tuple[str, Stack], int], thread_root=True, grep: Sequence[str] = (),
           root: Optional[str] = None) -> Dict[Stack, int]:
    """The stacks to show, outermost first, with their samples: the thread as the root frame
    (when thread_root), those with a frame matching one of `grep` (all when none), started at
    their outermost frame matching `root` (those with none left out)."""
    kept: Dict[Stack, int] = collections.Counter()
    for (thread, stack), count in samples.items():
        if thread_root:
            stack = (Frame(thread, ""),) + stack
        if grep and not any(frame.matches(text) for frame in stack for text in grep):
            continue
        if root is not None:
            start = next((index for index, frame in enumerate(stack) if frame.matches(root)), None)
            if start is None:
                continue
            stack = stack[start:]
        kept[stack] += count
    return kept


def folded_name(frame: Frame) -> str:
    return frame.name.replace(";", ":")  # a `;` would split the frame in two


def folded_lines(stacks: Dict[Stack, int]) -> List[str]:
    lines = collections.Counter()
    for stack, count in stacks.items():
        lines[";".join(map(folded_name, stack))] += count
    return [f"{text} {count}" for text, count in sorted(lines.items())]


# ---------------------------------------------------------------------------------------------
# The picture


class Node:
    __slots__ = ("name", "count", "children")

    def __init__(self, name):
        self.name, self.count, self.children = name, 0, {}


def tree_of(stacks: Dict[Stack, int]) -> Node:
    top = Node(ALL)
    for stack, count in stacks.items():
        top.count += count
        node = top
        for frame in stack:
            child = node.children.get(frame.name)
            if child is None:
                child = node.children[frame.name] = Node(frame.name)
            child.count += count
            node = child
    return top


def colour(name: str) -> str:
    """A warm colour, red to yellow, the same for the same name in every graph."""
    hashed = zlib.crc32(name.encode("utf-8", "replace"))
    red = 205 + (hashed & 0xFF) * 50 // 255
    green = ((hashed >> 8) & 0xFF) * 230 // 255
    blue = ((hashed >> 16) & 0xFF) * 55 // 255
    return f"rgb({red},{green},{blue})"


def xml_text(text: str) -> str:
    return escape(NOT_XML.sub("?", text), {'"': "&quot;"})


def label(name: str, width: float, char_width: float) -> str:
    """The name as it fits in `width` pixels: cut short with `..`, or nothing when too narrow."""
    fits = int((width - 6) / char_width)
    if fits < 3:
        return ""
    return name if len(name) <= fits else name[:fits - 2] + ".."


class Layout(NamedTuple):
    width: int = 1200
    frame_height: int = 16
    font_size: int = 12
    pad: int = 10
    title_height: int = 48  # the title and the line under it
    min_width: float = 0.1  # percent of the samples: narrower frames are left out


def svg(stacks: Dict[Stack, int], title: str = "Flame graph", subtitle: str = "", inverted=False,
        layout: Layout = Layout()) -> str:
    top = tree_of(stacks)
    total = top.count
    scale = (layout.width - 2 * layout.pad) / total if total else 0
    least = total * layout.min_width / 100
    char_width = layout.font_size * 0.59
    boxes = []  # (depth, x, node)
    pending = [(0, float(layout.pad), top)]
    while pending:
        depth, x, node = pending.pop()
        boxes.append((depth, x, node))
        offset = x
        children = []
        for name in sorted(node.children):
            child = node.children[name]
            if child.count >= least:
                children.append((depth + 1, offset, child))
            offset += child.count * scale
        pending.extend(reversed(children))  # popped in name order
    depth_count = 1 + max((depth for depth, _, _ in boxes), default=0)
    height = layout.title_height + depth_count * layout.frame_height + 2 * layout.pad

    def y_of(depth):
        if inverted:
            return layout.title_height + depth * layout.frame_height
        return height - layout.pad - (depth + 1) * layout.frame_height

    out = [
        '<?xml version="1.0" encoding="UTF-8" standalone="no"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{layout.width}" height="{height}" '
        f'viewBox="0 0 {layout.width} {height}" style="background-color:#f8f8f0" '
        f'font-family="Verdana, DejaVu Sans, sans-serif" font-size="{layout.font_size}">',
        f'<text x="{layout.width / 2:.1f}" y="24" text-anchor="middle" font-size="{layout.font_size + 5}">'
        f"{xml_text(title)}</text>",
        f'<text x="{layout.width / 2:.1f}" y="{24 + layout.font_size + 6}" text-anchor="middle" fill="#606060">'
        f"{xml_text(subtitle or f'{total:,} samples')}</text>",
    ]
    for depth, x, node in boxes:
        width = node.count * scale
        y = y_of(depth)
        share = 100 * node.count / total if total else 0.0
        tip = f"{node.name} ({node.count:,} sample{'s' if node.count != 1 else ''}, {share:.2f}%)"
        fill = "rgb(220,220,220)" if node is top else colour(node.name)
        text = label(node.name, width, char_width)
        out.append(f'<g><title>{xml_text(tip)}</title>'
                   f'<rect x="{x:.2f}" y="{y}" width="{max(width - 0.5, 0.1):.2f}" '
                   f'height="{layout.frame_height - 1}" fill="{fill}" rx="2" ry="2"/>'
                   + (f'<text x="{x + 3:.2f}" y="{y + layout.frame_height - 4}">{xml_text(text)}</text>'
                      if text else "") + "</g>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# Tables


def library_name(frame: Frame) -> Optional[str]:
    """The file name of the frame's library (None for a thread's frame, which has none)."""
    return frame.library.rsplit("/", 1)[-1] or None


def frame_key(frame: Frame) -> str:
    library = library_name(frame)
    if library is None:
        return frame.name
    return f"{frame.name}  {library if library.startswith('[') else f'[{library}]'}"


def hottest(stacks: Dict[Stack, int], key, inclusive: bool) -> collections.Counter:
    """Samples per key(frame): in the leaf frame (self) or anywhere in the stack, once a sample;
    frames whose key is None are not counted."""
    counts = collections.Counter()
    for stack, count in stacks.items():
        if inclusive:
            for name in {key(frame) for frame in stack}:
                counts[name] += count
        elif stack:
            counts[key(stack[-1])] += count
    counts.pop(None, None)
    return counts


def table(title: str, counts: collections.Counter, total: int, most: Optional[int], column="frame") -> List[str]:
    lines = [title, f"{'samples':>9} {'share':>7}  {column}"]
    for name, count in sorted(counts.items(), key=lambda item: (-item[1], item[0]))[:most]:
        lines.append(f"{count:>9,} {100 * count / total:>6.2f}%  {name}")
    return lines + [""]


def tables(stacks: Dict[Stack, int], all_samples: int, self_most: Optional[int] = None,
           inclusive_most: Optional[int] = None, libraries_most: Optional[int] = None) -> str:
    """The tables asked for (a number, or 0 for every row) of the stacks kept."""
    total = sum(stacks.values())
    lines = [f"{total:,} samples kept of {all_samples:,}"
             + (f" ({100 * total / all_samples:.1f}%)" if all_samples else ""), ""]
    if not total:
        return "\n".join(lines)
    if self_most is not None:
        lines += table(f"hottest {self_most} frames by self samples (the leaf of the stack):",
                       hottest(stacks, frame_key, False), total, self_most)
    if inclusive_most is not None:
        lines += table(f"hottest {inclusive_most} frames by inclusive samples (anywhere in the stack):",
                       hottest(stacks, frame_key, True), total, inclusive_most)
    if libraries_most is not None:
        most = libraries_most or None
        lines += table("libraries by self samples:", hottest(stacks, library_name, False), total, most, "library")
        lines += table("libraries by inclusive samples:", hottest(stacks, library_name, True), total, most, "library")
    return "\n".join(lines)


# ---------------------------------------------------------------------------------------------


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("input", nargs="?", help="the text of perf script (default: standard input)")
    parser.add_argument("-o", "--output", help="the file to write (default: standard output)")
    parser.add_argument("--folded", action="store_true", help="write the folded stacks, not a picture")
    parser.add_argument("--no-thread", action="store_true", help="no thread name as the root frame")
    parser.add_argument("--grep", action="append", default=[], metavar="TEXT",
                        help="keep the stacks with a frame containing TEXT (name or library; repeatable)")
    parser.add_argument("--root", metavar="TEXT", help="start each stack at its outermost frame containing TEXT")
    parser.add_argument("--title", default="Flame graph")
    parser.add_argument("--inverted", action="store_true", help="the root at the top")
    parser.add_argument("--width", type=int, default=Layout._field_defaults["width"], help="of the picture, in pixels")
    parser.add_argument("--min-width", type=float, default=Layout._field_defaults["min_width"], metavar="PERCENT",
                        help="leave out frames with fewer samples (default %(default)s)")
    parser.add_argument("--self", type=int, metavar="N", help="print the N hottest frames by self samples")
    parser.add_argument("--inclusive", type=int, metavar="N", help="print the N hottest frames by inclusive samples")
    parser.add_argument("--libraries", nargs="?", type=int, const=0, metavar="N",
                        help="print the samples per library (the N first)")
    options = parser.parse_args(argv)

    if options.input and options.input != "-":
        with open(options.input, encoding="utf-8", errors="replace") as text:
            samples = read_samples(text)
    else:
        samples = read_samples(io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8", errors="replace"))
    stacks = select(samples, not options.no_thread, options.grep, options.root)

    wants_tables = any(number is not None for number in (options.self, options.inclusive, options.libraries))
    if wants_tables:
        print(tables(stacks, sum(samples.values()), options.self, options.inclusive, options.libraries))
    if wants_tables and not options.output:
        return 0
    if options.folded:
        result = "".join(line + "\n" for line in folded_lines(stacks))
    else:
        shown = sum(stacks.values())
        filters = [f"grep {' | '.join(options.grep)}"] if options.grep else []
        filters += [f"root {options.root}"] if options.root else []
        subtitle = f"{shown:,} samples" + (f" of {sum(samples.values()):,}; " + ", ".join(filters) if filters else "")
        result = svg(stacks, options.title, subtitle, options.inverted,
                     Layout(width=options.width, min_width=options.min_width))
    if options.output and options.output != "-":
        with open(options.output, "w", encoding="utf-8") as out:
            out.write(result)
    else:
        sys.stdout.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main())
