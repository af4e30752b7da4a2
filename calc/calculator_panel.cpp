#include "calculator_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "announce.h"
#include "error_guard.h"
#include "typed_char.h"

namespace {

// The panel is 233 × 329: a 6-pixel margin all round, keys of 29 pixels 3 apart, so the seven
// columns fill the width exactly; from the top the display, the indicator row, the entry field,
// the six rows of the grid and the band of smaller buttons below it.
constexpr int kMargin = 6;
constexpr int kKey = 29;
constexpr int kGap = 3;
constexpr int kWidth = 7 * kKey + 6 * kGap;  // 221
constexpr int kDisplayTop = kMargin;
constexpr int kDisplayHeight = 24;
constexpr int kIndicatorTop = kDisplayTop + kDisplayHeight + kGap;
constexpr int kIndicatorHeight = 13;
constexpr int kEntryTop = kIndicatorTop + kIndicatorHeight + kGap;
constexpr int kEntryHeight = 22;
constexpr int kGridTop = kEntryTop + kEntryHeight + kGap;
constexpr int kBandTop = kGridTop + 6 * (kKey + kGap);
constexpr int kBandHeight = 57;
static_assert(kBandTop + kBandHeight + kMargin == 329);

constexpr int ColumnLeft(int column) {
    return kMargin + column * (kKey + kGap);
}
constexpr int SpanWidth(int columns) {
    return columns * kKey + (columns - 1) * kGap;
}

// Where a key sits. Keys of the grid take one cell; keys of the band below it share the width of
// `columns` columns from `column` with `across - 1` neighbours and its height with `down - 1`.
struct Cell {
    int row;  // 0 to 5 in the grid, 6 for the band
    int column;
    int columns = 1;
    int across = 1;
    int acrossIndex = 0;
    int down = 1;
    int downIndex = 0;
};

constexpr Cell Band(int column, int columns, int across, int acrossIndex, int down, int downIndex) {
    return {6, column, columns, across, acrossIndex, down, downIndex};
}

QRect Place(const Cell& cell) {
    if (cell.row < 6) {
        return {ColumnLeft(cell.column), kGridTop + cell.row * (kKey + kGap), kKey, kKey};
    }
    const int width = (SpanWidth(cell.columns) - (cell.across - 1) * kGap) / cell.across;
    const int height = (kBandHeight - (cell.down - 1) * kGap) / cell.down;
    return {ColumnLeft(cell.column) + cell.acrossIndex * (width + kGap),
            kBandTop + cell.downIndex * (height + kGap), width, height};
}

using KeyAction = void (*)(CalculatorState&);

template <char digit>
void Digit(CalculatorState& s) {
    s.DigitKey(digit);
}

template <std::uint8_t op>
void Arm(CalculatorState& s) {
    s.ArmOperation(op);
}

template <void (CalculatorState::*key)()>
void Call(CalculatorState& s) {
    (s.*key)();
}

struct Key {
    const char* name;
    const char* caption;  // nullptr: the decimal separator
    Cell cell;
    KeyAction press;
    const char* toolTip;
    const char* accessibleName = nullptr;  // for a caption made of symbols
};

// clang-format off
const Key kKeys[] = {
    {"Button1", "7", {0, 0}, Digit<'7'>, "Цифра 7"},
    {"Button2", "8", {0, 1}, Digit<'8'>, "Цифра 8"},
    {"Button3", "9", {0, 2}, Digit<'9'>, "Цифра 9"},
    {"Button13", "-", {0, 3}, Arm<opSubtract>, "Вычитание: результат минус число в поле ввода; вычисляется по = (клавиша -)"},
    {"Button17", "cos", {0, 4}, Arm<opCos>, "Косинус числа в поле ввода; вычисляется по ="},
    {"Button23", "^2", {0, 5}, Arm<opSquare>, "Квадрат числа в поле ввода; вычисляется по =", "Квадрат"},
    {"Button26", "lg", {0, 6}, Arm<opLg>, "Десятичный логарифм числа в поле ввода; вычисляется по ="},
    {"Button4", "4", {1, 0}, Digit<'4'>, "Цифра 4"},
    {"Button5", "5", {1, 1}, Digit<'5'>, "Цифра 5"},
    {"Button6", "6", {1, 2}, Digit<'6'>, "Цифра 6"},
    {"Button14", "+", {1, 3}, Arm<opAdd>, "Сложение: результат плюс число в поле ввода; вычисляется по = (клавиша +)"},
    {"Button18", "sin", {1, 4}, Arm<opSin>, "Синус числа в поле ввода; вычисляется по ="},
    {"Button25", "^3", {1, 5}, Arm<opCube>, "Куб числа в поле ввода; вычисляется по =", "Куб"},
    {"Button27", "log", {1, 6}, Arm<opLog>, "Логарифм числа в поле ввода по основанию, равному результату; вычисляется по ="},
    {"Button7", "1", {2, 0}, Digit<'1'>, "Цифра 1"},
    {"Button8", "2", {2, 1}, Digit<'2'>, "Цифра 2"},
    {"Button9", "3", {2, 2}, Digit<'3'>, "Цифра 3"},
    {"Button15", "*", {2, 3}, Arm<opMultiply>, "Умножение: результат на число в поле ввода; вычисляется по = (клавиша *)"},
    {"Button19", "tg", {2, 4}, Arm<opTan>, "Тангенс числа в поле ввода; вычисляется по ="},
    {"Button28", "^n", {2, 5}, Arm<opPower>, "Результат в степени, равной числу из поля ввода (целой); вычисляется по =", "Степень"},
    {"Button44", "ln", {2, 6}, Arm<opLn>, "Натуральный логарифм числа в поле ввода; вычисляется по ="},
    {"Button10", "0", {3, 0}, Digit<'0'>, "Цифра 0"},
    {"Button11", nullptr, {3, 1}, Call<&CalculatorState::SeparatorKey>, "Десятичный разделитель (в числе только один)"},
    {"Button12", "=", {3, 2}, Call<&CalculatorState::EqualsKey>, "Вычислить выбранную операцию (клавиша =)"},
    {"Button16", "/", {3, 3}, Arm<opDivide>, "Деление: результат на число в поле ввода; вычисляется по = (клавиша /)"},
    {"Button20", "ctg", {3, 4}, Arm<opCot>, "Котангенс числа в поле ввода; вычисляется по ="},
    {"Button24", "r2", {3, 5}, Arm<opSquareRoot>, "Квадратный корень из числа в поле ввода; вычисляется по =", "Квадратный корень"},
    {"Button29", "rn", {3, 6}, Arm<opRoot>, "Корень из модуля результата со степенью, равной числу из поля ввода; вычисляется по =", "Корень степени n"},
    {"Button42", "M+", {4, 0}, Call<&CalculatorState::MemoryStoreKey>, "Запомнить текст поля ввода", "Запомнить"},
    {"Button43", "M-", {4, 1}, Call<&CalculatorState::MemoryRecallKey>, "Вернуть запомненный текст в поле ввода", "Вызвать из памяти"},
    {"Button45", "MR", {4, 2}, Call<&CalculatorState::MemoryClearKey>, "Очистить память", "Очистить память"},
    {"Button33", "-/+", {4, 3}, Call<&CalculatorState::NegateKey>, "Сменить знак числа в поле ввода", "Сменить знак"},
    {"Button37", "1/x", {4, 4}, Arm<opReciprocal>, "Единица, делённая на число в поле ввода; вычисляется по =", "Обратное число"},
    {"Button32", "%", {4, 5}, Arm<opPercent>, "Сколько процентов результат составляет от числа в поле ввода; вычисляется по =", "Процент"},
    {"Button31", "pi", {4, 6}, Call<&CalculatorState::PiKey>, "Записать число пи в поле ввода"},
    {"Button41", "1.0", {5, 0}, Call<&CalculatorState::TruncateKey>, "Отбросить дробную часть результата (целое до 9,2E18)", "Отбросить дробную часть"},
    {"Button40", "0-9", {5, 1}, Call<&CalculatorState::RoundKey>, "Округлить результат до целого", "Округлить"},
    {"Button39", "int", {5, 2}, Call<&CalculatorState::IntegerPartKey>, "Целая часть результата"},
    {"Button35", "exp", {5, 3}, Arm<opExp>, "Число e в степени числа в поле ввода; вычисляется по ="},
    {"Button34", "|x|", {5, 4}, Call<&CalculatorState::AbsoluteValueKey>, "Модуль числа в поле ввода записать в результат", "Модуль"},
    {"Button36", "1||||2", {5, 5}, Call<&CalculatorState::ExchangeKey>, "Поменять местами результат и число в поле ввода", "Обмен результата и поля ввода"},
    {"Button38", "<|", {5, 6}, Call<&CalculatorState::BackspaceKey>, "Стереть последний символ поля ввода", "Стереть символ"},
    {"Button47", "randomize", Band(0, 3, 1, 0, 3, 0), Arm<opRandom>, "Случайное целое число от 0 до числа в поле ввода без единицы; вычисляется по ="},
    {"Button22", "градусы", Band(0, 3, 1, 0, 3, 1), Call<&CalculatorState::DegreesKey>, "Углы в градусах (индикатор o)"},
    {"Button21", "Радианы", Band(0, 3, 1, 0, 3, 2), Call<&CalculatorState::RadiansKey>, "Углы в радианах (индикатор П)"},
    {"Button48", "arccos", Band(3, 3, 2, 0, 2, 0), Arm<opArcCos>, "Арккосинус модуля числа в поле ввода; вычисляется по ="},
    {"Button49", "arcsin", Band(3, 3, 2, 1, 2, 0), Arm<opArcSin>, "Арксинус модуля числа в поле ввода; вычисляется по ="},
    {"Button46", "arctg", Band(3, 3, 2, 0, 2, 1), Arm<opArcTan>, "Арктангенс числа в поле ввода; вычисляется по ="},
    {"Button50", "arcctg", Band(3, 3, 2, 1, 2, 1), Arm<opArcCot>, "Арккотангенс числа в поле ввода; вычисляется по ="},
    {"Button30", "CE", Band(6, 1, 1, 0, 2, 0), Call<&CalculatorState::ClearKey>, "Сбросить вычисление: результат 0, поле ввода и операция пусты; память и единицы углов остаются", "Сбросить"},
    {"Button51", "ye", Band(6, 1, 1, 0, 2, 1), Call<&CalculatorState::EKey>, "Записать число e в поле ввода", "Число e"},
};
// clang-format on

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const char* toolTip) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    // A screen reader reads the label's text as its name; what the label is goes alongside.
    label->setToolTip(QString::fromUtf8(toolTip));
    label->setAccessibleDescription(QString::fromUtf8(toolTip));
    return label;
}

}  // namespace

CalculatorPanel::CalculatorPanel(QWidget* parent, ErrorGuard& guard, char separator)
    : PanelFrame(parent, "Panel1", QRect(48, 0, 233, 329), QColor(0xFF, 0x00, 0x00)),
      m_guard(guard),
      m_state(separator) {}

// The controls are made the first time the panel is shown (see PanelFrame::Build).
void CalculatorPanel::Build() {
    m_display =
        MakeLabel(this, "Label1", {kMargin, kDisplayTop, kWidth, kDisplayHeight}, "Результат");
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setIndent(4);
    m_display->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = m_display->font();
    big.setPixelSize(17);
    big.setBold(true);
    m_display->setFont(big);

    m_operationIndicator =
        MakeLabel(this, "Label2", {kMargin, kIndicatorTop, SpanWidth(3), kIndicatorHeight},
                  "Выбранная операция");
    m_memoryIndicator =
        MakeLabel(this, "Label4", {ColumnLeft(3), kIndicatorTop, kKey, kIndicatorHeight},
                  "Память: M, когда в ней есть запись");
    m_angleIndicator =
        MakeLabel(this, "Label3", {ColumnLeft(6), kIndicatorTop, kKey, kIndicatorHeight},
                  "Единицы углов: П — радианы, o — градусы");

    m_entry = new QLineEdit(this);
    m_entry->setObjectName("Edit1");
    m_entry->setGeometry(kMargin, kEntryTop, kWidth, kEntryHeight);
    m_entry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_entry->setToolTip(QString::fromUtf8(
        "Поле ввода числа. Клавиши + - * / выбирают действие, ! — факториал, = — вычислить"));
    m_entry->setAccessibleName(QString::fromUtf8("Поле ввода"));
    m_entry->installEventFilter(this);
    connect(m_entry, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_state.SetEntry(text.toStdString()); });

    for (const Key& key : kKeys) {
        auto* button = new QPushButton(this);
        button->setObjectName(key.name);
        button->setText(key.caption != nullptr ? QString::fromUtf8(key.caption)
                                               : QString(QChar::fromLatin1(m_state.Separator())));
        button->setGeometry(Place(key.cell));
        // Clicking a key leaves the keyboard in the entry field; Tab still reaches every key.
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTip(QString::fromUtf8(key.toolTip));
        if (key.accessibleName != nullptr) {
            button->setAccessibleName(QString::fromUtf8(key.accessibleName));
        }
        const KeyAction press = key.press;
        connect(button, &QPushButton::clicked, this, [this, press] { Press(press); });
    }
    ShowState();
}

void CalculatorPanel::Press(void (*key)(CalculatorState&)) {
    m_guard.Run([this, key] { key(m_state); });
    ShowState();
    AnnounceState();
}

bool CalculatorPanel::Edit1KeyPress(char32_t typed) {
    bool passed = false;
    m_guard.Run([this, typed, &passed] { passed = m_state.Edit1KeyPress(typed); });
    ShowState();
    // A character that goes into the field is the field's own edit, which a screen reader
    // echoes; every other one is a key of the calculator.
    if (!passed) {
        AnnounceState();
    }
    return passed;
}

bool CalculatorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_entry || event->type() != QEvent::KeyPress) {
        return PanelFrame::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Only typed characters are filtered. The editing shortcuts stay the field's own, and so do
    // the keys that type no character (Tab, Delete).
    const bool shortcut = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
                          key->matches(QKeySequence::Paste) ||
                          key->matches(QKeySequence::SelectAll) ||
                          key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    const std::optional<char32_t> typed = TypedChar(*key);
    if (shortcut || !typed) {
        return false;
    }
    return !Edit1KeyPress(*typed);
}

// "Результат 2, операция +, ввод 3": the display, then the pending operation and the entry when
// there are any. Edit1 holds it, and so does the key that the keyboard pressed, if any (the one
// that has the focus, whichever key or click did the action); it is said once, on that key, or
// on Edit1 when no key has the focus. A key that held the one before gets its own description
// (its tooltip) back.
void CalculatorPanel::AnnounceState() {
    QString text = QString::fromUtf8("Результат ") + m_display->text();
    if (!m_operationIndicator->text().isEmpty()) {
        text += QString::fromUtf8(", операция ") + m_operationIndicator->text();
    }
    if (!m_entry->text().isEmpty()) {
        text += QString::fromUtf8(", ввод ") + m_entry->text();
    }
    auto* key = qobject_cast<QPushButton*>(window()->focusWidget());
    if (key == nullptr || key->parentWidget() != this) {
        key = nullptr;
    }
    if (m_announcingKey != nullptr && m_announcingKey != key) {
        ClearAnnouncement(m_announcingKey);
    }
    m_announcingKey = key;
    AnnounceToScreenReader(key != nullptr ? static_cast<QWidget*>(key) : m_entry, text, {m_entry});
}

void CalculatorPanel::ShowState() {
    m_display->setText(QString::fromStdString(m_state.Display()));
    m_operationIndicator->setText(QString::fromStdString(m_state.OperationIndicator()));
    m_angleIndicator->setText(QString::fromStdString(m_state.AngleIndicator()));
    m_memoryIndicator->setText(QString::fromStdString(m_state.MemoryIndicator()));
    const QString entry = QString::fromStdString(m_state.Entry());
    if (m_entry->text() != entry) {
        m_entry->setText(entry);
    }
}
