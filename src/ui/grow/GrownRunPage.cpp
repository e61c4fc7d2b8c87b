/*
 * Lays out a settings column beside a views area and drives a run from fields to display. Grow
 * calls the subclass's StartRun, which hands its work to Compute; that runs on a background task
 * while a timer polls a shared birth counter for the status line. When the task finishes,
 * RunComputed lets the subclass take the result, and from then on the reveal controls drive
 * ShowRevealed and the prefix analysis drives ShowPair. Starting another run first stops the task
 * and clears the analysis, so results of two runs do not mix.
 */
#include "GrownRunPage.h"

#include "PrefixAnalysis.h"
#include "ProblemLabel.h"
#include "RevealControls.h"

#include "analysis/ParastichyPair.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PROGRESS_INTERVAL_MS = 200;
constexpr int SIDE_WIDTH = 240;

} // namespace

CGrownRunPage::CGrownRunPage(const QString& births, QWidget* parent)
    : QWidget(parent), m_fields(new QFormLayout), m_side(new QVBoxLayout), m_message(new CProblemLabel),
      m_status(new QLabel), m_grow(new QPushButton(tr("Gro&w"))), m_reveal(new CRevealControls(births)),
      m_task(new CBackgroundTask(this)), m_analysis(new CPrefixAnalysis(this)), m_progress(new QTimer(this)),
      m_born(std::make_shared<std::atomic<int>>(0)), m_viewsPlace(nullptr)
{
    m_status->setWordWrap(true);
    m_status->setAccessibleName(tr("Computing"));
    m_grow->setAccessibleName(tr("Grow a run with these settings"));
    m_grow->setToolTip(tr("Compute a run with these settings and show its start (Enter in a field)"));
    connect(m_grow, &QPushButton::clicked, this, [this] { Grow(); });

    m_fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_side->addLayout(m_fields);
    m_side->addWidget(m_grow);
    m_side->addWidget(m_message);
    m_side->addWidget(m_reveal);
    m_side->addWidget(m_status);

    auto* sidePanel = new QWidget;
    auto* sideLayout = new QVBoxLayout(sidePanel);
    sideLayout->addLayout(m_side);
    // The stretch takes up spare height, keeping the controls together at the top.
    sideLayout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(sidePanel);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setMinimumWidth(120);
    scroll->resize(SIDE_WIDTH, scroll->height());
    scroll->setAccessibleName(tr("Settings and controls"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(scroll);
    m_viewsPlace = new QWidget;
    auto* viewsLayout = new QVBoxLayout(m_viewsPlace);
    viewsLayout->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(m_viewsPlace);
    // Extra width goes to the views; the settings column keeps its size until the user drags the
    // handle.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({SIDE_WIDTH, 400});
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);

    connect(m_reveal, &CRevealControls::revealedChanged, this, [this](int revealed) { ShowRevealed(revealed); });
    connect(m_analysis, &CPrefixAnalysis::analysed, this, [this] { ShowPair(); });
    // Polling ends and the status is cleared before the subclass sees the result, so no progress
    // text is left beside a finished run.
    connect(m_task, &CBackgroundTask::finished, this, [this] {
        m_progress->stop();
        m_status->clear();
        RunComputed();
    });
    m_progress->setInterval(PROGRESS_INTERVAL_MS);
    connect(m_progress, &QTimer::timeout, this, &CGrownRunPage::ShowProgress);
}

CGrownRunPage::~CGrownRunPage()
{
    // The work may read what the page's subclass owns: it ends first.
    StopWork();
}

std::string CGrownRunPage::Grow()
{
    std::string problem = StartRun();
    // Called on success too: the empty string clears a refusal left from an earlier attempt.
    m_message->ShowProblem(problem);
    return problem;
}

int CGrownRunPage::Revealed() const
{
    return m_reveal->Revealed();
}

int CGrownRunPage::Total() const
{
    return m_reveal->Total();
}

bool CGrownRunPage::Running() const
{
    return m_reveal->Running();
}

bool CGrownRunPage::Computing() const
{
    return m_task->Running();
}

QString CGrownRunPage::Problem() const
{
    return m_message->text();
}

void CGrownRunPage::WaitForWork()
{
    m_task->Wait();
    m_analysis->Wait();
}

void CGrownRunPage::StopWork()
{
    m_progress->stop();
    m_task->Stop();
    m_analysis->Clear();
}

void CGrownRunPage::Compute(int total, Work work)
{
    // The old task and analysis end before the controls drop to a total of 0, so that nothing from
    // the previous run arrives once the new one has begun.
    m_task->Stop();
    m_analysis->Clear();
    m_reveal->SetTotal(0);
    m_computingTotal = total;
    // A fresh counter for each run rather than a reset one: the worker's closure shares ownership
    // of its own counter, so counts from an earlier run cannot leak into this one.
    m_born = std::make_shared<std::atomic<int>>(0);
    // Shown at once, as the timer's first tick is 200 ms away.
    ShowProgress();
    m_progress->start();
    // Births are counted without the model's help: the stop hook is wrapped so that each time the
    // work asks whether to stop, the counter goes up by one. Work that asked more or less often
    // than once a birth would skew the progress. The inner lambda holds references, so it must not
    // be kept after the work returns.
    m_task->Start([work = std::move(work), born = m_born](const std::function<bool()>& stop) {
        work([&stop, &born] {
            born->fetch_add(1);
            return stop();
        });
    });
}

QLineEdit* CGrownRunPage::AddField(const QString& label, const QString& accessibleName, const QString& toolTip)
{
    auto* edit = new QLineEdit;
    edit->setAccessibleName(accessibleName);
    edit->setToolTip(toolTip);
    edit->setMinimumWidth(60);
    connect(edit, &QLineEdit::returnPressed, this, [this] { Grow(); });
    auto* caption = new QLabel(label);
    // The buddy lets a mnemonic in the caption move the focus to this field.
    caption->setBuddy(edit);
    m_fields->addRow(caption, edit);
    return edit;
}

QLabel* CGrownRunPage::AddReadout(const QString& label, const QString& accessibleName)
{
    auto* value = new QLabel(QStringLiteral("—"));
    value->setAccessibleName(accessibleName);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Below the controls, where the eye goes while the run plays.
    auto* row = new QFormLayout;
    row->setRowWrapPolicy(QFormLayout::WrapLongRows);
    row->addRow(new QLabel(label), value);
    m_side->addLayout(row);
    return value;
}

void CGrownRunPage::AddButton(QPushButton* button)
{
    m_side->addWidget(button);
}

void CGrownRunPage::SetViews(QWidget* views)
{
    m_viewsPlace->layout()->addWidget(views);
}

QString CGrownRunPage::PairText() const
{
    const int count = m_analysis->Count();
    const ParastichyPair pair = m_analysis->Pair();
    // The analysis lags behind playback, so its count can differ from what is revealed. A count
    // above it, as after a reset, describes births no longer on show and gives a dash, as does an
    // empty pair.
    if (count <= 0 || count > Revealed() || pair.Empty())
        return QStringLiteral("—");
    const QString text = QStringLiteral("%1, %2").arg(pair.m).arg(pair.n);
    // With a pair of 5 and 8 found for 40 births while 50 are revealed, this reads "5, 8 (of the
    // first 40)"; once the counts agree it is just "5, 8".
    return count == Revealed() ? text : tr("%1 (of the first %2)").arg(text).arg(count);
}

void CGrownRunPage::ShowProgress()
{
    // The counter counts questions to the stop hook, so it is capped: 101 asked for a run of 100
    // still reads 100 of 100.
    m_status->setText(tr("Computing… %1 of %2").arg(std::min(m_born->load(), m_computingTotal)).arg(m_computingTotal));
}
