// Results that a screen reader must hear although the keyboard is elsewhere. A screen reader
// follows the focused control and ignores text that changes in other controls, so an action that
// writes a result somewhere else also puts that text where the focus is.
//
// One action, one announcement: a screen reader that hears the result from more than one control
// (Orca 48 speaks each announcement wherever it comes from, a UI Automation notification is
// spoken wherever the focus is) says it as many times, so each action decides once where its
// result is said, and every other control that keeps the result only holds it.
#pragma once

#include <initializer_list>

#include <QString>

class QWidget;

// Makes `text` the accessible description of `spokenOn` (normally the control that has the
// focus) and of each of `alsoHolding`, and tells the platform's accessibility bus of it once, on
// `spokenOn` (accessibility_bus.h). An empty text clears the descriptions.
void AnnounceToScreenReader(QWidget* spokenOn, const QString& text,
                            std::initializer_list<QWidget*> alsoHolding = {});

// Takes back what an earlier announcement left in `target`'s description, which then reads as its
// tooltip again; nothing is said.
void ClearAnnouncement(QWidget* target);
