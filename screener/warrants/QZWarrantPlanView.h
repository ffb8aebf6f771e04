#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/warrants/QZWarrantFilter.h"
#include "screener/warrants/QZWarrantPlanText.h"
#include "session/records/QZStockItem.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QZButton;
class TextFiledCursorSet;
class QZSocketManager;

namespace qz {

// The naming row's states and the save message, without a display.
class QZWarrantPlanLogic
{
public:
    static constexpr int kClosedHeight = 51;
    static constexpr int kNamingHeight = 76;
    static constexpr const char *kResetTitle = "重置";
    static constexpr const char *kCancelTitle = "取消";
    static constexpr const char *kPlaceholder = "请输入自定义名称";

    bool isNaming() const { return m_naming; }
    int leftBottomViewHeight() const { return m_naming ? kNamingHeight : kClosedHeight; }
    QString resetTitle() const;
    const std::optional<QZMyStrategyPlanModel> &editPlanModel() const { return m_editPlanModel; }

    // Save with an empty name opens the row (and sends nothing): false.
    // With a name: true, the plan to send.
    bool saveWithName(const QString &name, const QString &pickIndexInfo, QZMyStrategyPlanModel *plan);
    // A plan was loaded: the row opens on its name, with its id kept.
    void editPlan(const QZMyStrategyPlanModel &plan);
    // Closes the row and forgets the edited plan; returns whether one was edited.
    bool cancelSaveAction();

private:
    bool m_naming = false;
    std::optional<QZMyStrategyPlanModel> m_editPlanModel;
};

} // namespace qz

// The lower left of the warrant screener: the reset and save buttons and
// the naming row of a plan. Save sends the form's conditions as a warrant
// plan (request 145 on its own channel); the answer closes the row and
// calls the jump block. Reset, while it reads "重置", is the form's.
class QZWarrantPlanView : public QWidget
{
    Q_OBJECT

public:
    using ConditionsProvider = std::function<QString()>;

    explicit QZWarrantPlanView(QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    ~QZWarrantPlanView() override;

    // The plan text of the form's current conditions (QZWarrantPlanText::write).
    void setConditionsProvider(ConditionsProvider provider) { m_conditions = std::move(provider); }
    // The reset button's action while it reads "重置".
    void setResetBlock(std::function<void()> block) { m_reset = std::move(block); }
    // After a successful save; the flag: an existing plan was edited.
    void setJumpMyStrategyPlanBlock(std::function<void(bool)> block) { m_jump = std::move(block); }
    // The row changed height (51 closed, 76 naming).
    void setHeightChangedBlock(std::function<void(int)> block) { m_heightChanged = std::move(block); }

    void saveBtnClick();
    void resetBtnClick();
    void cancelSaveAction();
    void updateSaveBtnUI(bool enabled);
    // A plan loaded into the form: the row opens on its name, the name
    // selected half a second later.
    void editPlan(const QZMyStrategyPlanModel &plan);
    void requestSaveWarrantStrategyPlan(const QString &name);

    const qz::QZWarrantPlanLogic &planLogic() const { return m_logic; }
    QZButton *resetBtn() const { return m_resetBtn; }
    QZButton *saveBtn() const { return m_saveBtn; }
    TextFiledCursorSet *nominateTextField() const { return m_nameField; }
    QWidget *nominateBgView() const { return m_nominateBgView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyState();
    void restyle();

    qz::QZWarrantPlanLogic m_logic;
    QZSocketManager *m_sockets = nullptr;
    QZButton *m_resetBtn = nullptr;
    QZButton *m_saveBtn = nullptr;
    QWidget *m_nominateBgView = nullptr;
    TextFiledCursorSet *m_nameField = nullptr;
    bool m_saveEnabled = true;
    ConditionsProvider m_conditions;
    std::function<void()> m_reset;
    std::function<void(bool)> m_jump;
    std::function<void(int)> m_heightChanged;
};
