/*
 * Reads the settings of an inhibition run from text fields, has the whole run computed, and then
 * shows its beginning up to the revealed count. StartRun checks the fields and gives Compute a
 * closure that fills a run shared with the page; RunComputed takes that run over and tells the
 * reveal controls its size; ShowRevealed cuts it to the count and passes it to the plane and the
 * strip. An empty m_run means that there is nothing to show yet. The parastichy pair is found
 * separately through Analysis(), so ShowPair has to cope with an answer that lags behind the
 * picture.
 */
#include "InhibitionPage.h"

#include "DivergenceStrip.h"
#include "GrowFieldText.h"
#include "GrownRunJson.h"
#include "InhibitionPlane.h"
#include "PrefixAnalysis.h"
#include "RevealControls.h"
#include "RevealedRun.h"

#include "figures/GrownPair.h"
#include "growth/GrowthOptionText.h"
#include "growth/GrowthRules.h"
#include "model/InputLimits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>

#include <cmath>

namespace {

// What the window opens with: a short run from one primordium that finds
// the golden angle.
InhibitionSettings OpeningSettings()
{
    InhibitionSettings settings;
    settings.count = 200;
    // Equal ends keep G constant; different ones would make it a ramp over the run.
    settings.gFirst = settings.gLast = 0.1;
    return settings;
}

} // namespace

// Members are initialised in the header's order, so the fields are added as G, exponent, start and
// count whatever order is written here.
CInhibitionPage::CInhibitionPage(QWidget* parent)
    : CGrownRunPage(tr("primordia"), parent), m_settings(OpeningSettings()),
      m_g(AddField(tr("&G:"), tr("Growth per period G"),
                   tr("G, or FIRST:LAST for G running linearly over the run (as --g)"))),
      m_exponent(AddField(tr("E&xponent:"), tr("Inhibition exponent"), tr("Inhibition exponent eta of d^-eta"))),
      m_start(AddField(tr("&Start N:D:"), tr("Start primordia N:D"),
                       tr("N:D, the first N primordia at angles 0, D, 2D, ... turns (as --start)"))),
      m_count(AddField(tr("&Count:"), tr("Number of primordia"), tr("Number of primordia"))),
      m_latest(AddReadout(tr("Latest divergence:"), tr("Latest divergence, degrees"))),
      m_pair(AddReadout(tr("Parastichy pair:"), tr("Parastichy pair of the revealed primordia"))),
      m_explorer(new QPushButton(tr("Sh&ow in explorer"))), m_plane(new CInhibitionPlane), m_strip(new CDivergenceStrip)
{
    m_explorer->setAccessibleName(tr("Show the run's divergence in the explorer"));
    m_explorer->setToolTip(tr("Open the mean divergence of the whole run's last tenth in the main window"));
    m_explorer->setEnabled(false);
    connect(m_explorer, &QPushButton::clicked, this, [this] {
        if (m_run)
            emit showInExplorer(ExplorerDivergence());
    });
    AddButton(m_explorer);

    auto* views = new QSplitter(Qt::Vertical);
    views->addWidget(m_plane);
    views->addWidget(m_strip);
    views->setStretchFactor(0, 3);
    views->setStretchFactor(1, 1);
    views->setChildrenCollapsible(false);
    SetViews(views);
    // Comes last because it starts a run, and StartRun uses the fields and the button set up
    // above.
    ShowSettings(m_settings);
}

CInhibitionPage::~CInhibitionPage()
{
    // Called here because the base class's destructor runs only after this class's members are
    // gone.
    StopWork();
}

std::string CInhibitionPage::ShowSettings(const InhibitionSettings& settings)
{
    // StartRun reads the settings back from the fields' text, so all four must be set before Grow.
    m_g->setText(GrowthRateFieldText(settings.gFirst, settings.gLast));
    m_exponent->setText(NumberFieldText(settings.exponent));
    m_start->setText(QString::number(settings.startCount) + ':' + NumberFieldText(settings.startDivergence));
    m_count->setText(QString::number(settings.count));
    return Grow();
}

std::string CInhibitionPage::StartRun()
{
    // Read into a local copy, so that a refusal leaves m_settings and the run on show as they
    // were. The first problem found skips the remaining checks.
    InhibitionSettings settings;
    std::string problem =
        ReadCountField("--count", m_count->text(), MIN_GROWTH_COUNT, MAX_INHIBITION_COUNT, settings.count);
    if (problem.empty())
        problem = ReadGrowthRateText(m_g->text().toStdString(), settings.gFirst, settings.gLast);
    if (problem.empty())
        problem = ReadNumberField("--exponent", m_exponent->text(), MIN_INHIBITION_EXPONENT, MAX_INHIBITION_EXPONENT,
                                  settings.exponent);
    if (problem.empty())
        problem = ReadStartText(m_start->text().toStdString(), settings.startCount, settings.startDivergence);
    if (problem.empty())
        problem = InhibitionProblem(settings);
    if (!problem.empty())
        return problem;

    m_settings = settings;
    m_run.reset();
    m_revealed.reset();
    m_explorer->setEnabled(false);
    // Every start makes a new run, shared with the closure, so a computation still ending can
    // write only to its own.
    auto computed = std::make_shared<InhibitionRun>();
    m_computed = computed;
    Compute(settings.count,
            [settings, computed](const std::function<bool()>& stop) { *computed = RunInhibition(settings, stop); });
    return {};
}

void CInhibitionPage::RunComputed()
{
    // SetTotal announces a revealed count at once, so m_run has to be in place before it is
    // called.
    m_run = std::move(m_computed);
    m_explorer->setEnabled(true);
    Reveal().SetTotal(static_cast<int>(m_run->primordia.size()));
}

void CInhibitionPage::ShowRevealed(int revealed)
{
    if (!m_run || revealed <= 0) {
        m_revealed.reset();
        m_plane->SetRun(nullptr, {});
        m_plane->SetNote(tr("Computing the run…"));
        m_strip->SetRun(nullptr, 0);
        m_latest->setText(QStringLiteral("—"));
        m_pair->setText(QStringLiteral("—"));
        return;
    }
    // A copy with the distances of that moment: with 50 of 200 revealed, primordium 49 lies on the
    // rim.
    m_revealed = std::make_shared<const InhibitionRun>(RevealedInhibition(*m_run, revealed));
    m_plane->SetNote(tr("%1 of %2 primordia").arg(revealed).arg(m_run->primordia.size()));
    const Primordium& newest = m_revealed->primordia.back();
    m_latest->setText(std::isfinite(newest.divergence)
                          ? QStringLiteral("%1°").arg(TurnsToDegrees(newest.divergence), 0, 'f', 2)
                          : QStringLiteral("—"));
    m_strip->SetRun(m_run, revealed);
    // The closure shares the cut run, so the analysis can go on reading it after m_revealed has
    // moved on.
    Analysis().Request(revealed, [run = m_revealed] { return DrawnPair(*run); });
    ShowPair();
}

void CInhibitionPage::ShowPair()
{
    // A pair found for fewer primordia stays until a newer answer comes, but one for more is
    // dropped. With 60 revealed, the pair for 55 is drawn and the pair for 80 is not.
    const bool current = Analysis().Count() > 0 && Analysis().Count() <= Revealed();
    m_plane->SetRun(m_revealed, current ? Analysis().Pair() : ParastichyPair{});
    m_pair->setText(PairText());
}

QString CInhibitionPage::RunJson() const
{
    if (!m_run)
        return {};
    return QString::fromStdString(GrownRunJson(RevealedInhibition(*m_run, Revealed())));
}

double CInhibitionPage::ExplorerDivergence() const
{
    return m_run ? m_run->meanDivergence : std::nan("");
}
