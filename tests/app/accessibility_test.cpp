// What a screen reader reads from the window through the toolkit's accessibility interfaces: the
// side bar and its panels named by their mode, no shown control without a name, and result labels
// that read as the text they show. (Every control's name and role: accessible_names_test.cpp.)
#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

#include "form_fixture.h"

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(iface, nullptr) << widget->objectName().toStdString();
    return iface;
}

std::string Name(QWidget* widget) {
    QAccessibleInterface* iface = Accessible(widget);
    return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "";
}

std::string Description(QWidget* widget) {
    QAccessibleInterface* iface = Accessible(widget);
    return iface != nullptr ? iface->text(QAccessible::Description).toStdString() : "";
}

}  // namespace

class Accessibility : public FormFixture {
protected:
    // Every object of the shown tree below `iface` whose name is empty, but for a label that
    // shows no text (an empty result reads as nothing).
    void collectUnnamed(QAccessibleInterface* iface, std::vector<std::string>& unnamed) {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (child == nullptr || child->state().invisible) {
                continue;
            }
            auto* label = qobject_cast<QLabel*>(child->object());
            if (child->text(QAccessible::Name).isEmpty() &&
                (label == nullptr || !label->text().isEmpty())) {
                unnamed.push_back(child->object()->objectName().toStdString());
            }
            collectUnnamed(child, unnamed);
        }
    }

    std::vector<std::string> unnamedInShownTree() {
        std::vector<std::string> unnamed;
        collectUnnamed(Accessible(form.get()), unnamed);
        return unnamed;
    }
};

TEST_F(Accessibility, SideBarButtonsPicturesAndPanelsAreNamedByTheirMode) {
    const struct {
        const char* button;
        const char* image;
        const char* panel;
        const char* mode;
        const char* shortcut;  // the description, and at the end of the tooltip
    } sideBar[] = {
        {"SpeedButton1", "Image1", "Panel1", "Калькулятор", "Alt+1"},
        {"SpeedButton2", "Image2", "Panel2", "Треугольник", "Alt+2"},
        {"SpeedButton3", "Image3", "Panel3", "Квадратное уравнение", "Alt+3"},
        {"SpeedButton4", "Image4", "Panel4", "Системы счисления", "Alt+4"},
        {"SpeedButton5", "Image5", "Panel5", "Меню", "Alt+5"},
    };
    for (const auto& entry : sideBar) {
        SCOPED_TRACE(entry.button);
        for (const char* control : {entry.button, entry.image}) {
            auto* w = find<QWidget>(control);
            EXPECT_EQ(Name(w), entry.mode);
            EXPECT_EQ(Description(w), entry.shortcut);
            EXPECT_EQ(w->toolTip().toStdString(),
                      std::string(entry.mode) + " (" + entry.shortcut + ")");
        }
        EXPECT_EQ(Accessible(find<QWidget>(entry.button))->role(), QAccessible::Button);
        EXPECT_EQ(Name(find<QWidget>(entry.panel)), entry.mode);
    }
    EXPECT_EQ(Name(find<QWidget>("Panel6")), "Окраска");
    EXPECT_EQ(unnamedInShownTree(), std::vector<std::string>{});
}

// The name of each control is in accessible_names_test.cpp, for both platforms.
TEST_F(Accessibility, EveryShownControlOfEveryModeHasAName) {
    for (const char* button :
         {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"}) {
        click(button);
        EXPECT_EQ(unnamedInShownTree(), std::vector<std::string>{}) << button;
    }
    // The menu under the colour settings.
    click("Button77");
    EXPECT_EQ(unnamedInShownTree(), std::vector<std::string>{});
}

TEST_F(Accessibility, ResultLabelsReadAsWhatTheyShowAndSayWhatTheyAreAside) {
    click("SpeedButton1");
    for (const char* key : {"Button8", "Button12", "Button14", "Button42", "Button22"}) {
        click(key);  // 2 = + M+ градусы
    }
    click("SpeedButton2");
    click("Button52");  // nothing given: Label16 says so
    click("SpeedButton3");
    click("Button55");  // all coefficients 0
    click("SpeedButton4");
    const struct {
        const char* label;
        const char* text;
        const char* description;
    } labels[] = {
        {"Label1", "2", "Результат"},
        {"Label2", "+", "Выбранная операция"},
        {"Label3", "o", "Единицы углов: П — радианы, o — градусы"},
        {"Label4", "M", "Память: M, когда в ней есть запись"},
        {"Label16", "Нехватка данных", "Сообщение о решении"},
        {"Label20", nullptr, "Вид уравнения"},
        {"Label21", nullptr, "Корни уравнения"},
        {"Label26", "B", "Выбранная система счисления"},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.label);
        auto* label = find<QLabel>(l.label);
        if (l.text != nullptr) {
            EXPECT_EQ(label->text().toStdString(), l.text);
        }
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_EQ(Name(label), label->text().toStdString());
        EXPECT_TRUE(label->accessibleName().isEmpty());
        EXPECT_EQ(Description(label), l.description);
    }
    for (const char* label : {"Label1", "Label2", "Label3", "Label4"}) {
        EXPECT_EQ(find<QWidget>(label)->toolTip().toStdString(), Description(find<QWidget>(label)))
            << label;
    }
    // The name follows the text.
    click("SpeedButton1");
    click("Button30");  // CE
    EXPECT_EQ(Name(find<QWidget>("Label1")), "0");
    EXPECT_EQ(Name(find<QWidget>("Label2")), "");
}
