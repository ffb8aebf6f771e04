#pragma once

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/panel/KlineToolBarModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/popups/QZMenuWindowDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class HoverButton;
class KlineToolBarDelegate;
class QAction;
class QMenu;
class QPushButton;
class QZBaseView;
class QZButton;
class QZLabel;
class QZMenuWindowCtr;

// The strip above the chart inside the chart panel. It has two faces: the
// time-share strip (timeChartBar: average-price title, "满占坐标", one chip
// per superimposed stock and the coordinates-reverse button) for chart
// types 0 and 1, and its own view for the K-lines (code, price adjustment,
// main-chart overlay, legend, "对数坐标", zoom and settings). It owns no
// chart data: it shows what the panel tells it and reports every choice to
// its delegate. The rules live in qz::KlineToolBarModel.
class KlineToolBarVC : public QWidget, public QZMenuWindowDelegate
{
    Q_OBJECT

public:
    static constexpr double kBarHeight = 20;

    // The layout name is not used: the faces are built in code.
    KlineToolBarVC(const QString &nibName, qint64 chartViewType, QWidget *parent = nullptr,
                   qz::KlineToolBarServices services = {});
    ~KlineToolBarVC() override;

    qz::KlineToolBarModel &model() { return m_model; }
    const qz::KlineToolBarModel &model() const { return m_model; }

    KlineToolBarDelegate *delegate() const { return m_delegate; }
    void setDelegate(KlineToolBarDelegate *delegate) { m_delegate = delegate; }

    // The face the panel places: timeChartBar for types 0 and 1, else this.
    QWidget *currentView();
    QZBaseView *timeChartBar() const;

    qint64 chartViewType() const { return m_chartViewType; }
    void setChartViewType(qint64 type) { m_chartViewType = type; }

    // ---- Price adjustment -------------------------------------------------------
    qint64 revRightsType() const { return m_model.revRightsType(); }
    QString fqTitle() const { return m_model.fqTitle(); }
    // Closes the menu window, sets, titles and stores the choice, then
    // reports it; an unchanged value too.
    void selectRevertRightsType(qint64 type);
    void clickFqAction();

    // ---- Main-chart overlay -----------------------------------------------------
    qint64 currentTechIdxType() const { return m_model.currentTechIdxType(); }
    void setCurrentTechIdxType(qint64 type);
    void selectMainTechType(qint64 type, bool trigger);
    void showTechMenuAction();

    // ---- Legend -----------------------------------------------------------------
    const std::optional<KLineChartRecordEntity> &currentRecord() const { return m_currentRecord; }
    void updateMaValue(const KLineChartRecordEntity *record);
    void updateTechIdxPreferenceState();

    // ---- Labels and buttons ------------------------------------------------------
    qint64 kCoordsType() const { return m_kCoordsType; }
    void setKCoordsType(qint64 type);
    bool isFullCoordinate() const { return m_isFullCoordinate; }
    void setIsFullCoordinate(bool value);
    void setStockCode(const QString &code);
    void clickExtendAction(QObject *sender);
    void clickRefresh();
    void configAction();

    // ---- Superimposed stocks -------------------------------------------------------
    bool chartReverState() const { return m_chartReverState; }
    void setChartReverState(bool value);
    const QList<QZStockItem> &arrFsSuperimposeItems() const { return m_arrFsSuperimposeItems; }
    // One chip per stock, in drawing order; chips are reused by position.
    void setArrFsSuperimposeItems(const QList<QZStockItem> &items);
    void setFsCoordsReverseBlock(std::function<void()> block) { m_fsCoordsReverseBlock = std::move(block); }
    void fsReverSuperimposeCoords();

    void _layoutUI();

    // ---- Children ------------------------------------------------------------------
    QZLabel *lblCode() const { return m_lblCode; }
    QZButton *btnFq() const { return m_btnFq; }
    QZLabel *lblFq() const { return m_lblFq; }
    QZButton *btnTechNam() const { return m_btnTechNam; }
    QZLabel *lblMA(int i) const { return m_lblMA[size_t(i)]; }
    QZLabel *lblKCoordinateType() const { return m_lblKCoordinateType; }
    HoverButton *btnAdd() const { return m_btnAdd; }
    HoverButton *btnMinus() const { return m_btnMinus; }
    HoverButton *btnConfig() const { return m_btnConfig; }
    QZLabel *avgTitleTextField() const { return m_avgTitleTextField; }
    QZLabel *lblFsCoordinateType() const { return m_lblFsCoordinateType; }
    HoverButton *btnFsReverse() const { return m_btnFsReverse; }
    // The chips in order; each holds its name label and close button.
    QList<QWidget *> arrFsSuperimposeTips() const;
    // The adjustment menu and the overlay menu, made on first use.
    QMenu *menu() const { return m_menu; }
    QMenu *techTypeMenu() const { return m_techTypeMenu; }
    const QStringList &tipsArray() const { return m_tipsArray; }
    // The two menu windows no screen opens (menu windows of the kit).
    QZMenuWindowCtr *fqMenu() const { return m_fqMenu.get(); }
    QZMenuWindowCtr *techIdxMenu();

    // QZMenuWindowDelegate
    void popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                             bool atDetailIcon) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildKBar();
    void buildTimeChartBar();
    void buildMenu();
    void buildTechTypeMenu();
    void checkFqItem();
    void checkTechItem();
    void popCarouselStyleActionPopMenu(QWidget *sender, QMenu *menu);
    void _updateKTipsEnable(const qz::KlineToolBarModel::Legend &legend);
    void _updateTipsKTipsColor(const qz::KlineToolBarModel::Legend &legend);
    void _updateTipsVisible(const qz::KlineToolBarModel::Legend &legend);
    void _updateSuperimposeLayout();
    void _updateReverseBtnState();
    void layoutKBar();
    void closeChip(const QZStockItem &stock);

    qz::KlineToolBarModel m_model;
    KlineToolBarDelegate *m_delegate = nullptr; // not owned
    qint64 m_chartViewType = 0;
    qint64 m_kCoordsType = 0;
    bool m_isFullCoordinate = false;
    bool m_chartReverState = false;
    std::optional<KLineChartRecordEntity> m_currentRecord;
    QList<QZStockItem> m_arrFsSuperimposeItems;
    std::function<void()> m_fsCoordsReverseBlock;
    QStringList m_tipsArray;

    QZLabel *m_lblCode = nullptr;
    QZButton *m_btnFq = nullptr;
    QZLabel *m_lblFq = nullptr;
    QZLabel *m_fqArrowImgView = nullptr;
    QZButton *m_btnTechNam = nullptr;
    std::array<QZLabel *, 7> m_lblMA{};
    QZLabel *m_lblKCoordinateType = nullptr;
    HoverButton *m_btnAdd = nullptr;
    HoverButton *m_btnMinus = nullptr;
    HoverButton *m_btnConfig = nullptr;
    std::array<QZBaseView *, 4> m_lines{};
    // Not a child while the K face is shown; deleted with the tool bar.
    QPointer<QZBaseView> m_timeChartBar;
    QZLabel *m_avgTitleTextField = nullptr;
    QZLabel *m_lblFsCoordinateType = nullptr;
    HoverButton *m_btnFsReverse = nullptr;
    QList<QPointer<QWidget>> m_arrFsSuperimposeTips;

    QMenu *m_menu = nullptr;
    QMenu *m_techTypeMenu = nullptr;
    std::unique_ptr<QZMenuWindowCtr> m_fqMenu;
    std::unique_ptr<QZMenuWindowCtr> m_techIdxMenu;
};
