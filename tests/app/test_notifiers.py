"""QSocketNotifier calls its callback when a descriptor is ready; QFileSystemWatcher tells of
changed files and folders through its signals."""
import socket

import pytest

import oxa_
import support


def test_a_socket_notifier_calls_back_when_its_descriptor_is_readable(app):
    left, right = socket.socketpair()
    calls = []
    notifier = oxa_.QSocketNotifier(left.fileno(), oxa_.QSocketNotifier.Read,
                                    lambda: calls.append(left.recv(10)))
    try:
        support.run_loop(30)
        assert calls == []  # nothing to read yet
        right.send(b"ping")
        support.run_loop(100)
        assert calls == [b"ping"]
        notifier.setEnabled(False)
        right.send(b"more")
        support.run_loop(50)
        assert calls == [b"ping"]
    finally:
        left.close()
        right.close()


@pytest.mark.parametrize("descriptor, kind, callback, error, match", [
    (-1, oxa_.QSocketNotifier.Read, print, ValueError, "not negative"),
    (0, 7, print, ValueError, "Read, Write or Exception"),
    (0, oxa_.QSocketNotifier.Read, 5, TypeError, "callable"),
])
def test_socket_notifier_refusals(app, descriptor, kind, callback, error, match):
    with pytest.raises(error, match=match):
        oxa_.QSocketNotifier(descriptor, kind, callback)


def test_a_file_system_watcher_tells_of_changes(app, tmp_path):
    watched = tmp_path / "data.txt"
    watched.write_text("one")
    watcher = oxa_.QFileSystemWatcher()
    assert watcher.add_paths([str(watched), str(tmp_path), str(tmp_path / "missing")]) == [str(tmp_path / "missing")]
    assert watcher.files() == [str(watched)] and watcher.directories() == [str(tmp_path)]
    files, folders = [], []
    watcher.fileChanged.connect(files.append)
    watcher.directoryChanged.connect(folders.append)
    watched.write_text("two")
    (tmp_path / "new.txt").write_text("new")
    support.run_loop(300)
    assert files == [str(watched)] and folders == [str(tmp_path)]
    assert watcher.remove_paths([str(watched), "nowhere"]) == ["nowhere"]
    assert watcher.files() == []
    with pytest.raises(TypeError):
        watcher.add_paths("not a list")
