/*
 * Both directions hand the document a whole stored state; redo also makes the edit when the
 * command is pushed.
 */
#include "MeasureEdit.h"

#include <utility>

CMeasureEdit::CMeasureEdit(CMeasureDocument& document, MeasureState before, MeasureState after, const QString& text)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after))
{}

void CMeasureEdit::undo()
{
    m_document.Apply(m_before);
}

void CMeasureEdit::redo()
{
    m_document.Apply(m_after);
}
