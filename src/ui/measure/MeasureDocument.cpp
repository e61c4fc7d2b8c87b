/*
 * Each edit changes a copy of the whole state and pushes it as an undo command. The stack runs the
 * command at once, so edits, undo and redo all reach Apply, the one place where the state is
 * replaced. Apply then opens a new generation: points that cannot be analysed are answered there
 * and then, others go to a worker as copies. The generation number a result carries back decides
 * whether it is shown or dropped for a newer run.
 */
#include "MeasureDocument.h"

#include "MeasureEdit.h"

#include "analysis/PointSet.h"
#include "photo/Photo.h"

#include <QEventLoop>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {

std::vector<PlanePoint> Positions(const std::vector<MeasuredPoint>& points)
{
    std::vector<PlanePoint> positions;
    positions.reserve(points.size());
    for (const MeasuredPoint& point : points)
        positions.push_back(point.at);
    return positions;
}

// Compared exactly, with no tolerance: two points a hair apart are two places.
bool SamePlace(PlanePoint a, PlanePoint b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

CMeasureDocument::CMeasureDocument(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, &CMeasureDocument::OnAnalysisDone);
}

CMeasureDocument::~CMeasureDocument()
{
    // The worker holds copies only, but its result must not arrive at a
    // document that is gone.
    m_watcher.disconnect(this);
    m_watcher.waitForFinished();
}

void CMeasureDocument::Reset(std::vector<MeasuredPoint> points, std::shared_ptr<const Photo> photo)
{
    // Clearing the stack also makes it clean, so a document just reset counts as unmodified.
    m_undo.clear();
    // Set before Apply, whose signals let listeners read the photograph along with the new points.
    m_photo = std::move(photo);
    m_analysis.reset();
    Apply(MeasureState{std::move(points), std::nullopt});
}

int CMeasureDocument::PointAt(PlanePoint at) const
{
    for (std::size_t i = 0; i < m_state.points.size(); ++i)
        if (SamePlace(m_state.points[i].at, at))
            return static_cast<int>(i);
    return -1;
}

bool CMeasureDocument::AddPoint(PlanePoint at)
{
    if (PointAt(at) >= 0)
        return false;
    MeasureState next = m_state;
    next.points.push_back({at, false});
    return Push(std::move(next), tr("Add point"));
}

bool CMeasureDocument::RemovePoint(int index)
{
    if (index < 0 || index >= static_cast<int>(m_state.points.size()))
        return false;
    MeasureState next = m_state;
    next.points.erase(next.points.begin() + index);
    return Push(std::move(next), tr("Remove point"));
}

bool CMeasureDocument::MovePoint(int index, PlanePoint to)
{
    if (index < 0 || index >= static_cast<int>(m_state.points.size()))
        return false;
    const int there = PointAt(to);
    if (there >= 0)
        return false; // onto another point, or not moved at all
    MeasureState next = m_state;
    // A point put where the user sees one is no longer a guess.
    next.points[static_cast<std::size_t>(index)] = {to, false};
    return Push(std::move(next), tr("Move point"));
}

bool CMeasureDocument::SetCentre(PlanePoint centre)
{
    // While no centre is set, any place is an edit, even the one the analysis estimated, for it
    // fixes the centre from then on.
    if (m_state.centre && SamePlace(*m_state.centre, centre))
        return false;
    MeasureState next = m_state;
    next.centre = centre;
    return Push(std::move(next), tr("Set centre"));
}

bool CMeasureDocument::Push(MeasureState next, const QString& text)
{
    // The stack owns the command and calls its redo within push, so m_state is already the new
    // state on return. The old one is copied into the command before that.
    m_undo.push(new CMeasureEdit(*this, m_state, std::move(next), text));
    return true;
}

void CMeasureDocument::Apply(const MeasureState& state)
{
    m_state = state;
    // Sent before Reanalyse, which may emit analysisShown itself, so that listeners hear of the
    // new points first.
    emit stateChanged();
    Reanalyse();
}

void CMeasureDocument::Reanalyse()
{
    ++m_generation;
    const std::vector<PlanePoint> positions = Positions(m_state.points);
    m_problem.clear();
    if (positions.size() < static_cast<std::size_t>(MIN_MEASURED_POINTS))
        m_problem = TooFewPointsProblem(static_cast<long long>(positions.size()));
    else if (const RepeatedPoint repeated = FindRepeatedPoint(positions); repeated.second >= 0)
        m_problem = RepeatedPointProblem(positions[static_cast<std::size_t>(repeated.second)]);
    if (!m_problem.empty()) {
        // Nothing to wait for: the reason is the result.
        m_analysis.reset();
        m_shownGeneration = m_generation;
        emit analysisShown();
        return;
    }
    // With a run in progress nothing is started here; OnAnalysisDone sees the newer generation and
    // starts the next one.
    if (!m_bRunning)
        StartAnalysis();
}

void CMeasureDocument::StartAnalysis()
{
    m_bRunning = true;
    const unsigned long long generation = m_generation;
    // The captures are copied on this thread before the worker starts, so later edits cannot
    // change what it reads.
    m_watcher.setFuture(QtConcurrent::run([generation, points = Positions(m_state.points), centre = m_state.centre] {
        return Result{generation,
                      std::make_shared<const PointsAnalysis>(AnalysePoints(points, centre, MEASURE_ANNULI))};
    }));
}

void CMeasureDocument::OnAnalysisDone()
{
    m_bRunning = false;
    const Result result = m_watcher.result();
    // Suppose generation 5 is running and two edits raise the count to 7: its result is dropped
    // and 7 is run, while 6 never is. If 7 has a problem, that is already shown and nothing
    // starts.
    if (result.generation == m_generation) {
        m_analysis = result.analysis;
        m_shownGeneration = m_generation;
        emit analysisShown();
    } else if (m_problem.empty()) {
        // Edits came meanwhile: only the latest state is worth analysing.
        StartAnalysis();
    }
}

void CMeasureDocument::WaitForAnalysis()
{
    // Needed because the signal awaited below has then already gone out and the loop would not
    // end. Points with a problem return here too, with no analysis.
    if (AnalysisCurrent())
        return;
    // Clicks meanwhile would edit the points whose analysis is awaited.
    QEventLoop loop;
    connect(this, &CMeasureDocument::analysisShown, &loop, &QEventLoop::quit);
    // Events must go on being handled, since the watcher reports the worker's end through them.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
