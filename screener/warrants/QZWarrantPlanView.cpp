/*
 * Runs the naming row of a warrant plan and turns it into a save request. The logic object holds
 * whether the row is open and which plan is being edited, and applyState carries that into height,
 * visibility and the first button's title. A save click without a name opens the row, one with a
 * name builds the plan and sends it, and the answer closes the row before the jump block runs.
 * m_saveEnabled is separate state, so code that opens, closes or fills the row must also call
 * updateSaveBtnUI.
 */
#include "screener/warrants/QZWarrantPlanView.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "screener/plans/QZStockPickPlanService.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include "PBEnvelope.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"

#include <QPointer>

#include <algorithm>

namespace qz {

QString QZWarrantPlanLogic::resetTitle() const
{
    // Follows the same flag that resetBtnClick tests, so the words on the button and what a click
    // does change together.
    return QString::fromUtf8(m_naming ? kCancelTitle : kResetTitle);
}

bool QZWarrantPlanLogic::saveWithName(const QString &name, const QString &pickIndexInfo, QZMyStrategyPlanModel *plan)
{
    // On this path *plan stays untouched, and a plan being edited stays remembered.
    if (name.isEmpty()) {
        m_naming = true;
        return false;
    }
    QZMyStrategyPlanModel out;
    out.setName(name);
    out.setPickType(QString::fromUtf8(QZWarrantPlanText::kPickType));
    // An edited plan is replaced under its id; without one the server adds a plan.
    if (m_editPlanModel && !m_editPlanModel->id_p().isEmpty())
        out.setId_p(m_editPlanModel->id_p());
    out.setPickIndexInfo(pickIndexInfo);
    *plan = out;
    return true;
}

void QZWarrantPlanLogic::editPlan(const QZMyStrategyPlanModel &plan)
{
    // The plan is kept whole, but a later save takes just its id from here; name and conditions
    // come from the caller.
    m_editPlanModel = plan;
    m_naming = true;
}

bool QZWarrantPlanLogic::cancelSaveAction()
{
    // Read first, because the next line drops the plan this answer depends on.
    const bool edited = m_editPlanModel.has_value();
    m_editPlanModel.reset();
    m_naming = false;
    return edited;
}

} // namespace qz

namespace {

const QString kWarrantPlanChannel = QStringLiteral("warrantPlanSave");

QColor planColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QLatin1String(key));
}

} // namespace

QZWarrantPlanView::QZWarrantPlanView(QWidget *parent, QZSocketManager *sockets) : QWidget(parent), m_sockets(sockets)
{
    setObjectName(QStringLiteral("warrantPlanView"));
    setAutoFillBackground(true);
    QFont font;
    font.setPixelSize(12);

    m_nominateBgView = new QWidget(this);
    m_nominateBgView->setObjectName(QStringLiteral("nominateBgView"));
    m_nameField = new TextFiledCursorSet(m_nominateBgView);
    m_nameField->setObjectName(QStringLiteral("nominateTextField"));
    m_nameField->setFont(font);
    m_nameField->setPlaceholderText(QString::fromUtf8(qz::QZWarrantPlanLogic::kPlaceholder));
    m_nameField->setFrame(false);
    // textEdited fires for typing but not for setText or clear, so editPlan and cancelSaveAction
    // have to switch the save button themselves.
    connect(m_nameField, &QLineEdit::textEdited, this,
            [this](const QString &text) { updateSaveBtnUI(!text.isEmpty()); });
    connect(m_nameField, &QLineEdit::returnPressed, this, [this] {
        if (m_saveEnabled)
            saveBtnClick();
    });

    m_resetBtn = new QZButton(QString::fromUtf8(qz::QZWarrantPlanLogic::kResetTitle), QPixmap(), true, this);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    m_resetBtn->setTitleFont(font);
    m_resetBtn->addTarget(this, [this](QZButton *) { resetBtnClick(); });
    m_saveBtn = new QZButton(QStringLiteral("保存"), QPixmap(), true, this);
    m_saveBtn->setObjectName(QStringLiteral("saveBtn"));
    m_saveBtn->setTitleFont(font);
    m_saveBtn->addTarget(this, [this](QZButton *) {
        if (m_saveEnabled)
            saveBtnClick();
    });
    // No height block can be set yet, so this first call sizes and colours the row without
    // reporting a height.
    applyState();
}

QZWarrantPlanView::~QZWarrantPlanView() = default;

void QZWarrantPlanView::restyle()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, planColor("kTheme_kmain_bg"));
    setPalette(palette);
    QPalette field = m_nameField->palette();
    field.setColor(QPalette::Base, planColor("kTheme_trade_txt_bg"));
    field.setColor(QPalette::Text, planColor("kTheme_t_main"));
    field.setColor(QPalette::PlaceholderText, planColor("kTheme_t_edit_def"));
    m_nameField->setPalette(field);
    m_nominateBgView->setAutoFillBackground(true);
    QPalette box = m_nominateBgView->palette();
    // The field covers the box except for one pixel on each side, so this fill is what shows as
    // the field's border.
    box.setColor(QPalette::Window, m_nameField->hasFocus() ? planColor("kTheme_f_high")
                                                           : planColor("kTheme_trade_borderColor"));
    m_nominateBgView->setPalette(box);
    m_resetBtn->setTitleColor(planColor("kTheme_t_main"));
    m_resetBtn->setBackgroundColor(planColor("kTheme_btnc_R"));
    if (m_saveEnabled) {
        m_saveBtn->setTitleColor(planColor("kTheme_t_inverse"));
        m_saveBtn->setBackgroundColor(planColor("kTheme_f_focus"));
    } else {
        m_saveBtn->setTitleColor(planColor("kTheme_t_gray"));
        m_saveBtn->setBackgroundColor(planColor("kTheme_btnc_g"));
    }
}

void QZWarrantPlanView::applyState()
{
    // Reads m_logic, so the logic has to be changed before this is called. The new height brings a
    // resizeEvent, which moves the buttons.
    const int height = m_logic.leftBottomViewHeight();
    setFixedHeight(height);
    m_nominateBgView->setVisible(m_logic.isNaming());
    m_resetBtn->setTitle(m_logic.resetTitle());
    restyle();
    if (m_heightChanged)
        m_heightChanged(height);
}

void QZWarrantPlanView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The name box sits 10 below the top, 13 in from either side; the two
    // buttons share the strip below it.
    m_nominateBgView->setGeometry(13, 10, std::max(0, width() - 26), 22);
    m_nameField->setGeometry(1, 1, std::max(0, m_nominateBgView->width() - 2), 20);
    // The top is counted from the bottom edge: 13 in the closed row of 51, 38 in the naming row of
    // 76, which clears the name box ending at 32. For a width of 239 each button is 100 wide,
    // reset at 13 and save at 126, leaving 13 on the right.
    const int buttonTop = height() - 38;
    const int half = std::max(0, (width() - 39) / 2);
    m_resetBtn->setGeometry(13, buttonTop, half, 26);
    m_saveBtn->setGeometry(26 + half, buttonTop, half, 26);
}

void QZWarrantPlanView::updateSaveBtnUI(bool enabled)
{
    // Set before restyle, which picks the save colours from it. The click and Return handlers test
    // the same flag.
    m_saveEnabled = enabled;
    m_saveBtn->setEnable(enabled);
    restyle();
}

void QZWarrantPlanView::saveBtnClick()
{
    const QString name = m_nameField->text();
    if (name.isEmpty()) {
        // Nothing is sent until the plan has a name.
        QZMyStrategyPlanModel ignored;
        m_logic.saveWithName(name, QString(), &ignored);
        // The row has to be visible before its field takes the focus. Save then stays off until
        // something is typed.
        applyState();
        updateSaveBtnUI(false);
        m_nameField->setFocus();
        return;
    }
    requestSaveWarrantStrategyPlan(name);
}

void QZWarrantPlanView::resetBtnClick()
{
    if (m_logic.isNaming()) {
        cancelSaveAction();
        return;
    }
    if (m_reset)
        m_reset();
}

void QZWarrantPlanView::cancelSaveAction()
{
    m_logic.cancelSaveAction();
    m_nameField->clear();
    // The closed row needs a working save button, since that click is what opens the row; an empty
    // field may have left it off.
    updateSaveBtnUI(true);
    applyState();
}

void QZWarrantPlanView::editPlan(const QZMyStrategyPlanModel &plan)
{
    m_logic.editPlan(plan);
    applyState();
    m_nameField->setText(plan.name());
    updateSaveBtnUI(true);
    // Half a second later, the name ready to be typed over.
    QZScheduler::shared()->after(500, this, [this] {
        m_nameField->setFocus();
        m_nameField->selectAll();
    });
}

void QZWarrantPlanView::requestSaveWarrantStrategyPlan(const QString &name)
{
    QZMyStrategyPlanModel plan;
    // Without a provider the plan carries an empty JSON object as its conditions.
    const QString conditions = m_conditions ? m_conditions() : QStringLiteral("{}");
    if (!m_logic.saveWithName(name, conditions, &plan))
        return;
    const MemberStockPickPlanSetRequest request = qz::StockPickPlanService::setRequest(plan);
    qz::Request::Options options;
    options.channel = kWarrantPlanChannel;
    options.sockets = m_sockets;
    // The answer comes later, so the callback holds a QPointer, which turns null if the view is
    // destroyed first.
    QPointer<QZWarrantPlanView> self(this);
    // A refusal or no answer leaves the row open with its name.
    qz::Request::send<CommonStringResponse>(
        this, qz::Request::Connection::Platform, MemberStockPickPlanSetRequestMsgType, &request,
        [self](const CommonStringResponse &) {
            if (!self)
                return;
            // Read before cancelSaveAction, which forgets the edited plan; afterwards the jump
            // block would be told false even for an edited one.
            const bool edited = self->m_logic.editPlanModel().has_value();
            self->cancelSaveAction();
            if (self->m_jump)
                self->m_jump(edited);
        },
        options);
}
