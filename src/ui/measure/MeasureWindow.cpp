/*
 * Builds the window around one document: the menus and the canvas act on its points, the document
 * signals when the points change and when their analysis is in, and the panel, status bar and
 * title are refreshed from it. Opening reads a file into local data and resets the document only
 * once that succeeded, so a refused file leaves the old state standing. Saving a picture or an
 * analysis first waits for the pending count, while saving points does not. The menu handlers wrap
 * the public functions with the questions for a file name and for unsaved edits, and with a
 * message on refusal. Seeds are found on a worker thread while a local event loop runs, and
 * m_bDetecting bars a second opening or a close meanwhile.
 */
#include "MeasureWindow.h"

#include "MeasureCanvas.h"
#include "MeasureDocument.h"
#include "MeasureOutput.h"
#include "MeasureSources.h"
#include "MeasureSummary.h"

#include "analysis/PointsFile.h"
#include "export/MessageText.h"
#include "figures/SpiralsPicture.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// The macro only marks these texts for translation; tr() looks them up when a dialog is opened,
// since constants are initialised before a translator can be installed. The context has to be the
// class's name, or tr() would not find them.
const char* const POINTS_FILTER = QT_TRANSLATE_NOOP("CMeasureWindow", "Points (*.csv);;All files (*)");
const char* const PHOTO_FILTER =
    QT_TRANSLATE_NOOP("CMeasureWindow", "Photographs (*.png *.jpg *.jpeg *.tif *.tiff);;All files (*)");
const char* const PICTURE_FILTER =
    QT_TRANSLATE_NOOP("CMeasureWindow", "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
const char* const JSON_FILTER = QT_TRANSLATE_NOOP("CMeasureWindow", "JSON (*.json);;All files (*)");

// The file's problem as the command line words it: one line, whatever the
// bytes of the name.
QString Refusal(const std::string& problem)
{
    return QString::fromStdString(MessageText(problem));
}

// Callers that do not want the reason may pass null.
void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Whether a file was written: `problem` is empty; else it is the error.
bool Written(const std::string& problem, QString* error)
{
    // On success `*error` is left as it was, so callers go by the returned value, not by the text.
    if (!problem.empty())
        SetError(error, Refusal(problem));
    return problem.empty();
}

QPlainTextEdit* ReadOnlyText(const QString& name, QWidget* parent)
{
    auto* text = new QPlainTextEdit(parent);
    text->setReadOnly(true);
    // setReadOnly resets the flags to selection by mouse alone, so this line has to follow it to
    // let the keyboard select too.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setAccessibleName(name);
    text->setMinimumSize(80, 40);
    return text;
}

} // namespace

// The canvas takes a reference to the document, and the menus connect to both, so they are made in
// that order. No signal has come from the document yet, so the last two calls fill in the title
// and the panel for a window without points.
CMeasureWindow::CMeasureWindow(QWidget* parent) : QMainWindow(parent), m_document(new CMeasureDocument(this))
{
    setMinimumSize(320, 240);

    m_canvas = new CMeasureCanvas(*m_document, this);
    auto* panel = new QSplitter(Qt::Vertical, this);
    panel->setAccessibleName(tr("Analysis panel"));
    m_summary = ReadOnlyText(tr("Spirals counted"), panel);
    m_summary->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_json = ReadOnlyText(tr("Analysis as JSON"), panel);
    m_json->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    panel->addWidget(m_summary);
    panel->addWidget(m_json);
    panel->setStretchFactor(0, 3);
    panel->setStretchFactor(1, 1);
    panel->setMinimumWidth(120);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setAccessibleName(tr("Picture and analysis"));
    m_splitter->addWidget(m_canvas);
    m_splitter->addWidget(panel);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 1);
    // Neither the picture nor the panel can be dragged shut; each stops at its minimum size.
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);

    CreateMenus();
    statusBar()->setSizeGripEnabled(true);

    connect(m_document, &CMeasureDocument::analysisShown, this, &CMeasureWindow::OnAnalysisShown);
    // The number given to tr() fills %n and picks the plural form of the translation.
    connect(m_document, &CMeasureDocument::stateChanged, this, [this] {
        statusBar()->showMessage(tr("%n point(s); counting…", nullptr, int(m_document->Points().size())));
    });
    connect(&m_document->UndoStack(), &QUndoStack::cleanChanged, this, &CMeasureWindow::UpdateTitle);
    // The reason stays for 5000 ms, then the status bar clears itself.
    connect(m_canvas, &CMeasureCanvas::editRefused, this,
            [this](const QString& reason) { statusBar()->showMessage(reason, 5000); });
    UpdateTitle();
    OnAnalysisShown();
}

CMeasureWindow::~CMeasureWindow()
{
    // The canvas and the panel read the document: they go first.
    delete m_splitter;
    // The document outlives this destructor (a child, deleted by QObject's)
    // and its undo stack says it is clean as it empties: by then this is no
    // Measure window any more, so nothing of it may be called.
    m_document->UndoStack().disconnect(this);
    // The same goes for the document's own signals, whose handlers write to the status bar and to
    // the panel deleted above.
    m_document->disconnect(this);
}

// The menu owns the action; the window only lists it as well. That list is also what CreateMenus
// walks at its end to give the actions their object names, so an item made without this function
// has to be added to the window by hand.
QAction* CMeasureWindow::AddAction(QMenu* menu, const QString& text, const QString& tip,
                                   const QList<QKeySequence>& keys)
{
    QAction* action = menu->addAction(text);
    action->setStatusTip(tip);
    action->setToolTip(tip);
    action->setShortcuts(keys);
    // Shortcuts reach the window from any of its widgets.
    addAction(action);
    return action;
}

// Runs after the canvas and the document exist, since items connect straight to them. The two View
// toggles are kept as members because SavePictureTo reads their state later.
void CMeasureWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    connect(AddAction(file, tr("Open &points…"), tr("Open a CSV file of centres, its header naming x and y"),
                      {QKeySequence::Open}),
            &QAction::triggered, this, [this] { AskAndOpen(false); });
    connect(AddAction(file, tr("Open p&hoto…"), tr("Open a photograph of a plant head and find its seeds"),
                      {QKeySequence(tr("Ctrl+Shift+O"))}),
            &QAction::triggered, this, [this] { AskAndOpen(true); });
    file->addSeparator();
    connect(AddAction(file, tr("&Save points"), tr("Save the corrected centres as CSV"), {QKeySequence::Save}),
            &QAction::triggered, this, [this] { SavePoints(); });
    connect(AddAction(file, tr("Save points &as…"), tr("Save the corrected centres as CSV under a new name"),
                      {QKeySequence(tr("Ctrl+Shift+S"))}),
            &QAction::triggered, this, [this] { SavePointsAs(); });
    connect(AddAction(file, tr("Save pi&cture…"), tr("Save the points and the counted spirals as PNG, SVG or PDF"),
                      {QKeySequence(tr("Ctrl+Shift+P"))}),
            &QAction::triggered, this,
            [this] { SaveAskingName(tr("Save picture"), PICTURE_FILTER, &CMeasureWindow::SavePictureTo); });
    connect(AddAction(file, tr("Save a&nalysis…"), tr("Save the analysis as JSON, as whorlan-cli analyze prints it"),
                      {QKeySequence(tr("Ctrl+Shift+J"))}),
            &QAction::triggered, this,
            [this] { SaveAskingName(tr("Save analysis"), JSON_FILTER, &CMeasureWindow::SaveAnalysisTo); });
    file->addSeparator();
    connect(AddAction(file, tr("&Close"), tr("Close the Measure window"), {QKeySequence(tr("Ctrl+W"))}),
            &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // The stack makes these two itself, so that their text and enabled state follow what can be
    // undone or redone. They do not pass through AddAction and are therefore added to the window
    // separately below.
    QAction* undo = m_document->UndoStack().createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setStatusTip(tr("Undo the last edit of the points or the centre"));
    QAction* redo = m_document->UndoStack().createRedoAction(this, tr("&Redo"));
    redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    redo->setStatusTip(tr("Redo the edit last undone"));
    edit->addAction(undo);
    edit->addAction(redo);
    addAction(undo);
    addAction(redo);
    edit->addSeparator();
    connect(AddAction(edit, tr("&Copy analysis"), tr("Copy the analysis as JSON to the clipboard"),
                      {QKeySequence(tr("Ctrl+Shift+C"))}),
            &QAction::triggered, this, [this] {
                // AnalysisJson returns an empty text while the analysis lags behind the points, so
                // the count is awaited before copying.
                m_document->WaitForAnalysis();
                QApplication::clipboard()->setText(AnalysisJson());
            });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // On many keyboards the plus sign needs Shift; Ctrl+= lets the same key zoom in without it.
    connect(AddAction(view, tr("Zoom &in"), tr("Show the points larger"),
                      {QKeySequence::ZoomIn, QKeySequence(tr("Ctrl+="))}),
            &QAction::triggered, m_canvas, &CMeasureCanvas::ZoomIn);
    connect(AddAction(view, tr("Zoom &out"), tr("Show the points smaller"), {QKeySequence(tr("Ctrl+-"))}),
            &QAction::triggered, m_canvas, &CMeasureCanvas::ZoomOut);
    connect(AddAction(view, tr("&Fit to window"), tr("Show all the points and the photograph"),
                      {QKeySequence(tr("Ctrl+0"))}),
            &QAction::triggered, m_canvas, &CMeasureCanvas::FitToWindow);
    view->addSeparator();
    m_voronoiAction = AddAction(view, tr("&Voronoi cells"), tr("Shade the counted Voronoi cells by their sides"),
                                {QKeySequence(tr("Ctrl+Shift+V"))});
    m_voronoiAction->setCheckable(true);
    connect(m_voronoiAction, &QAction::toggled, m_canvas, &CMeasureCanvas::SetVoronoiShown);
    m_annuliAction = AddAction(view, tr("&Annulus circles"), tr("Draw the circles the spirals are counted on"),
                               {QKeySequence(tr("Ctrl+Shift+A"))});
    m_annuliAction->setCheckable(true);
    // Checked before the connection is made, so the canvas is not told: its own initial state has
    // to be circles shown, or item and picture would disagree until the first toggle.
    m_annuliAction->setChecked(true);
    connect(m_annuliAction, &QAction::toggled, m_canvas, &CMeasureCanvas::SetAnnuliShown);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    connect(
        AddAction(help, tr("&Help on measuring"), tr("Open the help on measuring spirals"), {QKeySequence(Qt::Key_F1)}),
        &QAction::triggered, this, &CMeasureWindow::helpRequested);

    // Screen readers name an action by its text without the mnemonic.
    for (QAction* action : actions())
        action->setObjectName(action->text().remove('&').remove(QString::fromUtf8("…")));
}

bool CMeasureWindow::OpenPoints(const QString& path, QString* error)
{
    // Read into a local vector, so that a refusal halfway through the file cannot disturb the
    // points on show.
    std::vector<MeasuredPoint> points;
    if (std::string problem = ReadMeasuredPoints(path.toStdString(), points); !problem.empty()) {
        SetError(error, Refusal(problem));
        return false;
    }
    // The doubt belongs to the previous photograph. It goes before Reset, because OnAnalysisShown
    // reads it when the document signals.
    m_doubt.clear();
    m_document->Reset(std::move(points), nullptr);
    // From now on Save writes back to this file without asking for a name.
    m_pointsPath = path;
    m_sourceName = QFileInfo(path).fileName();
    m_canvas->FitToWindow();
    UpdateTitle();
    return true;
}

// Blocks its caller until the worker is done, but keeps handling events in a loop of its own, so
// the window repaints and Cancel works. The document is touched only after the loop, back on this
// thread and with a result in hand.
bool CMeasureWindow::OpenPhoto(const QString& path, QString* error)
{
    // The loop below still delivers events, so a second call can arrive while the first is on the
    // stack.
    if (m_bDetecting) {
        SetError(error, tr("A photograph is being read already"));
        return false;
    }
    m_bDetecting = true;
    // Cleared before the worker starts; a Cancel left over from an earlier photograph would
    // otherwise stop this one at once.
    m_bCancelDetection = false;
    // No modal dialog stands in front for the first 400 ms, so the picture and the menus are
    // disabled by hand.
    centralWidget()->setEnabled(false);
    menuBar()->setEnabled(false);

    QFutureWatcher<std::pair<std::string, PhotoSeeds>> watcher;
    // A range from 0 to 0 shows a busy bar, as the length of the search is not known. Closing and
    // resetting by itself are switched off, leaving it to the code after the loop to hide the
    // dialog.
    QProgressDialog progress(tr("Finding the seeds in %1…").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 0, this);
    progress.setWindowTitle(tr("Measure"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setAccessibleName(tr("Finding seeds"));
    connect(&progress, &QProgressDialog::canceled, this, &CMeasureWindow::CancelDetection);
    // A small photograph is done before a dialog would be worth showing.
    QTimer showLater;
    showLater.setSingleShot(true);
    connect(&showLater, &QTimer::timeout, &progress, &QWidget::show);
    showLater.start(400);
    QEventLoop loop;
    // Connected before setFuture, so the end of a quick job cannot be missed. The watcher signals
    // through this thread's event loop, so quit cannot come before exec has begun.
    connect(&watcher, &QFutureWatcher<std::pair<std::string, PhotoSeeds>>::finished, &loop, &QEventLoop::quit);
    // The worker has its own copy of the path and uses nothing of the window but the atomic flag.
    // The callback answers true as long as nobody has cancelled.
    watcher.setFuture(QtConcurrent::run([file = path.toStdString(), this] {
        PhotoSeeds seeds;
        std::string problem = DetectPhotoSeeds(
            file, [this] { return !m_bCancelDetection.load(); }, seeds);
        return std::pair{std::move(problem), std::move(seeds)};
    }));
    loop.exec();
    showLater.stop();
    progress.hide();

    centralWidget()->setEnabled(true);
    menuBar()->setEnabled(true);
    m_bDetecting = false;

    auto [problem, seeds] = watcher.result();
    if (!problem.empty()) {
        SetError(error, Refusal(problem));
        return false;
    }
    // Set before Reset, so that OnAnalysisShown finds the new doubt and does not put the plain
    // count over it.
    m_doubt = seeds.doubt;
    m_document->Reset(std::move(seeds.points), std::move(seeds.photo));
    // A photograph is no file of points: with the path empty, Save asks for a name instead of
    // writing CSV over the image.
    m_pointsPath.clear();
    m_sourceName = QFileInfo(path).fileName();
    m_canvas->FitToWindow();
    UpdateTitle();
    // Shown last, after any message that Reset brought up.
    if (!m_doubt.empty())
        statusBar()->showMessage(Refusal(m_doubt));
    return true;
}

bool CMeasureWindow::OpenFile(const QString& path, QString* error)
{
    return LooksLikeImage(path.toStdString()) ? OpenPhoto(path, error) : OpenPoints(path, error);
}

// Only raises the flag. OpenPhoto returns when the worker has noticed it and ended. With no
// detection under way this has no effect, since the next one clears the flag first.
void CMeasureWindow::CancelDetection()
{
    m_bCancelDetection = true;
}

bool CMeasureWindow::IsModified() const
{
    return m_document->IsModified();
}

bool CMeasureWindow::AnalysisCurrent() const
{
    return m_document->AnalysisCurrent();
}

QString CMeasureWindow::AnalysisJson() const
{
    // An analysis of points since edited counts as none, so the text returned describes the
    // current points or is empty.
    const PointsAnalysis* analysis = m_document->Analysis();
    return analysis && m_document->AnalysisCurrent() ? QString::fromStdString(PointsAnalysisJsonText(*analysis))
                                                     : QString();
}

QString CMeasureWindow::SummaryText() const
{
    return m_summary->toPlainText();
}

bool CMeasureWindow::SavePointsTo(const QString& path, QString* error)
{
    // Two parallel lists: entry k of `inferred` tells whether point k was inferred. The second is
    // as long as the first or, when cleared below, empty.
    std::vector<PlanePoint> positions;
    std::vector<char> inferred;
    for (const MeasuredPoint& point : m_document->Points()) {
        positions.push_back(point.at);
        inferred.push_back(point.inferred ? 1 : 0);
    }
    // Only the seed finder infers points; a file of measured points stays
    // as plain as it came.
    if (!m_document->FromPhoto())
        inferred.clear();
    if (!Written(WriteWholeFile(path.toStdString(), PointsCsv(positions, inferred)), error))
        return false;
    // Reached only when the file is written. After a failed write the points still count as
    // modified and keep their former file and title.
    m_pointsPath = path;
    m_sourceName = QFileInfo(path).fileName();
    m_document->MarkSaved();
    UpdateTitle();
    return true;
}

// Blocks until the count is done. The analysis stays the document's, so callers use it at once and
// do not delete it. The error joins both parts, as in "no spirals to draw: " followed by the
// document's problem.
const PointsAnalysis* CMeasureWindow::CurrentAnalysis(const std::string& refusal, QString* error)
{
    m_document->WaitForAnalysis();
    const PointsAnalysis* analysis = m_document->Analysis();
    if (!analysis)
        SetError(error, Refusal(refusal + ": " + m_document->Problem()));
    return analysis;
}

bool CMeasureWindow::SavePictureTo(const QString& path, QString* error)
{
    const PointsAnalysis* analysis = CurrentAnalysis("no spirals to draw", error);
    if (!analysis)
        return false;
    // Built from the analysis at a fixed size, so the zoom of the canvas has no effect on the
    // file; the two View toggles do.
    SpiralsPicture picture = PointsPicture(*analysis, m_voronoiAction->isChecked());
    // A borrowed pointer: the picture does not keep the photograph alive, so it has to be painted
    // before the document takes another.
    picture.photo = m_document->PhotoShown().get();
    if (!m_annuliAction->isChecked())
        picture.circles.clear();
    return Written(WritePictureFile(path.toStdString(), SPIRALS_PICTURE_WIDTH, SPIRALS_PICTURE_HEIGHT,
                                    [&picture](QPainter& painter) { PaintSpiralsPicture(painter, picture); }),
                   error);
}

bool CMeasureWindow::SaveAnalysisTo(const QString& path, QString* error)
{
    const PointsAnalysis* analysis = CurrentAnalysis("no analysis to save", error);
    // Without an analysis nothing is written, and `*error` already holds the reason from
    // CurrentAnalysis.
    return analysis && Written(WriteWholeFile(path.toStdString(), PointsAnalysisJsonText(*analysis)), error);
}

// Tells three states apart: an analysis to show, a window with no points and no problem, which
// gets a hint on how to begin, and points that could not be counted, which get the reason. The
// JSON is cleared in the last two, so it cannot outlive its analysis.
void CMeasureWindow::OnAnalysisShown()
{
    const PointsAnalysis* analysis = m_document->Analysis();
    const int count = static_cast<int>(m_document->Points().size());
    if (analysis) {
        m_summary->setPlainText(MeasureSummaryText(*analysis));
        m_json->setPlainText(QString::fromStdString(PointsAnalysisJsonText(*analysis)));
    } else if (count == 0 && m_document->Problem().empty()) {
        m_summary->setPlainText(tr("Open a file of centres or a photograph (File menu)."));
        m_json->clear();
    } else {
        m_summary->setPlainText(tr("Not counted: %1").arg(Refusal(m_document->Problem())));
        m_json->clear();
    }
    // A doubt about the photograph shown keeps its place in the status bar; the count would
    // replace it.
    if (m_doubt.empty() || !m_document->FromPhoto())
        statusBar()->showMessage(tr("%n point(s)", nullptr, count));
    // Emitted last, so that listeners find the panel already up to date.
    emit analysisShown();
}

void CMeasureWindow::UpdateTitle()
{
    const QString name = m_sourceName.isEmpty() ? tr("no points") : m_sourceName;
    // Qt puts its mark for unsaved changes where [*] stands, and setWindowModified needs that
    // placeholder in the title.
    setWindowTitle(tr("Measure – %1[*]").arg(name));
    setWindowModified(m_document->IsModified());
}

QString CMeasureWindow::AskFileName(const QString& caption, const QString& filter, bool save)
{
    if (m_askFileName)
        return m_askFileName(caption, filter, save);
    return save ? QFileDialog::getSaveFileName(this, caption, m_pointsPath, filter)
                : QFileDialog::getOpenFileName(this, caption, QString(), filter);
}

void CMeasureWindow::Show(const QString& message)
{
    if (m_presenter)
        m_presenter(this, message);
    else
        ShowExclamationBox(this, message);
}

void CMeasureWindow::AskAndOpen(bool photo)
{
    // Unsaved edits are asked about before the file name. Choosing Discard deletes nothing yet: if
    // the file dialog is then cancelled or the file refused, the edited points are still there.
    if (m_bDetecting || !KeepEditsOrDiscard())
        return;
    const QString path =
        AskFileName(photo ? tr("Open photo") : tr("Open points"), tr(photo ? PHOTO_FILTER : POINTS_FILTER), false);
    if (path.isEmpty())
        return;
    QString error;
    // Reported takes `error` by reference and reads it only after the opening has returned, so the
    // order in which the arguments are evaluated does not matter.
    Reported(photo ? OpenPhoto(path, &error) : OpenPoints(path, &error), error);
}

bool CMeasureWindow::Reported(bool done, const QString& error)
{
    if (!done)
        Show(error);
    return done;
}

bool CMeasureWindow::SaveAskingName(const QString& caption, const char* filter,
                                    bool (CMeasureWindow::*save)(const QString&, QString*))
{
    const QString path = AskFileName(caption, tr(filter), true);
    QString error;
    // An empty path means the user cancelled, which ends here without a message.
    return !path.isEmpty() && Reported((this->*save)(path, &error), error);
}

bool CMeasureWindow::SavePoints()
{
    // The case after a photograph, or before anything was opened.
    if (m_pointsPath.isEmpty())
        return SavePointsAs();
    QString error;
    return Reported(SavePointsTo(m_pointsPath, &error), error);
}

bool CMeasureWindow::SavePointsAs()
{
    return SaveAskingName(tr("Save points"), POINTS_FILTER, &CMeasureWindow::SavePointsTo);
}

// True means the caller may go on and replace or close the points.
bool CMeasureWindow::KeepEditsOrDiscard()
{
    if (!m_document->IsModified())
        return true;
    const QMessageBox::StandardButton answer =
        m_unsavedQuestion
            ? m_unsavedQuestion()
            : QMessageBox::question(this, tr("Measure"), tr("The points have been edited. Save the changes?"),
                                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save:
        // Going on depends on the save: a cancelled file name or a failed write returns false, and
        // the edits stay.
        return SavePoints();
    case QMessageBox::Discard:
        return true;
    // Cancel, which is also what the box answers when it is dismissed with Escape.
    default:
        return false;
    }
}

void CMeasureWindow::closeEvent(QCloseEvent* event)
{
    // While seeds are being found, OpenPhoto is still on the stack and uses this window, so
    // closing has to wait.
    if (m_bDetecting || !KeepEditsOrDiscard()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMeasureWindow::showEvent(QShowEvent* event)
{
    // Only the first showing places the window; later ones keep the position and size the user
    // gave it.
    if (!m_bPlaced) {
        m_bPlaced = true;
        FitWindowToScreen(*this, PreferredSize());
        // The panel's text needs room to read; the picture takes the rest.
        const int room = std::max(0, m_splitter->width() - m_splitter->handleWidth());
        // The picture gets the remainder rather than its own 7/10, so that rounding loses no
        // pixel: a room of 995 gives the panel 2985 / 10 = 298 and the picture 697, together 995
        // again.
        m_splitter->setSizes({room - room * 3 / 10, room * 3 / 10});
    }
    QMainWindow::showEvent(event);
}
