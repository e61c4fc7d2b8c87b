#include "ui/DataExchange.h"

#include "ui/NumberSyntax.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

namespace {

const char* const NOT_A_NUMBER = "Please enter a number.";
const char* const NOT_AN_INTEGER = "Please enter an integer.";
const char* const NUMBER_OUT_OF_RANGE = "Please enter a number between %1 and %2.";
const char* const INTEGER_OUT_OF_RANGE = "Please enter an integer between %1 and %2.";

} // namespace

CDataExchange::CDataExchange(QWidget* dialog, bool saveAndValidate, MessagePresenter presenter)
    : m_bSaveAndValidate(saveAndValidate), m_pDialog(dialog), m_presenter(std::move(presenter))
{}

bool CDataExchange::Fail(QWidget* control, const QString& message)
{
    m_bFailed = true;
    if (m_presenter)
        m_presenter(m_pDialog, message);
    if (control != nullptr) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
    return false;
}

bool CDataExchange::Text(QLineEdit* edit, double& value)
{
    if (m_bFailed)
        return false;
    m_pLastEdit = edit;
    if (!m_bSaveAndValidate) {
        edit->setText(FormatNumber(value));
        // Long texts show their beginning, as a freshly filled edit does.
        edit->setCursorPosition(0);
        return true;
    }
    if (!ParseNumber(edit->text(), value))
        return Fail(edit, QString::fromLatin1(NOT_A_NUMBER));
    return true;
}

bool CDataExchange::Text(QLineEdit* edit, int& value)
{
    if (m_bFailed)
        return false;
    m_pLastEdit = edit;
    if (!m_bSaveAndValidate) {
        edit->setText(FormatInteger(value));
        edit->setCursorPosition(0);
        return true;
    }
    if (!ParseInteger(edit->text(), value))
        return Fail(edit, QString::fromLatin1(NOT_AN_INTEGER));
    return true;
}

bool CDataExchange::MinMax(double value, double low, double high)
{
    if (m_bFailed)
        return false;
    // Written as "not within" so that a NaN could never pass.
    if (m_bSaveAndValidate && !(value >= low && value <= high))
        return Fail(m_pLastEdit, QString::fromLatin1(NUMBER_OUT_OF_RANGE).arg(FormatNumber(low), FormatNumber(high)));
    return true;
}

bool CDataExchange::MinMax(int value, int low, int high)
{
    if (m_bFailed)
        return false;
    if (m_bSaveAndValidate && (value < low || value > high))
        return Fail(m_pLastEdit,
                    QString::fromLatin1(INTEGER_OUT_OF_RANGE).arg(FormatInteger(low), FormatInteger(high)));
    return true;
}

bool CDataExchange::Radio(QButtonGroup* group, int& value)
{
    if (m_bFailed)
        return false;
    if (m_bSaveAndValidate) {
        value = group->checkedId();
        return true;
    }
    // An exclusive group refuses to clear its checked button, and a member
    // that matches no button must leave all of them clear.
    const QList<QAbstractButton*> buttons = group->buttons();
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* button : buttons) {
        const bool autoExclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(group->id(button) == value);
        button->setAutoExclusive(autoExclusive);
    }
    group->setExclusive(exclusive);
    return true;
}

bool CDataExchange::Check(QAbstractButton* box, int& value)
{
    if (m_bFailed)
        return false;
    if (m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
    return true;
}
