/*
 * Holds the notice choice, the delivery switches and the derivatives reminders, and exchanges them
 * with the server. A change is applied locally first and sent at once, except that notice choices
 * 1 and 2 wait for the user to confirm a disclosure. The notice choice and the delivery switches
 * keep a second, accepted copy, which a refused or failed request restores. Derivatives have no
 * such copy and report failures through failureAlert(). Listeners redraw from the getters whenever
 * changed() is emitted.
 */
#include "alerts/QZWarningSettingLogic.h"

#include "common/QZPreferenceManager.h"
#include "protocol/Request.h"

#include "AlertCondOrderMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <google/protobuf/empty.pb.h>

#include <QFile>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcWarningSetting, "qz.alerts.setting")

namespace qz {

namespace {

// The text form of a switch, used both in the delivery request and in the stored preference.
QString warningFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// toInt() gives 0 for text that is not a number, so an empty string and "true" both read as off,
// while "1" and "2" read as on.
bool warningFlagOn(const std::string &text)
{
    return QString::fromStdString(text).toInt() != 0;
}

} // namespace

WarningSettingLogic::WarningSettingLogic(QObject *parent) : QObject(parent) {}

// The two requests are independent and their answers may come in either order. Until they arrive
// the delivery switches read as on and the notice choice as 3, from the defaults.
void WarningSettingLogic::appear()
{
    Request::Options notice;
    notice.sockets = m_sockets;
    notice.channel = QStringLiteral("notice");
    Request::send<MemberNotifyAgreementResponse>(
        this, Request::Connection::Platform, MemberNotifyAgreementGetRequestMsgType, nullptr,
        [this](const MemberNotifyAgreementResponse &answer) {
            // All three are set together, so a later cancel or refusal falls back to the server's
            // value instead of the initial 0.
            m_settled = m_shown = m_previous = answer.notifyoption();
            Q_EMIT changed();
        },
        std::move(notice));
    Request::Options delivery;
    delivery.sockets = m_sockets;
    delivery.channel = QStringLiteral("delivery");
    Request::send<StockRemindSettingResponse>(
        this, Request::Connection::Platform, StockRemindSettingGetRequestMsgType, nullptr,
        [this](const StockRemindSettingResponse &answer) {
            m_delivery = {warningFlagOn(answer.istooltip()), warningFlagOn(answer.issound()),
                          warningFlagOn(answer.isappremind())};
            m_acceptedDelivery = m_delivery;
            Q_EMIT changed();
        },
        std::move(delivery));
}

// Stores the tab without a range check, so the caller has to pass 0 to 2. changed() goes out at
// once with the values held so far, and the derivatives answer brings another.
void WarningSettingLogic::jumpTabView(int tab)
{
    m_tab = tab;
    if (tab == 2)
        requestDerivatives();
    Q_EMIT changed();
}

// With 3 shown, a click on 1 stores 3 as previous, shows 1 and asks for the disclosure. Confirming
// sends 1, and cancelling shows 3 again without sending anything.
void WarningSettingLogic::safeWarned(int choice)
{
    // While a disclosure is open further clicks are dropped, which keeps m_previous fit for a
    // cancel.
    if (m_waitingDisclosure)
        return;
    m_previous = m_shown;
    // Any value but 1 and 2 counts as 3. It needs no disclosure and is sent immediately, even if 3
    // was already shown.
    if (choice != 1 && choice != 2) {
        m_shown = 3;
        sendNotifyOption(3);
        Q_EMIT changed();
        return;
    }
    m_shown = choice;
    Q_EMIT changed();
    if (choice == m_previous)
        return;
    // Set before the signal, because a slot may answer inside the emit. With the flag still false,
    // disclosureCancelled() would return early and leave the unconfirmed choice showing.
    m_waitingDisclosure = true;
    Q_EMIT disclosureWanted(choice);
}

// Acts only while a disclosure is open, so a second answer to the same one is ignored.
void WarningSettingLogic::disclosureConfirmed()
{
    if (!m_waitingDisclosure)
        return;
    m_waitingDisclosure = false;
    sendNotifyOption(m_shown);
}

void WarningSettingLogic::disclosureCancelled()
{
    if (!m_waitingDisclosure)
        return;
    m_waitingDisclosure = false;
    m_shown = m_previous;
    Q_EMIT changed();
}

QString WarningSettingLogic::disclosureResource(int choice)
{
    if (choice == 1)
        return QStringLiteral(":/texts/岚舟资本证券有关不收取『登入系统』的实时通知的风险_jt.txt");
    if (choice == 2)
        return QStringLiteral(":/texts/岚舟资本证券有关不收取『执行交易』的实时通知的风险_jt.txt");
    return QString();
}

// Returns an empty string both for a choice without a disclosure and for a resource that cannot be
// opened.
QString WarningSettingLogic::disclosureText(int choice)
{
    QFile file(disclosureResource(choice));
    if (disclosureResource(choice).isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Reached only when no confirmation is outstanding: directly for 3, or from disclosureConfirmed()
// for 1 and 2.
void WarningSettingLogic::sendNotifyOption(int choice)
{
    MemberNotifyAgreementSetRequest message;
    message.set_notifyoption(choice);
    message.set_ischinesesimplied(1);
    // Refused or unanswered: the radio goes back to what the server keeps.
    const auto restore = [this] {
        m_shown = m_settled;
        Q_EMIT changed();
    };
    Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("notice");
    // The sent value travels with the request, so the answer settles what was asked and not what
    // the radio shows by then. If 1 is sent and the radio moves to 2 before the answer, m_settled
    // becomes 1.
    options.context = choice;
    options.onFailure = [restore](const RequestFailure &) { restore(); };
    Request::send<CommonBoolResponse>(
        this, Request::Connection::Platform, MemberNotifyAgreementSetRequestMsgType, &message,
        [this, restore](const CommonBoolResponse &answer, const QVariant &context) {
            if (!answer.success())
                return restore();
            // No changed() is needed, as the radio took the choice at the click.
            m_settled = context.toInt();
        },
        std::move(options));
}

void WarningSettingLogic::setDelivery(const Delivery &d)
{
    m_delivery = d;
    sendDelivery();
    Q_EMIT changed();
}

// Sends all three switches each time, even if just one changed, and a refusal puts all three back.
void WarningSettingLogic::sendDelivery()
{
    StockRemindSettingSetRequest message;
    message.set_istooltip(warningFlag(m_delivery.alertWindow).toStdString());
    message.set_issound(warningFlag(m_delivery.sound).toStdString());
    message.set_isappremind(warningFlag(m_delivery.phone).toStdString());
    const auto restore = [this] {
        m_delivery = m_acceptedDelivery;
        Q_EMIT changed();
    };
    Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("delivery");
    // The order is window, sound, phone, and the answer reads the list back by index. Both places
    // must change together.
    options.context = QVariantList{m_delivery.alertWindow, m_delivery.sound, m_delivery.phone};
    options.onFailure = [restore](const RequestFailure &) { restore(); };
    Request::send<CommonBoolResponse>(
        this, Request::Connection::Platform, StockRemindSettingSetRequestMsgType, &message,
        [this, restore](const CommonBoolResponse &answer, const QVariant &context) {
            if (!answer.success())
                return restore();
            const QVariantList sent = context.toList();
            m_acceptedDelivery = {sent.value(0).toBool(), sent.value(1).toBool(), sent.value(2).toBool()};
            // Writes the accepted values and not m_delivery, which may already hold a newer change
            // that has no answer yet.
            QZPreferenceManager::setPreferenceValue(
                QVariantMap{{QStringLiteral("alertWindow"), warningFlag(m_acceptedDelivery.alertWindow)},
                            {QStringLiteral("sound"), warningFlag(m_acceptedDelivery.sound)},
                            {QStringLiteral("phone"), warningFlag(m_acceptedDelivery.phone)}},
                QStringLiteral("QZSetterWarningTypeKey"));
        },
        std::move(options));
}

// Only the first character counts: "1", "10", "yes" and "T" are true, while "0", "01", "no", " 1"
// and empty text are false.
bool WarningSettingLogic::readsTrue(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0).toUpper();
    return (c >= QLatin1Char('1') && c <= QLatin1Char('9')) || c == QLatin1Char('Y') || c == QLatin1Char('T');
}

void WarningSettingLogic::requestDerivatives()
{
    Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("derivatives");
    Request::send<DerivativesRiskRemindGetResponse>(
        this, Request::Connection::Platform, DerivativesRiskRemindGetRequestMsgType, nullptr,
        [this](const DerivativesRiskRemindGetResponse &answer) {
            // Options are matched by type, not by position. Unknown types are skipped, and a
            // reminder absent from the answer keeps its present values.
            for (const RiskRemindOption &o : answer.options()) {
                const bool on = readsTrue(QString::fromStdString(o.checked()));
                const QString value = QString::fromStdString(o.optionvalue());
                if (o.optiontype() == "1") {
                    m_derivatives.spreadOn = on;
                    m_derivatives.spreadPercent = value;
                } else if (o.optiontype() == "2") {
                    m_derivatives.tradeDateOn = on;
                    m_derivatives.tradeDate = value;
                }
            }
            // An empty frequency leaves the setting alone. Otherwise "1" means once and any other
            // text means repeatedly, which covers the "3" written by sendDerivatives().
            if (!answer.remindfrequencytype().empty())
                m_derivatives.remindOnce = answer.remindfrequencytype() == "1";
            Q_EMIT changed();
        },
        std::move(options));
}

void WarningSettingLogic::setDerivatives(const Derivatives &d)
{
    m_derivatives = d;
    sendDerivatives();
    Q_EMIT changed();
}

// Both options are always sent, also when switched off, together with their values. A spread
// reminder at 5 percent goes out as type "1", checked "1", value "5".
void WarningSettingLogic::sendDerivatives()
{
    DerivativesRiskRemindSetRequest message;
    RiskRemindOption *spread = message.add_options();
    spread->set_optiontype("1");
    spread->set_checked(m_derivatives.spreadOn ? "1" : "0");
    spread->set_optionvalue(m_derivatives.spreadPercent.toStdString());
    RiskRemindOption *days = message.add_options();
    days->set_optiontype("2");
    days->set_checked(m_derivatives.tradeDateOn ? "1" : "0");
    days->set_optionvalue(m_derivatives.tradeDate.toStdString());
    message.set_remindfrequencytype(m_derivatives.remindOnce ? "1" : "3");
    Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("derivatives");
    // Only a refusal or a timeout raises an alert. Other kinds of failure pass without a message.
    options.onFailure = [this](const RequestFailure &failure) {
        if (failure.kind == RequestFailure::Kind::Refused || failure.kind == RequestFailure::Kind::TimedOut)
            Q_EMIT failureAlert(QStringLiteral("交易操作失败！"),
                                QStringLiteral("错误码:%1,错误信息:%2").arg(failure.code).arg(failure.message));
    };
    Request::send<CommonBoolResponse>(
        this, Request::Connection::Platform, DerivativesRiskRemindSetRequestMsgType, &message,
        [this](const CommonBoolResponse &answer) {
            // A refusal here carries code 0 and no message of its own.
            if (!answer.success())
                Q_EMIT failureAlert(QStringLiteral("交易操作失败！"), QStringLiteral("错误码:0,错误信息:"));
            else
                qCInfo(lcWarningSetting) << "设置成功！！！";
            Q_EMIT changed();
        },
        std::move(options));
}

bool WarningSettingLogic::notesRemoveWithoutAsking()
{
    return QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZNotesRemoveKey")).toBool();
}

// Goes straight to the stored preferences, with no server request and no changed(), so a control
// showing it must read it back itself.
void WarningSettingLogic::setNotesRemoveWithoutAsking(bool on)
{
    QZPreferenceManager::setPreferenceValue(on, QStringLiteral("QZNotesRemoveKey"));
}

} // namespace qz
