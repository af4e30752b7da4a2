#include "converter_panel.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "announce.h"
#include "base_conversion.h"
#include "error_guard.h"
#include "typed_char.h"

namespace {

constexpr int kBarMaximum = 60;

struct FieldRow {
    NumberBase base;
    const char* label;
    const char* caption;
    int labelWidth;
    const char* edit;
};

constexpr int kLabelLeft = 8;
constexpr int kFieldLeft = 32;
constexpr int kLabelMaxWidth = kFieldLeft - kLabelLeft - 1;  // a pixel clear of the field

constexpr std::array<FieldRow, 4> kFieldRows{{
    {nbBin, "Label22", "Bin", 17, "Edit16"},
    {nbOct, "Label25", "Oct", 17, "Edit17"},
    {nbDec, "Label23", "Dec", 25, "Edit18"},
    {nbHex, "Label24", "Hex", 25, "Edit19"},
}};

struct BaseKey {
    NumberBase base;
    const char* name;
    const char* caption;
    const char* spokenName;  // the letter alone says little to a screen reader's user
};

constexpr std::array<BaseKey, 4> kBaseKeys{{
    {nbBin, "Button56", "B", "Двоичная"},
    {nbOct, "Button57", "O", "Восьмеричная"},
    {nbDec, "Button58", "D", "Десятичная"},
    {nbHex, "Button59", "H", "Шестнадцатеричная"},
}};

struct DigitKey {
    unsigned digit;
    const char* name;
    int left;
    int top;
};

// In tab order: "2" to "f" in two rows, then "0" and "1" beside the bar.
constexpr std::array<DigitKey, 16> kDigitKeys{{
    {2, "Button60", 8, 160},
    {3, "Button61", 40, 160},
    {4, "Button62", 72, 160},
    {5, "Button63", 104, 160},
    {6, "Button64", 136, 160},
    {7, "Button65", 168, 160},
    {8, "Button66", 200, 160},
    {9, "Button67", 8, 192},
    {10, "Button68", 40, 192},
    {11, "Button69", 72, 192},
    {12, "Button70", 104, 192},
    {13, "Button71", 136, 192},
    {14, "Button72", 168, 192},
    {15, "Button73", 200, 192},
    {0, "Button74", 168, 128},
    {1, "Button75", 200, 128},
}};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

void ProgressBarSink::Step() {
    Show(std::min(m_bar->value() + 1, kBarMaximum));
}

void ProgressBarSink::Reset() {
    Show(0);
}

// The count runs inside the click handler, so the bar is painted here and now rather than
// when the event loop next gets to it.
void ProgressBarSink::Show(int position) {
    if (m_bar->value() != position) {
        m_bar->setValue(position);
        m_bar->repaint();
    }
}

int CaptionLabelWidth(int given, double needed, int widest) {
    return std::max(given,
                    static_cast<int>(std::min(std::ceil(needed), static_cast<double>(widest))));
}

ConverterPanel::ConverterPanel(QWidget* parent, ErrorGuard& guard)
    : PanelFrame(parent, "Panel4", QRect(48, 0, 233, 225), QColor(0xFF, 0xFF, 0x00)),
      m_guard(guard) {}

// The controls are made the first time the panel is shown (see PanelFrame::Build).
void ConverterPanel::Build() {
    // Widgets are made in tab order: the four fields, "=", the base buttons, the bar, the keypad.
    for (std::size_t row = 0; row < kFieldRows.size(); ++row) {
        const FieldRow& f = kFieldRows[row];
        const int top = 8 + 24 * static_cast<int>(row);
        auto* label = new QLabel(QString::fromLatin1(f.caption), this);
        label->setObjectName(f.label);
        label->setGeometry(kLabelLeft, top, f.labelWidth, 17);
        m_captions[row] = label;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(f.edit);
        edit->setGeometry(kFieldLeft, top, 185, 22);
        edit->installEventFilter(this);
        label->setBuddy(edit);  // names the field for a screen reader
        m_fields[f.base] = edit;
    }

    m_button53 = MakeButton(this, "Button53", "=", QRect(8, 104, 33, 17));
    connect(m_button53, &QPushButton::clicked, this, &ConverterPanel::Button53Click);
    for (std::size_t i = 0; i < kBaseKeys.size(); ++i) {
        const BaseKey& key = kBaseKeys[i];
        auto* button = MakeButton(this, key.name, QString::fromLatin1(key.caption),
                                  QRect(48 + 40 * static_cast<int>(i), 104, 33, 17));
        button->setAccessibleName(QString::fromUtf8(key.spokenName));
        connect(button, &QPushButton::clicked, this, [this, base = key.base] { SelectBase(base); });
    }
    m_label26 = new QLabel(this);
    m_label26->setObjectName("Label26");
    m_label26->setGeometry(208, 104, 9, 17);
    m_label26->setAccessibleDescription(QString::fromUtf8("Выбранная система счисления"));

    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName("ProgressBar1");
    m_progressBar1->setGeometry(8, 128, 121, 25);
    m_progressBar1->setRange(0, kBarMaximum);
    m_progressBar1->setValue(0);
    m_progressBar1->setTextVisible(false);
    m_progressBar1->setAccessibleName(QString::fromUtf8("Ход перевода"));
    m_progress = ProgressBarSink(m_progressBar1);

    for (const DigitKey& key : kDigitKeys) {
        auto* button =
            MakeButton(this, key.name, QString(QChar::fromLatin1(HexDigitChar(key.digit))),
                       QRect(key.left, key.top, 25, 25));
        connect(button, &QPushButton::clicked, this,
                [this, digit = key.digit] { KeypadClick(digit); });
        m_keypad[key.digit] = button;
    }
    auto* clear = MakeButton(this, "Button76", "X", QRect(136, 128, 25, 25));
    clear->setAccessibleName(QString::fromUtf8("Очистить поля"));
    connect(clear, &QPushButton::clicked, this, &ConverterPanel::Button76Click);

    SelectBase(nbBin);
}

// The width given can be short of the caption in the font the window gets ("Oct" is 18 pixels in
// Liberation Sans under Wine with Qt 6.4, 17.09 there with Qt 6.8 and in the Linux build), and
// the label would cut its last column off at every display scale. Such a label takes the whole
// pixels its caption covers, up to the gap before its field; it draws no background, so it looks
// the same.
void ConverterPanel::PutTexts() {
    for (std::size_t row = 0; row < kFieldRows.size(); ++row) {
        QLabel* label = m_captions[row];
        const qreal needed = QFontMetricsF(label->font(), label).horizontalAdvance(label->text());
        label->resize(CaptionLabelWidth(kFieldRows[row].labelWidth, needed, kLabelMaxWidth),
                      label->height());
    }
}

void ConverterPanel::Button53Click() {
    m_guard.Run([this] {
        WriteTexts(ConvertFields(ReadTexts(), m_currentBase, m_progress));
        AnnounceFields();
    });
}

// "Bin 11111111, Oct 377, Dec 255, Hex ff" on the control that has the focus in the panel (the
// "=" key when the mouse pressed it).
void ConverterPanel::AnnounceFields() {
    QString text;
    for (std::size_t row = 0; row < kFieldRows.size(); ++row) {
        const QString value = m_fields[kFieldRows[row].base]->text();
        text += QString::fromLatin1(row == 0 ? "" : ", ") + kFieldRows[row].caption + ' ' +
                (value.isEmpty() ? QString::fromUtf8("пусто") : value);
    }
    QWidget* focus = window()->focusWidget();
    AnnounceToScreenReader(focus != nullptr && isAncestorOf(focus) ? focus : m_button53, text);
}

void ConverterPanel::SelectBase(NumberBase base) {
    m_guard.Run([this, base] {
        m_currentBase = base;
        for (unsigned digit = 0; digit < m_keypad.size(); ++digit) {
            m_keypad[digit]->setEnabled(DigitEnabled(base, digit));
        }
        m_label26->setText(QString(QChar::fromLatin1(BaseLetter(base))));
    });
}

void ConverterPanel::KeypadClick(unsigned digit) {
    m_guard.Run([this, digit] {
        if (const auto target = KeypadTarget(m_currentBase, digit)) {
            QLineEdit* field = m_fields[*target];
            field->setText(field->text() + QChar::fromLatin1(HexDigitChar(digit)));
        }
    });
}

void ConverterPanel::Button76Click() {
    m_guard.Run([this] {
        for (QLineEdit* field : m_fields) {
            field->clear();
        }
    });
}

// Edit16KeyPress to Edit19KeyPress: a typed character gets through only if its field takes it.
// Keys that type nothing (Delete, the arrows, Home, End, Tab) are not filtered.
bool ConverterPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return PanelFrame::eventFilter(watched, event);
    }
    const auto field = std::find(m_fields.begin(), m_fields.end(), watched);
    if (field == m_fields.end()) {
        return PanelFrame::eventFilter(watched, event);
    }
    const std::optional<char32_t> typed = TypedChar(*static_cast<QKeyEvent*>(event));
    if (!typed) {
        return false;
    }
    bool discard = true;
    m_guard.Run([&] {
        const NumberBase base = kNumberBases[static_cast<std::size_t>(field - m_fields.begin())];
        discard = *typed > 0x7F || !FieldAcceptsKey(base, static_cast<char>(*typed));
    });
    return discard;
}

ConverterFields ConverterPanel::ReadTexts() const {
    ConverterFields texts;
    for (NumberBase base : kNumberBases) {
        texts[base] = m_fields[base]->text().toStdString();
    }
    return texts;
}

// In field order, Edit16 to Edit19.
void ConverterPanel::WriteTexts(const ConverterFields& texts) {
    for (NumberBase base : kNumberBases) {
        m_fields[base]->setText(QString::fromStdString(texts[base]));
    }
}
