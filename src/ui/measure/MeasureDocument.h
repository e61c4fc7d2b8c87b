#pragma once

#include "analysis/Delaunay.h"
#include "analysis/PointsAnalysis.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Photo;

// The annuli `whorlan-cli analyze --points` counts in when not told.
constexpr int MEASURE_ANNULI = 5;

// A centre of a seed or primordium as the Measure window keeps it.
struct MeasuredPoint
{
    PlanePoint at;
    // Kept by the seed finder only because its neighbours predict it.
    bool inferred = false;
};

// What is measured: the points (in the order they were read or added), the
// centre when the user has set it, and the photograph they were found in.
struct MeasureState
{
    std::vector<MeasuredPoint> points;
    std::optional<PlanePoint> centre;
};

// The Measure window's document, without widgets: the points and their
// centre, each edit an undoable command, and the analysis of the current
// state computed on a worker thread. A newer edit supersedes the analysis of
// an older one: at most one runs at a time, and when it ends the latest
// state is analysed next, so that a quick run of edits costs one analysis
// beyond the one running and never shows a stale result.
class CMeasureDocument : public QObject
{
    Q_OBJECT
public:
    explicit CMeasureDocument(QObject* parent = nullptr);
    ~CMeasureDocument() override;

    // Replaces everything (undo history included) with `points`, which the
    // caller has checked, found in `photo` when not null.
    void Reset(std::vector<MeasuredPoint> points, std::shared_ptr<const Photo> photo);

    const MeasureState& State() const { return m_state; }
    const std::vector<MeasuredPoint>& Points() const { return m_state.points; }
    const std::shared_ptr<const Photo>& PhotoShown() const { return m_photo; }
    bool FromPhoto() const { return m_photo != nullptr; }
    QUndoStack& UndoStack() { return m_undo; }
    bool IsModified() const { return !m_undo.isClean(); }
    void MarkSaved() { m_undo.setClean(); }

    // The edits, each one undo command; false (nothing done) when the edit
    // would put two points at one place or names no point.
    bool AddPoint(PlanePoint at);
    bool RemovePoint(int index);
    bool MovePoint(int index, PlanePoint to);
    bool SetCentre(PlanePoint centre);

    // The index of a point at exactly `at`, or -1.
    int PointAt(PlanePoint at) const;

    // The analysis shown (of the current state when AnalysisCurrent()), or
    // null before the first one and while the points cannot be analysed.
    const PointsAnalysis* Analysis() const { return m_analysis.get(); }
    bool AnalysisCurrent() const { return m_shownGeneration == m_generation; }
    // Why the current points are not analysed ("only 7 points (at least 10
    // are needed)"); empty when they are.
    const std::string& Problem() const { return m_problem; }
    // Blocks until the analysis of the current state is shown (it runs on
    // the worker meanwhile); for saving, which must write the current one.
    void WaitForAnalysis();

    // Puts a state in place without a command: for the undo commands.
    void Apply(const MeasureState& state);

signals:
    // The points or the centre changed (the analysis follows later).
    void stateChanged();
    // The analysis (or the problem) of the current state is shown.
    void analysisShown();

private:
    struct Result
    {
        unsigned long long generation = 0;
        std::shared_ptr<const PointsAnalysis> analysis;
    };

    bool Push(MeasureState next, const QString& text);
    void Reanalyse();
    void StartAnalysis();
    void OnAnalysisDone();

    MeasureState m_state;
    std::shared_ptr<const Photo> m_photo;
    QUndoStack m_undo;
    unsigned long long m_generation = 0;
    unsigned long long m_shownGeneration = 0;
    bool m_bRunning = false;
    std::shared_ptr<const PointsAnalysis> m_analysis;
    std::string m_problem;
    QFutureWatcher<Result> m_watcher;
};
