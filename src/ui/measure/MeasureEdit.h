#pragma once

#include "MeasureDocument.h"

#include <QUndoCommand>

// One edit of the Measure window's points or centre, undone by putting back
// the whole state before it. A state is a few tens of kilobytes even for a
// large head, and whole states cannot drift apart from the points the way
// replayed index edits could after an undo in between.
class CMeasureEdit final : public QUndoCommand
{
public:
    CMeasureEdit(CMeasureDocument& document, MeasureState before, MeasureState after, const QString& text);

    void undo() override;
    void redo() override;

private:
    CMeasureDocument& m_document;
    MeasureState m_before;
    MeasureState m_after;
};
