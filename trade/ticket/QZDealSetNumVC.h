#pragma once

#include "trade/ticket/QZDealLockLogic.h"
#include "trade/ticket/QZDealSetNumLogic.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The form that adds a custom quantity preset: a fraction of the maximum
// (numerator and denominator of at most 10) or a share count (at most 99,999),
// each with its preview, add button and a result label shown for 1 s.
class QZDealSetNumVC : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kResultShownMs = 1000;

    QZDealSetNumVC(bool isBuy, QZDealLockLogic::Store store = QZDealLockLogic::Store::preferences(),
                   QWidget *parent = nullptr);

    bool isBuy() const { return m_isBuy; }
    void setIsBuy(bool isBuy) { m_isBuy = isBuy; }
    qint64 markeType() const { return m_markeType; }
    void setMarkeType(qint64 markeType) { m_markeType = markeType; }

    QLineEdit *positionMoleTxt() const { return m_positionMoleTxt; }
    QLineEdit *positionDenoTxt() const { return m_positionDenoTxt; }
    QLabel *positionTxt() const { return m_positionTxt; }
    QPushButton *positionAddBtn() const { return m_positionAddBtn; }
    QLabel *positionAddSuceTxt() const { return m_positionAddSuceTxt; }
    QLineEdit *numTextFiled() const { return m_numTextFiled; }
    QLabel *numTxt() const { return m_numTxt; }
    QPushButton *numAddBtn() const { return m_numAddBtn; }
    QLabel *numAddSuceTxt() const { return m_numAddSuceTxt; }

    // A field's text changed (typing or a paste).
    void controlTextDidChange(QLineEdit *field);
    void addPositionAction();
    void addNumAction();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initializationInterface();
    void dressFromSkin();
    // tag 0 the fraction part, other the share count.
    void addDataToPreference(int tag);
    void timeDelayAction(QLabel *label);

    bool m_isBuy = true;
    qint64 m_markeType = 0;
    QZDealLockLogic m_logic;
    QLineEdit *m_positionMoleTxt = nullptr;
    QLineEdit *m_positionDenoTxt = nullptr;
    QLabel *m_slash = nullptr;
    QLabel *m_positionTxt = nullptr;
    QPushButton *m_positionAddBtn = nullptr;
    QLabel *m_positionAddSuceTxt = nullptr;
    QLineEdit *m_numTextFiled = nullptr;
    QLabel *m_numTxt = nullptr;
    QPushButton *m_numAddBtn = nullptr;
    QLabel *m_numAddSuceTxt = nullptr;
    QLabel *m_positionCaption = nullptr;
    QLabel *m_numCaption = nullptr;
};
