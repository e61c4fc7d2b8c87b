#include "ui/SpinButtonCtrl.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), m_left(new QToolButton(this)), m_right(new QToolButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {m_left, m_right}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    m_left->setArrowType(Qt::LeftArrow);
    m_right->setArrowType(Qt::RightArrow);
    connect(m_left, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(m_right, &QToolButton::clicked, this, [this] { Step(+1); });
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
    SetPos(m_nPos);
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
}

void CSpinButtonCtrl::SetPos(int position)
{
    m_nPos = position;
    if (m_buddy)
        m_buddy->setText(QString::number(m_nPos));
}

void CSpinButtonCtrl::Step(int delta)
{
    if (onDeltaPos && !onDeltaPos(m_nPos, delta))
        return;
    const int lo = std::min(m_nLower, m_nUpper);
    const int hi = std::max(m_nLower, m_nUpper);
    SetPos(std::clamp(m_nPos + delta, lo, hi));
}

namespace {

// The step an arrow key stands for; 0 for any other key.
int ArrowStep(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        return -1;
    case Qt::Key_Right:
    case Qt::Key_Up:
        return +1;
    default:
        return 0;
    }
}

} // namespace

void CSpinButtonCtrl::keyPressEvent(QKeyEvent* event)
{
    if (const int delta = ArrowStep(*event))
        Step(delta);
    else
        QWidget::keyPressEvent(event);
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        if (const int delta = ArrowStep(*static_cast<QKeyEvent*>(event))) {
            Step(delta);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
