#include "BifurcationPage.h"

#include "BackgroundTask.h"
#include "BifurcationView.h"
#include "GrowFieldText.h"
#include "ProblemLabel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

// How often the points that have come are drawn: often enough to watch
// them arrive, seldom enough that drawing never slows the sweep.
constexpr int POLL_INTERVAL_MS = 100;

// The settings' column beside the diagram, as wide as its fields need.
constexpr int SIDE_WIDTH = 210;

} // namespace

// Points that the sweep has handed over and the page not yet shown.
struct CBifurcationPage::Arrivals
{
    std::mutex lock;
    std::vector<BifurcationPoint> points;
};

CBifurcationPage::CBifurcationPage(QWidget* parent)
    : QWidget(parent), m_arrivals(std::make_shared<Arrivals>()), m_task(new CBackgroundTask(this)),
      m_poll(new QTimer(this)), m_gRange(new QLineEdit), m_increments(new QLineEdit), m_count(new QLineEdit),
      m_exponent(new QLineEdit), m_starts(new QLineEdit), m_compute(new QPushButton(tr("C&ompute"))),
      m_cancel(new QPushButton(tr("C&ancel"))), m_progress(new QProgressBar), m_message(new CProblemLabel),
      m_status(new QLabel), m_view(new CBifurcationView)
{
    auto* fields = new QFormLayout;
    fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const struct
    {
        QLineEdit* edit;
        QString label;
        QString name;
        QString tip;
    } rows[] = {
        {m_gRange, tr("G &range:"), tr("Range of G, LO:HI"), tr("LO:HI, the values of G swept (as --g-range)")},
        {m_increments, tr("&Increments:"), tr("Number of values of G"), tr("Number of values of G")},
        {m_count, tr("&Count:"), tr("Primordia of each run"), tr("Primordia of each run")},
        {m_exponent, tr("E&xponent:"), tr("Inhibition exponent"), tr("Inhibition exponent eta of d^-eta")},
        {m_starts, tr("&Starts:"), tr("Start divergences"),
         tr("D1,D2,...: start divergences in turns, each run from primordia at 0 and D")},
    };
    for (const auto& row : rows) {
        row.edit->setAccessibleName(row.name);
        row.edit->setToolTip(row.tip);
        row.edit->setMinimumWidth(60);
        connect(row.edit, &QLineEdit::returnPressed, this, [this] { Compute(); });
        auto* caption = new QLabel(row.label);
        caption->setBuddy(row.edit);
        fields->addRow(caption, row.edit);
    }
    m_compute->setAccessibleName(tr("Compute the diagram"));
    m_cancel->setAccessibleName(tr("Cancel the computing"));
    m_cancel->setToolTip(tr("Stop the sweep; the points computed so far stay"));
    m_progress->setAccessibleName(tr("Runs computed"));
    m_progress->setTextVisible(true);
    m_status->setWordWrap(true);
    m_status->setAccessibleName(tr("State of the sweep"));
    connect(m_compute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(m_cancel, &QPushButton::clicked, this, &CBifurcationPage::Cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_compute);
    buttons->addWidget(m_cancel);
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->addLayout(fields);
    sideLayout->addLayout(buttons);
    sideLayout->addWidget(m_message);
    sideLayout->addWidget(m_progress);
    sideLayout->addWidget(m_status);
    auto* hint = new QLabel(tr("Click a point, or choose one with the arrow keys and Enter, to watch its run."));
    hint->setWordWrap(true);
    sideLayout->addWidget(hint);
    sideLayout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(side);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(120);
    scroll->setAccessibleName(tr("Settings of the sweep"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(scroll);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({SIDE_WIDTH, 500});
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);

    m_poll->setInterval(POLL_INTERVAL_MS);
    connect(m_poll, &QTimer::timeout, this, &CBifurcationPage::TakeArrivals);
    connect(m_task, &CBackgroundTask::finished, this, &CBifurcationPage::Finished);
    connect(m_view, &CBifurcationView::pointChosen, this, [this](int index) { emit runChosen(PointRun(index)); });

    ShowSettings(m_settings);
    m_view->SetRange(m_settings.gLow, m_settings.gHigh);
    UpdateState();
}

CBifurcationPage::~CBifurcationPage()
{
    m_task->Stop();
}

void CBifurcationPage::ShowSettings(const BifurcationSettings& settings)
{
    m_gRange->setText(NumberFieldText(settings.gLow) + ':' + NumberFieldText(settings.gHigh));
    m_increments->setText(QString::number(settings.increments));
    m_count->setText(QString::number(settings.count));
    m_exponent->setText(NumberFieldText(settings.exponent));
    m_starts->setText(StartsFieldText(settings.starts));
}

std::string CBifurcationPage::Compute()
{
    // Stopping a sweep waits for the runs under way, which may be long ones:
    // the window never waits for them.
    if (m_task->Running()) {
        const std::string busy = "a sweep is under way: cancel it before computing another";
        m_message->ShowProblem(busy);
        return busy;
    }
    BifurcationSettings settings;
    std::vector<double> axis;
    const std::string problem = ReadBifurcationFields(m_gRange->text(), m_increments->text(), m_count->text(),
                                                      m_exponent->text(), m_starts->text(), settings, axis);
    m_message->ShowProblem(problem);
    if (!problem.empty())
        return problem;

    m_task->Stop();
    m_settings = settings;
    m_asked = static_cast<int>(axis.size() * settings.starts.size());
    m_cancelled = false;
    // A fresh mailbox: a stopped sweep may still hold the old one.
    m_arrivals = std::make_shared<Arrivals>();
    m_view->SetPoints({});
    m_view->SetRange(settings.gLow, settings.gHigh);
    const int jobs = std::max(1, QThread::idealThreadCount());
    m_task->Start([settings, axis, jobs, arrivals = m_arrivals](const std::function<bool()>& stop) {
        ComputeBifurcation(settings, axis, jobs, [&](const BifurcationPoint& point) {
            if (stop())
                return false;
            const std::lock_guard<std::mutex> hold(arrivals->lock);
            arrivals->points.push_back(point);
            return true;
        });
    });
    m_poll->start();
    UpdateState();
    return {};
}

void CBifurcationPage::Cancel()
{
    if (!m_task->Running() || m_cancelled)
        return;
    // The runs under way end before the sweep does: the window waits for
    // none of them.
    m_task->RequestStop();
    m_cancelled = true;
    UpdateState();
}

bool CBifurcationPage::Computing() const
{
    return m_task->Running();
}

void CBifurcationPage::WaitForWork()
{
    m_task->Wait();
}

const std::vector<BifurcationPoint>& CBifurcationPage::Points() const
{
    return m_view->Points();
}

QString CBifurcationPage::Problem() const
{
    return m_message->text();
}

InhibitionSettings CBifurcationPage::PointRun(int index) const
{
    // As ComputeBifurcationPoint sets up a point's run.
    const BifurcationPoint& point = Points().at(static_cast<std::size_t>(index));
    InhibitionSettings settings;
    settings.count = m_settings.count;
    settings.gFirst = settings.gLast = point.g;
    settings.exponent = m_settings.exponent;
    settings.startCount = 2;
    settings.startDivergence = point.start;
    return settings;
}

void CBifurcationPage::TakeArrivals()
{
    std::vector<BifurcationPoint> arrived;
    {
        const std::lock_guard<std::mutex> hold(m_arrivals->lock);
        arrived.swap(m_arrivals->points);
    }
    if (arrived.empty())
        return;
    std::vector<BifurcationPoint> points = m_view->Points();
    points.insert(points.end(), arrived.begin(), arrived.end());
    m_view->SetPoints(points);
    UpdateState();
}

void CBifurcationPage::Finished()
{
    m_poll->stop();
    TakeArrivals();
    UpdateState();
}

void CBifurcationPage::UpdateState()
{
    const bool computing = m_task->Running();
    const int done = static_cast<int>(Points().size());
    m_compute->setEnabled(!computing);
    m_cancel->setEnabled(computing && !m_cancelled);
    m_progress->setRange(0, std::max(1, m_asked));
    m_progress->setValue(done);
    if (computing && m_cancelled)
        m_status->setText(tr("Cancelling: %1 of %2 runs kept").arg(done).arg(m_asked));
    else if (computing)
        m_status->setText(tr("Computing: %1 of %2 runs").arg(done).arg(m_asked));
    else if (m_cancelled)
        m_status->setText(tr("Cancelled: %1 of %2 runs kept").arg(done).arg(m_asked));
    else if (m_asked > 0)
        m_status->setText(tr("%1 runs").arg(done));
    else
        m_status->setText(tr("Compute to sweep G."));
}
