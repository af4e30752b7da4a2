#include "colour_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "colour_fields.h"
#include "colour_shape.h"
#include "palette.h"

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
                 parent->palette().color(QPalette::Button)),
      m_button81(new QPushButton(QString::fromUtf8("назад"), this)) {
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        const int top = 8 + 24 * static_cast<int>(slot);
        auto* label = new QLabel(QString::fromUtf8(kColourSlotLabels[slot]), this);
        label->setObjectName(kRows[slot].label);
        label->setGeometry(8, top, 73, 17);
        auto* field = new QLineEdit(QString::fromUtf8(kRows[slot].initialText), this);
        field->setObjectName(kRows[slot].field);
        field->setGeometry(88, top, 57, 22);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, slot] { FieldChanged(slot); });
        m_fields[slot] = field;
        label->setBuddy(field);  // names the field for a screen reader
        m_previews[slot] = new ColourShape(this, kRows[slot].preview, QRect(152, top, 25, 25));
        m_previews[slot]->setAccessibleName(QString::fromUtf8("Цвет: ") + label->text());
        FieldChanged(slot);
    }
    setAccessibleName(QString::fromUtf8("Окраска"));
    m_button81->setObjectName("Button81");
    m_button81->setGeometry(8, 144, 65, 17);
    m_button81->setCursor(Qt::PointingHandCursor);
    for (std::size_t slot = 1; slot < kColourSlotCount; ++slot) {
        setTabOrder(m_fields[slot - 1], m_fields[slot]);
    }
    setTabOrder(m_fields.back(), m_button81);
}

std::array<std::string, kColourSlotCount> ColourPanel::fieldTexts() const {
    std::array<std::string, kColourSlotCount> texts;
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        texts[slot] = m_fields[slot]->text().toStdString();
    }
    return texts;
}

void ColourPanel::setFieldTexts(const std::array<std::string, kColourSlotCount>& texts) {
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        m_fields[slot]->setText(QString::fromStdString(texts[slot]));
    }
}

void ColourPanel::setPreview(std::size_t slot, const ScreenColour& colour) {
    m_previews[slot]->setFill(colour);
}

void ColourPanel::FieldChanged(std::size_t slot) {
    if (const auto index = ColourFieldIndex(m_fields[slot]->text().toStdString())) {
        setPreview(slot, ToScreenColour(PaletteColour(*index), QApplication::palette()));
    }
}

// The fields' key filter: a typed character that is no digit never reaches the field.
bool ColourPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (const char32_t c : text.toUcs4()) {
            if (!ColourFieldTakes(c)) {
                return true;
            }
        }
    }
    return PanelFrame::eventFilter(watched, event);
}
