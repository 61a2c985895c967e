#!/usr/bin/env python3
"""A long search as a person runs it in a terminal, and without one.

With standard error on a pseudo-terminal, `solve --optimal` and `check --distance`
write one line where they stand, over and over in place (carriage returns, no new
lines), until a Ctrl+C typed at the terminal ends the search: then the best solution so
far is printed with what is proven of it, and the status is 130. Without a terminal
there is no such line, and a SIGINT ends the search the same way.

usage: search_progress.py TESSELUX-POS
"""
import fcntl
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time

TOOL = sys.argv[1]
# Searching long enough to be interrupted: a random state's shortest solution on two
# threads takes a minute or so.
SEARCHES = {
    "solve": ["solve", "POSITION", "--optimal", "--threads", "2"],
    "check": ["check", "POSITION", "--distance", "--threads", "2"],
}
SOLUTION = re.compile(
    r"^solution, (\d+) moves \(not proven the fewest; at least (\d+)\): ([URFDLB2' ]+)$")
STANDING = re.compile(
    r"^searching, \d+\.\d s: no solution of (\d+) moves or fewer; "
    r"(the best so far (\d+) moves|none found yet) *$")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def run(*words, check=True):
    return subprocess.run([TOOL, *words], capture_output=True, text=True, check=check)


def read_for(fd, seconds, out):
    """Reads what the terminal shows for so long."""
    end = time.monotonic() + seconds
    while (left := end - time.monotonic()) > 0:
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the other side closed
            return
        if not chunk:
            return
        out += chunk


def check_solution(position, stdout):
    """The first line is solve's, and its moves solve the cube."""
    first = stdout.splitlines()[0] if stdout else ""
    match = SOLUTION.match(first)
    if not match:
        fail("no solution line with what is proven of it: %r" % first)
    length, at_least, moves = int(match[1]), int(match[2]), match[3]
    if not 0 < at_least <= length <= 20 or len(moves.split()) != length:
        fail("the solution line does not add up: %r" % first)
    with tempfile.TemporaryDirectory() as folder:
        played = os.path.join(folder, "played")
        with open(position, "rb") as source, open(played, "wb") as copy:
            copy.write(source.read())
        run("apply", played, moves)
        if run("check", played, check=False).returncode != 0:
            fail("the moves do not solve it: %r" % first)
    return at_least, length


def in_a_terminal(name, position):
    """Standard input and error on a terminal whose Ctrl+C ends the search."""
    master, slave = os.openpty()

    def take_the_terminal():
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    words = [position if w == "POSITION" else w for w in SEARCHES[name]]
    child = subprocess.Popen([TOOL, *words], stdin=slave, stdout=subprocess.PIPE, text=True,
                             stderr=slave, start_new_session=True,
                             preexec_fn=take_the_terminal)
    os.close(slave)
    shown = bytearray()
    read_for(master, 3.0, shown)
    if child.poll() is not None:
        fail("%s ended within 3 s: %r" % (name, bytes(shown)))
    text = shown.decode()
    if "\n" in text:
        fail("%s: the standing scrolls: %r" % (name, text))
    lines = [l for l in text.split("\r") if l.strip()]
    if len(lines) < 3:
        fail("%s: no standing that goes on after 3 s: %r" % (name, text))
    for line in lines[:-1]:
        if not STANDING.match(line):
            fail("%s: not a standing: %r" % (name, line))
    # Ctrl+C, as typed: the terminal sends the search SIGINT.
    os.write(master, b"\x03")
    stdout, _ = child.communicate(timeout=10)
    read_for(master, 0.2, shown)
    os.close(master)
    if child.returncode != 130:
        fail("%s after Ctrl+C: status %s, not 130" % (name, child.returncode))
    # The line is gone before the answer: spaces over it, back to the start.
    if not shown.decode().rstrip(" ").endswith("\r"):
        fail("%s: the standing is left on the terminal: %r" % (name, bytes(shown[-200:])))
    return stdout


def without_a_terminal(name, position):
    words = [position if w == "POSITION" else w for w in SEARCHES[name]]
    child = subprocess.Popen([TOOL, *words], stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    time.sleep(2.0)
    if child.poll() is not None:
        fail("%s ended within 2 s" % name)
    child.send_signal(signal.SIGINT)
    stdout, stderr = child.communicate(timeout=10)
    if child.returncode != 130:
        fail("%s after SIGINT: status %s, not 130: %s" % (name, child.returncode, stderr))
    if "\r" in stderr or "searching" in stderr:
        fail("%s: a standing without a terminal: %r" % (name, stderr))
    if stderr.strip() and "may take minutes" not in stderr:
        fail("%s: more than the note on standard error: %r" % (name, stderr))
    return stdout


def main():
    with tempfile.TemporaryDirectory() as folder:
        position = os.path.join(folder, "random")
        run("scramble", position, "--seed", "2")
        for way in (in_a_terminal, without_a_terminal):
            stdout = way("solve", position)
            check_solution(position, stdout)
            stdout = way("check", position)
            lines = stdout.splitlines()
            at_least, _ = check_solution(position, "\n".join(l for l in lines
                                                            if l.startswith("solution")))
            if ("distance: not proven; at least %d moves" % at_least) not in lines:
                fail("check: no unproven distance: %r" % stdout)
            if not lines[0].startswith("loads:"):
                fail("check: not its own lines first: %r" % stdout)
            print("ok: solve --optimal and check --distance %s" % way.__name__.replace("_", " "))


main()
