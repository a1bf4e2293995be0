"""Image files in and out as arrays."""
import pathlib
import struct
import threading
import zlib

import numpy as np
import pytest

import oxa_


def gradient(channels):
    h, w = 20, 30
    y, x = np.mgrid[0:h, 0:w]
    planes = [(x * 8) % 256, (y * 12) % 256, (x + y) * 3 % 256, np.full((h, w), 200)][:channels]
    return np.stack(planes, axis=-1).astype(np.uint8) if channels > 1 else planes[0].astype(np.uint8)


@pytest.mark.parametrize(("channels", "suffix", "shape"), [
    (4, "png", (20, 30, 4)),
    (3, "png", (20, 30, 3)),
    (1, "png", (20, 30)),
    (3, "bmp", (20, 30, 3)),
])
def test_lossless_round_trips(tmp_path, channels, suffix, shape):
    image = gradient(channels)
    path = tmp_path / f"image.{suffix}"
    oxa_.save_image(path, image)
    back = oxa_.load_image(path)
    assert back.dtype == np.uint8 and back.shape == shape
    np.testing.assert_array_equal(back, image)


def test_jpeg_is_close_and_quality_matters(tmp_path):
    image = gradient(3)
    sizes = []
    for quality in (20, 95):
        path = tmp_path / f"q{quality}.jpg"
        oxa_.save_image(str(path), image, quality=quality)
        sizes.append(path.stat().st_size)
        back = oxa_.load_image(str(path))
        assert back.shape == (20, 30, 3)
    assert sizes[0] < sizes[1]
    assert np.abs(back.astype(int) - image).mean() < 4


def test_four_channels_are_bgra_in_memory(tmp_path):
    red = np.zeros((2, 2, 4), np.uint8)
    red[...] = [0, 0, 255, 255]  # b, g, r, a
    oxa_.save_image(tmp_path / "red.png", red)
    rgb = oxa_.load_image(tmp_path / "red.png", channels=3)
    assert rgb[0, 0].tolist() == [255, 0, 0]  # 3 channels are r, g, b


@pytest.mark.parametrize(("channels", "shape"), [(1, (20, 30)), (3, (20, 30, 3)), (4, (20, 30, 4))])
def test_asking_for_channels(tmp_path, channels, shape):
    oxa_.save_image(tmp_path / "g.png", gradient(3))
    assert oxa_.load_image(tmp_path / "g.png", channels=channels).shape == shape


def png(kind, depth, pixels, palette=None, transparency=None):
    """A PNG file's bytes: colour type `kind` (0 grey, 2 RGB, 3 palette, 4 grey and alpha,
    6 RGBA), rows of `pixels` samples packed at `depth` bits."""
    def chunk(name, data):
        return struct.pack(">I", len(data)) + name + data + struct.pack(">I", zlib.crc32(name + data))
    rows = np.asarray(pixels, np.uint8)
    height, width = rows.shape[:2]
    samples = rows.reshape(height, -1)
    if depth < 8:
        samples = np.packbits(np.unpackbits(samples[..., None], axis=-1)[..., 8 - depth:].reshape(height, -1), axis=-1)
    raw = b"".join(b"\0" + row.tobytes() for row in samples)
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, kind, 0, 0, 0))
    if palette is not None:
        body += chunk(b"PLTE", bytes(np.asarray(palette, np.uint8).ravel()))
    if transparency is not None:
        body += chunk(b"tRNS", bytes(transparency))
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


GREY_PIXELS = [[0, 128], [200, 255]]
GREY_RGB = [[[v, v, v] for v in row] for row in GREY_PIXELS]


@pytest.mark.parametrize(("data", "shape"), [
    pytest.param(png(2, 8, GREY_RGB), (2, 2, 3), id="RGB with grey pixels"),
    pytest.param(png(0, 8, GREY_PIXELS), (2, 2), id="grey"),
    pytest.param(png(0, 4, [[0, 8], [12, 15]]), (2, 2), id="4-bit grey"),
    pytest.param(png(0, 1, [[0, 1], [1, 0]]), (2, 2), id="1-bit grey"),
    pytest.param(png(3, 8, [[0, 1], [1, 0]], palette=[[255, 0, 0], [0, 0, 255]]), (2, 2, 3), id="palette"),
    pytest.param(png(3, 8, [[0, 0], [0, 0]], palette=[[9, 9, 9], [0, 200, 0]]), (2, 2, 3),
                 id="palette, grey pixels"),
    pytest.param(png(3, 8, [[0, 1], [1, 0]], palette=[[0, 0, 0], [90, 90, 90]]), (2, 2), id="grey palette"),
    pytest.param(png(3, 8, [[0, 1], [1, 0]], palette=[[0, 0, 0], [90, 90, 90]], transparency=[0]), (2, 2, 4),
                 id="palette with transparency"),
    pytest.param(png(6, 8, [[[v, v, v, 255] for v in row] for row in GREY_PIXELS]), (2, 2, 4),
                 id="RGBA, grey and opaque"),
    pytest.param(png(4, 8, [[[v, 255] for v in row] for row in GREY_PIXELS]), (2, 2, 4), id="grey and alpha"),
])
def test_the_shape_follows_the_files_format_not_its_pixels(tmp_path, data, shape):
    (tmp_path / "f.png").write_bytes(data)
    back = oxa_.load_image(tmp_path / "f.png")
    assert back.dtype == np.uint8 and back.shape == shape


def test_grey_pixels_of_an_rgb_file_keep_their_values(tmp_path):
    (tmp_path / "f.png").write_bytes(png(2, 8, GREY_RGB))
    np.testing.assert_array_equal(oxa_.load_image(tmp_path / "f.png"), GREY_RGB)
    np.testing.assert_array_equal(oxa_.load_image(tmp_path / "f.png", channels=1), GREY_PIXELS)


def test_a_screenshot(app, tmp_path):
    (tmp_path / "s.qml").write_text("import QtQuick 2.15\nRectangle { width: 8; height: 6; color: '#336699' }")
    view = oxa_.QQuickView(str(tmp_path / "s.qml"))
    shot = view.grab_window()
    oxa_.save_image(tmp_path / "shot.png", shot)
    np.testing.assert_array_equal(oxa_.load_image(tmp_path / "shot.png"), shot)
    assert oxa_.load_image(tmp_path / "shot.png", channels=3)[0, 0].tolist() == [0x33, 0x66, 0x99]


@pytest.mark.parametrize(("call", "error", "text"), [
    (lambda d: oxa_.load_image(d / "missing.png"), FileNotFoundError, "cannot read image"),
    (lambda d: oxa_.load_image(d / "junk.png"), ValueError, "cannot read image"),
    (lambda d: oxa_.load_image(d / "junk.png", channels=2), ValueError, "channels must be 1, 3 or 4"),
    (lambda d: oxa_.save_image(d / "x.nosuchformat", gradient(3)), ValueError, "cannot write image"),
    (lambda d: oxa_.save_image(d / "no" / "dir" / "x.png", gradient(3)), OSError, "cannot write image"),
    (lambda d: oxa_.save_image(d / "x.png", gradient(3), quality=101), ValueError, "quality"),
    (lambda d: oxa_.save_image(d / "x.png", np.zeros((2, 2, 2), np.uint8)), TypeError, "save_image"),
    (lambda d: oxa_.save_image(d / "x.png", "not an image"), TypeError, "save_image"),
    (lambda d: oxa_.load_image(b"bytes.png"), TypeError, "os.PathLike"),
    (lambda d: oxa_.load_image(5), TypeError, ""),
])
def test_errors(tmp_path, call, error, text):
    (tmp_path / "junk.png").write_bytes(b"not a png at all")
    with pytest.raises(error, match=text):
        call(tmp_path)
    assert not (tmp_path / "x.png").exists()


@pytest.mark.parametrize("format", ["png", "bmp", "jpg"])
@pytest.mark.parametrize("image", [
    pytest.param(gradient(3), id="small: fails when the file's buffer goes out"),
    pytest.param(np.random.default_rng(1).integers(0, 256, (300, 300, 3), np.uint8),
                 id="large: fails while the writer writes"),
])
def test_a_failed_write_raises(format, image):
    # /dev/full opens and then refuses every byte.
    with pytest.raises(OSError) as raised:
        oxa_.save_image("/dev/full", image, format=format)
    assert str(raised.value) == "cannot write image /dev/full: No space left on device"


@pytest.mark.parametrize("call", [
    pytest.param(lambda d: oxa_.save_image(d / "shot.png\0.jpg", gradient(3)), id="save, Path"),
    pytest.param(lambda d: oxa_.save_image(str(d / "shot.png\0"), gradient(3)), id="save, str"),
    pytest.param(lambda d: oxa_.save_image(str(d / "kept.png\0"), gradient(1), format="png"), id="save over"),
    pytest.param(lambda d: oxa_.load_image(d / "kept.png\0other"), id="load"),
    pytest.param(lambda d: oxa_.load_image(str(d / "missing.png\0"), channels=3), id="load missing"),
])
def test_a_path_with_a_nul_is_refused_before_any_file_is_touched(tmp_path, call):
    oxa_.save_image(tmp_path / "kept.png", gradient(3))
    before = {path.name: path.read_bytes() for path in tmp_path.iterdir()}
    with pytest.raises(ValueError) as raised:
        call(tmp_path)
    assert str(raised.value) == "embedded null byte"  # as open() says
    assert {path.name: path.read_bytes() for path in tmp_path.iterdir()} == before


def test_worker_threads_read_while_the_main_thread_runs(tmp_path):
    oxa_.save_image(tmp_path / "t.png", gradient(4))
    results = []
    threads = [threading.Thread(target=lambda: results.append(oxa_.load_image(tmp_path / "t.png").shape))
               for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [(20, 30, 4)] * 4


@pytest.mark.parametrize("call", [
    pytest.param(lambda path: oxa_.save_image(path, gradient(3)), id="format from the name"),
    pytest.param(lambda path: oxa_.save_image(path, gradient(3), format="nosuchformat"), id="format given"),
])
def test_an_unknown_format_leaves_an_existing_file_alone(tmp_path, call):
    path = tmp_path / "kept.nosuchformat"
    path.write_bytes(b"precious")
    with pytest.raises(ValueError, match="Unsupported image format$"):
        call(path)
    assert path.read_bytes() == b"precious"
