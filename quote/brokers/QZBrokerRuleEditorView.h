#pragma once

#include "quote/brokers/BroMonitorCellDelegate.h"
#include "quote/brokers/QZBrokerRules.h"

#include "common/settings/QZColorWellDelegate.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>

class QLineEdit;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QZColorWell;

namespace qz {
class BrokerMonitorListView;
}

// The preview of a rule's style: "1234" on a white ground.
class QZBrokerStyleSample : public QWidget
{
    Q_OBJECT

public:
    explicit QZBrokerStyleSample(QWidget *parent = nullptr);
    QString text = QStringLiteral("1234");
    QFont sampleFont;
    QColor textColor = Qt::black;
    QColor borderColor; // invalid or clear: none
    QColor bgColor;     // invalid or clear: none

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The settings tab of the broker monitor: the editor of the highlight rules
// and their list. The only writer of the rules.
class QZBrokerRuleEditorView : public QWidget, public QZColorWellDelegate, public BroMonSetDelegate
{
    Q_OBJECT

public:
    // Runs a modal alert; answers the index of the button pressed, in the
    // order added. Tests answer without showing it.
    using AlertRunner = std::function<int(QMessageBox &alert)>;

    explicit QZBrokerRuleEditorView(QWidget *parent = nullptr);
    ~QZBrokerRuleEditorView() override;

    // The broker list whose names a name rule must match; the shared broker
    // list when not set.
    void setBrokersInUse(std::function<QZTradeBrokers::Brokers()> brokers) { m_brokersInUse = std::move(brokers); }
    void setAlertRunner(AlertRunner runner) { m_alertRunner = std::move(runner); }
    // Told of every edit of the name field (tag 1) and the seat fields (2, 3).
    std::function<void(QLineEdit *field, int tag)> onFieldEdited;

    // A field's text from a chosen search result.
    void setFieldText(int tag, const QString &text);

    void saveSetAction();
    void resetAction();
    void initUI();
    // true: by broker name, false: by seat.
    void selectBrokersOrSeatNoAction(bool nameMode);
    void setInfoStyle();
    void modificationSetBtnAction(int row) override;
    void removeSetBtnAction(int row) override;
    void colorWell(QZColorWell *well, const QColor &color, const QString &hexColorStr) override;
    // The rule list again (a tab switch).
    void reloadRules();

    const QVariantList &setStyleArr() const { return m_setStyleArr; }
    int selectSetRow() const { return m_selectSetRow; }
    bool isAddMode() const;
    bool needBold() const { return m_needBold; }
    QString txtColorStr() const { return m_txtColorStr; }
    QString borderColorStr() const { return m_borderColorStr; }
    QString bgColorStr() const { return m_bgColorStr; }
    QZBrokerStyleSample *demoLbl() const { return m_demoLbl; }
    qz::BrokerMonitorListView *secSetTab() const { return m_secSetTab; }
    QLineEdit *field(int tag) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void popWarningWindow(const QString &warning);
    int runAlert(QMessageBox &alert);
    void showRuleColor(QZColorWell *well, const QString &text);
    void layoutChildren();

    QVariantList m_setStyleArr;
    int m_selectSetRow = -1;
    bool m_needBold = false;
    QString m_txtColorStr = qz::QZBrokerRules::kNoColor;
    QString m_borderColorStr = qz::QZBrokerRules::kNoColor;
    QString m_bgColorStr = qz::QZBrokerRules::kNoColor;
    std::function<QZTradeBrokers::Brokers()> m_brokersInUse;
    AlertRunner m_alertRunner;

    QRadioButton *m_borkerBtn = nullptr;
    QRadioButton *m_setNoBtn = nullptr;
    QLineEdit *m_brokersTxt = nullptr;
    QLineEdit *m_firSeatNoTxt = nullptr;
    QLineEdit *m_secSeatNoTxt = nullptr;
    QPushButton *m_fontBoldBtn = nullptr;
    QZColorWell *m_fontColorBtn = nullptr;
    QZColorWell *m_borderBtn = nullptr;
    QZColorWell *m_baseOfColorBtn = nullptr;
    QWidget *m_demoBgView = nullptr;
    QZBrokerStyleSample *m_demoLbl = nullptr;
    QPushButton *m_saveSetBtn = nullptr;
    QPushButton *m_resetBtn = nullptr;
    qz::BrokerMonitorListView *m_secSetTab = nullptr;
};
