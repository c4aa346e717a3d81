/*
 * Makes two child tool buttons, passes their clicks on as upClicked and downClicked, and places
 * them by hand in resizeEvent.
 */
#include "editor/SpinButton.h"

#include <QToolButton>

namespace varoziz {

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this)) {
    m_up->setObjectName(QStringLiteral("upButton"));
    m_down->setObjectName(QStringLiteral("downButton"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // Arrows alone say nothing to a screen reader.
    m_up->setAccessibleName(QStringLiteral("Next day"));
    m_down->setAccessibleName(QStringLiteral("Previous day"));
    for (QToolButton* button : {m_up, m_down}) {
        // Holding a button down sends repeated clicks, and NoFocus leaves the keyboard focus where
        // it was.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, &SpinButton::upClicked);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::downClicked);
}

void SpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With an odd height the lower button gets the extra pixel: a height of 21 gives 10 and 11.
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
}

} // namespace varoziz
