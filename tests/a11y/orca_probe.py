"""The announcement on its own, in the probe window: a result is heard on the field that had the
Enter, the same result again when it repeats, and on the button that was pressed."""

import sys

import speech
from speech import button

STEPS = [
    ([], ["Проба.", "Число text."]),
    (["4", "2", "Return"], ["Результат 42"]),
    (["Return"], ["Результат 42"]),
    (["Tab"], [button("Вычислить")]),
    (["space"], ["Результат 42"]),
]

if __name__ == "__main__":
    sys.exit(speech.run(STEPS, sys.argv[1]))
