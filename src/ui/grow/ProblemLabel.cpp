/*
 * A word-wrapped red label whose visibility follows its text: an empty problem hides it, any other
 * shows it.
 */
#include "ProblemLabel.h"

CProblemLabel::CProblemLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setStyleSheet("color: #b00000");
    setAccessibleName(tr("Problem with the settings"));
    hide();
}

void CProblemLabel::ShowProblem(const std::string& problem)
{
    setText(QString::fromStdString(problem));
    setVisible(!problem.empty());
}
