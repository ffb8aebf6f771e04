#pragma once

#include "uikit/ScreenLifetime.h"

#include <QWidget>

class QCheckBox;
class QTabWidget;
class QZPopUpButton;
class QZSocketManager;

// The settings window's trading tab: the trade lock time, kept on the
// server (member preference 3), and three confirmation switches kept in the
// account's preferences. Each box shows the opposite of its key: ticked means
// the confirmation is shown. The lock time is asked each time the tab shows;
// a refused setting puts the pop-up back on the server's value.
class QZDealSetter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLockTimePref = 3;
    static constexpr const char *kOrderConfirmation = "OrderConfirmation";
    static constexpr const char *kCancellationsToRemind = "CancellationsToRemind";
    static constexpr const char *kAllCancellationsToRemind = "AllCancellationsToRemind";

    explicit QZDealSetter(QWidget *parent = nullptr);
    ~QZDealSetter() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // The program's manager unless set (tests).
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    QZPopUpButton *dealLockSetBtn() const { return m_dealLockSetBtn; }
    QCheckBox *sureDealBtn() const { return m_sureDealBtn; }
    QCheckBox *cancelDealBtn() const { return m_cancelDealBtn; }
    QCheckBox *allCancelDealBtn() const { return m_allCancelDealBtn; }
    int preTypeIndex() const { return m_preTypeIndex; }

    // The lock-time values by tag, "15" to "180"; empty for another tag.
    static QString lockTimeValue(qint64 tag);
    // The tag of a value, -1 for any other text.
    static int lockTimeIndex(const QString &value);

    void dealSetLockAction();
    void reqGetLoginTradeLockTime(int prefType);
    void reqSetLoginTradeLockTime(int prefType, const QString &prefValue);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void prefGetCallback(const QString &value);
    void prefSetCallback(bool success);
    void updateCheckBoxes();
    void checkBoxClicked(QCheckBox *box, const char *key);

    qz::ScreenLifetime m_lifetime{this};
    QZSocketManager *m_sockets = nullptr;
    QTabWidget *m_sure = nullptr;
    QZPopUpButton *m_dealLockSetBtn = nullptr;
    QCheckBox *m_sureDealBtn = nullptr;
    QCheckBox *m_cancelDealBtn = nullptr;
    QCheckBox *m_allCancelDealBtn = nullptr;
    int m_preTypeIndex = 0;
};
