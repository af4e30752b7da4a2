#include "colour_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "colour_fields.h"
#include "colour_shape.h"
#include "palette.h"
#include "typed_char.h"

namespace {

struct Row {
    const char* label;
    const char* field;
    const char* initialText;
    const char* preview;
};

// Rows stand 24 pixels apart from the top at 8.
constexpr std::array<Row, kColourSlotCount> kRows{{
    {"Label28", "Edit21", "20", "Shape1"},
    {"Label29", "Edit22", "9", "Shape2"},
    {"Label30", "Edit23", "17", "Shape3"},
    {"Label31", "Edit24", "10", "Shape4"},
    {"Label32", "Edit25", "11", "Shape5"},
    {"Label33", "Edit26", "12", "Shape6"},
}};

}  // namespace

ColourPanel::ColourPanel(QWidget* parent)
    : PanelFrame(parent, "Panel6", QRect(8, 0, 185, 169),
                 parent->palette().color(QPalette::Button)) {
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        m_texts[slot] = kRows[slot].initialText;
    }
    setAccessibleName(QString::fromUtf8("Окраска"));
}

void ColourPanel::Build() {
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        const int top = 8 + 24 * static_cast<int>(slot);
        auto* label = new QLabel(QString::fromUtf8(kColourSlotLabels[slot]), this);
        label->setObjectName(kRows[slot].label);
        label->setGeometry(8, top, 73, 17);
        m_previews[slot] = new ColourShape(this, kRows[slot].preview, QRect(152, top, 25, 25));
        m_previews[slot]->setAccessibleName(QString::fromUtf8("Цвет: ") + label->text());
        if (m_fills[slot]) {
            m_previews[slot]->setFill(*m_fills[slot]);
        }
        // The field gets its text on the first show (PutTexts).
        auto* field = new QLineEdit(this);
        field->setObjectName(kRows[slot].field);
        field->setGeometry(88, top, 57, 22);
        field->installEventFilter(this);
        m_fields[slot] = field;
        label->setBuddy(field);  // names the field for a screen reader
    }
    auto* button81 = new QPushButton(QString::fromUtf8("назад"), this);
    button81->setObjectName("Button81");
    button81->setGeometry(8, 144, 65, 17);
    button81->setCursor(Qt::PointingHandCursor);
    connect(button81, &QPushButton::clicked, this, &ColourPanel::backClicked);
    for (std::size_t slot = 1; slot < kColourSlotCount; ++slot) {
        setTabOrder(m_fields[slot - 1], m_fields[slot]);
    }
    setTabOrder(m_fields.back(), button81);
}

// From now on the fields hold the texts, and a preview follows its field.
void ColourPanel::PutTexts() {
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        m_fields[slot]->setText(QString::fromStdString(m_texts[slot]));
        FieldChanged(slot);
        connect(m_fields[slot], &QLineEdit::textChanged, this,
                [this, slot] { FieldChanged(slot); });
    }
}

std::array<std::string, kColourSlotCount> ColourPanel::fieldTexts() const {
    std::array<std::string, kColourSlotCount> texts = m_texts;
    if (textsPut()) {
        for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
            texts[slot] = m_fields[slot]->text().toStdString();
        }
    }
    return texts;
}

void ColourPanel::setFieldTexts(const std::array<std::string, kColourSlotCount>& texts) {
    m_texts = texts;
    if (textsPut()) {
        for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
            m_fields[slot]->setText(QString::fromStdString(texts[slot]));
        }
    }
}

void ColourPanel::setPreview(std::size_t slot, const ScreenColour& colour) {
    m_fills[slot] = colour;
    if (m_previews[slot] != nullptr) {
        m_previews[slot]->setFill(colour);
    }
}

void ColourPanel::FieldChanged(std::size_t slot) {
    if (const auto index = ColourFieldIndex(m_fields[slot]->text().toStdString())) {
        setPreview(slot, ToScreenColour(PaletteColour(*index), QApplication::palette()));
    }
}

// The fields' key filter: a typed character that is no digit never reaches the field.
bool ColourPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const std::optional<char32_t> typed = TypedChar(*static_cast<QKeyEvent*>(event));
        if (typed && !ColourFieldTakes(*typed)) {
            return true;
        }
    }
    return PanelFrame::eventFilter(watched, event);
}
