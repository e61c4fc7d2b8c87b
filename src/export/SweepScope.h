#pragma once

class CWhorlanModel;

// Puts a model into its sweep state for as long as the scope lives: the
// sweep override set, so that ComputeLoci takes both separations from the
// sweep members and painting does not resample the density, and the
// fraction selector hidden, so that every pattern is computed and drawn over
// the full width of the view. Both flags get their earlier values back when
// the scope ends, also when the sweep ends early on a write error.
class CSweepScope
{
public:
    explicit CSweepScope(CWhorlanModel& model);
    ~CSweepScope();
    CSweepScope(const CSweepScope&) = delete;
    CSweepScope& operator=(const CSweepScope&) = delete;

private:
    CWhorlanModel& m_model;
    bool m_bSavedSweepOverride;
    bool m_bSavedShowFractionControl;
};
