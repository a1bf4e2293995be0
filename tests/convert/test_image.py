"""Images as uint8 arrays, always copied."""
import numpy as np
import pytest

import oxa_

ARGB32, ARGB32_PREMULTIPLIED, RGB32, RGB888, RGBX8888, RGBA8888, GRAYSCALE8 = 5, 6, 4, 13, 16, 17, 24


@pytest.mark.parametrize(
    ("shape", "dtype", "format_", "size"),
    [
        ((2, 3), np.uint8, GRAYSCALE8, (3, 2)),
        ((2, 3, 1), np.uint8, GRAYSCALE8, (3, 2)),
        ((2, 3, 3), np.float64, RGB888, (3, 2)),
        ((2, 3, 4), np.int32, ARGB32, (3, 2)),
    ],
)
def test_array_shapes_choose_the_format(hooks, shape, dtype, format_, size):
    image = oxa_.QImage(np.zeros(shape, dtype))
    assert image.type == "QImage"
    assert hooks.image_size(image) == size
    if size[0] and size[1]:
        assert hooks.image_format(image) == format_


def test_empty_arrays_give_a_null_image():
    assert oxa_.QImage(np.zeros((0, 5, 4), np.uint8)).get() is None


def test_four_channels_are_stored_as_they_lie(hooks):
    pixels = np.zeros((2, 3, 4), np.uint8)
    pixels[..., 2] = 255  # blue, green, red, alpha on a little-endian machine
    pixels[..., 3] = 255
    image = oxa_.QImage(pixels)
    assert hooks.image_pixel(image, 0, 0) == 0xFFFF0000  # opaque red


@pytest.mark.parametrize("channels", [None, 1, 3, 4])
@pytest.mark.parametrize("width", [1, 3, 5])
def test_round_trip_is_exact_for_every_row_layout(channels, width):
    shape = (4, width) if channels is None else (4, width, channels)
    pixels = np.random.default_rng(width).integers(0, 256, shape, dtype=np.uint8)
    back = oxa_.QImage(pixels).get()
    assert back.dtype == np.uint8 and back.flags.c_contiguous and back.flags.owndata
    np.testing.assert_array_equal(back, pixels if channels != 1 else pixels[..., 0])


def test_rgb888_rows_leave_the_padding_out():
    pixels = np.arange(6, dtype=np.uint8).reshape(2, 1, 3)
    back = oxa_.QImage(pixels).get()
    assert back.shape == (2, 1, 3)
    assert back.tobytes() == bytes(range(6))


def test_out_of_range_values_wrap_around():
    assert oxa_.QImage(np.full((1, 1), 300)).get()[0, 0] == 44
    assert oxa_.QImage([[256 + 7, -1]]).get().tolist() == [[7, 255]]


def test_non_contiguous_and_nested_inputs_are_read_correctly():
    big = np.arange(4 * 6 * 4, dtype=np.uint8).reshape(4, 6, 4)
    view = big[::2, 1::2]
    np.testing.assert_array_equal(oxa_.QImage(view).get(), view)
    np.testing.assert_array_equal(oxa_.QImage([[1, 2], [3, 4]]).get(), [[1, 2], [3, 4]])


def test_copies_in_both_directions_are_independent():
    pixels = np.zeros((2, 2, 4), np.uint8)
    image = oxa_.QImage(pixels)
    pixels[:] = 9
    first = image.get()
    first[:] = 7
    np.testing.assert_array_equal(image.get(), np.zeros((2, 2, 4)))


@pytest.mark.parametrize(
    ("format_", "pixel", "expected"),
    [
        (RGB32, [10, 20, 30, 40], [10, 20, 30, 255]),
        (RGBA8888, [10, 20, 30, 40], [30, 20, 10, 40]),
        (RGBX8888, [10, 20, 30, 40], [30, 20, 10, 255]),
    ],
)
def test_other_32_bit_formats_give_their_bytes(hooks, format_, pixel, expected):
    image = hooks.image_in_format(np.array([[pixel]], np.uint8), format_)
    assert hooks.image_format(image) == format_
    np.testing.assert_array_equal(image.get()[0, 0], expected)


def test_rgba8888_written_back_swaps_red_and_blue(hooks):
    image = hooks.image_in_format(np.array([[[10, 20, 30, 255]]], np.uint8), RGBA8888)
    rgba_bytes = image.get()
    np.testing.assert_array_equal(oxa_.QImage(rgba_bytes).get(), rgba_bytes)
    assert hooks.image_pixel(oxa_.QImage(rgba_bytes), 0, 0) != hooks.image_pixel(image, 0, 0)


def test_premultiplied_images_are_refused(hooks):
    image = hooks.image_in_format(np.zeros((1, 1, 4), np.uint8), ARGB32_PREMULTIPLIED)
    with pytest.raises(ValueError, match="^Unsupported image format: 6$"):
        image.get()


@pytest.mark.parametrize(
    ("value", "message"),
    [(np.zeros((2, 3, 2)), "^Unsupported image format$"), (np.zeros(3), None), (np.zeros((1, 1, 1, 1)), None),
     ([["a"]], None)],
)
def test_unusable_arrays_are_refused(value, message):
    with pytest.raises(ValueError, match=message):
        oxa_.QImage(value)


@pytest.mark.parametrize(
    ("value", "expected"),
    [([[1, 2], [3, 4]], True), (np.zeros((5, 5, 4), np.float32), True), (np.zeros((5, 5, 2)), False),
     ([1, 2, 3], False), (np.zeros((5, 5, 1)), True), ("image", False)],
)
def test_image_test(hooks, value, expected):
    assert hooks.is_image_like(value) is expected
