"""Runs Debian's Orca command (/usr/bin/orca) for a test session. Arguments as for orca.

Two things of the command are changed, nothing of the screen reader itself:
- the debug file is written line by line, so that each phrase is in the file as soon as Orca
  speaks it (Orca writes it through a buffered stream that reaches the file only now and then);
- Orca refuses to start while any other process named "orca" runs under the same user, which on
  a shared test machine can be another session's; this one checks nothing and takes a name of
  its own, so that it neither waits for nor blocks another.
"""

import builtins
import importlib.machinery
import importlib.util
import sys

ORCA_COMMAND = "/usr/bin/orca"


def open_line_buffered(file, mode="r", *args, **kwargs):
    if "w" in mode and "b" not in mode:
        kwargs["buffering"] = 1
    return builtins.open(file, mode, *args, **kwargs)


def main():
    loader = importlib.machinery.SourceFileLoader("orca_command", ORCA_COMMAND)
    spec = importlib.util.spec_from_loader("orca_command", loader)
    command = importlib.util.module_from_spec(spec)
    loader.exec_module(command)
    command.open = open_line_buffered
    command.otherOrcas = lambda: []
    own_name = command.setProcessName
    command.setProcessName = lambda name: own_name("orca-test")
    sys.argv[0] = ORCA_COMMAND
    return command.main()


if __name__ == "__main__":
    sys.exit(main())
