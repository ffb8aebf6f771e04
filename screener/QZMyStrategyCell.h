#pragma once

#include "screener/QZMyStrategyPlanModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QZBaseView;
class QZButton;

// The card of one saved plan: the kind badge, the name, the one-line
// summary of its conditions, and while the mouse is over it the edit, copy
// and delete buttons, which hand the plan to the page.
class QZMyStrategyCell : public QWidget
{
    Q_OBJECT

public:
    using PlanBlock = std::function<void(const QZMyStrategyPlanModel &)>;

    explicit QZMyStrategyCell(QWidget *parent = nullptr);

    void setEditBlock(PlanBlock block) { m_editBlock = std::move(block); }
    void setCopyBlock(PlanBlock block) { m_copyBlock = std::move(block); }
    void setDeleteBlock(PlanBlock block) { m_deleteBlock = std::move(block); }
    void setPlanModel(const QZMyStrategyPlanModel &plan);
    const QZMyStrategyPlanModel &planModel() const { return m_planModel; }
    // Clears the card's colour, as a mouse exit does.
    void setIsSelected(bool selected);

    QZBaseView *contentBgView() const { return m_contentBgView; }
    QZBaseView *typeBgView() const { return m_typeBgView; }
    QLabel *typeNameLabel() const { return m_typeNameLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *conditionLabel() const { return m_conditionLabel; }
    QZButton *editBtn() const { return m_editBtn; }
    QZButton *copiedBtn() const { return m_copiedBtn; }
    QZButton *deleteBtn() const { return m_deleteBtn; }

    void mouseEntered();
    void mouseExited();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUI();
    void setButtonsHidden(bool hidden);
    void layoutUI();

    QZBaseView *m_contentBgView;
    QZBaseView *m_typeBgView;
    QLabel *m_typeNameLabel;
    QLabel *m_nameLabel;
    QLabel *m_conditionLabel;
    QZButton *m_editBtn;
    QZButton *m_copiedBtn;
    QZButton *m_deleteBtn;
    QZMyStrategyPlanModel m_planModel;
    PlanBlock m_editBlock;
    PlanBlock m_copyBlock;
    PlanBlock m_deleteBlock;
};
