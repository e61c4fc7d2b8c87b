#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

// An up-down control with horizontal arrows: no text of its own, it writes
// its position into a buddy edit box. Every step (a click, an arrow held
// down, or an arrow key while it or its buddy has the focus) is first
// proposed to the owner, which may refuse it; an accepted step moves the
// position, kept within the range.
class CSpinButtonCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    void SetRange(int lower, int upper);
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    void SetPos(int position);
    int GetPos() const { return m_nPos; }

    // Asked with the current position and the proposed change (+1 or -1);
    // returns true to let the control move.
    std::function<bool(int position, int delta)> onDeltaPos;

    // One step as the arrows take it.
    void Step(int delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The buddy's arrow keys step the control, as its own do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_left;
    QToolButton* m_right;
    QLineEdit* m_buddy = nullptr;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};
