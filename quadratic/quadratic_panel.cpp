#include "quadratic_panel.h"

#include <algorithm>
#include <optional>

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "announce.h"
#include "coefficient_key.h"
#include "error_guard.h"
#include "solve_quadratic.h"
#include "typed_char.h"

namespace {

struct CoefficientRow {
    const char* label;
    const char* caption;
    const char* edit;
    int left;  // of the label; the field starts 8 pixels to its right
};

constexpr std::array<CoefficientRow, 3> kCoefficientRows{{
    {"Label17", "a", "Edit13", 24},
    {"Label18", "b", "Edit14", 96},
    {"Label19", "c", "Edit15", 168},
}};

constexpr int kRowTop = 16;
constexpr int kEditHeight = 22;

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);  // "<>" in a form text is text, never markup
    label->setAlignment(alignment);
    return label;
}

}  // namespace

QuadraticPanel::QuadraticPanel(QWidget* parent, ErrorGuard& guard, char separator)
    : PanelFrame(parent, "Panel3", QRect(48, 0, 233, 161), QColor(0x00, 0xFF, 0x00)),
      m_guard(guard),
      m_separator(separator) {}

// The controls are made the first time the panel is shown (see PanelFrame::Build).
void QuadraticPanel::Build() {
    for (std::size_t i = 0; i < kCoefficientRows.size(); ++i) {
        const CoefficientRow& row = kCoefficientRows[i];
        QLabel* label = MakeLabel(this, row.label, QRect(row.left, kRowTop, 8, kEditHeight),
                                  Qt::AlignLeft | Qt::AlignVCenter);
        label->setText(row.caption);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(row.edit);
        edit->setGeometry(row.left + 8, kRowTop, 49, kEditHeight);
        edit->installEventFilter(this);
        label->setBuddy(edit);  // names the field for a screen reader
        m_coefficients[i] = edit;
    }

    m_label20 = MakeLabel(this, "Label20", QRect(8, 48, 145, 25), Qt::AlignLeft | Qt::AlignVCenter);
    m_label20->setAccessibleDescription(QString::fromUtf8("Вид уравнения"));

    m_button55 = new QPushButton(QString::fromUtf8("Вычислить"), this);
    m_button55->setObjectName("Button55");
    m_button55->setGeometry(160, 48, 65, 25);
    m_button55->setCursor(Qt::PointingHandCursor);
    connect(m_button55, &QPushButton::clicked, this, [this] { SolveQuadratic(); });

    m_label21 = MakeLabel(this, "Label21", QRect(8, 80, 217, 73), Qt::AlignLeft | Qt::AlignTop);
    m_label21->setWordWrap(true);
    m_label21->setAccessibleDescription(QString::fromUtf8("Корни уравнения"));

    setTabOrder(m_coefficients[0], m_coefficients[1]);
    setTabOrder(m_coefficients[1], m_coefficients[2]);
    setTabOrder(m_coefficients[2], m_button55);
}

void QuadraticPanel::SolveQuadratic() {
    m_guard.Run([this] {
        // Both texts first: a field that cannot be read, or an overflow, leaves both labels be.
        const QuadraticTexts texts = ::SolveQuadratic(
            m_coefficients[0]->text().toStdString(), m_coefficients[1]->text().toStdString(),
            m_coefficients[2]->text().toStdString(), m_separator);
        m_label20->setText(QString::fromStdString(texts.form));
        m_label21->setText(QString::fromStdString(texts.result));
        AnnounceSolve();
    });
}

// "ax^2+bx+c=0: x1=1;x2=2.": both labels, held by Button55 and by the field that had the Enter
// (the one with the focus), and said once, on the control that has the focus: that field, or
// Button55 after Space or a click. The other fields lose an earlier result, which no longer
// matches what they hold.
void QuadraticPanel::AnnounceSolve() {
    QWidget* const focus = window()->focusWidget();
    QString text = m_label20->text();
    if (!m_label21->text().isEmpty()) {
        text += ": " + m_label21->text();
    }
    QWidget* enteredIn = nullptr;
    for (QLineEdit* field : m_coefficients) {
        if (field == focus) {
            enteredIn = field;
        } else {
            ClearAnnouncement(field);
        }
    }
    AnnounceToScreenReader(enteredIn != nullptr ? enteredIn : m_button55, text, {m_button55});
}

bool QuadraticPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto field = std::find(m_coefficients.begin(), m_coefficients.end(), watched);
        if (field != m_coefficients.end()) {
            return CoefficientKeyPress(**field, static_cast<const QKeyEvent&>(*event));
        }
    }
    return PanelFrame::eventFilter(watched, event);
}

bool QuadraticPanel::CoefficientKeyPress(const QLineEdit& field, const QKeyEvent& event) {
    const std::optional<char32_t> typed = TypedChar(event);
    if (!typed) {
        return false;
    }
    switch (FilterCoefficientKey(field.text().toStdString(), *typed)) {
        case CoefficientKey::Keep:
            return false;
        case CoefficientKey::SolveAndKeep:
            SolveQuadratic();
            return false;
        case CoefficientKey::Discard:
            break;
    }
    return true;
}
