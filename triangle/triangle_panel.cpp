/*
 * Builds the controls of the triangle panel and carries texts between its eleven edit fields and
 * the solver. A click on Button52 copies the fields into a text array, has SolveTriangle fill it
 * in place, writes it back and then announces the outcome. The edit fields hold the only lasting
 * copy of the values, so each solve starts from what they show. One index links the layout table,
 * the field and caption arrays and the solver's quantities. Build has to run before the other
 * methods, since the control pointers are null until then.
 */
#include "triangle_panel.h"

#include <optional>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "announce.h"
#include "error_guard.h"
#include "typed_char.h"

namespace {

// One row of the layout table. Rows must stay in TriangleQuantity order, because row i becomes
// m_fields[i] and is passed to the solver as texts[i]. Positions are relative to the panel.
struct Field {
    const char* edit;
    const char* label;
    const char* caption;
    QPoint labelAt;
    QRect editRect;
};

// In field order, which is also the tab order.
constexpr std::array<Field, kTriangleQuantityCount> kFields{{
    {"Edit2", "Label5", "a", {16, 8}, {24, 8, 57, 22}},
    {"Edit3", "Label6", "b", {16, 32}, {24, 32, 57, 22}},
    {"Edit4", "Label7", "c", {16, 56}, {24, 56, 57, 22}},
    {"Edit5", "Label8", "ABC", {88, 8}, {112, 8, 33, 22}},
    {"Edit6", "Label9", "BCA", {88, 32}, {112, 32, 33, 22}},
    {"Edit7", "Label10", "CAB", {88, 56}, {112, 56, 33, 22}},
    {"Edit8", "Label11", "ha", {160, 8}, {176, 8, 49, 22}},
    {"Edit9", "Label12", "S", {160, 32}, {176, 32, 49, 22}},
    {"Edit10", "Label13", "P", {160, 56}, {176, 56, 49, 22}},
    {"Edit11", "Label14", "R", {8, 88}, {16, 88, 41, 22}},
    {"Edit12", "Label15", "r", {64, 88}, {72, 88, 41, 22}},
}};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect rect) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The guard is kept by reference, so it must outlive the panel.
TrianglePanel::TrianglePanel(QWidget* parent, ErrorGuard& guard, char separator)
    : PanelFrame(parent, "Panel2", QRect(48, 0, 233, 153), QColor(0xC0, 0xDC, 0xC0)),
      m_guard(guard),
      m_separator(separator) {}

// The controls are made the first time the panel is shown (see PanelFrame::Build).
void TrianglePanel::Build() {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        auto* label = new QLabel(QString::fromUtf8(kFields[i].caption), this);
        label->setObjectName(kFields[i].label);
        label->move(kFields[i].labelAt);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(kFields[i].edit);
        edit->setGeometry(kFields[i].editRect);
        // Sends the field's events through the panel's eventFilter first, which is where unwanted
        // keys are dropped.
        edit->installEventFilter(this);
        label->setBuddy(edit);  // names the field for a screen reader
        m_fields[i] = edit;
        m_captions[i] = label;
    }
    m_button52 = MakeButton(this, "Button52", "Вычеслить", QRect(8, 120, 89, 25));
    m_button54 = MakeButton(this, "Button54", "XXXXXXXXXXXXX", QRect(120, 88, 105, 25));
    m_button54->setAccessibleName(QString::fromUtf8("Очистить поля"));
    m_label16 = new QLabel(this);
    m_label16->setObjectName("Label16");
    m_label16->setGeometry(104, 120, 121, 25);
    m_label16->setAccessibleDescription(QString::fromUtf8("Сообщение о решении"));

    // Tab order: the fields in field order, then the two buttons.
    QWidget* previous = m_fields.front();
    // Each call places one widget right after the previous one, so the chain has to be built from
    // front to back.
    for (std::size_t i = 1; i < m_fields.size(); ++i) {
        setTabOrder(previous, m_fields[i]);
        previous = m_fields[i];
    }
    setTabOrder(previous, m_button52);
    setTabOrder(m_button52, m_button54);

    connect(m_button52, &QPushButton::clicked, this, [this] { Button52Click(); });
    connect(m_button54, &QPushButton::clicked, this, [this] { Button54Click(); });
}

// Each caption's label takes the size of its text.
void TrianglePanel::PutTexts() {
    // Build only moves the captions and gives them no size, so it is set here from the text.
    for (QLabel* caption : m_captions) {
        caption->adjustSize();
    }
}

// The texts are read before the guarded run so that AnnounceSolve can compare them with the fields
// afterwards, even if the solve threw.
void TrianglePanel::Button52Click() {
    const TriangleTexts before = ReadFields();
    m_guard.Run([this] {
        // Cleared first, so a solve that throws doesn't leave the previous message standing.
        m_label16->clear();
        TriangleTexts texts = ReadFields();
        std::string message;
        try {
            message = SolveTriangle(texts, m_separator);
        } catch (...) {
            // What the completed passes wrote stays; the error goes on to the guard.
            WriteFields(texts);
            // The array is local, so it had to be written back before the rethrow or the finished
            // passes would be lost.
            throw;
        }
        WriteFields(texts);
        m_label16->setText(QString::fromStdString(message));
    });
    AnnounceSolve(before);
}

// "Заполнено полей: 8", or "Нехватка данных, заполнено полей: 2": Label16's text and how many
// empty fields the solve filled, also when it failed after some passes.
void TrianglePanel::AnnounceSolve(const TriangleTexts& before) {
    const TriangleTexts after = ReadFields();
    int filled = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Counts only fields that went from empty to filled: with three entered and all eleven
        // filled afterwards, the count is 8.
        if (before[i].empty() && !after[i].empty()) {
            ++filled;
        }
    }
    const QString count = QString::number(filled);
    AnnounceToScreenReader(
        m_button52, m_label16->text().isEmpty()
                        ? QString::fromUtf8("Заполнено полей: ") + count
                        : m_label16->text() + QString::fromUtf8(", заполнено полей: ") + count);
}

void TrianglePanel::Button54Click() {
    m_guard.Run([this] {
        for (QLineEdit* field : m_fields) {
            field->clear();
        }
    });
}

// A key for which TypedChar gives no character is kept. Otherwise the character decides: 7 passes,
// a letter is discarded.
bool TrianglePanel::Edit2KeyPress(const QKeyEvent& key) {
    const std::optional<char32_t> ch = TypedChar(key);
    return !ch || IsTriangleFieldChar(*ch);
}

// Qt drops an event when the filter returns true, hence the negation of Edit2KeyPress. The type
// check makes the cast to QKeyEvent valid.
bool TrianglePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        return !Edit2KeyPress(static_cast<const QKeyEvent&>(*event));
    }
    return PanelFrame::eventFilter(watched, event);
}

TriangleTexts TrianglePanel::ReadFields() const {
    TriangleTexts texts;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        texts[i] = m_fields[i]->text().toStdString();
    }
    return texts;
}

void TrianglePanel::WriteFields(const TriangleTexts& texts) {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const QString text = QString::fromStdString(texts[i]);
        // Unchanged fields are skipped because setText would move their cursor and drop their undo
        // history.
        if (m_fields[i]->text() != text) {
            m_fields[i]->setText(text);
            m_fields[i]->setCursorPosition(0);  // show a long number from its start
        }
    }
}
