"""The announcement on its own, in the probe window: a result is heard on the field that had the
Enter, the same result again when it repeats, a changed one, and the result on the button that
was pressed; each once for each time it is announced, never twice."""

import sys

import speech
from speech import button

STEPS = [
    ([], ["Проба.", "Число text."]),
    (["4", "2", "Return"], ["Результат 42"]),
    (["Return"], ["Результат 42"]),
    (["BackSpace", "Return"], ["Результат 4"]),
    (["Tab"], [button("Вычислить")]),
    (["space"], ["Результат 4"]),
    # Something said after the last result, so that a result said twice would be in by now.
    (["shift+Tab"], ["Число text."]),
]
RESULTS = ["Результат 42", "Результат 42", "Результат 4", "Результат 4"]


def main(log_path):
    status = speech.run(STEPS, log_path)
    if status != 0:
        return status
    # The results as announced; on the focus Orca 43 reads the description too, "Результат 4."
    said = [p for p in speech.Speech(log_path).phrases() if p in RESULTS]
    if said != RESULTS:
        print("FAILED: the results were said as %r, not once each as %r" % (said, RESULTS))
        return 1
    print("ok: each result said once each time: %s" % " | ".join(said))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
