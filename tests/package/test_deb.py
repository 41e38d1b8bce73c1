"""The Debian package, for real: packed by CPack from this build, checked by
lintian (no error), installed with apt-get (which proves its dependencies
resolve), the installed game started headless on the committed recordings
(it must leave the recorded save files and print nothing), and purged again,
leaving nothing of it behind.

It changes the machine it runs on, so it needs root or sudo without a
password, and is skipped (status 77) without them. It refuses to run where
a solarit package is installed already, and always purges its own.

    ctest -L package            (or: python3 tests/package/test_deb.py --build build --source .)
"""
import argparse
import fcntl
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
import e2e_support as e2e  # noqa: E402

SKIPPED = 77
INSTALLED = {  # what the package puts where, by kind
    "the launcher": "/usr/games/solarit",  # Debian's place for the commands of games
    "the game": "/usr/libexec/solarit/solarit",
    "the menu entry": "/usr/share/applications/io.github.solarit.solarit.desktop",
    "the icon": "/usr/share/icons/hicolor/256x256/apps/solarit.png",
    "the manual page": "/usr/share/man/man6/solarit.6.gz",
    "the AppStream metadata": "/usr/share/metainfo/io.github.solarit.solarit.metainfo.xml",
    "the copyright": "/usr/share/doc/solarit/copyright",
    "the changelog": "/usr/share/doc/solarit/changelog.gz",
    "the English catalogue": "/usr/share/locale/en/LC_MESSAGES/solarit.mo",
    "the shipped data": "/usr/share/solarit/data/色情報.csv",
}
FOLDERS = ("/usr/libexec/solarit", "/usr/share/solarit", "/usr/share/doc/solarit")


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the build folder (holds CPackConfig.cmake)")
    parser.add_argument("--source", required=True, help="repository root")
    return parser.parse_args()


def run(command, check=True, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if check and result.returncode != 0:
        raise e2e.Failure(f"{' '.join(command)} ended with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result


def privileges():
    """The prefix that runs a command as root, or None when there is no way to."""
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0:
        return ["sudo", "-n"]
    return None


def installed():
    result = run(["dpkg-query", "-W", "-f=${Status}", "solarit"], check=False)
    return result.returncode == 0 and "install ok installed" in result.stdout


def pack(build, folder):
    run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", folder], timeout=600)
    packages = glob.glob(os.path.join(folder, "solarit_*_amd64.deb"))
    e2e.check(len(packages) == 1, f"cpack made {os.listdir(folder)}, not one solarit_<version>_amd64.deb")
    return packages[0]


def check_control(deb):
    fields = {}
    for name in ("Package", "Version", "Architecture", "Section", "Maintainer", "Depends", "Homepage"):
        fields[name] = run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    e2e.check(os.path.basename(deb) == f"solarit_{fields['Version']}_amd64.deb",
              f"{os.path.basename(deb)} is not named after version {fields['Version']}")
    e2e.check(fields["Package"] == "solarit" and fields["Architecture"] == "amd64" and fields["Section"] == "games",
              f"control fields: {fields}")
    depends = [d.strip().split(" ")[0] for d in fields["Depends"].split(",")]
    # fonts: named by hand; the SDL libraries and the C library: found by dpkg-shlibdeps.
    for needed in ("fonts-ipafont-gothic", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libfontconfig1", "libc6"):
        e2e.check(needed in depends, f"Depends lacks {needed}: {fields['Depends']}")
    listed = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    paths = [line.split(" ./", 1)[1].split(" -> ")[0] for line in listed if " ./" in line]
    outside = [p for p in paths if p and not p.startswith("usr/")]
    e2e.check(not outside, f"the package installs outside /usr: {outside}")
    for what, path in INSTALLED.items():
        e2e.check(path.lstrip("/") in paths, f"the package lacks {what} ({path})")
    player = [p for p in paths if re.search(r"data/(プレイヤー情報|操作履歴|キューブの状態|設定)\.(csv|ini)$", p)]
    e2e.check(not player, f"the package holds a player's files: {player}")
    print(f"{os.path.basename(deb)}: Depends: {fields['Depends']}", flush=True)


def check_lintian(deb):
    e2e.check(shutil.which("lintian") is not None, "lintian is missing (scripts/setup.sh installs it)")
    result = run(["lintian", "--tag-display-limit", "0", deb], check=False, timeout=600)
    lines = [line for line in (result.stdout + result.stderr).splitlines() if re.match(r"[EWIXPN]: ", line)]
    errors = [line for line in lines if line.startswith("E: ")]
    for line in lines:
        if line[0] in "EW":
            print(f"lintian: {line}", flush=True)
    e2e.check(not errors, f"lintian reports errors: {errors}")


def play_installed_game(source, home):
    """The installed launcher replays the recordings headless in a new player's folder; they must
    leave the recorded save files, and the terminal must stay quiet."""
    recordings = os.path.join(source, "tests", "e2e", "recordings")
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8"}
    version = run([INSTALLED["the launcher"], "--version"], env=env)
    e2e.check("Copyright (C)" in version.stdout and not version.stderr, f"--version: {version.stdout!r}")
    for number in (1, 2):
        result = run([INSTALLED["the launcher"], "--replay", os.path.join(recordings, f"playthrough-{number}.txt"),
                      "--headless"], check=False, env=env, cwd=home, timeout=300)
        e2e.check(result.returncode == 0, f"replay {number} ended with {result.returncode}: {result.stderr}")
        e2e.check(result.stdout == "" and result.stderr == "",
                  f"replay {number} printed {result.stdout!r} {result.stderr!r} with no --verbose")
    expected = {}
    saves = os.path.join(recordings, "saves")
    for dirpath, _, names in os.walk(saves):
        for name in names:
            with open(os.path.join(dirpath, name), "rb") as f:
                expected[os.path.relpath(os.path.join(dirpath, name), saves)] = f.read()
    left = e2e.left_files(os.path.join(home, ".local", "share", "solarit"), "/usr/share/solarit")
    e2e.check(sorted(left) == sorted(expected), f"the replays left {sorted(left)}, not {sorted(expected)}")
    differing = [relative for relative in expected if left[relative] != expected[relative]]
    e2e.check(not differing, f"the replays left other contents in {differing}")


def main():
    args = parse_args()
    root = privileges()
    if root is None:
        print("skipped: installing a package needs root or sudo without a password", flush=True)
        return SKIPPED
    # One run at a time on a machine: another would purge the package under this one.
    lock = open(os.path.join(tempfile.gettempdir(), "solarit-package-test.lock"), "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    if installed():
        print("FAIL: a solarit package is installed already; this test installs and purges its own, "
              "so remove that one first (apt-get purge solarit)", flush=True)
        return 1
    work = tempfile.mkdtemp(prefix="solarit-package-")
    os.chmod(work, 0o755)  # apt's unprivileged download user reads the package from here
    ours = False
    try:
        deb = pack(os.path.abspath(args.build), work)
        check_control(deb)
        check_lintian(deb)
        env = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
        ours = True
        run(root + ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "--no-install-recommends",
                    "-o", "DPkg::Lock::Timeout=600", deb], env=env, timeout=900)
        e2e.check(installed(), "apt-get installed no solarit package")
        for what, path in INSTALLED.items():
            e2e.check(os.path.isfile(path), f"{what} is not at {path} after installing")
        home = os.path.join(work, "home")
        os.makedirs(home)
        play_installed_game(os.path.abspath(args.source), home)
        run(root + ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "purge", "-y", "-o",
                    "DPkg::Lock::Timeout=600", "solarit"], env=env, timeout=600)
        ours = False
        e2e.check(not installed(), "solarit is still installed after the purge")
        left = [path for path in list(INSTALLED.values()) + list(FOLDERS) if os.path.lexists(path)]
        e2e.check(not left, f"the purge left {left}")
        print("PASS the package installs, plays and purges cleanly", flush=True)
        return 0
    except (e2e.Failure, subprocess.TimeoutExpired) as error:
        print(f"FAIL {error}", flush=True)
        return 1
    finally:
        if ours and installed():
            subprocess.run(root + ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "purge", "-y", "solarit"],
                           capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
