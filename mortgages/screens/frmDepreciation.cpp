#include "frmDepreciation.h"

#include "ChartControl.h"
#include "ControlTags.h"
#include "FlexGrid.h"
#include "FlexGridTarget.h"
#include "GridRoutines.h"
#include "Preferences.h"
#include "Twips.h"
#include "WindowPositions.h"
#include "clsDepreciation.h"

#include <QCloseEvent>
#include <QScreen>
#include <QStyle>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

frmDepreciation::frmDepreciation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDepreciation"));
    setWindowTitle(QStringLiteral("Depreciation Schedule"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    SetLeastSize(this, 4000, 4000);

    auto* layout = new QVBoxLayout(this);
    m_tab1 = new QTabBar(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(QStringLiteral("Results Grid"));
    m_tab1->addTab(QStringLiteral("Results Chart"));
    layout->addWidget(m_tab1);
    m_grd = new FlexGrid(this);
    m_grd->setObjectName(QStringLiteral("grd"));
    m_grd->installEventFilter(this);
    layout->addWidget(m_grd, 1);
    m_cht = new ChartControl(this);
    m_cht->setObjectName(QStringLiteral("cht"));
    layout->addWidget(m_cht, 1);
    m_fraChartoptions = new QGroupBox(this);
    m_fraChartoptions->setObjectName(QStringLiteral("fraChartoptions"));
    auto* options = new QHBoxLayout(m_fraChartoptions);
    auto* label = new QLabel(QStringLiteral("Chart Type:"), m_fraChartoptions);
    label->setObjectName(QStringLiteral("lblChartType"));
    m_cboChartType = new QComboBox(m_fraChartoptions);
    m_cboChartType->setObjectName(QStringLiteral("cboChartType"));
    options->addWidget(label);
    options->addWidget(m_cboChartType);
    options->addStretch(1);
    layout->addWidget(m_fraChartoptions);

    auto* fraCmd = new QFrame(this);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    auto* bar = new QHBoxLayout(fraCmd);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* close = new QPushButton(QStringLiteral("&Close"), fraCmd);
    close->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), 0));
    SetTag(close, QStringLiteral("CLOSE"));
    connect(close, &QPushButton::clicked, this, [this, close] {
        if (Tag(close) == QLatin1String("CLOSE"))
            this->close();
    });
    bar->addStretch(1);
    bar->addWidget(close);
    layout->addWidget(fraCmd);

    connect(m_tab1, &QTabBar::currentChanged, this, &frmDepreciation::tabChanged);
    connect(m_cboChartType, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_cht->SetChartType(index); });
    resize(TwipsToPixelsX(7200, this), TwipsToPixelsY(5400, this));
    RestoreFormPosition(this);
}

frmDepreciation::~frmDepreciation() = default;

void frmDepreciation::Setup(const QString& sTag, const QString& StartDate, Currency Basis, const QString& Method,
                            const QString& Info, double Life)
{
    if (!Info.isEmpty())
        setWindowTitle(QStringLiteral("Depreciation Schedule for ") + Info);
    SetTag(this, sTag);
    tabChanged(0);
    SetGridStyle(m_grd);
    m_cht->SetBackdropColor(224, 224, 224);
    {
        const QSignalBlocker quiet(m_cboChartType);
        m_cboChartType->clear();
        m_cboChartType->addItems({"3D Bar", "2D Bar", "3D Line", "2D Line", "3D Area", "2D Area", "3D Step",
                                  "2D Step", "3D Combo", "2D Combo"});
    }
    m_cboChartType->setCurrentIndex(ChartControl::Line2d);
    m_cht->SetChartType(ChartControl::Line2d);
    if (!m_depr)
        m_depr = std::make_unique<clsDepreciation>();
    m_depr->setStartDate(StartDate);
    m_depr->setBasis(Basis.toDouble());
    m_depr->setMethod(Method);
    m_depr->setLife(Life);
    m_depr->setDescription(Info);
    m_depr->Init();
    FlexGridTarget grid(m_grd);
    m_depr->ShowGrid(grid, true);
    m_depr->ShowChart(*m_cht);
    widenForColumns();
    show();
    // Fitted once the grid has its shown width.
    FitGridColumnsByLength(m_grd, 0, 0);
    raise();
}

void frmDepreciation::tabChanged(int index)
{
    const QString caption = m_tab1->tabText(index);
    if (caption == QLatin1String("Results Grid")) {
        m_grd->show();
        m_cht->hide();
        m_fraChartoptions->hide();
    } else if (caption == QLatin1String("Results Chart")) {
        m_grd->hide();
        m_cht->show();
        m_fraChartoptions->show();
    }
}

void frmDepreciation::closeEvent(QCloseEvent* event)
{
    SaveFormPosition(this);
    m_depr.reset();
    QWidget::closeEvent(event);
}

bool frmDepreciation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grd && event->type() == QEvent::Resize && AutoSize == 1 && !isMinimized())
        FitGridColumnsByLength(m_grd, 0, 0);
    return QWidget::eventFilter(watched, event);
}

void frmDepreciation::widenForColumns()
{
    // The columns share the grid's width by their longest texts: the grid needs the sum of what
    // each column's longest text takes, with room for the cell padding and the scroll bar.
    const QFontMetrics metrics(m_grd->font());
    int columns = 0;
    for (int c = 0; c < m_grd->Cols(); ++c) {
        int longest = 0;
        for (int r = 0; r < m_grd->Rows(); ++r)
            longest = std::max(longest, metrics.horizontalAdvance(m_grd->TextMatrix(r, c)));
        columns += longest + metrics.averageCharWidth() * 3;
    }
    const QMargins margins = layout()->contentsMargins();
    const int chrome = margins.left() + margins.right() + m_grd->frameWidth() * 2 +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const QScreen* s = screen();
    const QRect area = s ? s->availableGeometry() : QRect();
    int wanted = columns + chrome;
    if (area.isValid())
        wanted = std::min(wanted, area.width());
    if (width() >= wanted)
        return;
    resize(wanted, height());
    // Grown in place: still whole on the screen.
    if (area.isValid() && x() + wanted > area.right() + 1)
        move(std::max(area.left(), area.right() + 1 - wanted), y());
}
