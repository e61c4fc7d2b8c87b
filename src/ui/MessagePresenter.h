#pragma once

#include <QString>

#include <functional>

class QWidget;

// Shows one message to the user and returns once it has been dismissed.
// Dialogs hold one of these so that a test can collect the messages instead
// of facing a modal box.
using MessagePresenter = std::function<void(QWidget* owner, const QString& text)>;

// The program's message box: the text, an OK button and the exclamation
// icon, captioned with the application's name, modal over `owner`.
void ShowExclamationBox(QWidget* owner, const QString& text);
