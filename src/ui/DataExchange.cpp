#include "ui/DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMessageBox>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>

namespace {

const char* const APPLICATION_NAME = "Whorlan";
const char* const NOT_A_NUMBER = "Please enter a number.";
const char* const NOT_AN_INTEGER = "Please enter an integer.";
const char* const NUMBER_OUT_OF_RANGE = "Please enter a number between %1 and %2.";
const char* const INTEGER_OUT_OF_RANGE = "Please enter an integer between %1 and %2.";

constexpr int SIGNIFICANT_DIGITS = 15;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only the ASCII digits count: other scripts' digits are no part of the
// notation the fields accept.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype SkipBlanks(const QString& text, qsizetype i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

qsizetype SkipDigits(const QString& text, qsizetype i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

bool IsSign(const QString& text, qsizetype i)
{
    return i < text.size() && (text[i] == u'+' || text[i] == u'-');
}

// The user's locale may use a decimal comma; the fields never do.
locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

} // namespace

void ShowExclamationBox(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(APPLICATION_NAME), text, QMessageBox::Ok, owner);
    box.exec();
}

QString FormatNumber(double value)
{
    // to_chars with a precision is printf's "%.*g" in the "C" locale.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, SIGNIFICANT_DIGITS);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString FormatInteger(int value)
{
    return QString::number(value);
}

bool ParseNumber(const QString& text, double& value)
{
    const qsizetype start = SkipBlanks(text, 0);
    qsizetype i = start;
    if (IsSign(text, i))
        ++i;
    const qsizetype integerStart = i;
    i = SkipDigits(text, i);
    qsizetype digits = i - integerStart;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fractionStart = i + 1;
        i = SkipDigits(text, fractionStart);
        digits += i - fractionStart;
    }
    if (digits == 0)
        return false;
    // An exponent counts only with digits; a bare "e" is trailing rubbish.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (IsSign(text, j))
            ++j;
        const qsizetype exponentEnd = SkipDigits(text, j);
        if (exponentEnd > j)
            i = exponentEnd;
    }
    const qsizetype end = i;
    if (SkipBlanks(text, end) != text.size())
        return false;

    // The grammar above admits nothing but ASCII, so the Latin-1 form is the
    // text itself; strtod rounds correctly and overflows to an infinity.
    const QByteArray number = text.mid(start, end - start).toLatin1();
    value = strtod_l(number.constData(), nullptr, ClassicLocale());
    return true;
}

bool ParseInteger(const QString& text, int& value)
{
    const qsizetype start = SkipBlanks(text, 0);
    qsizetype i = start;
    bool negative = false;
    if (IsSign(text, i)) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    i = SkipDigits(text, i);
    if (i == digitsStart || SkipBlanks(text, i) != text.size())
        return false;

    // Stop as soon as the magnitude is past every int's (INT_MIN's is one
    // more than INT_MAX), so that no digit string can overflow the sum.
    long long magnitude = 0;
    for (qsizetype k = digitsStart; k < i; ++k) {
        magnitude = magnitude * 10 + (text[k].unicode() - u'0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

CDataExchange::CDataExchange(QWidget* dialog, bool saveAndValidate, MessagePresenter presenter)
    : m_bSaveAndValidate(saveAndValidate), m_pDialog(dialog), m_presenter(std::move(presenter))
{
}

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
