// The yardstick for bench/latency: a bare Qt 6 Widgets window that does what calcdesk's actions
// do in the plainest way. It starts as an empty 41 × 201 window with no text. Alt+1 … Alt+4 show a
// page with a result line, an entry field and 51 push buttons (7, 6, 5 and 4 columns, so every
// page has its own size), Alt+5 a page with the one button "Окраска"; Space on that shows a page of
// six fields and "назад", whose Space goes back. Each page is made the first time it is shown; an
// action hides the old page, shows the new one, then resizes the window once, to the new page.
// In an entry field, "=" moves the entry to the result line.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include <array>

namespace {

constexpr int kButtons = 51;
constexpr int kMargin = 8;
constexpr int kKey = 29;
constexpr int kGap = 3;
constexpr int kColourPage = 5;

// "=" in a field moves its text to the result line above it.
class Equals : public QObject {
public:
    Equals(QLineEdit* field, QLabel* result) : QObject(field), m_field(field), m_result(result) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == "=") {
            m_result->setText(m_field->text());
            m_field->clear();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_field;
    QLabel* m_result;
};

class Floor : public QWidget {
public:
    Floor() {
        setWindowTitle("floor");
        setFixedSize(41, 201);
        move(310, 23);
        for (int i = 0; i < 5; ++i) {
            auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | (Qt::Key_1 + i)), this);
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, this, [this, i] { Show(i); });
        }
    }

private:
    void Show(int index) {
        QWidget* page = Page(index);
        for (QWidget* other : m_pages) {
            if (other != nullptr && other != page) {
                other->hide();
            }
        }
        page->show();
        setFixedSize(page->geometry().right() + 1 + kMargin, page->geometry().bottom() + 1 + kMargin);
        m_first[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
    }

    QWidget* Page(int index) {
        auto& page = m_pages[static_cast<std::size_t>(index)];
        if (page != nullptr) {
            return page;
        }
        page = new QWidget(this);
        QWidget*& first = m_first[static_cast<std::size_t>(index)];
        if (index < 4) {
            const int columns = 7 - index;
            const int width = columns * kKey + (columns - 1) * kGap;
            auto* result = new QLabel("0", page);
            result->setGeometry(0, 0, width, 17);
            auto* field = new QLineEdit(page);
            field->setGeometry(0, 20, width, 22);
            new Equals(field, result);
            for (int i = 0; i < kButtons; ++i) {
                auto* button = new QPushButton(QString::number(i + 1), page);
                button->setGeometry((i % columns) * (kKey + kGap), 48 + (i / columns) * (kKey + kGap),
                                    kKey, kKey);
                button->setFocusPolicy(Qt::TabFocus);
            }
            first = field;
        } else if (index == 4) {
            auto* colours = new QPushButton(QString::fromUtf8("Окраска"), page);
            colours->setGeometry(0, 0, 97, 25);
            connect(colours, &QPushButton::clicked, this, [this] { Show(kColourPage); });
            first = colours;
        } else {
            for (int i = 0; i < 6; ++i) {
                auto* label = new QLabel(QString("Цвет %1").arg(i + 1), page);
                label->setGeometry(0, 24 * i, 73, 17);
                auto* field = new QLineEdit(QString::number(9 + i), page);
                field->setGeometry(80, 24 * i, 57, 22);
                if (i == 0) {
                    first = field;
                }
            }
            auto* back = new QPushButton(QString::fromUtf8("назад"), page);
            back->setGeometry(0, 144, 65, 17);
            connect(back, &QPushButton::clicked, this, [this] { Show(4); });
        }
        page->move(index == kColourPage ? kMargin : 48, kMargin);
        page->adjustSize();
        return page;
    }

    std::array<QWidget*, 6> m_pages{};
    std::array<QWidget*, 6> m_first{};
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Floor floor;
    floor.show();
    return app.exec();
}
