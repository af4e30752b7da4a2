// A window with one panel that holds a field and a button, for the screen-reader tests: Enter in
// the field announces "Результат " and the field's text on the field, the button announces the
// same on itself. It goes through the same panel frame and announcement as the program.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "announce.h"
#include "panel_frame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName("ProbeWindow");
    window.setWindowTitle(QStringLiteral("Проба"));
    window.setFixedSize(240, 80);
    auto* panel = new PanelFrame(&window, "ProbePanel", QRect(8, 8, 224, 64), Qt::lightGray);
    auto* field = new QLineEdit(panel);
    field->setObjectName("ProbeField");
    field->setGeometry(8, 8, 100, 21);
    field->setAccessibleName(QStringLiteral("Число"));
    auto* button = new QPushButton(QStringLiteral("Вычислить"), panel);
    button->setObjectName("ProbeButton");
    button->setGeometry(116, 8, 100, 25);
    QObject::connect(field, &QLineEdit::returnPressed, field, [field] {
        AnnounceToScreenReader(field, QStringLiteral("Результат ") + field->text());
    });
    QObject::connect(button, &QPushButton::clicked, button, [field, button] {
        AnnounceToScreenReader(button, QStringLiteral("Результат ") + field->text());
    });
    panel->show();
    window.show();
    field->setFocus();
    return app.exec();
}
