"""The partner offer for real, in the Windows game under Wine: the Windows
version through the system, the registry keys the offer's INI file names,
and the installer started through the shell.

The offer's installer is the tests' own (solarit_test_installer.exe, which
writes the arguments it was started with into ran.txt beside itself),
copied into バンドルソフト/ as setup.exe, and the INI file names it.

- On a Windows the INI lists, with none of its keys in the registry, the
  offer shows; インストール starts the installer with the INI's options, and
  the result file holds the version line, the installer, its options and
  "インストーラーを起動しました".
- On a Windows it does not list, nothing shows and nothing starts; the result
  file says so.
- With the user's key of the INI in the registry, nothing starts: the partner
  software is there already.
Every case ends at the title screen, and the window closes with status 0."""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_support as wine  # noqa: E402
from wine_support import e2e  # noqa: E402

ARGS = wine.parse_args()

OFFER_BACKGROUND = 0x101830
INSTALLER = "バンドルソフト/setup.exe"
OPTIONS = "--quiet"
RAN = os.path.join("バンドルソフト", "ran.txt")


def prepared_game():
    game = wine.unpack(ARGS.zip)
    shutil.copyfile(os.path.join(ARGS.build, "solarit_test_installer.exe"), os.path.join(game, INSTALLER))
    return game


def wait_for_result(game, timeout=30):
    path = game.file(wine.RESULT_FILE)
    e2e.check(e2e.wait_until(lambda: os.path.exists(path), timeout), "no result file")
    time.sleep(0.3)
    return e2e.read_text(path)


def close(game):
    game.wait_for_title(60)
    game.close_window()
    status = game.wait_exit(30)
    e2e.check(status == 0, f"exit {status}: {game.stderr_text()}")


def run_case(version, registry, clicks, expected_result, installer_runs):
    folder = prepared_game()
    try:
        # The INI names the tests' installer before the game first reads it.
        with open(os.path.join(folder, wine.OFFER_INI), "rb") as f:
            ini = f.read().decode("cp932")
        ini = ini.replace("モジュール名=バンドルソフト/setup.sh", f"モジュール名={INSTALLER}")
        with open(os.path.join(folder, wine.OFFER_INI), "wb") as f:
            f.write(ini.encode("cp932"))
        with wine.Prefix() as prefix:
            prefix.set_windows_version(version)
            for key in registry:
                prefix.registry("add", key, "/f")
            with wine.WineGame(ARGS, prefix, folder=folder) as game:
                if clicks:
                    e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(20, 20), OFFER_BACKGROUND), 60),
                              "no offer on the screen")
                    for point in clicks:
                        game.click(*point)
                result = wait_for_result(game)
                e2e.check(result == expected_result, f"result file {result!r}")
                ran = game.file(RAN)
                if installer_runs:
                    e2e.check(e2e.wait_until(lambda: os.path.exists(ran), 30), "the installer did not start")
                    arguments = open(ran, encoding="utf-8").read()
                    e2e.check(arguments == OPTIONS + "\n", f"the installer got {arguments!r}")
                else:
                    time.sleep(2)
                    e2e.check(not os.path.exists(ran), "an installer started")
                close(game)
    finally:
        if not ARGS.keep:
            shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


def test_a_listed_windows_without_the_partner_software_starts_the_installer():
    run_case("win10", [], [wine.INSTALL_BUTTON],
             f"対応OSです（Windows 10/Windows 11）\n{INSTALLER}\n{OPTIONS}\nインストーラーを起動しました\n", True)


def test_windows_81_is_named_in_the_result():
    run_case("win81", [], [wine.CANCEL_BUTTON], "対応OSです（Windows 8.1）\nインストールを止めました\n", False)


def test_a_windows_the_offer_does_not_list_starts_nothing():
    run_case("winxp64", [], [], "OSが対応しいていないため、バンドルソフトのインストールは行いませんでした\n", False)


def test_the_partner_software_found_in_the_registry_starts_nothing():
    run_case("win10", ["HKCU\\Software\\Solarit\\PartnerSoftware"], [],
             "対応OSです（Windows 10/Windows 11）\n既にインストールされています（E START アプリ 4.x系）\n", False)


if __name__ == "__main__":
    e2e.run_tests([test_a_listed_windows_without_the_partner_software_starts_the_installer,
                   test_windows_81_is_named_in_the_result, test_a_windows_the_offer_does_not_list_starts_nothing,
                   test_the_partner_software_found_in_the_registry_starts_nothing])
