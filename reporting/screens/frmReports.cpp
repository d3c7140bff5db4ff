#include "frmReports.h"

#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "DatePicker.h"
#include "ReportCatalog.h"
#include "Shell.h"
#include "Twips.h"
#include "WindowPositions.h"
#include "frmReportViewer.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 7130;

// The tabs in their order, each with the Tab code it lists.
const struct {
    const char* caption;
    int filter;
} kTabs[] = {{"All Reports", 0}, {"Financial", 2}, {"Summary", 3}, {"Item Detail", 1}};

// The small pictures of the list, one per record kind, numbered as the catalogue's Icon codes:
// 1 account, 2 lease, 3 mileage, 4 mortgage, 5 building, 6 tenant, 7 transaction, 8 work order.
// Icon 0 shows a plain page.
QIcon kindIcon(int icon)
{
    static const struct {
        QColor colour;
        const char* letter;
    } kinds[] = {{QColor(120, 120, 120), ""}, {QColor(40, 100, 170), "A"}, {QColor(30, 140, 80), "L"},
                 {QColor(200, 120, 20), "M"}, {QColor(150, 40, 40), "$"}, {QColor(110, 70, 30), "B"},
                 {QColor(90, 60, 160), "T"}, {QColor(20, 120, 140), "="}, {QColor(170, 60, 120), "W"}};
    const auto& kind = kinds[icon >= 0 && icon <= 8 ? icon : 0];
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(kind.colour);
    painter.setPen(kind.colour.darker());
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QLatin1String(kind.letter));
    return QIcon(pixmap);
}

int reportOfItem(const QListWidgetItem* item)
{
    // Each line's key is "r" followed by the catalogue number.
    return item ? item->data(Qt::UserRole).toString().mid(1).toInt() : 0;
}

QPointer<frmReports>& theList()
{
    static QPointer<frmReports> list;
    return list;
}
} // namespace

frmReports::frmReports(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmReports"));
    setWindowTitle(QStringLiteral("Moravex - Hollimar Reports"));
    buildWindow();
    SetLeastSize(this, 9675, 6890);
    // The window opens at the size its controls ask for (whole date pickers, the notes in full),
    // never below its least size, and never larger than the screen.
    if (layout())
        setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
    QSize size = sizeHint().expandedTo(minimumSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RestoreFormPosition(this);
}

QGroupBox* frmReports::frame(const char* name, const QString& caption)
{
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QLatin1String(name));
    return box;
}

void frmReports::buildWindow()
{
    auto* left = new QVBoxLayout;
    m_tab1 = new QTabBar(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    for (const auto& tab : kTabs)
        m_tab1->addTab(QLatin1String(tab.caption));
    m_lvw = new QListWidget(this);
    m_lvw->setObjectName(QStringLiteral("lvw"));
    m_lvw->setIconSize(QSize(16, 16));
    left->addWidget(m_tab1);
    left->addWidget(m_lvw, 1);

    auto* column = new QVBoxLayout;
    m_fraDb = frame("fraDb", QStringLiteral("Select Item for Report"));
    m_cboDbItem = new QComboBox(m_fraDb);
    m_cboDbItem->setObjectName(QStringLiteral("cboDbItem"));
    (new QVBoxLayout(m_fraDb))->addWidget(m_cboDbItem);

    m_fraYear = frame("fraYear", QStringLiteral("Reporting Year"));
    auto* yearLayout = new QHBoxLayout(m_fraYear);
    auto* lblYear = new QLabel(QStringLiteral("Avaliable Years for Report:"), m_fraYear);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    m_cboYear = new QComboBox(m_fraYear);
    m_cboYear->setObjectName(QStringLiteral("cboYear"));
    yearLayout->addWidget(lblYear);
    yearLayout->addWidget(m_cboYear, 1);

    m_fraDate = frame("fraDate", QStringLiteral("Date Range"));
    auto* dateLayout = new QGridLayout(m_fraDate);
    const char* ranges[] = {"", "Current Year", "Trailing Year", "Previous Year", "Custom"};
    auto* rangeGroup = new QButtonGroup(this);
    for (int i = 1; i <= 4; ++i) {
        m_optDateRange[i] = new QRadioButton(QLatin1String(ranges[i]), m_fraDate);
        m_optDateRange[i]->setObjectName(QStringLiteral("optDateRange_%1").arg(i));
        rangeGroup->addButton(m_optDateRange[i], i);
        dateLayout->addWidget(m_optDateRange[i], (i - 1) / 2, (i - 1) % 2 * 3, 1, 3);
    }
    m_optDateRange[1]->setChecked(true);
    m_dpStart = new DatePicker(m_fraDate);
    m_dpStart->setObjectName(QStringLiteral("dpStart"));
    m_dpEnd = new DatePicker(m_fraDate);
    m_dpEnd->setObjectName(QStringLiteral("dpEnd"));
    for (int i = 0; i < 4; ++i) {
        m_line[i] = new QFrame(m_fraDate);
        m_line[i]->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        m_line[i]->setFrameShape(QFrame::HLine);
        m_line[i]->setFixedWidth(TwipsToPixelsX(120, this));
    }
    const char* ends[] = {"Start", "End"};
    DatePicker* pickers[] = {m_dpStart, m_dpEnd};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QLatin1String(ends[i]), m_fraDate);
        label->setObjectName(QStringLiteral("lbl_%1").arg(i));
        dateLayout->addWidget(m_line[2 * i], 2 + i, 0);
        dateLayout->addWidget(label, 2 + i, 1);
        dateLayout->addWidget(m_line[2 * i + 1], 2 + i, 2);
        dateLayout->addWidget(pickers[i], 2 + i, 3, 1, 3);
    }
    dateLayout->setColumnStretch(5, 1);

    m_fraDetail = frame("fraDetail", QStringLiteral("Report Detail"));
    auto* detailLayout = new QHBoxLayout(m_fraDetail);
    const char* details[] = {"Full Detail", "Summary Only"};
    auto* detailGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_optDetail[i] = new QRadioButton(QLatin1String(details[i]), m_fraDetail);
        m_optDetail[i]->setObjectName(QStringLiteral("optDetail_%1").arg(i));
        detailGroup->addButton(m_optDetail[i], i);
        detailLayout->addWidget(m_optDetail[i]);
    }
    m_optDetail[0]->setChecked(true);

    m_fraNotes = frame("fraNotes", QStringLiteral("Notes"));
    m_lblNotes = new QLabel(m_fraNotes);
    m_lblNotes->setObjectName(QStringLiteral("lblNotes"));
    m_lblNotes->setWordWrap(true);
    m_lblNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (new QVBoxLayout(m_fraNotes))->addWidget(m_lblNotes);

    for (QGroupBox* box : {m_fraDb, m_fraYear, m_fraDate, m_fraDetail})
        column->addWidget(box);
    column->addWidget(m_fraNotes, 1);
    auto* right = new QWidget(this);
    right->setLayout(column);
    column->setContentsMargins(0, 0, 0, 0);
    right->setFixedWidth(TwipsToPixelsX(4350, this) - 12);

    auto* fraCmd = new QFrame(this);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    fraCmd->setFixedHeight(TwipsToPixelsY(555, this));
    auto* buttons = new QHBoxLayout(fraCmd);
    buttons->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* caption;
        const char* tag;
    } commands[] = {{"&Help", "HELP"}, {"&Report", "REPORT"}, {"&Close", "CLOSE"}};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QLatin1String(commands[i].caption), fraCmd);
        button->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        button->setProperty("Tag", QLatin1String(commands[i].tag));
        connect(button, &QPushButton::clicked, this, [this, tag = QString::fromLatin1(commands[i].tag)] {
            cmdAction(tag);
        });
        buttons->addWidget(button);
        if (i == 1)
            m_cmdReport = button;
        if (i == 0)
            buttons->addStretch(1);
    }

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(right);
    auto* window = new QVBoxLayout(this);
    window->addLayout(body, 1);
    window->addWidget(fraCmd);

    connect(m_tab1, &QTabBar::currentChanged, this, &frmReports::tabChanged);
    connect(m_lvw, &QListWidget::itemClicked, this, [this] { ShowSelectedReport(); });
    connect(m_lvw, &QListWidget::currentItemChanged, this, [this] {
        if (!m_filling)
            ShowSelectedReport();
    });
    connect(m_lvw, &QListWidget::itemDoubleClicked, this, [this] { RunSelectedReport(); });
    connect(rangeGroup, &QButtonGroup::idClicked, this, &frmReports::dateOptionClicked);
    connect(detailGroup, &QButtonGroup::idClicked, this, &frmReports::detailOptionClicked);
}

void frmReports::Setup()
{
    m_currentReport = 0;
    m_cmdReport->setEnabled(false);
    m_cboYear->clear();
    const int year = Clock::today().year();
    for (int y = year; y >= year - 10; --y)
        m_cboYear->addItem(QString::number(y));
    m_cboYear->setCurrentIndex(0);
    if (m_tab1->currentIndex() != 0)
        m_tab1->setCurrentIndex(0); // fills the list
    else
        tabChanged(0);
    show();
    raise();
    activateWindow();
}

void frmReports::tabChanged(int index)
{
    if (index < 0 || index >= int(std::size(kTabs)))
        return;
    m_tabFilter = kTabs[index].filter;
    FillReportList();
}

void frmReports::FillReportList()
{
    m_filling = true;
    m_lvw->clear();
    for (int i = 1; i <= ReportCount; ++i) {
        const ReportCatalogEntry* e = ReportCatalogAt(i);
        if ((m_tabFilter != 0 && e->Tab != m_tabFilter) || e->Kind != ReportKind::Report)
            continue;
        auto* item = new QListWidgetItem(kindIcon(e->Icon), e->Description, m_lvw);
        item->setData(Qt::UserRole, QStringLiteral("r%1").arg(i));
    }
    m_filling = false;
    if (m_lvw->count() == 0) {
        enableAllSelectors(false);
        return;
    }
    m_filling = true;
    m_lvw->setCurrentRow(0);
    m_filling = false;
    ShowSelectedReport();
}

void frmReports::ShowSelectedReport()
{
    StoreSelections();
    const int i = reportOfItem(m_lvw->currentItem());
    if (i == 0 || i == m_currentReport)
        return;
    ReportCatalogEntry* e = ReportCatalogAt(i);
    if (!e)
        return;
    m_currentReport = i;

    enableSelector(m_fraDb, e->SelectKind != 0);
    if (e->SelectKind != 0)
        FillComboByType(e->SelectKind, m_cboDbItem, e->SelectedId, false, false);

    m_optDetail[e->SelectDetail && e->DetailLevel != 1 ? 1 : 0]->setChecked(true);
    enableSelector(m_fraDetail, e->SelectDetail);

    if (e->SelectYear)
        SelectByText(m_cboYear, e->SelectedYear, false, false);
    enableSelector(m_fraYear, e->SelectYear);

    if (e->DateRange == 4) {
        if (e->DateMode >= 1 && e->DateMode <= 4)
            m_optDateRange[e->DateMode]->setChecked(true);
        const QDate today = Clock::today();
        m_dpStart->SetCurrentDate(e->StartDate.isValid() ? e->StartDate : today.addYears(-1));
        m_dpEnd->SetCurrentDate(e->EndDate.isValid() ? e->EndDate : today);
    }
    enableDateRange(e->DateRange == 4);
    m_lblNotes->setText(e->Notes);
    m_cmdReport->setEnabled(true);
    growToFitContents();
}

void frmReports::growToFitContents()
{
    QLayout* box = layout();
    if (!box)
        return;
    box->invalidate();
    box->activate();
    // The notes wrap in a column of fixed width: what they need beyond the height they have now
    // is what the window must grow by.
    const QSize screenSize = screen() ? screen()->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(minimumSize().expandedTo(box->totalMinimumSize()).boundedTo(screenSize));
    QSize need = minimumSize();
    const int notesShort = m_lblNotes->heightForWidth(m_lblNotes->width()) - m_lblNotes->height();
    need.setHeight(qMax(need.height(), height() + notesShort));
    need = need.boundedTo(screenSize);
    if (width() < need.width() || height() < need.height())
        resize(size().expandedTo(need));
}

void frmReports::StoreSelections()
{
    ReportCatalogEntry* e = ReportCatalogAt(m_currentReport);
    if (!e)
        return;
    if (e->SelectKind != 0)
        e->SelectedId = GetSelectedItemData(m_cboDbItem);
    if (e->SelectDetail)
        e->DetailLevel = m_optDetail[0]->isChecked() ? 1 : 2;
    e->SelectedYear = m_cboYear->currentText();
    e->StartDate = m_dpStart->CurrentDate();
    e->EndDate = m_dpEnd->CurrentDate();
    e->DateMode = 4;
    for (int mode = 1; mode <= 3; ++mode) {
        if (m_optDateRange[mode]->isChecked())
            e->DateMode = mode;
    }
}

void frmReports::dateOptionClicked(int mode)
{
    m_dpStart->setEnabled(m_fraDate->isEnabled() && mode == 4);
    m_dpEnd->setEnabled(m_fraDate->isEnabled() && mode == 4);
    if (ReportCatalogEntry* e = ReportCatalogAt(m_currentReport))
        e->DateMode = mode;
}

void frmReports::detailOptionClicked(int option)
{
    if (ReportCatalogEntry* e = ReportCatalogAt(m_currentReport))
        e->DetailLevel = option == 0 ? 1 : 2;
}

void frmReports::enableSelector(QGroupBox* box, bool enabled)
{
    // The frame and everything inside it.
    box->setEnabled(enabled);
}

void frmReports::enableDateRange(bool enabled)
{
    enableSelector(m_fraDate, enabled);
    // The window-text colour when enabled, light grey when not.
    const QString colour = enabled ? palette().color(QPalette::WindowText).name() : QStringLiteral("#c0c0c0");
    for (QFrame* line : m_line)
        line->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    const bool custom = enabled && m_optDateRange[4]->isChecked();
    m_dpStart->setEnabled(custom);
    m_dpEnd->setEnabled(custom);
}

void frmReports::enableAllSelectors(bool enabled)
{
    enableDateRange(enabled);
    for (QGroupBox* box : {m_fraDb, m_fraYear, m_fraDetail})
        enableSelector(box, enabled);
}

void frmReports::RunSelectedReport()
{
    StoreSelections();
    // With no report ever current there is nothing to run: index 0 names no entry.
    if (m_currentReport > 0)
        ::RunReport(m_currentReport);
}

void frmReports::cmdAction(const QString& tag)
{
    if (tag == QLatin1String("HELP"))
        HelpTopic(this, kHelpContext);
    else if (tag == QLatin1String("REPORT"))
        RunSelectedReport();
    else if (tag == QLatin1String("CLOSE"))
        close();
}

void frmReports::closeEvent(QCloseEvent* event)
{
    SaveFormPosition(this);
    QWidget::closeEvent(event);
}

frmReports* OpenReportList()
{
    QPointer<frmReports>& list = theList();
    if (!list) {
        list = new frmReports;
        list->setAttribute(Qt::WA_DeleteOnClose);
    }
    list->Setup();
    return list;
}
