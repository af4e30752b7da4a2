"""Runs Debian's Orca command (/usr/bin/orca) for a test session. Arguments as for orca.

Two things of the command are changed, nothing of the screen reader itself:
- the debug file is written line by line, so that each phrase is in the file as soon as Orca
  speaks it (Orca writes it through a buffered stream that reaches the file only now and then);
- Orca refuses to start while any other process named "orca" runs under the same user, which on
  a shared test machine can be another session's; this one checks nothing and takes a name of
  its own, so that it neither waits for nor blocks another.
"""

import builtins
import sys

ORCA_COMMAND = "/usr/bin/orca"


def open_line_buffered(file, mode="r", *args, **kwargs):
    if "w" in mode and "b" not in mode:
        kwargs["buffering"] = 1
    return builtins.open(file, mode, *args, **kwargs)


def main():
    # The command's functions, defined but not run; what is put into their globals here takes
    # the place of the command's own.
    command = {"__name__": "orca_command", "__file__": ORCA_COMMAND}
    with open(ORCA_COMMAND, encoding="utf-8") as source:
        exec(compile(source.read(), ORCA_COMMAND, "exec"), command)
    command["open"] = open_line_buffered
    command["otherOrcas"] = lambda: []
    own_name = command["setProcessName"]
    command["setProcessName"] = lambda name: own_name("orca-test")
    sys.argv[0] = ORCA_COMMAND
    return command["main"]()


if __name__ == "__main__":
    sys.exit(main())
