#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QWidget;

// Shows one message to the user and returns once it has been dismissed.
// Dialogs hold one of these so that a test can collect the messages instead
// of facing a modal box.
using MessagePresenter = std::function<void(QWidget* owner, const QString& text)>;

// The program's message box: the text, an OK button and the exclamation
// icon, captioned with the application's name, modal over `owner`.
void ShowExclamationBox(QWidget* owner, const QString& text);

// Text of a number field: up to 15 significant digits, trailing zeros
// dropped, exponent form only for very large or very small values ("%.*g"
// at precision 15). Independent of the user's locale.
QString FormatNumber(double value);

// Text of an integer field: plain decimal, no group separators ("%d").
QString FormatInteger(int value);

// A number as a user may type it: blanks, an optional sign, digits with an
// optional decimal point (at least one digit), an optional exponent, then
// nothing but blanks. The decimal point is always '.', whatever the locale.
// Returns false, leaving `value` alone, when the text is not such a number.
// A magnitude beyond double gives an infinity, which no range accepts.
bool ParseNumber(const QString& text, double& value);

// An integer as a user may type it: blanks, an optional sign, decimal
// digits, then nothing but blanks. A value that an int cannot hold is not an
// integer of the field either. Returns false, leaving `value` alone, then.
bool ParseInteger(const QString& text, int& value);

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
