#include "DiskPage.h"

#include "DiskCylinder.h"
#include "GrowFieldText.h"
#include "GrownRunJson.h"
#include "PrefixAnalysis.h"
#include "RevealControls.h"
#include "RevealedRun.h"

#include "figures/GrownPair.h"
#include "growth/GrowthOptionText.h"
#include "growth/GrowthRules.h"
#include "model/InputLimits.h"

#include <QLabel>
#include <QLineEdit>

namespace {

DiskSettings OpeningSettings()
{
    DiskSettings settings;
    settings.count = 300;
    return settings;
}

} // namespace

CDiskPage::CDiskPage(QWidget* parent)
    : CGrownRunPage(tr("disks"), parent), m_settings(OpeningSettings()),
      m_count(AddField(tr("&Count:"), tr("Number of disks"), tr("Number of disks"))),
      m_radius(AddField(tr("Rad&ius:"), tr("Radius START:END"),
                        tr("START:END, the first disk's radius and the least radius (the circumference is 1)"))),
      m_slope(AddField(tr("S&lope:"), tr("Slope"), tr("How fast the radius shrinks with height"))),
      m_noise(AddField(tr("&Noise:"), tr("Noise"), tr("Spread s of the radii's factor, uniform in [1 - s, 1 + s)"))),
      m_seed(AddField(tr("S&eed:"), tr("Seed of the noise"), tr("Seed of the noise, a whole number"))),
      m_front(AddReadout(tr("Front:"), tr("Front links up and down"))),
      m_pair(AddReadout(tr("Parastichy pair:"), tr("Parastichy pair of the top of the stack"))),
      m_cylinder(new CDiskCylinder)
{
    SetViews(m_cylinder);
    ShowSettings(m_settings);
}

CDiskPage::~CDiskPage()
{
    StopWork();
}

std::string CDiskPage::ShowSettings(const DiskSettings& settings)
{
    m_count->setText(QString::number(settings.count));
    m_radius->setText(NumberFieldText(settings.startRadius) + ':' + NumberFieldText(settings.endRadius));
    m_slope->setText(NumberFieldText(settings.slope));
    m_noise->setText(NumberFieldText(settings.noise));
    m_seed->setText(QString::number(settings.seed));
    return Grow();
}

std::string CDiskPage::StartRun()
{
    DiskSettings settings;
    std::string problem = ReadCountField("--count", m_count->text(), MIN_GROWTH_COUNT, MAX_DISK_COUNT, settings.count);
    if (problem.empty())
        problem = ReadRadiusText(m_radius->text().toStdString(), settings.startRadius, settings.endRadius);
    if (problem.empty())
        problem = ReadNumberField("--slope", m_slope->text(), 0.0, MAX_DISK_SLOPE, settings.slope);
    if (problem.empty())
        problem = ReadNumberField("--noise", m_noise->text(), 0.0, MAX_DISK_NOISE, settings.noise);
    if (problem.empty())
        problem = ReadSeedField(m_seed->text(), settings.seed);
    if (problem.empty())
        problem = DiskProblem(settings);
    if (!problem.empty())
        return problem;

    m_settings = settings;
    m_run.reset();
    m_revealed.reset();
    m_chain.clear();
    m_chainCount = 0;
    auto computed = std::make_shared<DiskRun>();
    m_computed = computed;
    Compute(settings.count,
            [settings, computed](const std::function<bool()>& stop) { *computed = StackDisks(settings, stop); });
    return {};
}

void CDiskPage::RunComputed()
{
    m_run = std::move(m_computed);
    Reveal().SetTotal(static_cast<int>(m_run->disks.size()));
}

void CDiskPage::FollowFront(int revealed)
{
    if (revealed < m_chainCount) {
        m_chain.clear();
        m_chainCount = 0;
    }
    if (revealed == static_cast<int>(m_run->disks.size())) {
        m_chain = m_run->front;
        m_chainCount = revealed;
        return;
    }
    for (; m_chainCount < revealed; ++m_chainCount)
        m_chain = FrontAfter(m_run->disks, m_chainCount, m_chain);
}

void CDiskPage::ShowRevealed(int revealed)
{
    if (!m_run || revealed <= 0) {
        m_revealed.reset();
        m_cylinder->SetRun(nullptr, {});
        m_cylinder->SetNote(tr("Computing the run…"));
        m_front->setText(QStringLiteral("—"));
        m_pair->setText(QStringLiteral("—"));
        return;
    }
    FollowFront(revealed);
    m_revealed = std::make_shared<const DiskRun>(RevealedDisks(*m_run, revealed, m_chain));
    m_cylinder->SetNote(tr("%1 of %2 disks").arg(revealed).arg(m_run->disks.size()));
    const FrontCount front = m_revealed->disks.back().front;
    m_front->setText(tr("%1 up, %2 down").arg(front.up).arg(front.down));
    Analysis().Request(revealed, [run = m_revealed] { return DrawnPair(*run); });
    ShowPair();
}

void CDiskPage::ShowPair()
{
    const bool current = Analysis().Count() > 0 && Analysis().Count() <= Revealed();
    m_cylinder->SetRun(m_revealed, current ? Analysis().Pair() : ParastichyPair{});
    m_pair->setText(PairText());
}

QString CDiskPage::RunJson() const
{
    if (!m_run)
        return {};
    return QString::fromStdString(GrownRunJson(RevealedDisks(*m_run, Revealed(), m_chain)));
}
