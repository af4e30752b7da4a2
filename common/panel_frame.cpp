#include "panel_frame.h"

#include <QApplication>
#include <QGuiApplication>

#include "screen_reader.h"

PanelFrame::PanelFrame(QWidget* parent, const char* name, QRect geometry, QColor background)
    : QFrame(parent) {
    // Before the first panel exists, so that no interface of a panel is made without it.
    InstallScreenReaderSupport();
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setGeometry(geometry);
    setBackground(background);
    hide();
}

void PanelFrame::setBackground(const QColor& colour) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void PanelFrame::setDefaultBackground() {
    setBackground(QApplication::palette(this).color(QPalette::Window));
}

void PanelFrame::setNoBackground() {
    setAutoFillBackground(false);
}

void PanelFrame::setVisible(bool visible) {
    if (visible) {
        Prepare();
    }
    QFrame::setVisible(visible);
}

void PanelFrame::Prepare() {
    if (m_built) return;
    m_built = true;
    // A line edit lays out its text once while it is made, before it takes the font of the
    // window around it, in the application's default font: that would load a second font file,
    // with its shaping and hinting tables, that no control of the window ever shows. While the
    // controls are made, the default is the panel's own font; then it is put back as it was, so
    // what the toolkit shows outside the window (message boxes, tooltips) keeps its font. The
    // widget class fonts are left alone.
    struct DefaultFontFor {
        explicit DefaultFontFor(const QFont& font) { QGuiApplication::setFont(font); }
        DefaultFontFor(const DefaultFontFor&) = delete;
        DefaultFontFor& operator=(const DefaultFontFor&) = delete;
        ~DefaultFontFor() { QGuiApplication::setFont(previous); }
        const QFont previous = QGuiApplication::font();
    };
    {
        const DefaultFontFor building(font());
        Build();
    }
    ensurePolished();
}
