// The name and role a screen reader gets for every control of every mode, read the way the
// platform's bridge reads them: by walking the accessibility tree of the real window from its
// root. Built for Linux (offscreen) and for Windows (under Wine, where the tree is the one the UI
// Automation bridge serves), so a name that differs on either fails there.
#include <QAccessible>
#include <QLineEdit>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "form_driver.h"

namespace {

using Role = QAccessible::Role;

// What the shown window holds, by view: the side bar is in every view; the menu stays under the
// colour settings.
enum View { kSideBar, kCalculator, kTriangle, kQuadratic, kConverter, kMenu, kColours };

struct Row {
    View view;
    const char* control;  // objectName
    Role role;
    const char* name;
};

// Every object of the tree but the window. Result labels and indicators read as what they show,
// here as a new window shows them (the calculator's display "0", radians "П", the others empty).
// clang-format off
const Row kRows[] = {
    {kSideBar, "SpeedButton1", QAccessible::Button, "Калькулятор"},
    {kSideBar, "SpeedButton2", QAccessible::Button, "Треугольник"},
    {kSideBar, "SpeedButton3", QAccessible::Button, "Квадратное уравнение"},
    {kSideBar, "SpeedButton4", QAccessible::Button, "Системы счисления"},
    {kSideBar, "SpeedButton5", QAccessible::Button, "Меню"},
    {kSideBar, "Image1", QAccessible::Graphic, "Калькулятор"},
    {kSideBar, "Image2", QAccessible::Graphic, "Треугольник"},
    {kSideBar, "Image3", QAccessible::Graphic, "Квадратное уравнение"},
    {kSideBar, "Image4", QAccessible::Graphic, "Системы счисления"},
    {kSideBar, "Image5", QAccessible::Graphic, "Меню"},
    {kCalculator, "Panel1", QAccessible::Pane, "Калькулятор"},
    {kCalculator, "Label1", QAccessible::StaticText, "0"},
    {kCalculator, "Label2", QAccessible::StaticText, ""},
    {kCalculator, "Label3", QAccessible::StaticText, "П"},
    {kCalculator, "Label4", QAccessible::StaticText, ""},
    {kCalculator, "Edit1", QAccessible::EditableText, "Поле ввода"},
    {kCalculator, "Button1", QAccessible::Button, "7"},
    {kCalculator, "Button2", QAccessible::Button, "8"},
    {kCalculator, "Button3", QAccessible::Button, "9"},
    {kCalculator, "Button4", QAccessible::Button, "4"},
    {kCalculator, "Button5", QAccessible::Button, "5"},
    {kCalculator, "Button6", QAccessible::Button, "6"},
    {kCalculator, "Button7", QAccessible::Button, "1"},
    {kCalculator, "Button8", QAccessible::Button, "2"},
    {kCalculator, "Button9", QAccessible::Button, "3"},
    {kCalculator, "Button10", QAccessible::Button, "0"},
    {kCalculator, "Button11", QAccessible::Button, ","},
    {kCalculator, "Button12", QAccessible::Button, "="},
    {kCalculator, "Button13", QAccessible::Button, "-"},
    {kCalculator, "Button14", QAccessible::Button, "+"},
    {kCalculator, "Button15", QAccessible::Button, "*"},
    {kCalculator, "Button16", QAccessible::Button, "/"},
    {kCalculator, "Button17", QAccessible::Button, "cos"},
    {kCalculator, "Button18", QAccessible::Button, "sin"},
    {kCalculator, "Button19", QAccessible::Button, "tg"},
    {kCalculator, "Button20", QAccessible::Button, "ctg"},
    {kCalculator, "Button21", QAccessible::Button, "Радианы"},
    {kCalculator, "Button22", QAccessible::Button, "градусы"},
    {kCalculator, "Button23", QAccessible::Button, "Квадрат"},
    {kCalculator, "Button24", QAccessible::Button, "Квадратный корень"},
    {kCalculator, "Button25", QAccessible::Button, "Куб"},
    {kCalculator, "Button26", QAccessible::Button, "lg"},
    {kCalculator, "Button27", QAccessible::Button, "log"},
    {kCalculator, "Button28", QAccessible::Button, "Степень"},
    {kCalculator, "Button29", QAccessible::Button, "Корень степени n"},
    {kCalculator, "Button30", QAccessible::Button, "Сбросить"},
    {kCalculator, "Button31", QAccessible::Button, "pi"},
    {kCalculator, "Button32", QAccessible::Button, "Процент"},
    {kCalculator, "Button33", QAccessible::Button, "Сменить знак"},
    {kCalculator, "Button34", QAccessible::Button, "Модуль"},
    {kCalculator, "Button35", QAccessible::Button, "exp"},
    {kCalculator, "Button36", QAccessible::Button, "Обмен результата и поля ввода"},
    {kCalculator, "Button37", QAccessible::Button, "Обратное число"},
    {kCalculator, "Button38", QAccessible::Button, "Стереть символ"},
    {kCalculator, "Button39", QAccessible::Button, "int"},
    {kCalculator, "Button40", QAccessible::Button, "Округлить"},
    {kCalculator, "Button41", QAccessible::Button, "Отбросить дробную часть"},
    {kCalculator, "Button42", QAccessible::Button, "Запомнить"},
    {kCalculator, "Button43", QAccessible::Button, "Вызвать из памяти"},
    {kCalculator, "Button44", QAccessible::Button, "ln"},
    {kCalculator, "Button45", QAccessible::Button, "Очистить память"},
    {kCalculator, "Button46", QAccessible::Button, "arctg"},
    {kCalculator, "Button47", QAccessible::Button, "randomize"},
    {kCalculator, "Button48", QAccessible::Button, "arccos"},
    {kCalculator, "Button49", QAccessible::Button, "arcsin"},
    {kCalculator, "Button50", QAccessible::Button, "arcctg"},
    {kCalculator, "Button51", QAccessible::Button, "Число e"},
    {kTriangle, "Panel2", QAccessible::Pane, "Треугольник"},
    {kTriangle, "Label5", QAccessible::StaticText, "a"},
    {kTriangle, "Label6", QAccessible::StaticText, "b"},
    {kTriangle, "Label7", QAccessible::StaticText, "c"},
    {kTriangle, "Label8", QAccessible::StaticText, "ABC"},
    {kTriangle, "Label9", QAccessible::StaticText, "BCA"},
    {kTriangle, "Label10", QAccessible::StaticText, "CAB"},
    {kTriangle, "Label11", QAccessible::StaticText, "ha"},
    {kTriangle, "Label12", QAccessible::StaticText, "S"},
    {kTriangle, "Label13", QAccessible::StaticText, "P"},
    {kTriangle, "Label14", QAccessible::StaticText, "R"},
    {kTriangle, "Label15", QAccessible::StaticText, "r"},
    {kTriangle, "Label16", QAccessible::StaticText, ""},
    {kTriangle, "Edit2", QAccessible::EditableText, "a"},
    {kTriangle, "Edit3", QAccessible::EditableText, "b"},
    {kTriangle, "Edit4", QAccessible::EditableText, "c"},
    {kTriangle, "Edit5", QAccessible::EditableText, "ABC"},
    {kTriangle, "Edit6", QAccessible::EditableText, "BCA"},
    {kTriangle, "Edit7", QAccessible::EditableText, "CAB"},
    {kTriangle, "Edit8", QAccessible::EditableText, "ha"},
    {kTriangle, "Edit9", QAccessible::EditableText, "S"},
    {kTriangle, "Edit10", QAccessible::EditableText, "P"},
    {kTriangle, "Edit11", QAccessible::EditableText, "R"},
    {kTriangle, "Edit12", QAccessible::EditableText, "r"},
    {kTriangle, "Button52", QAccessible::Button, "Вычеслить"},
    {kTriangle, "Button54", QAccessible::Button, "Очистить поля"},
    {kQuadratic, "Panel3", QAccessible::Pane, "Квадратное уравнение"},
    {kQuadratic, "Label17", QAccessible::StaticText, "a"},
    {kQuadratic, "Label18", QAccessible::StaticText, "b"},
    {kQuadratic, "Label19", QAccessible::StaticText, "c"},
    {kQuadratic, "Label20", QAccessible::StaticText, ""},
    {kQuadratic, "Label21", QAccessible::StaticText, ""},
    {kQuadratic, "Edit13", QAccessible::EditableText, "a"},
    {kQuadratic, "Edit14", QAccessible::EditableText, "b"},
    {kQuadratic, "Edit15", QAccessible::EditableText, "c"},
    {kQuadratic, "Button55", QAccessible::Button, "Вычислить"},
    {kConverter, "Panel4", QAccessible::Pane, "Системы счисления"},
    {kConverter, "Label22", QAccessible::StaticText, "Bin"},
    {kConverter, "Label23", QAccessible::StaticText, "Dec"},
    {kConverter, "Label24", QAccessible::StaticText, "Hex"},
    {kConverter, "Label25", QAccessible::StaticText, "Oct"},
    {kConverter, "Label26", QAccessible::StaticText, "B"},
    {kConverter, "Edit16", QAccessible::EditableText, "Bin"},
    {kConverter, "Edit17", QAccessible::EditableText, "Oct"},
    {kConverter, "Edit18", QAccessible::EditableText, "Dec"},
    {kConverter, "Edit19", QAccessible::EditableText, "Hex"},
    {kConverter, "Button53", QAccessible::Button, "="},
    {kConverter, "Button56", QAccessible::Button, "Двоичная"},
    {kConverter, "Button57", QAccessible::Button, "Восьмеричная"},
    {kConverter, "Button58", QAccessible::Button, "Десятичная"},
    {kConverter, "Button59", QAccessible::Button, "Шестнадцатеричная"},
    {kConverter, "Button60", QAccessible::Button, "2"},
    {kConverter, "Button61", QAccessible::Button, "3"},
    {kConverter, "Button62", QAccessible::Button, "4"},
    {kConverter, "Button63", QAccessible::Button, "5"},
    {kConverter, "Button64", QAccessible::Button, "6"},
    {kConverter, "Button65", QAccessible::Button, "7"},
    {kConverter, "Button66", QAccessible::Button, "8"},
    {kConverter, "Button67", QAccessible::Button, "9"},
    {kConverter, "Button68", QAccessible::Button, "a"},
    {kConverter, "Button69", QAccessible::Button, "b"},
    {kConverter, "Button70", QAccessible::Button, "c"},
    {kConverter, "Button71", QAccessible::Button, "d"},
    {kConverter, "Button72", QAccessible::Button, "e"},
    {kConverter, "Button73", QAccessible::Button, "f"},
    {kConverter, "Button74", QAccessible::Button, "0"},
    {kConverter, "Button75", QAccessible::Button, "1"},
    {kConverter, "Button76", QAccessible::Button, "Очистить поля"},
    {kConverter, "ProgressBar1", QAccessible::ProgressBar, "Ход перевода"},
    {kMenu, "Panel5", QAccessible::Pane, "Меню"},
    {kMenu, "Button77", QAccessible::Button, "Окраска"},
    {kColours, "Panel6", QAccessible::Pane, "Окраска"},
    {kColours, "Label28", QAccessible::StaticText, "Калькулятор"},
    {kColours, "Label29", QAccessible::StaticText, "Окно 1"},
    {kColours, "Label30", QAccessible::StaticText, "Окно 2"},
    {kColours, "Label31", QAccessible::StaticText, "Окно 3"},
    {kColours, "Label32", QAccessible::StaticText, "Окно 4"},
    {kColours, "Label33", QAccessible::StaticText, "Окно 5"},
    {kColours, "Edit21", QAccessible::EditableText, "Калькулятор"},
    {kColours, "Edit22", QAccessible::EditableText, "Окно 1"},
    {kColours, "Edit23", QAccessible::EditableText, "Окно 2"},
    {kColours, "Edit24", QAccessible::EditableText, "Окно 3"},
    {kColours, "Edit25", QAccessible::EditableText, "Окно 4"},
    {kColours, "Edit26", QAccessible::EditableText, "Окно 5"},
    {kColours, "Button81", QAccessible::Button, "назад"},
    {kColours, "Shape1", QAccessible::Client, "Цвет: Калькулятор"},
    {kColours, "Shape2", QAccessible::Client, "Цвет: Окно 1"},
    {kColours, "Shape3", QAccessible::Client, "Цвет: Окно 2"},
    {kColours, "Shape4", QAccessible::Client, "Цвет: Окно 3"},
    {kColours, "Shape5", QAccessible::Client, "Цвет: Окно 4"},
    {kColours, "Shape6", QAccessible::Client, "Цвет: Окно 5"},
};
// clang-format on

struct Seen {
    Role role;
    std::string name;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{role 0x" << std::hex << seen.role << std::dec << ", \"" << seen.name << "\"}";
}

// Every shown object below `iface`, by objectName, as the tree gives it.
void Walk(QAccessibleInterface* iface, std::map<std::string, Seen>& seen) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr || child->state().invisible) continue;
        const std::string name = child->object() != nullptr
                                     ? child->object()->objectName().toStdString()
                                     : std::string("(no object)");
        seen[name] = Seen{child->role(), child->text(QAccessible::Name).toStdString()};
        Walk(child, seen);
    }
}

}  // namespace

class AccessibleNames : public DrivenForm {};

// Each view as a keyboard or mouse user reaches it, and what it shows. The window is walked as
// it stands, so a control the tree leaves out, adds, or names otherwise fails its view.
TEST_F(AccessibleNames, EveryControlOfEveryViewHasItsRoleAndNameInTheTree) {
    const struct {
        const char* action;  // nullptr: the window as it starts
        std::vector<View> shown;
    } views[] = {
        {nullptr, {kSideBar}},
        {"SpeedButton1", {kSideBar, kCalculator}},
        {"SpeedButton2", {kSideBar, kTriangle}},
        {"SpeedButton3", {kSideBar, kQuadratic}},
        {"SpeedButton4", {kSideBar, kConverter}},
        {"SpeedButton5", {kSideBar, kMenu}},
        {"Button77", {kSideBar, kMenu, kColours}},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.action != nullptr ? view.action : "start");
        if (view.action != nullptr) press(view.action);
        std::map<std::string, Seen> expected;
        for (const Row& row : kRows) {
            if (std::find(view.shown.begin(), view.shown.end(), row.view) != view.shown.end()) {
                expected[row.control] = Seen{row.role, row.name};
            }
        }
        std::map<std::string, Seen> seen;
        Walk(QAccessible::queryAccessibleInterface(form.get()), seen);
        for (const auto& [control, want] : expected) {
            const auto found = seen.find(control);
            if (found == seen.end()) {
                ADD_FAILURE() << control << " is not in the tree";
            } else {
                EXPECT_EQ(found->second, want) << control;
            }
        }
        for (const auto& [control, got] : seen) {
            EXPECT_TRUE(expected.count(control) == 1)
                << control << " is in the tree, not the table";
        }
    }
    // A field takes its name from its label (QLabel::setBuddy); only Edit1, which has no label,
    // carries a name of its own.
    for (const Row& row : kRows) {
        if (row.role != QAccessible::EditableText) continue;
        auto* edit = find<QLineEdit>(row.control);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->accessibleName().isEmpty(), row.control != std::string("Edit1"))
            << row.control;
    }
}
