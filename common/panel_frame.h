// A mode panel as the window lays it out: a plain raised panel without caption, at a fixed
// place and size, with its own background colour. The window talks to a panel only through this
// small interface (show, hide, colour); what a panel holds is its own business.
#pragma once

#include <QColor>
#include <QFrame>

class PanelFrame : public QFrame {
    Q_OBJECT
public:
    PanelFrame(QWidget* parent, const char* name, QRect geometry, QColor background);

    void setBackground(const QColor& colour);
    // The style's own panel colour, whatever the window around it shows.
    void setDefaultBackground();
    // No background at all: what lies beneath the panel shows through; only the frame is drawn.
    void setNoBackground();

    // The first show builds the panel's controls, so a mode the user never opens costs nothing
    // at start-up. Colours and geometry are the frame's and apply before that.
    void setVisible(bool visible) override;
    // Builds the controls now, without showing them, and readies them for their first picture;
    // the window does it for each panel when it is idle, so that no first show waits for it.
    void Prepare();
    bool isBuilt() const { return m_built; }

protected:
    virtual void Build() {}
    // Called once, on the first show, after Build and before the first picture: the work that
    // lays text out (sizes taken from captions, the texts fields start with). Laying out the
    // first text of a face loads its shaping tables and the shaping code, which a panel built
    // ahead, while the program is idle, would otherwise keep in memory from the start for a mode
    // that may never be opened; on the first show it takes a few tenths of a millisecond.
    virtual void PutTexts() {}
    // Whether the first show has put the texts in (from the start of PutTexts on).
    bool textsPut() const { return m_textsPut; }

private:
    bool m_built = false;
    bool m_textsPut = false;
};
