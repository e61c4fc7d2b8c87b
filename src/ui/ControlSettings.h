#pragma once

#include <functional>

class CControlPanelDlg;
class CWhorlanModel;
class QWidget;

// Runs a prepared control panel and returns its result code
// (QDialog::Accepted for OK). By default the dialog runs modally (exec);
// tests pass their own runner to drive it without blocking.
using ControlPanelRunner = std::function<int(CControlPanelDlg& dialog)>;

// The "Control settings" command: copies the view's settings into a control
// panel owned by `parent`, runs it with m_bDialogOpen set, and on OK copies
// the edited settings back. Returns true after OK, when the caller must
// refresh the whole pattern; after Cancel the view is left exactly as it was.
// m_bDialogOpen is clear again on return in both cases.
bool RunControlSettings(CWhorlanModel& view, QWidget* parent, const ControlPanelRunner& run = {});
