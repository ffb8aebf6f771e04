#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "uikit/ScreenLifetime.h"

#include "MemberDataMessages.pb.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QZSocketManager;
class QZStackArea;

namespace qz {
class StockPickPlanService;
}

// The stock picker page apart from its widgets: the market shown, the live
// plan of each market built from its condition pane, the name box, the edit
// of a saved plan and its save (145). The widget lays out what this says and
// forwards its clicks; the panes and the result list reach it through the
// hooks below.
class QZStockPickerLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kHongKong = 0;
    static constexpr qint64 kUS = 2;
    static constexpr double kClosedBarHeight = 51;
    static constexpr double kOpenBarHeight = 76;
    static constexpr qint64 kFocusDelayMs = 500;

    struct Hooks
    {
        // The pane of the market (0 Hong Kong, 2 US).
        std::function<QList<PickerConditionParam>(qint64 marketType)> packageRequestParams;
        std::function<void(qint64 marketType)> resetConditions;
        std::function<void(qint64 marketType, const QZMyStrategyPlanModel &)> fillStrategyData;
        // Shows the market's pane.
        std::function<void(qint64 marketType)> showPane;
        // The result list runs the plan as a new one (market switch).
        std::function<void(const QZMyStrategyPlanModel &)> runPlan;
        // The name box, buttons or field text changed.
        std::function<void()> stateChanged;
        // Focus the name field and select its text.
        std::function<void()> focusName;
    };

    explicit QZStockPickerLogic(QObject *parent = nullptr);
    ~QZStockPickerLogic() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    // The navigation stack the market switch writes to; the shared one when null.
    void setStack(QZStackArea *stack) { m_stack = stack; }
    void setJumpMyStrategyPlanBlock(std::function<void(bool)> block) { m_jumpBlock = std::move(block); }
    const std::function<void(bool)> &jumpMyStrategyPlanBlock() const { return m_jumpBlock; }

    qint64 currentIndex() const { return m_currentIndex; }
    qint64 marketType() const { return m_marketType; }
    // The live plans, rebuilt from their panes on every read.
    QZMyStrategyPlanModel hkStrategyObj() const;
    QZMyStrategyPlanModel usStrategyObj() const;
    std::optional<QZMyStrategyPlanModel> currentStrategyObj() const;

    // Name box state.
    bool isNameBoxOpen() const { return m_nameBoxOpen; }
    double leftBottomViewHeight() const { return m_nameBoxOpen ? kOpenBarHeight : kClosedBarHeight; }
    QString resetTitle() const;
    bool isSaveEnabled() const { return m_saveEnabled; }
    const QString &nameText() const { return m_nameText; }
    const std::optional<QZMyStrategyPlanModel> &editPlanModel() const { return m_editPlanModel; }
    bool isSaving() const { return m_saving; }

    // Where the page's plan requests go; on the screen's scope.
    qz::StockPickPlanService *planService();

    // Market buttons: tag 0 Hong Kong, 1 US.
    void marketTypeBtnClick(qint64 tag);
    // Shows the market only (no cancel, no query).
    void respondsMarketTypeBtnClickAction(qint64 tag);
    void resetBtnClick();
    void saveBtnClick();
    // The name field's text as typed.
    void nominateTFDidChange(const QString &text);
    void cancelSaveAction();
    void configStockPickerViewWithPlanModel(const QZMyStrategyPlanModel &plan);
    // The pane settled after an edit: the result list runs the live plan.
    void requestStockPicker();

private:
    QZMyStrategyPlanModel livePlan(qint64 marketType) const;
    void openNameBox();
    void saveStrategyPlanRequest(const QString &name);
    void changed();
    QZStackArea *stack() const;

    qz::ScreenLifetime m_lifetime{this};
    Hooks m_hooks;
    QZSocketManager *m_sockets = nullptr;
    QZStackArea *m_stack = nullptr;
    QPointer<qz::StockPickPlanService> m_planService;
    std::function<void(bool)> m_jumpBlock;
    qint64 m_currentIndex = 0;
    qint64 m_marketType = kHongKong;
    bool m_nameBoxOpen = false;
    bool m_saveEnabled = true;
    bool m_saving = false;
    QString m_nameText;
    std::optional<QZMyStrategyPlanModel> m_editPlanModel;
};
