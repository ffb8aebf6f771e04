#pragma once

#include "alerts/QZWarningSettingLogic.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QStackedWidget;
class QZTipsButton;

// The "提醒" page of the settings window: sign-in and trade notices, alert
// delivery and derivatives reminders, each sent as soon as it changes.
class QZWarningSettingVC : public QWidget
{
    Q_OBJECT

public:
    // Shows the risk disclosure of a notice choice and calls back once:
    // confirmed (read, confirmed, trade password passed) or not.
    using DisclosurePresenter =
        std::function<void(QWidget *parent, const QString &text, std::function<void(bool confirmed)> done)>;
    static void setDisclosurePresenter(DisclosurePresenter presenter);

    explicit QZWarningSettingVC(QWidget *parent = nullptr);

    qz::WarningSettingLogic &logic() { return m_logic; }
    Q_INVOKABLE void jumpTabView(qint64 tab);

    QRadioButton *noticeRadio(int choice) const;
    QCheckBox *soundBox() const { return m_sound; }
    // The help of the notice tab (beside its second choice) and of the
    // delivery tab (beside the sound switch).
    QZTipsButton *noticeTips() const { return m_noticeTips; }
    QZTipsButton *deliveryTips() const { return m_deliveryTips; }
    static const QString kNoticeTipsText;
    static const QString kDeliveryTipsText;
    QStackedWidget *tabs() const { return m_stack; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sync();
    void applySkin();
    void deliveryChanged();
    void derivativesChanged();

    qz::WarningSettingLogic m_logic;
    QButtonGroup *m_tabGroup = nullptr;
    QStackedWidget *m_stack = nullptr;
    QRadioButton *m_radios[3] = {nullptr, nullptr, nullptr};
    QCheckBox *m_alertWindow = nullptr;
    QCheckBox *m_sound = nullptr;
    QCheckBox *m_phone = nullptr;
    QCheckBox *m_spreadOn = nullptr;
    QComboBox *m_spread = nullptr;
    QCheckBox *m_daysOn = nullptr;
    QComboBox *m_days = nullptr;
    QComboBox *m_rate = nullptr;
    QCheckBox *m_notes = nullptr;
    QZTipsButton *m_noticeTips = nullptr;
    QZTipsButton *m_deliveryTips = nullptr;
    bool m_appeared = false;
};
