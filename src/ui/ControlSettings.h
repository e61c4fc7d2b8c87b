#pragma once

#include <functional>

class CControlPanelDlg;
class CViewState;
class QWidget;

// Runs a prepared control panel and returns its result code
// (QDialog::Accepted for OK). By default the dialog runs modally (exec);
// tests pass their own runner to drive it without blocking.
using ControlPanelRunner = std::function<int(CControlPanelDlg& dialog)>;

// The settings exchange of "Control settings": copies the pattern settings
// of `model` into a control panel owned by `parent`, runs it, and on OK
// copies the edited settings back. Returns true after OK, when the caller
// must refresh the whole pattern; after Cancel the model is left exactly as
// it was.
bool RunControlSettings(CViewState& model, QWidget* parent, const ControlPanelRunner& run = {});
