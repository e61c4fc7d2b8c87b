#include "ui/WhorlanView.h"

#include "render/PatternPlot.h"
#include "render/qt/QtDrawSurface.h"
#include "render/qt/VectorState.h"
#include "ui/SliderPosition.h"
#include "ui/SpinButtonCtrl.h"

#include <QGuiApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace {

// Positions of the form's controls in pixels at 96 dots per inch.
constexpr QRect BUTTON_ANGLE_BACKWARD{153, 18, 24, 26};
constexpr QRect BUTTON_ANGLE_STOP{179, 18, 24, 26};
constexpr QRect BUTTON_ANGLE_FORWARD{204, 18, 24, 26};
constexpr QRect SLIDER_ANGLE{236, 24, 258, 18};
constexpr QRect BUTTON_RADIUS_BACKWARD{153, 67, 24, 26};
constexpr QRect BUTTON_RADIUS_STOP{179, 67, 24, 26};
constexpr QRect BUTTON_RADIUS_FORWARD{204, 67, 24, 26};
constexpr QRect SLIDER_RADIUS{236, 73, 258, 18};
constexpr QRect EDIT_INTERVAL{194, 106, 33, 23};
constexpr QRect SPIN_INTERVAL{153, 106, 39, 23};

// A trackbar starts with the range 0..100 and its thumb at 0.
constexpr int DEFAULT_SLIDER_MAX = 100;

QPushButton* MakeBitmapButton(QWidget* parent, const QRect& geometry)
{
    auto* button = new QPushButton(parent);
    button->setGeometry(geometry);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QSlider* MakeSlider(QWidget* parent, const QRect& geometry)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setGeometry(geometry);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setRange(0, DEFAULT_SLIDER_MAX);
    slider->setValue(0);
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

} // namespace

CWhorlanView::CWhorlanView(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted from the off-screen image: no background erase,
    // so dragging a slider never flickers.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMinimumSize(MIN_CLIENT_WIDTH, MIN_CLIENT_HEIGHT);
    setFocusPolicy(Qt::ClickFocus);
    CreateControls();
}

CWhorlanView::~CWhorlanView() = default;

void CWhorlanView::CreateControls()
{
    // Created in the form's tab order.
    m_btnAngleBackward = MakeBitmapButton(this, BUTTON_ANGLE_BACKWARD);
    m_btnAngleStop = MakeBitmapButton(this, BUTTON_ANGLE_STOP);
    m_btnAngleForward = MakeBitmapButton(this, BUTTON_ANGLE_FORWARD);
    m_sliderAngle = MakeSlider(this, SLIDER_ANGLE);
    m_btnRadiusBackward = MakeBitmapButton(this, BUTTON_RADIUS_BACKWARD);
    m_btnRadiusStop = MakeBitmapButton(this, BUTTON_RADIUS_STOP);
    m_btnRadiusForward = MakeBitmapButton(this, BUTTON_RADIUS_FORWARD);
    m_sliderRadius = MakeSlider(this, SLIDER_RADIUS);

    m_editConnectInterval = new QLineEdit(this);
    m_editConnectInterval->setGeometry(EDIT_INTERVAL);
    m_editConnectInterval->setReadOnly(true);
    m_editConnectInterval->setValidator(new QIntValidator(0, MAX_LOCI, m_editConnectInterval));
    m_editConnectInterval->hide();

    m_spinConnectInterval = new CSpinButtonCtrl(this);
    m_spinConnectInterval->setGeometry(SPIN_INTERVAL);
    m_spinConnectInterval->SetBuddy(m_editConnectInterval);
    m_spinConnectInterval->hide();

    QWidget* order[] = {m_btnAngleBackward,    m_btnAngleStop,       m_btnAngleForward,  m_sliderAngle,
                        m_btnRadiusBackward,   m_btnRadiusStop,      m_btnRadiusForward, m_sliderRadius,
                        m_editConnectInterval, m_spinConnectInterval};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_sliderAngle, &QSlider::valueChanged, this, [this] { OnHScroll(m_sliderAngle); });
    connect(m_sliderRadius, &QSlider::valueChanged, this, [this] { OnHScroll(m_sliderRadius); });
    m_spinConnectInterval->onDeltaPos = [this](int position, int delta) {
        return OnDeltaposConnectInterval(position, delta);
    };

    connect(m_btnAngleBackward, &QPushButton::clicked, this, &CWhorlanView::OnAngleBackward);
    connect(m_btnAngleStop, &QPushButton::clicked, this, &CWhorlanView::OnAngleStop);
    connect(m_btnAngleForward, &QPushButton::clicked, this, &CWhorlanView::OnAngleForward);
    connect(m_btnRadiusBackward, &QPushButton::clicked, this, &CWhorlanView::OnRadiusBackward);
    connect(m_btnRadiusStop, &QPushButton::clicked, this, &CWhorlanView::OnRadiusStop);
    connect(m_btnRadiusForward, &QPushButton::clicked, this, &CWhorlanView::OnRadiusForward);
}

void CWhorlanView::SetThumb(QSlider* slider, int position)
{
    const QSignalBlocker quiet(slider);
    slider->setValue(position);
}

void CWhorlanView::OnInitialUpdate()
{
    m_bControlsBound = true;

    // The frame has been fitted to the form; the layout must run once before
    // the first paint whether or not that produced a size change.
    OnSize();

    const QIcon forward(QPixmap(":/bitmaps/forward.xpm"));
    const QIcon backward(QPixmap(":/bitmaps/backward.xpm"));
    const QIcon stop(QPixmap(":/bitmaps/stop.xpm"));
    m_btnRadiusForward->setIcon(forward);
    m_btnAngleForward->setIcon(forward);
    m_btnRadiusStop->setIcon(stop);
    m_btnAngleStop->setIcon(stop);
    m_btnRadiusBackward->setIcon(backward);
    m_btnAngleBackward->setIcon(backward);

    m_rcClient = Rect{0, 0, width(), height()};

    // One image the size of the screen in device pixels, made once: every
    // client size fits.
    QSize screen(FORM_WIDTH, FORM_HEIGHT);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->size().expandedTo(screen);
    const qreal ratio = devicePixelRatioF();
    m_offscreen = QImage((QSizeF(screen) * ratio).toSize(), QImage::Format_RGB32);
    m_offscreen.setDevicePixelRatio(ratio);
    m_offscreen.fill(Qt::white);

    emit captionChanged(QStringLiteral("  WHORLAN      by the Whorlan developers  12/2002"));
}

PatternInputs CWhorlanView::DerivePatternInputs()
{
    if (m_bSweepOverride)
        return SweepPatternInputs(m_dSweepAngleFraction, m_dSweepRadiusStep);
    return SliderPatternInputs();
}

void CWhorlanView::ComputeLoci()
{
    m_engine.Compute(DerivePatternInputs());
    KeepConnectionInPattern();
}

void CWhorlanView::KeepConnectionInPattern()
{
    KeepConnectionWithin(m_engine.m_nLoci);
    SyncSpinWithPattern();
}

void CWhorlanView::SyncSpinWithPattern()
{
    m_spinConnectInterval->SetRange(0, m_engine.m_nLoci - 1);
    if (m_spinConnectInterval->GetPos() > m_engine.m_nLoci - 1) {
        m_spinConnectInterval->SetPos(m_engine.m_nLoci - 1);
        m_nConnectInterval = m_engine.m_nLoci - 1;
    }
}

void CWhorlanView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize();
}

void CWhorlanView::OnSize()
{
    if (!m_bControlsBound)
        return;

    const int hA = m_sliderAngle->height();

    const ViewLayout layout = ApplyLayout(width(), height());

    // A new selector at every layout, with a fresh pick of 1/1.
    m_pFractionControl = std::make_unique<CFractionControl>();
    m_pFractionControl->FitToView(layout, m_bPrimeDenominators);

    // Still with the old slider range: the pattern keeps the separations the
    // sliders gave before the resize.
    ComputeLoci();

    // Each stored position stays read on the range it was taken on, so the
    // separations in force outlive the new range: a resize, or a round trip
    // through the smallest width, changes the layout and nothing else. The
    // thumbs only show the nearest place on the new slider.
    if (m_nAngleSliderPosRange == 0)
        m_nAngleSliderPosRange = m_nSliderRange;
    if (m_nRadiusSliderPosRange == 0)
        m_nRadiusSliderPosRange = m_nSliderRange;
    m_nSliderRange = layout.sliderRange;
    const int length = std::max(m_nSliderRange, 1);
    m_sliderAngle->setGeometry(SLIDER_ANGLE.x(), SLIDER_ANGLE.y(), length, hA);
    m_sliderRadius->setGeometry(SLIDER_RADIUS.x(), SLIDER_RADIUS.y(), length, hA);
    const int thumbA = ThumbPosition(m_nAngleSliderPos, m_nAngleSliderPosRange) + 1;
    const int thumbR = ThumbPosition(m_nRadiusSliderPos, m_nRadiusSliderPosRange) + 1;
    for (const auto& [slider, thumb] : {std::pair{m_sliderAngle, thumbA}, std::pair{m_sliderRadius, thumbR}}) {
        const QSignalBlocker quiet(slider);
        slider->setRange(1, std::max(m_nSliderRange, 1));
        slider->setValue(thumb);
    }
}

void CWhorlanView::HoldAngleSliderPos(int position)
{
    m_nAngleSliderPos = position;
    m_nAngleSliderPosRange = m_nSliderRange;
}

int CWhorlanView::ThumbPosition(int position, int takenOn) const
{
    return NearestSliderPosition(position, PositionRange(takenOn), m_nSliderRange);
}

void CWhorlanView::HoldRadiusSliderPos(int position)
{
    m_nRadiusSliderPos = position;
    m_nRadiusSliderPosRange = m_nSliderRange;
}

void CWhorlanView::OnHScroll(QSlider* slider)
{
    if (slider == m_sliderAngle) {
        HoldAngleSliderPos(m_sliderAngle->value() - 1);
        m_bFractionSelected = false;
        ComputeLoci();
        update();
    } else if (slider == m_sliderRadius) {
        HoldRadiusSliderPos(m_sliderRadius->value() - 1);
        ComputeLoci();
        update();
    }
}

bool CWhorlanView::OnDeltaposConnectInterval(int position, int delta)
{
    const int v = position + delta;
    if (v > m_engine.m_nLoci - 1)
        m_nConnectInterval = m_engine.m_nLoci - 1;
    else if (v < 0)
        m_nConnectInterval = 0;
    else
        m_nConnectInterval = v;
    update();
    return true;
}

void CWhorlanView::RefreshPattern()
{
    ComputeLoci();
    OnSize();
    update();
}

void CWhorlanView::PaintOffscreen(qreal ratio)
{
    // The image holds device pixels: at a ratio above 1 the painter scales
    // the layout's logical pixels to them, so circles, lines and text are
    // drawn at the screen's own resolution rather than enlarged afterwards.
    const QSize needed(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    if (m_offscreen.devicePixelRatio() != ratio || m_offscreen.width() < needed.width() ||
        m_offscreen.height() < needed.height()) {
        // A client larger than the screen it started on (a second, larger
        // monitor), or a screen of another scale: a new image, once.
        const QSize grown = m_offscreen.devicePixelRatio() == ratio ? m_offscreen.size().expandedTo(needed) : needed;
        m_offscreen = QImage(grown, QImage::Format_RGB32);
        m_offscreen.setDevicePixelRatio(ratio);
        m_offscreen.fill(Qt::white);
    }
    QPainter offscreen(&m_offscreen);
    OnDraw(offscreen);
}

void CWhorlanView::paintEvent(QPaintEvent*)
{
    // The platform's event handling may have left the vector registers
    // dirty; the animated frame recomputes the pattern.
    ClearUpperVectorState();
    const qreal ratio = devicePixelRatioF();
    PaintOffscreen(ratio);
    QPainter window(this);
    if (ratio == 1.0) {
        window.drawImage(QPoint(0, 0), m_offscreen, QRect(0, 0, width(), height()));
        return;
    }
    window.drawImage(QRectF(0, 0, width(), height()), m_offscreen, QRectF(0, 0, width() * ratio, height() * ratio));
}

void CWhorlanView::OnDraw(QPainter& target)
{
    AnimateBeforePaint();
    CQtDrawSurface surface(target);
    PaintPatternPlot(surface, *this, m_engine, m_resources, m_pFractionControl.get(),
                     m_bSweepOverride ? DensityTable::AsComputed : DensityTable::Resample);
}

void CWhorlanView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mousePressEvent(event);
}

void CWhorlanView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseMoveEvent(event);
}

void CWhorlanView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseReleaseEvent(event);
}

void CWhorlanView::OnLButtonDown(int x, int y)
{
    m_bMouseDown = true;
    if (!m_pFractionControl)
        return;
    const Rect& panel = m_rcFractionPanel;
    if (x >= panel.left && x < panel.right && y >= panel.top && y < panel.bottom)
        m_bFractionSelected = true;
    if (m_pFractionControl->HitTest(x, y))
        ApplyPick();
}

void CWhorlanView::OnMouseMove(int x, int y)
{
    if (m_bMouseDown && m_pFractionControl && m_pFractionControl->HitTest(x, y))
        ApplyPick();
}

void CWhorlanView::OnLButtonUp(int, int)
{
    m_bMouseDown = false;
}

void CWhorlanView::ApplyPick()
{
    ShowAngle(m_pFractionControl->SelectedFraction());
}

void CWhorlanView::ShowAngle(double turns)
{
    m_bFractionSelected = true;
    const double f = turns;
    m_dSelectedFraction = f;
    if (m_dAngleLow <= f && f <= m_dAngleHigh) {
        const int p = static_cast<int>((f - m_dAngleLow) / (m_dAngleHigh - m_dAngleLow) * m_nSliderRange);
        SetThumb(m_sliderAngle, p);
        HoldAngleSliderPos(p);
    }
    ComputeLoci();
    update();
}
