#pragma once

#include "ui/MessagePresenter.h"

#include <QMainWindow>
#include <QMessageBox>

#include <atomic>
#include <functional>
#include <string>

class CMeasureCanvas;
class CMeasureDocument;
class QAction;
class QPlainTextEdit;
class QSplitter;
struct PointsAnalysis;

// The Measure window: a photograph of a plant head or a file of centres,
// the seeds and the spirals counted, corrected with the mouse and saved.
//
// It places itself on its screen (FitWindowToScreen) the first time it is
// shown, so that it fits a small screen whoever opens it.
class CMeasureWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMeasureWindow(QWidget* parent = nullptr);
    ~CMeasureWindow() override;

    // Open a CSV of centres (`whorlan-cli analyze --points`' format) or a
    // photograph (its seeds found as `whorlan-cli detect` finds them, on a
    // worker thread with a Cancel button). On refusal `*error` is the line
    // the command line prints for the same file and the window keeps what it
    // showed; a cancelled detection is refused too.
    bool OpenPoints(const QString& path, QString* error);
    bool OpenPhoto(const QString& path, QString* error);
    // A photograph when the file's first bytes are an image's, else a CSV.
    bool OpenFile(const QString& path, QString* error);
    bool IsModified() const;

    // The files the window writes; false with the reason in `*error`, and
    // nothing written, when the file cannot be written whole. Saving the
    // points makes `path` the document's file.
    bool SavePointsTo(const QString& path, QString* error);
    bool SavePictureTo(const QString& path, QString* error);
    bool SaveAnalysisTo(const QString& path, QString* error);

    // Whether the analysis shown is that of the current points; analysisShown
    // is emitted whenever it becomes so.
    bool AnalysisCurrent() const;
    // The analysis' JSON as saved and copied; empty while there is none.
    QString AnalysisJson() const;
    // The side panel's reading of it (or why there is none).
    QString SummaryText() const;
    CMeasureDocument& Document() { return *m_document; }
    CMeasureCanvas& Canvas() { return *m_canvas; }

    // Stops a detection under way (the Cancel button's work).
    void CancelDetection();

    // What asks before unsaved edits are lost (Save, Discard or Cancel); a
    // message box unless replaced, as tests do.
    using UnsavedQuestion = std::function<QMessageBox::StandardButton()>;
    void SetUnsavedQuestion(UnsavedQuestion question) { m_unsavedQuestion = std::move(question); }
    // What shows a refusal; the program's message box unless replaced.
    void SetMessagePresenter(MessagePresenter presenter) { m_presenter = std::move(presenter); }
    // What asks for a file name (empty when the user cancels); a file
    // dialog unless replaced.
    using FileNameAsker = std::function<QString(const QString& caption, const QString& filter, bool save)>;
    void SetFileNameAsker(FileNameAsker asker) { m_askFileName = std::move(asker); }

    // The client size the window asks of its screen.
    static QSize PreferredSize() { return {1000, 700}; }

signals:
    void helpRequested(); // the window's Help item; the app opens the help file
    void analysisShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateMenus();
    QAction* AddAction(QMenu* menu, const QString& text, const QString& tip, const QList<QKeySequence>& keys);
    void OnAnalysisShown();
    void UpdateTitle();
    bool KeepEditsOrDiscard();
    bool SavePoints();
    bool SavePointsAs();
    void AskAndOpen(bool photo);
    // Asks for a name and saves with `save`; false when not saved (cancelled,
    // or refused with a message shown).
    bool SaveAskingName(const QString& caption, const char* filter,
                        bool (CMeasureWindow::*save)(const QString&, QString*));
    // The analysis of the current points once it is ready; null, with
    // `refusal` and the reason there is none in `*error`, when there is none.
    const PointsAnalysis* CurrentAnalysis(const std::string& refusal, QString* error);
    // Shows `error` unless done; returns `done`.
    bool Reported(bool done, const QString& error);
    void Show(const QString& message);
    QString AskFileName(const QString& caption, const QString& filter, bool save);

    CMeasureDocument* m_document = nullptr;
    CMeasureCanvas* m_canvas = nullptr;
    QSplitter* m_splitter = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    QPlainTextEdit* m_json = nullptr;
    QAction* m_voronoiAction = nullptr;
    QAction* m_annuliAction = nullptr;
    QString m_pointsPath; // where Save writes; empty until the points have a file
    QString m_sourceName; // what the title names
    std::string m_doubt; // the seed finder's doubt about the photograph shown
    bool m_bPlaced = false;
    bool m_bDetecting = false;
    std::atomic<bool> m_bCancelDetection{false};
    UnsavedQuestion m_unsavedQuestion;
    MessagePresenter m_presenter;
    FileNameAsker m_askFileName;
};
