/*
 * Shows three tabs of alert settings over one logic object. User actions go from the widgets to
 * the logic, which emits changed(), and sync() then writes its state back over the controls. The
 * controls are connected through signals that only user action raises, so sync() can set them
 * without starting new requests. Risk disclosures go through a presenter shared by all pages,
 * whose answer returns to the logic by a callback. The first showing of the page loads the
 * server's values, and the skin is applied again at each tab change and each showing by the
 * program.
 */
#include "alerts/QZWarningSettingVC.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "uikit/QZButtonColor.h"
#include "uikit/views/QZMobileImgView.h"
#include "uikit/views/QZTipsButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A function-local static is built at first use, so the presenter can be set at any point of
// start-up. The returned reference lets setDisclosurePresenter() assign to it.
QZWarningSettingVC::DisclosurePresenter &warningDisclosurePresenter()
{
    static QZWarningSettingVC::DisclosurePresenter presenter;
    return presenter;
}

// A tab's help: the skin's help image at the right end of the row it
// explains, its tip on hover.
QZTipsButton *warningTipsButton(const QString &text, const QSizeF &tipSize, QWidget *parent)
{
    auto *button = new QZTipsButton(QRect(0, 0, 16, 16),
                                    QZSkinThemeManager::shareSkinManager()->imageStringForName(
                                        QStringLiteral("QZCommon_whiteHelp")),
                                    text, tipSize, parent);
    // Keeps the layout from stretching the button beyond the rectangle it was built with.
    button->setFixedSize(16, 16);
    return button;
}

// The new layout has no parent yet. The caller must add it to another layout, which then owns it.
QHBoxLayout *warningRowWithTips(QWidget *control, QZTipsButton *tips)
{
    auto *row = new QHBoxLayout;
    row->addWidget(control);
    row->addStretch(1);
    row->addWidget(tips);
    return row;
}

} // namespace

const QString QZWarningSettingVC::kNoticeTipsText = QStringLiteral(
    "注：    "
    "\n1.应香港证监会要求，为防止黑客入侵，保护客户的互联网交易帐户，对于部分帐号行为（如登录"
    "交易、执行交易，执行交易即指委托成交）需要通知到用户；    \n2.目前会通知到开户邮箱中；    "
    "\n3.该设置有效期为12个月，过期将恢复至默认选项（登录交易+执行交易通知）");
const QString QZWarningSettingVC::kDeliveryTipsText = QStringLiteral(
    "注：    \n1.设置成功后，后续所有预警默认此方式；    \n2.手机预警需要保证手机装有岚舟行App，且"
    "电脑和手机相同帐号登录同时手机的    消息推送提醒功能已打开。目前支持股价、涨幅和公告。");

// Replaces the presenter for every page, existing ones included, as it is looked up at each
// disclosure. With an empty one each disclosure counts as cancelled.
void QZWarningSettingVC::setDisclosurePresenter(DisclosurePresenter presenter)
{
    warningDisclosurePresenter() = std::move(presenter);
}

// Builds all three tabs before connecting the logic, because sync() touches the controls of each
// tab whichever is showing.
QZWarningSettingVC::QZWarningSettingVC(QWidget *parent) : QWidget(parent), m_logic(this)
{
    setObjectName(QStringLiteral("QZWarningSettingVC"));
    resize(480, 260);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QHBoxLayout;
    m_tabGroup = new QButtonGroup(this);
    const char *titles[3] = {"登录及交易通知", "预警方式", "衍生品风险提醒"};
    tabs->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(titles[i]), this);
        b->setCheckable(true);
        // The button's id is also the page's index in the stack and the logic's tab number, so
        // pages must be added in the order of the titles.
        m_tabGroup->addButton(b, i);
        tabs->addWidget(b);
    }
    tabs->addStretch(1);
    layout->addLayout(tabs);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    auto *notice = new QWidget(m_stack);
    auto *n = new QVBoxLayout(notice);
    const char *radios[3] = {"仅登录交易通知", "仅执行交易通知", "登录交易+执行交易通知"};
    auto *radioGroup = new QButtonGroup(this);
    m_noticeTips = warningTipsButton(kNoticeTipsText, QSizeF(210, 119), notice);
    m_noticeTips->setObjectName(QStringLiteral("btnSafeNotifyTips"));
    for (int i = 0; i < 3; ++i) {
        m_radios[i] = new QRadioButton(QString::fromUtf8(radios[i]), notice);
        // Ids run from 1 to 3 and are passed unchanged to safeWarned() as the choice, so the order
        // of the captions fixes what each radio sends.
        radioGroup->addButton(m_radios[i], i + 1);
        if (i == 1)
            n->addLayout(warningRowWithTips(m_radios[i], m_noticeTips));
        else
            n->addWidget(m_radios[i]);
    }
    n->addStretch(1);
    m_stack->addWidget(notice);

    auto *delivery = new QWidget(m_stack);
    auto *d = new QVBoxLayout(delivery);
    m_alertWindow = new QCheckBox(QStringLiteral("桌面弹窗提醒"), delivery);
    m_sound = new QCheckBox(QStringLiteral("声音提醒"), delivery);
    m_phone = new QCheckBox(QStringLiteral("手机App提醒"), delivery);
    m_deliveryTips = warningTipsButton(kDeliveryTipsText, QSizeF(200, 108), delivery);
    m_deliveryTips->setObjectName(QStringLiteral("btnStockWarningTips"));
    for (QCheckBox *b : {m_alertWindow, m_sound, m_phone}) {
        if (b == m_sound)
            d->addLayout(warningRowWithTips(b, m_deliveryTips));
        else
            d->addWidget(b);
        // clicked is not emitted by setChecked(), so sync() can set the boxes without sending the
        // settings again.
        connect(b, &QCheckBox::clicked, this, &QZWarningSettingVC::deliveryChanged);
    }
    m_notes = new QCheckBox(QStringLiteral("删除投资笔记时不再询问"), delivery);
    d->addWidget(m_notes);
    d->addStretch(1);
    m_stack->addWidget(delivery);
    // Bypasses m_logic's state, as the preference is local. sync() does not touch this box either,
    // so it is read once at the end of the constructor.
    connect(m_notes, &QCheckBox::clicked, this, [](bool on) { qz::WarningSettingLogic::setNotesRemoveWithoutAsking(on); });

    auto *risk = new QWidget(m_stack);
    auto *r = new QVBoxLayout(risk);
    auto *spreadRow = new QHBoxLayout;
    m_spreadOn = new QCheckBox(QStringLiteral("牛熊证价格与回收价差值小于等于"), risk);
    m_spread = new QComboBox(risk);
    // The entries are sent to the server as they stand, which is why the percent sign sits in a
    // separate label.
    m_spread->addItems({"1", "2", "3", "5", "10"});
    spreadRow->addWidget(m_spreadOn);
    spreadRow->addWidget(m_spread);
    spreadRow->addWidget(new QLabel(QStringLiteral("%时提醒"), risk));
    spreadRow->addStretch(1);
    auto *daysRow = new QHBoxLayout;
    m_daysOn = new QCheckBox(QStringLiteral("最后交易日距今小于等于"), risk);
    m_days = new QComboBox(risk);
    m_days->addItems({"3", "5", "7", "10", "15"});
    daysRow->addWidget(m_daysOn);
    daysRow->addWidget(m_days);
    daysRow->addWidget(new QLabel(QStringLiteral("个自然日时提醒"), risk));
    daysRow->addStretch(1);
    m_rate = new QComboBox(risk);
    // Index 0 has to remain the once-only entry: sync() and derivativesChanged() both translate by
    // index, not by text.
    m_rate->addItems({QStringLiteral("只提醒一次"), QStringLiteral("持续提醒")});
    r->addLayout(spreadRow);
    r->addLayout(daysRow);
    m_rate->setFixedWidth(140);
    r->addWidget(m_rate);
    r->addStretch(1);
    m_stack->addWidget(risk);
    for (QCheckBox *b : {m_spreadOn, m_daysOn})
        connect(b, &QCheckBox::clicked, this, &QZWarningSettingVC::derivativesChanged);
    // activated comes only from the user's choice, so the selections made in sync() do not reach
    // derivativesChanged().
    for (QComboBox *c : {m_spread, m_days, m_rate})
        connect(c, &QComboBox::activated, this, &QZWarningSettingVC::derivativesChanged);

    connect(m_tabGroup, &QButtonGroup::idClicked, this, [this](int id) { jumpTabView(id); });
    connect(radioGroup, &QButtonGroup::idClicked, this, [this](int id) { m_logic.safeWarned(id); });
    connect(&m_logic, &qz::WarningSettingLogic::changed, this, &QZWarningSettingVC::sync);
    connect(&m_logic, &qz::WarningSettingLogic::disclosureWanted, this, [this](int choice) {
        // The presenter may call back after the page has been destroyed. The callback holds this
        // guarded pointer instead of the bare one and then does nothing.
        const QPointer<QZWarningSettingVC> self(this);
        const auto done = [self](bool confirmed) {
            if (!self)
                return;
            confirmed ? self->m_logic.disclosureConfirmed() : self->m_logic.disclosureCancelled();
        };
        // Without a presenter nobody can confirm, so the choice is cancelled. If 3 is shown and 1
        // is clicked, the radio moves to 1 and returns to 3, with nothing sent.
        if (warningDisclosurePresenter())
            warningDisclosurePresenter()(this, qz::WarningSettingLogic::disclosureText(choice), done);
        else
            done(false);
    });
    // The cast gives null if no widget was returned, and then no alert is shown.
    connect(&m_logic, &qz::WarningSettingLogic::failureAlert, this, [this](const QString &message, const QString &info) {
        if (auto *alert = qobject_cast<QWidget *>(CommonTools::alertWithMessage(message, info, this)))
            alert->show();
    });
    m_notes->setChecked(qz::WarningSettingLogic::notesRemoveWithoutAsking());
    jumpTabView(0);
    sync();
}

// Takes the choice as the logic counts it, from 1 to 3, and gives null for anything else, so
// callers have to check.
QRadioButton *QZWarningSettingVC::noticeRadio(int choice) const
{
    return choice >= 1 && choice <= 3 ? m_radios[choice - 1] : nullptr;
}

// Numbers outside 0 to 2 are ignored, since the button group has no button for them and would
// return null. The logic is told last, as its changed() runs sync().
void QZWarningSettingVC::jumpTabView(qint64 tab)
{
    if (tab < 0 || tab > 2)
        return;
    applySkin();
    m_stack->setCurrentIndex(int(tab));
    m_tabGroup->button(int(tab))->setChecked(true);
    m_logic.jumpTabView(int(tab));
}

// Reads the colours afresh at each call, so a changed theme shows at the next tab change or
// showing. It may be repeated freely, because it replaces the earlier colours and images.
void QZWarningSettingVC::applySkin()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor text = skin->colorForName("kTheme_t_main");
    // The boxes and radios take the caption colour by their palette: the
    // sheet's colour would be their marks' too, faint on their light ground.
    setStyleSheet(QStringLiteral("QWidget#QZWarningSettingVC { background: %1; }"
                                 "QWidget#QZWarningSettingVC QLabel { color: %2; }")
                      .arg(skin->colorForName("kTheme_kmain_bg").name(), text.name()));
    // A QWidget subclass does not paint a background from its style sheet unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground, true);
    // The search also finds the tab buttons and other push buttons. Only check boxes and radios
    // get the caption colour.
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
            QZButtonColor::setCheckableCaptionColor(button, text);
    }
    // The help mark is drawn white for a dark ground: on the page's own
    // ground it takes the explaining text's colour.
    const QPixmap help = skin->tintedImageForName(QStringLiteral("QZCommon_whiteHelp"),
                                                  skin->colorForName("kTheme_t_explain"));
    for (QZTipsButton *tips : {m_noticeTips, m_deliveryTips})
        if (tips && tips->imageView())
            tips->imageView()->setImage(help);
}

void QZWarningSettingVC::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed in the settings window, the page's sheet polishes its controls
    // again and they lose the caption colours set on their palettes.
    if (!event->spontaneous())
        applySkin();
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored, and must not count as a showing. The flag limits loading to the first real one, so
    // later showings do not overwrite the state with a new answer.
    if (!event->spontaneous() && !m_appeared) {
        m_appeared = true;
        m_logic.appear();
    }
}

// Overwrites each control with the logic's state, so a change the server refused disappears from
// the page as soon as the logic has put its own value back.
void QZWarningSettingVC::sync()
{
    // shownNotifyOption() returns only 1, 2 or 3, so the index stays within 0 to 2. Before the
    // first answer it returns 3, which selects the last radio.
    m_radios[m_logic.shownNotifyOption() - 1]->setChecked(true);
    const qz::WarningSettingLogic::Delivery d = m_logic.delivery();
    m_alertWindow->setChecked(d.alertWindow);
    m_sound->setChecked(d.sound);
    m_phone->setChecked(d.phone);
    const qz::WarningSettingLogic::Derivatives v = m_logic.derivatives();
    m_spreadOn->setChecked(v.spreadOn);
    m_daysOn->setChecked(v.tradeDateOn);
    // A value the list lacks is added, as the server named it.
    for (const auto &[box, value] : {std::pair{m_spread, v.spreadPercent}, std::pair{m_days, v.tradeDate}}) {
        // An empty value means none is known yet, and the box keeps its present selection.
        if (value.isEmpty())
            continue;
        // If the server names 4, which neither list has, it is appended at the end and stays
        // there. It must be added before the next call, because setCurrentText() on a box that is
        // not editable selects existing entries only.
        if (box->findText(value) < 0)
            box->addItem(value);
        box->setCurrentText(value);
    }
    m_rate->setCurrentIndex(v.remindOnce ? 0 : 1);
    // The frequency applies to both reminders, so it can be chosen once at least one of them is
    // on.
    m_rate->setEnabled(m_logic.remindRateEnabled());
}

// Whichever box was clicked, all three are read and passed on as one set. The order must follow
// the fields of Delivery, since three swapped booleans would still compile.
void QZWarningSettingVC::deliveryChanged()
{
    m_logic.setDelivery({m_alertWindow->isChecked(), m_sound->isChecked(), m_phone->isChecked()});
}

// Values are passed on for an unticked reminder too. Spread ticked at 5, days unticked at 7 and
// the second frequency entry give true, "5", false, "7", false.
void QZWarningSettingVC::derivativesChanged()
{
    m_logic.setDerivatives({m_spreadOn->isChecked(), m_spread->currentText(), m_daysOn->isChecked(),
                            m_days->currentText(), m_rate->currentIndex() == 0});
}
