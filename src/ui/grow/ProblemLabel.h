#pragma once

#include <QLabel>

#include <string>

// Why the settings beside it were refused, in the command line's words;
// hidden while they are accepted, so that it takes no room then.
class CProblemLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CProblemLabel(QWidget* parent = nullptr);

    // Shows `problem`, or hides the label when it is empty.
    void ShowProblem(const std::string& problem);
};
