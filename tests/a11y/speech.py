"""What Orca says, read from its debug log, and keys sent the way a keyboard sends them.

Orca speaks a second or two after the key, so a phrase is waited for, never timed: each expected
phrase must come after the one matched before it. Orca's own echo of the keys is left out.
"""

import os
import re
import subprocess
import sys
import time

# "SPEECH OUTPUT: 'text'" then the voice: an optional " voice=NAME" and a "{…}" dictionary.
# The echo of a key ends with a blank inside the quotes and a blank before the dictionary.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(\s?)\{.*\}\s*$")
PHRASE_TIMEOUT = 30


def orca_version():
    """The major version of the Orca that the tests run, from its own version file."""
    with open("/usr/lib/python3/dist-packages/orca/orca_platform.py", encoding="utf-8") as f:
        return int(re.search(r'^version\s*=\s*"(\d+)', f.read(), re.M).group(1))


# Orca 43 speaks a push button's role as the toolkit names it ("push button"), Orca 48 as the
# accessibility library does ("button").
PUSH_BUTTON = "push button" if orca_version() < 48 else "button"


def button(name):
    """What Orca says when the focus reaches the push button NAME."""
    return "%s %s." % (name, PUSH_BUTTON)


class Failure(Exception):
    pass


class Speech:
    def __init__(self, log_path):
        self.log_path = log_path
        self.matched = 0  # phrases before this index are used up

    def phrases(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            spoken = []
            for line in log:
                m = SPOKEN.search(line)
                if m and not (m.group(2) and m.group(1).endswith(" ")):
                    spoken.append(m.group(1))
            return spoken

    def expect(self, *expected):
        """Waits for each phrase in turn, each after the one before; returns where the first one
        was said (None when nothing is expected)."""
        first = None
        for phrase in expected:
            deadline = time.monotonic() + PHRASE_TIMEOUT
            while True:
                spoken = self.phrases()
                later = spoken[self.matched:]
                if phrase in later:
                    self.matched += later.index(phrase) + 1
                    if first is None:
                        first = self.matched - 1
                    break
                if time.monotonic() > deadline:
                    raise Failure("Orca did not say %r; since the last phrase it said: %r"
                                  % (phrase, later))
                time.sleep(0.1)
        return first

    def skip_to_now(self):
        """What was said before now cannot answer what comes next."""
        self.matched = max(self.matched, len(self.phrases()))


class Once(str):
    """A phrase that the step's keys must make Orca say exactly once: from the first key of the
    step until the first phrase of the step after it, which must expect one."""


def once(phrase):
    return Once(phrase)


# Gives the program's window the keyboard again, as a window manager does when a box closes.
# The test display has no window manager, and X leaves the focus nowhere when a box goes. The
# box must be gone first: while it is open the toolkit hands the focus straight back to it.
REFOCUS = "refocus"


def refocus():
    window = os.environ["PROGRAM_WINDOW"]
    deadline = time.monotonic() + PHRASE_TIMEOUT
    while True:
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                os.environ["PROGRAM_PID"]],
                               capture_output=True, text=True).stdout.split()
        if shown == [window]:
            break
        if time.monotonic() > deadline:
            raise Failure("the program still shows windows %s besides %s" % (shown, window))
        time.sleep(0.1)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


def click(x, y):
    """A click of the mouse's first button at (x, y) in the program's window, as a key of press."""
    return "click %d %d" % (x, y)


def press(*keys):
    """One key (xdotool's names, e.g. "alt+1", "Tab", "equal"), or click, after another."""
    for key in keys:
        if key == REFOCUS:
            refocus()
        elif key.startswith("click "):
            _, x, y = key.split()
            subprocess.run(["xdotool", "mousemove", "--window", os.environ["PROGRAM_WINDOW"],
                            x, y, "click", "1"], check=True)
        else:
            subprocess.run(["xdotool", "key", key], check=True)


def said_once(speech, step, end):
    """Whether each Once phrase of `step` (number, keys, phrases, where its speech began) was said
    exactly once before index `end` of Orca's phrases."""
    number, keys, phrases, start = step
    spoken = speech.phrases()[start:end]
    for phrase in phrases:
        if isinstance(phrase, Once) and spoken.count(phrase) != 1:
            print("FAILED at step %d (keys %s): Orca said %r %d times, not once: %r"
                  % (number, " ".join(keys), str(phrase), spoken.count(phrase), spoken))
            return False
    return True


def run(steps, log_path):
    """steps: (keys, phrases) pairs; the keys are pressed, then the phrases awaited."""
    speech = Speech(log_path)
    waiting = None  # the last step with Once phrases, until the next step's first phrase
    for number, (keys, phrases) in enumerate(steps, 1):
        try:
            if keys:
                speech.skip_to_now()
            start = speech.matched
            press(*keys)
            first = speech.expect(*phrases)
        except Failure as failure:
            print("FAILED at step %d (keys %s): %s" % (number, " ".join(keys), failure))
            return 1
        print("ok %d: %s -> %s" % (number, " ".join(keys), " | ".join(phrases)))
        if waiting is not None and first is not None:
            if not said_once(speech, waiting, first):
                return 1
            waiting = None
        if any(isinstance(p, Once) for p in phrases):
            waiting = (number, keys, phrases, start)
    if waiting is not None:
        print("FAILED: step %d is the last one; a step that Orca speaks must follow it"
              % waiting[0])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit("a module for the screen-reader tests")
