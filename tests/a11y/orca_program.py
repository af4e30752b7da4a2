"""calcdesk under Orca from the keyboard alone: each mode's main task, with the name of the
control that takes the focus, the side-bar shortcuts, each result and the error box, in the order
Orca speaks them. Each way of asking for a result (a typed key, Enter in a field, Space on a
button, a click while the focus is on a button) is done twice in a row, and each result must be
said exactly once each time."""

import sys

import speech
from speech import button
from speech import click
from speech import once
from speech import REFOCUS

TAB = "Tab"
# CE, in the window's coordinates.
CE = click(260, 279)

STEPS = [
    # The side bar, each button with its shortcut.
    ([], ["Калькулятор.", button("Калькулятор"), "Alt+1."]),
    ([TAB], [button("Треугольник"), "Alt+2."]),
    ([TAB], [button("Квадратное уравнение"), "Alt+3."]),
    ([TAB], [button("Системы счисления"), "Alt+4."]),
    ([TAB], [button("Меню"), "Alt+5."]),
    # Calculator: 2 + 3 =, then "=" with nothing to read.
    (["alt+1"], ["Поле ввода text."]),
    (["2", "equal"], [once("Результат 2")]),
    (["plus"], [once("Результат 2, операция +")]),
    (["minus"], [once("Результат 2, операция -")]),
    (["3", "equal"], [once("Результат -1")]),
    (["plus", "3", "equal"], [once("Результат 2")]),
    (["plus", "3", "equal"], [once("Результат 5")]),
    (["equal"], ["alert Фунты->Килограммы.", "'' is not a valid floating point value.",
                 button("OK")]),
    (["Return", REFOCUS], ["Поле ввода text."]),
    ([TAB], [button("7"), "Цифра 7."]),
    (["space"], [once("Результат 5, ввод 7")]),
    (["space"], [once("Результат 5, ввод 77")]),
    # "=" pressed with Space, then CE clicked while the keyboard stays on "=".
    ([TAB] * 23, [button("=")]),
    (["space"], [once("Результат 77")]),
    ([CE], [once("Результат 0")]),
    ([CE], [once("Результат 0")]),
    (["alt+1"], ["Поле ввода text."]),
    (["4", "2"] + [TAB] * 24, [button("=")]),
    (["space"], [once("Результат 42")]),
    # Triangle: a = 3, b = 4, c = 5, then "Вычеслить".
    (["alt+2"], ["a text."]),
    (["3", TAB], ["b text."]),
    (["4", TAB], ["c text."]),
    (["5", TAB], ["ABC text."]),
    ([TAB], ["BCA text."]),
    ([TAB], ["CAB text."]),
    ([TAB], ["ha text."]),
    ([TAB], ["S text."]),
    ([TAB], ["P text."]),
    ([TAB], ["R text."]),
    ([TAB], ["r text."]),
    ([TAB], [button("Вычеслить")]),
    (["space"], ["Заполнено полей: 8"]),
    # Quadratic: x² − 3x + 2 = 0, with Space on "Вычислить", then with Enter in the last field;
    # the same result, heard again each time.
    (["alt+3"], ["a text."]),
    (["1", TAB], ["b text."]),
    (["minus", "3", TAB], ["c text."]),
    (["2", TAB], [button("Вычислить")]),
    (["space"], [once("ax^2+bx+c=0: x1=1;x2=2.")]),
    (["space"], [once("ax^2+bx+c=0: x1=1;x2=2.")]),
    (["shift+Tab"], ["c text."]),
    (["Return"], [once("ax^2+bx+c=0: x1=1;x2=2.")]),
    (["Return"], [once("ax^2+bx+c=0: x1=1;x2=2.")]),
    # Converter: 11111111 in binary, then Tab past the other fields to "=".
    (["alt+4"], ["Bin text."]),
    (["1", "1", "1", "1", "1", "1", "1", "1", TAB], ["Oct text."]),
    ([TAB], ["Dec text."]),
    ([TAB], ["Hex text."]),
    ([TAB], [button("=")]),
    (["space"], ["Bin 11111111, Oct 377, Dec 255, Hex ff"]),
    # Colour settings: open, walk the fields, close with "назад".
    (["alt+5"], [button("Окраска")]),
    (["space"], ["Калькулятор text."]),
    ([TAB], ["Окно 1 text."]),
    ([TAB], ["Окно 2 text."]),
    ([TAB], ["Окно 3 text."]),
    ([TAB], ["Окно 4 text."]),
    ([TAB], ["Окно 5 text."]),
    ([TAB], [button("назад")]),
    (["space"], [button("Окраска")]),
]

if __name__ == "__main__":
    sys.exit(speech.run(STEPS, sys.argv[1]))
