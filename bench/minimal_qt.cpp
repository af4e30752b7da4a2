// The yardstick for start-up: the smallest Qt 6 Widgets program with a window and one button.
#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPushButton button("OK");
    button.show();
    return app.exec();
}
