"""Nothing lost, nothing hung, with the real game: hostile files in a copied
data folder are refused without a hang or a crash; a save that fails (a
folder where the file goes, a full disk) is told in the message box and play
goes on; --record replaces its file only once the game has run, and a crash
still leaves the recording; a clipboard text too long for the game is said
to be too long, whether it arrives whole or, on X, in increments."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402
from Xlib import X, Xatom, display as xdisplay  # noqa: E402
from Xlib.protocol import event as xevent  # noqa: E402

ARGS = e2e.parse_args()
HEADLESS = {**e2e.neutral_locale(os.environ), "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}
BLUE = 0x0000FF
CLOSE_SOON = "solarit-recording 1\nseed 1\n+30 close\n+0 end\n"


def game_path():
    return os.path.abspath(ARGS.game)


def replay_in(workdir, recording_text, timeout=30):
    """The exit status of a headless replay of the text in workdir; a hang fails."""
    recording = os.path.join(workdir, "close.txt")
    with open(recording, "w", encoding="utf-8") as f:
        f.write(recording_text)
    try:
        return subprocess.run([game_path(), "--data", workdir, "--replay", recording, "--headless"],
                              cwd=tempfile.gettempdir(), env=HEADLESS, capture_output=True, timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        raise e2e.Failure("the game hung")


def huge_png():
    """69 bytes declaring a picture of 30000 x 30000."""
    side = (30000).to_bytes(4, "big")
    return b"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR" + side + side + b"\x08\x06\0\0\0" + bytes(40)


def test_hostile_files_neither_hang_nor_crash_the_game():
    def pipe(path):
        if os.path.exists(path):
            os.remove(path)
        os.mkfifo(path)

    def zero(path):
        if os.path.exists(path):
            os.remove(path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        os.symlink("/dev/zero", path)

    def picture(path):
        with open(path, "wb") as f:
            f.write(huge_png())

    def large(path):
        with open(path, "wb") as f:
            f.truncate(200 << 20)  # sparse: 200 MB that take no room

    def macro_picture(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(os.path.join(os.path.dirname(path), "..", "操作マクロ.csv"), "wb") as f:
            f.write("角,1,７→\n".encode("cp932"))
        picture(path)

    # (file, what is put there, whether the game plays on without it)
    cases = [
        ("data/設定.ini", pipe, True),
        ("data/フォントリスト.csv", pipe, False),
        ("data/操作マクロ.csv", zero, True),
        ("data/フォントリスト.csv", large, False),
        ("data/image/X軸上.png", picture, False),
        ("data/image/タイトル背景.png", picture, False),
        ("data/マクロ画像/1.bmp", macro_picture, True),
        ("data/sound/turn.wav", zero, False),
        ("data/獲得マクロ画像/1.bmp", zero, True),
    ]
    for relative, place, plays_on in cases:
        workdir = e2e.prepare_workdir(ARGS.source)
        try:
            place(os.path.join(workdir, relative))
            status = replay_in(workdir, CLOSE_SOON)
            # A replay the game could not run to its end exits 1; a crash would be a signal.
            e2e.check(status == (0 if plays_on else 1), f"{relative} ({place.__name__}): exit status {status}")
        finally:
            shutil.rmtree(workdir, ignore_errors=True)


def test_a_recording_replaces_its_file_only_once_the_game_has_run():
    folder = tempfile.mkdtemp(prefix="solarit-record-")
    try:
        old = os.path.join(folder, "old.txt")
        with open(old, "w") as f:
            f.write("the recording of an earlier bug\n")
        result = subprocess.run([game_path(), "--record", old, "--data", "/nonexistent"], cwd=folder, env=HEADLESS,
                                capture_output=True, timeout=30)
        e2e.check(result.returncode == 2, f"status {result.returncode}")
        e2e.check(open(old).read() == "the recording of an earlier bug\n", "the older recording was changed")
        e2e.check(os.listdir(folder) == ["old.txt"], f"left behind: {os.listdir(folder)}")

        # A crash puts the recording in place all the same.
        workdir = e2e.prepare_workdir(ARGS.source)
        try:
            process = subprocess.Popen([game_path(), "--record", old, "--data", workdir], cwd=folder, env=HEADLESS,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            e2e.check(e2e.wait_until(lambda: os.path.exists(old + ".part")), "no recording under way")
            time.sleep(2)  # the game has started and plays
            process.send_signal(signal.SIGSEGV)
            e2e.check(process.wait(10) == -signal.SIGSEGV, "the game did not crash as asked")
            text = open(old).read()
            e2e.check(text.startswith("solarit-recording 1\n") and "seed " in text, f"recording: {text[:200]!r}")
            e2e.check(not os.path.exists(old + ".part"), "the recording stayed beside its file")
        finally:
            shutil.rmtree(workdir, ignore_errors=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def box_shown(game):
    return e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), BLUE), 5)


def dismiss(game, what):
    game.press("a", pause=0.3)
    e2e.check(e2e.wait_until(lambda: not e2e.near(game.grab().pixel(200, 200), BLUE)), f"{what} stayed open")


def start_free_play(game, saves_fail=False):
    game.wait_for_title()
    game.press("a")  # new game
    e2e.check(box_shown(game), "no how-to-play box")
    if saves_fail:  # the new game's first saves: told once how to play is closed
        game.press("a", pause=0.5)
        e2e.check(box_shown(game), "no message box for the new game's saves")
    dismiss(game, "the box")


def test_a_failed_save_is_told_and_play_goes_on():
    cube_file, history_file = "data/キューブの状態.csv", "data/操作履歴.csv"
    with e2e.GameSession(ARGS) as game:
        start_free_play(game)
        os.mkdir(game.file(history_file))  # a folder where the history goes
        game.press("Right", "c", "a", pause=0.3)  # a turn, then the menu's first command: save
        e2e.check(box_shown(game), "no message box for the failed save")
        e2e.check(not os.path.exists(game.file(cube_file)), "half a pair was saved")
        dismiss(game, "the message box")
        os.rmdir(game.file(history_file))
        game.press("Right", "c", "a", pause=0.3)
        e2e.check(e2e.wait_until(lambda: os.path.isfile(game.file(history_file))), "the second save failed")
        e2e.check(len(game.read(history_file).splitlines()) == 2, "the history lost a turn")
        e2e.check(not [n for n in os.listdir(game.file("data")) if n.endswith((".tmp", ".commit"))], "stray files")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")

    # A full disk, as a file size limit of 0 makes every write fail.
    wrapper = os.path.join(tempfile.mkdtemp(prefix="solarit-full-"), "solarit")
    with open(wrapper, "w") as f:
        f.write(f"#!/bin/sh\ntrap '' XFSZ\nulimit -f 0\nexec '{game_path()}' \"$@\"\n")
    os.chmod(wrapper, 0o755)
    args = type(ARGS)(**{**vars(ARGS), "game": wrapper})
    try:
        with e2e.GameSession(args) as game:
            start_free_play(game, saves_fail=True)
            game.press("Right", "c", "a", pause=0.3)
            e2e.check(box_shown(game), "no message box on a full disk")
            dismiss(game, "the message box")
            before = game.grab().pixel(185, 318)  # the net's front face, on the row → turns
            game.press("Right", pause=0.3)  # play goes on
            e2e.check(e2e.wait_until(lambda: game.grab().pixel(185, 318) != before), "play stopped")
            left = os.listdir(game.file("data"))
            e2e.check(not [n for n in left if n.endswith((".tmp", ".commit")) or n in ("キューブの状態.csv",)],
                      f"left on a full disk: {left}")
            game.close_window()
            e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")
    finally:
        shutil.rmtree(os.path.dirname(wrapper), ignore_errors=True)


class ClipboardOwner(threading.Thread):
    """Holds the X clipboard with a text; one over 200 KB is offered in increments (INCR), as
    the usual owners offer large texts."""

    def __init__(self, display_name, text):
        super().__init__(daemon=True)
        self.text = text.encode("utf-8")
        self.x = xdisplay.Display(display_name)
        self.window = self.x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.atoms = {name: self.x.intern_atom(name) for name in ("CLIPBOARD", "TARGETS", "UTF8_STRING", "INCR")}
        self.window.set_selection_owner(self.atoms["CLIPBOARD"], X.CurrentTime)
        self.x.flush()
        self.running = True

    def run(self):
        while self.running:
            while self.x.pending_events():
                request = self.x.next_event()
                if request.type == X.SelectionRequest:
                    self.answer(request)
            time.sleep(0.005)

    def answer(self, request):
        target = request.property if request.property != X.NONE else request.target
        if request.target == self.atoms["TARGETS"]:
            request.requestor.change_property(target, Xatom.ATOM, 32, [self.atoms["TARGETS"], self.atoms["UTF8_STRING"]])
        elif request.target == self.atoms["UTF8_STRING"] and len(self.text) > 200_000:
            request.requestor.change_property(target, self.atoms["INCR"], 32, [len(self.text)])
        elif request.target == self.atoms["UTF8_STRING"]:
            request.requestor.change_property(target, self.atoms["UTF8_STRING"], 8, self.text)
        else:
            target = X.NONE
        notify = xevent.SelectionNotify(time=request.time, requestor=request.requestor, selection=request.selection,
                                        target=request.target, property=target)
        request.requestor.send_event(notify)
        self.x.flush()

    def stop(self):
        self.running = False
        self.join(2)
        self.x.close()


def test_a_clipboard_text_too_long_is_said_to_be_too_long():
    for size in (100_000, 1_000_000):  # whole, then in increments
        with e2e.GameSession(ARGS) as game:
            start_free_play(game)
            owner = ClipboardOwner(game.display.name, "R U " * (size // 4))
            owner.start()
            try:
                game.press("c", "Up", "Up", "Up", "a", pause=0.3)  # 記法からマクロを作る, three up from the first command
                e2e.check(box_shown(game), f"{size} bytes: no message")
                # A (the key that closes a message) would be typed into the notation input instead.
                dismiss(game, f"{size} bytes: the message (or the notation input)")
            finally:
                owner.stop()
            game.close_window()
            e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([test_hostile_files_neither_hang_nor_crash_the_game,
                   test_a_recording_replaces_its_file_only_once_the_game_has_run,
                   test_a_failed_save_is_told_and_play_goes_on,
                   test_a_clipboard_text_too_long_is_said_to_be_too_long])
