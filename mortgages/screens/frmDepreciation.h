#pragma once
// The depreciation schedule of one building in a window of its own: the yearly periods on a grid
// and the yearly loss with the value left on a chart, of a chosen chart type. It computes with its
// own engine from the values the building editor passes, stores nothing, and ignores change
// notices, so it keeps showing what it was opened with.
#include "Currency.h"
#include "ScreenBase.h"

#include <QWidget>
#include <memory>

class ChartControl;
class FlexGrid;
class QComboBox;
class QGroupBox;
class QTabBar;
class clsDepreciation;

class frmDepreciation : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmDepreciation(QWidget* parent = nullptr);
    ~frmDepreciation() override;

    // sTag ("d" + the building id) finds the open window again; StartDate is the date placed in
    // service; Info, the address, names the window.
    void Setup(const QString& sTag, const QString& StartDate, Currency Basis, const QString& Method,
               const QString& Info = QString(), double Life = 0);
    void NotifyUpdate(int, int, int) override {}

    const clsDepreciation* Engine() const { return m_depr.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The grid's columns are fitted again whenever the grid itself has a new size, that is once
    // the window's layout has given it its width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabChanged(int index);
    // Wide enough to read every column at its longest text, within the screen.
    void widenForColumns();

    std::unique_ptr<clsDepreciation> m_depr;
    QTabBar* m_tab1 = nullptr;
    FlexGrid* m_grd = nullptr;
    ChartControl* m_cht = nullptr;
    QGroupBox* m_fraChartoptions = nullptr;
    QComboBox* m_cboChartType = nullptr;
};
