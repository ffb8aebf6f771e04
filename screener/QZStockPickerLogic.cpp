/*
 * Runs the stock picker's market switch, name box and saving without touching a widget. Conditions
 * are not stored here: each run or save asks the market's pane for them through a hook and packs
 * them into a fresh plan. Saving takes two presses, one to open the name box and one to send the
 * named plan, and a successful answer closes the box before the jump block is called. Opening a
 * saved plan for editing fills the pane and the box and keeps the plan, so that the save carries
 * its id.
 */
#include "screener/QZStockPickerLogic.h"

#include "screener/QZStrategyTabLogic.h"
#include "screener/plans/QZStockPickPlanService.h"
#include "uikit/QZStackArea.h"

QZStockPickerLogic::QZStockPickerLogic(QObject *parent) : QObject(parent)
{
    // Leaving the tab closes the box; a save still in flight is dropped with
    // the scope, so "保存" must not stay locked.
    m_lifetime.setDisappearHandler([this] {
        m_saving = false;
        cancelSaveAction();
    });
}

QZStockPickerLogic::~QZStockPickerLogic() = default;

// With no pane hook set the plan still has its market kind, but is packed from an empty condition
// list.
QZMyStrategyPlanModel QZStockPickerLogic::livePlan(qint64 marketType) const
{
    QZMyStrategyPlanModel plan;
    plan.setPickType(marketType == kUS ? QStringLiteral("3") : QStringLiteral("2"));
    const QList<PickerConditionParam> params =
        m_hooks.packageRequestParams ? m_hooks.packageRequestParams(marketType) : QList<PickerConditionParam>();
    plan.setPickIndexInfo(QZMyStrategyPlanModel::packagePickIndexInfoParam(params));
    return plan;
}

QZMyStrategyPlanModel QZStockPickerLogic::hkStrategyObj() const
{
    return livePlan(kHongKong);
}

QZMyStrategyPlanModel QZStockPickerLogic::usStrategyObj() const
{
    return livePlan(kUS);
}

std::optional<QZMyStrategyPlanModel> QZStockPickerLogic::currentStrategyObj() const
{
    if (m_marketType == kHongKong)
        return hkStrategyObj();
    if (m_marketType == kUS)
        return usStrategyObj();
    return std::nullopt;
}

QString QZStockPickerLogic::resetTitle() const
{
    return m_nameBoxOpen ? QStringLiteral("取消") : QStringLiteral("重置");
}

QZStackArea *QZStockPickerLogic::stack() const
{
    return m_stack ? m_stack : QZStackArea::shareStackManager();
}

qz::StockPickPlanService *QZStockPickerLogic::planService()
{
    // On the screen's scope: leaving the tab drops a save still unanswered.
    return qz::StockPickPlanService::onScope(m_planService, m_lifetime.owner(), m_sockets);
}

void QZStockPickerLogic::changed()
{
    if (m_hooks.stateChanged)
        m_hooks.stateChanged();
}

void QZStockPickerLogic::respondsMarketTypeBtnClickAction(qint64 tag)
{
    // The button index and the market value differ: tag 1 gives index 1 and market 2, and other
    // tags give index 0 and market 0.
    m_currentIndex = tag == 1 ? 1 : 0;
    m_marketType = m_currentIndex == 1 ? kUS : kHongKong;
    if (m_hooks.showPane)
        m_hooks.showPane(m_marketType);
    stack()->pushPreView(QZStrategyTabLogic::viewState(QStringLiteral("1"), QString::number(m_currentIndex)));
    changed();
}

void QZStockPickerLogic::marketTypeBtnClick(qint64 tag)
{
    // The market changes first, since currentStrategyObj reads it to choose the pane. Cancelling
    // then drops an edit begun in the other market, so a later save cannot carry its id.
    respondsMarketTypeBtnClickAction(tag);
    cancelSaveAction();
    if (m_hooks.runPlan) {
        if (const std::optional<QZMyStrategyPlanModel> plan = currentStrategyObj())
            m_hooks.runPlan(*plan);
    }
}

void QZStockPickerLogic::requestStockPicker()
{
    if (!m_hooks.runPlan)
        return;
    if (const std::optional<QZMyStrategyPlanModel> plan = currentStrategyObj())
        m_hooks.runPlan(*plan);
}

void QZStockPickerLogic::resetBtnClick()
{
    // The button has two roles: with the box open it cancels the naming and leaves the conditions
    // alone.
    if (m_nameBoxOpen) {
        cancelSaveAction();
        return;
    }
    if (m_hooks.resetConditions && (m_marketType == kHongKong || m_marketType == kUS))
        m_hooks.resetConditions(m_marketType);
}

void QZStockPickerLogic::openNameBox()
{
    m_nameBoxOpen = true;
    // An empty name locks saving until something is typed.
    m_saveEnabled = !m_nameText.isEmpty();
    changed();
}

void QZStockPickerLogic::saveBtnClick()
{
    // One save at a time: a second press while the first is unanswered
    // would add the plan twice.
    if (m_saving || !m_saveEnabled)
        return;
    if (m_nameText.isEmpty()) {
        openNameBox();
        if (m_hooks.focusName)
            m_hooks.focusName();
        return;
    }
    saveStrategyPlanRequest(m_nameText);
}

void QZStockPickerLogic::nominateTFDidChange(const QString &text)
{
    m_nameText = text;
    m_saveEnabled = !text.isEmpty();
    changed();
}

void QZStockPickerLogic::cancelSaveAction()
{
    m_editPlanModel.reset();
    m_nameBoxOpen = false;
    m_nameText.clear();
    // Saving is enabled although the name is now empty, because the next press has to get through
    // to open the box.
    m_saveEnabled = true;
    changed();
}

void QZStockPickerLogic::saveStrategyPlanRequest(const QString &name)
{
    QZMyStrategyPlanModel plan = m_marketType == kUS ? usStrategyObj() : hkStrategyObj();
    plan.setName(name);
    // An edited plan is sent under its own id; a new one goes without.
    if (m_editPlanModel && !m_editPlanModel->id_p().isEmpty())
        plan.setId_p(m_editPlanModel->id_p());
    m_saving = true;
    changed();
    const QPointer<QZStockPickerLogic> self(this);
    planService()->savePlan(
        plan,
        [self](const QString &) {
            if (!self)
                return;
            self->m_saving = false;
            // This is read before cancelSaveAction, which clears the edited plan; afterwards each
            // save would look like a new one.
            const bool edited = self->m_editPlanModel.has_value();
            self->cancelSaveAction();
            if (self->m_jumpBlock)
                self->m_jumpBlock(edited);
        },
        [self] {
            if (!self)
                return;
            // The box stays open with the name: the member may press again.
            self->m_saving = false;
            self->changed();
        });
}

void QZStockPickerLogic::configStockPickerViewWithPlanModel(const QZMyStrategyPlanModel &plan)
{
    m_editPlanModel = plan;
    qint64 market = -1;
    if (plan.pickType() == QLatin1String("2"))
        market = kHongKong;
    else if (plan.pickType() == QLatin1String("3"))
        market = kUS;
    if (market >= 0) {
        // marketTypeBtnClick would not do here: it cancels, which would drop the plan stored just
        // above, and it runs a query before the pane is filled.
        respondsMarketTypeBtnClickAction(market == kUS ? 1 : 0);
        if (m_hooks.fillStrategyData)
            m_hooks.fillStrategyData(market, plan);
    }
    m_nameText.clear();
    openNameBox();
    // The name goes in after openNameBox, so listeners are told twice: first of an open, empty
    // box, then of the filled one with saving enabled.
    m_nameText = plan.name();
    m_saveEnabled = true;
    changed();
    const QPointer<QZStockPickerLogic> self(this);
    m_lifetime.after(kFocusDelayMs, [self] {
        if (self && self->m_hooks.focusName)
            self->m_hooks.focusName();
    });
}
