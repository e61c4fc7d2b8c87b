#pragma once

#include "ui/MessagePresenter.h"

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QWidget;

// One pass of copying a dialog's members into its controls, or of reading
// the controls back into the members with validation.
//
// In the reading direction every field is checked as it is read; the first
// failure shows its message through the presenter, gives the failing
// control the keyboard focus (an edit with its whole text selected) and
// ends the pass: later calls do nothing and return false. Members read
// before the failure keep their new values, the failing one and those after
// it keep theirs.
//
// A range check applies to the edit exchanged last, as a dialog's exchange
// lists each field's check right after the field.
class CDataExchange
{
public:
    // `dialog` owns the messages; `saveAndValidate` is true for reading.
    CDataExchange(QWidget* dialog, bool saveAndValidate, MessagePresenter presenter);

    const bool m_bSaveAndValidate;

    bool Failed() const { return m_bFailed; }

    // Edit fields. Each returns false once the pass has failed.
    bool Text(QLineEdit* edit, double& value);
    bool Text(QLineEdit* edit, int& value);

    // Range checks of the field just read; both bounds are accepted. They do
    // nothing when writing.
    bool MinMax(double value, double low, double high);
    bool MinMax(int value, int low, int high);

    // A radio group: the member is the id of the checked button within the
    // group (-1 when none is checked); writing checks the button whose id
    // equals the member and clears all others.
    bool Radio(QButtonGroup* group, int& value);

    // A check box: 1 when checked, 0 when clear.
    bool Check(QAbstractButton* box, int& value);

private:
    bool Fail(QWidget* control, const QString& message);

    QWidget* m_pDialog;
    MessagePresenter m_presenter;
    QLineEdit* m_pLastEdit = nullptr;
    bool m_bFailed = false;
};
