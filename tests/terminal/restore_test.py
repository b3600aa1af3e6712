"""Every way out of the game leaves the terminal as it was: the same stty
settings, the main screen, the cursor visible, the colours reset. The game
runs in an 80x25 tmux pane and is ended each way.

    restore_test.py BELMARA DRIVER DATA_DIR CASE
"""

import contextlib
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from pty_screen import report


DATA_DIR = None  # the shipped files, copied for each game


class Pane:
    def __init__(self, command):
        self.socket = "belmara-restore-%d" % os.getpid()
        self.tmux(["-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "t",
                   command])
        self.tmux(["set-option", "-g", "remain-on-exit", "on"])

    def tmux(self, args):
        return subprocess.run(["tmux", "-L", self.socket] + args, check=True,
                              capture_output=True, text=True, timeout=10).stdout

    def show(self, fmt):
        return self.tmux(["display-message", "-p", "-t", "t", fmt]).strip()

    def keys(self, *keys):
        self.tmux(["send-keys", "-t", "t"] + list(keys))

    def wait_for(self, what, test, limit=15.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if test():
                return
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what + "\n" + self.tmux(
            ["capture-pane", "-p", "-t", "t"]))

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def child_of(pid):
    """The process the shell started (read from /proc: no ps needed)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            return int(entry)
    return None


def check_restored(pane, work, problems):
    before = open(os.path.join(work, "before")).read()
    after = open(os.path.join(work, "after")).read()
    if before != after:
        problems.append("stty settings changed:\n before %s after %s" % (before, after))
    if pane.show("#{alternate_on}") != "0":
        problems.append("still on the alternate screen")
    if pane.show("#{cursor_flag}") != "1":
        problems.append("cursor hidden")
    # Text written after the game has no colour or attribute left over.
    shown = pane.tmux(["capture-pane", "-p", "-e", "-t", "t"])
    line = [l for l in shown.splitlines() if "AFTERWARDS" in l]
    if not line or "\x1b[" in line[0].split("AFTERWARDS")[0][-8:] + line[0].split("AFTERWARDS")[1][:1]:
        problems.append("colours not reset: %r" % (line[0] if line else shown))


@contextlib.contextmanager
def pane_in_work_dir(command_for):
    """A pane running command_for(quoted work directory), and that directory."""
    work = tempfile.mkdtemp(prefix="belmara-restore-")
    # The game plays in a copy of the shipped files.
    shutil.copytree(DATA_DIR, os.path.join(work, "game"))
    pane = Pane(command_for(shlex.quote(work)))
    try:
        yield pane, work
    finally:
        pane.close()
        shutil.rmtree(work, ignore_errors=True)


def run_case(program, action, expected_status, stderr_has=None, check_stderr=True,
             takes_screen=True, warm_up=("Enter", "Down", "Down"), inspect=None,
             with_work=None):
    script = ("stty -g > {w}/before; %s 2> {w}/stderr; echo $? > {w}/status; "
              "stty -g > {w}/after; printf AFTERWARDS; sleep 60" % program)
    problems = []
    with pane_in_work_dir(lambda w: "sh -c " + shlex.quote(script.format(w=w))) as (pane, work):
        if takes_screen:
            pane.wait_for("the game to take the screen",
                          lambda: pane.show("#{alternate_on}") == "1")
            time.sleep(0.3)
            if warm_up:
                # A few keys first: past the intro text, along the help menu.
                pane.keys(*warm_up)
                pane.wait_for("the help menu", lambda: "THIS IS THE HELP MENU" in pane.tmux(
                    ["capture-pane", "-p", "-t", "t"]))
            shell = int(pane.show("#{pane_pid}"))
            if inspect is not None or with_work:
                action(pane, work, child_of(shell))
            else:
                action(pane, child_of(shell))
        status_file = os.path.join(work, "status")
        pane.wait_for("the game to end", lambda: os.path.exists(status_file) and
                      os.path.getsize(status_file) > 0 and
                      "AFTERWARDS" in pane.tmux(["capture-pane", "-p", "-t", "t"]))
        status = int(open(status_file).read())
        if status != expected_status:
            problems.append("exit status %d, wants %d" % (status, expected_status))
        stderr = open(os.path.join(work, "stderr")).read()
        if stderr_has is not None and (stderr_has not in stderr or stderr.count("\n") != 1):
            problems.append("standard error %r, wants one line with %r" % (stderr, stderr_has))
        if stderr_has is None and check_stderr and stderr:
            problems.append("unexpected standard error %r" % stderr)
        check_restored(pane, work, problems)
        if inspect is not None:
            problems += inspect(work)
    return problems


def case_suspend(program):
    """Ctrl-Z gives the shell the terminal back; fg takes it again."""
    problems = []
    shell = "env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME={w} bash --norc --noprofile -i"
    with pane_in_work_dir(lambda w: shell.format(w=w)) as (pane, work):
        w = shlex.quote(work)
        pane.keys("stty -g > %s/before" % w, "Enter")
        pane.wait_for("the shell", lambda: os.path.exists(os.path.join(work, "before")))
        pane.keys(program.format(w=w), "Enter")
        pane.wait_for("the game to take the screen", lambda: pane.show("#{alternate_on}") == "1")
        time.sleep(0.3)
        pane.keys("C-z")
        pane.wait_for("the suspend", lambda: pane.show("#{alternate_on}") == "0" and
                      "Stopped" in pane.tmux(["capture-pane", "-p", "-t", "t"]))
        if pane.show("#{cursor_flag}") != "1":
            problems.append("cursor hidden while suspended")
        pane.keys("fg", "Enter")
        pane.wait_for("the game to come back", lambda: pane.show("#{alternate_on}") == "1" and
                      "HIT ANY KEY" in pane.tmux(["capture-pane", "-p", "-t", "t"]))
        pane.keys("Enter")
        pane.wait_for("a key after the resume", lambda: "THIS IS THE HELP MENU" in pane.tmux(
            ["capture-pane", "-p", "-t", "t"]))
        pane.keys("End")
        pane.wait_for("the game to end", lambda: pane.show("#{alternate_on}") == "0")
        pane.keys("echo $? > %s/status; stty -g > %s/after; clear; printf AFTERWARDS" % (w, w),
                  "Enter")
        pane.wait_for("the shell", lambda: os.path.exists(os.path.join(work, "after")))
        time.sleep(0.3)
        status = open(os.path.join(work, "status")).read().strip()
        if status != "0":
            problems.append("exit status %s after the resume" % status)
        check_restored(pane, work, problems)
    return problems


def send_keys(*keys):
    return lambda pane, pid: pane.keys(*keys)


def send_signal(number):
    return lambda pane, pid: os.kill(pid, number)


def temporaries(game_dir):
    return [n for n in os.listdir(game_dir) if ".tmp" in n]


# Every signal whose default action ends the process, besides the ones with
# cases of their own above; SIGXFSZ is the file-size case.
ENDING_SIGNALS = ["SIGINT", "SIGILL", "SIGTRAP", "SIGBUS", "SIGFPE", "SIGUSR1", "SIGUSR2",
                  "SIGPIPE", "SIGALRM", "SIGSTKFLT", "SIGXCPU", "SIGVTALRM", "SIGPROF",
                  "SIGIO", "SIGPWR", "SIGSYS", "SIGRTMIN", "SIGRTMAX"]


def signal_number(name):
    return int(getattr(signal, name, {"SIGSTKFLT": 16}.get(name, 0)))


def case_file_size_limit(belmara):
    """WRITE STAT FILES past the file-size limit: a full disk, reported, the
    old file whole and no temporary file left."""
    shipped = open(os.path.join(DATA_DIR, "HSTATS.KWT"), "rb").read()

    def write_stat_files(pane, work, pid):
        pane.keys("Up", "Up", "Enter")  # the main menu
        time.sleep(0.3)
        pane.keys("W")

    def inspect(work):
        game = os.path.join(work, "game")
        problems = ["temporary files left: %r" % temporaries(game)] if temporaries(game) else []
        if open(os.path.join(game, "HSTATS.KWT"), "rb").read() != shipped:
            problems.append("HSTATS.KWT changed")
        return problems

    return run_case("ulimit -f 8; %s --fast --dir {w}/game" % shlex.quote(belmara),
                    write_stat_files, 1, "Disk full in HSTATS.KWT", inspect=inspect)


def case_hung_up_while_taping(belmara):
    """The terminal closed during a taped race: no tape, no temporary file."""

    def tape_then_hang_up(pane, work, pid):
        game = os.path.join(work, "game")
        pane.keys("Up", "Up", "Enter", "Down", "Enter", "Enter")  # GRAPHIC RACE, the field
        for _ in range(8):
            pane.keys("Down", "Enter")
        pane.keys("x")  # the race card: post time
        time.sleep(0.5)
        pane.keys("F1")
        time.sleep(0.3)
        pane.keys("TAPED", "Enter")
        pane.wait_for("the tape to be recorded", lambda: temporaries(game))
        time.sleep(0.5)  # the race runs to its finish, where it waits for a key
        os.kill(pid, signal.SIGHUP)

    def inspect(work):
        game = os.path.join(work, "game")
        problems = ["temporary files left: %r" % temporaries(game)] if temporaries(game) else []
        if os.path.exists(os.path.join(game, "TAPED.RPY")):
            problems.append("a tape of a race that never ended")
        return problems

    return run_case("%s --fast --dir {w}/game" % shlex.quote(belmara), tape_then_hang_up,
                    128 + signal.SIGHUP, check_stderr=False, inspect=inspect, with_work=True)


def main():
    global DATA_DIR
    belmara, driver, DATA_DIR, name = sys.argv[1:5]
    data_dir = DATA_DIR
    playing = "%s --fast --dir {w}/game" % shlex.quote(belmara)
    empty = tempfile.mkdtemp(prefix="belmara-empty-")
    cases = {
        "end_key": lambda: run_case(playing, send_keys("End"), 0),
        "ctrl_c": lambda: run_case(playing, send_keys("C-c"), 0),
        "end_entry": lambda: run_case(playing, send_keys("Up", "Up", "Enter", "E"), 0),
        "sigterm": lambda: run_case(playing, send_signal(signal.SIGTERM), 128 + signal.SIGTERM,
                                    check_stderr=False),
        "sighup": lambda: run_case(playing, send_signal(signal.SIGHUP), 128 + signal.SIGHUP,
                                    check_stderr=False),
        "sigquit": lambda: run_case(playing, send_signal(signal.SIGQUIT), 128 + signal.SIGQUIT,
                                    check_stderr=False),
        "sigsegv": lambda: run_case(playing, send_signal(signal.SIGSEGV), 128 + signal.SIGSEGV,
                                    check_stderr=False),
        "sigabrt": lambda: run_case(playing, send_signal(signal.SIGABRT), 128 + signal.SIGABRT,
                                    check_stderr=False),
        "failure": lambda: run_case(
            "%s --fast --dir %s" % (shlex.quote(belmara), shlex.quote(empty)),
            None, 1, "File not found", takes_screen=False),
        "exception": lambda: run_case(
            "%s terminal throw %s --fast" % (shlex.quote(driver), shlex.quote(data_dir)),
            send_keys("x"), 70, "internal error", warm_up=()),
        "suspend": lambda: case_suspend(playing),
        "file_size_limit": lambda: case_file_size_limit(belmara),
        "hung_up_while_taping": lambda: case_hung_up_while_taping(belmara),
    }
    for signal_name in ENDING_SIGNALS:
        number = signal_number(signal_name)
        cases[signal_name.lower()] = (lambda n: lambda: run_case(
            playing, send_signal(n), 128 + n, check_stderr=False))(number)
    try:
        problems = cases[name]()
    finally:
        shutil.rmtree(empty, ignore_errors=True)
    report(name, problems, "the terminal is restored")


if __name__ == "__main__":
    main()
