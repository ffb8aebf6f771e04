#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/warrants/QZWarrantFilter.h"
#include "screener/warrants/QZWarrantFormLogic.h"
#include "screener/warrants/QZWarrantPublisherVC.h"
#include "screener/warrants/QZWarrantResultLogic.h"
#include "screener/warrants/QZWarrantUnderlyingLogic.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QMenu;
class QZConditionRangeField;
class QZScrollView;
class QZWarrantCaptionLabel;
class QZWarrantDropBox;
class QZWarrantPlanView;
class QZWarrantUnderlyingView;
class QZWarrantStrategyTableVC;
class QZWarrantUpDownView;
class TextFiledCursorSet;

// The warrant screener form of the screener's first tab. The left column
// scrolls: the underlying's search and quote line, the call/put and
// bull/bear bars, the four type toggles, the issuer, expiry, listing-date
// and status boxes and the thirteen from/to ranges; below it the reset and
// save strip. The result grid fills the right. What the input does is
// QZWarrantFormLogic's; each change runs the filter, and only the latest
// filter and ratio answers are shown.
class QZWarrantStrategy : public QWidget, public TextFiledCursorSetResponderDelegate
{
    Q_OBJECT

public:
    using JumpMyStrategyPlanBlock = std::function<void(bool edited)>;
    // The filter POST and the ratio GET; the HTTP client when empty.
    struct Services
    {
        QZWarrantResultServices grid;
        std::function<void(const QVariantMap &, std::function<void(const QVariant &)>)> postFilter;
        std::function<void(const QString &underlying, std::function<void(const QVariant &)>)> getTypeRate;
        // The underlying's quote line; the grid's quote connection when it names none.
        qz::QZWarrantUnderlyingServices underlying;
    };

    static constexpr int kLeftWidth = 290;
    static constexpr int kContentWidth = 270;
    static constexpr int kMinContentHeight = 710;
    static constexpr int kTopHeight = 36;
    static constexpr int kBottomClosedHeight = 51;

    explicit QZWarrantStrategy(QWidget *parent = nullptr, Services services = {});
    ~QZWarrantStrategy() override;

    QWidget *view() { return this; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    QZWarrantFormLogic *formLogic() { return &m_logic; }

    // Called after a successful save of a warrant plan (edited: an existing one).
    void setJumpMyStrategyPlanBlock(JumpMyStrategyPlanBlock block) { m_jumpBlock = std::move(block); }
    const JumpMyStrategyPlanBlock &jumpMyStrategyPlanBlock() const { return m_jumpBlock; }
    void refreshWarrantStrategy();
    void setupWarrantStrategyPlanWithModel(const QZMyStrategyPlanModel &plan);
    // Toggles "1" or "0"; direction -1 ascending, anything else descending.
    void reloadDataSortedBy(const QString &sortKey, const QString &dc, const QString &dp, const QString &bu,
                            const QString &be, qint64 orderDirection);

    void requestWarrantData();
    void requestWarrantTypeRate();
    void updateUpDownViewFrame(const QVariant &answer);
    // Toggles, reset and plans: the rows the toggles switch off follow.
    void updateTextFieldsFrameColor();
    void resetBtnClick();
    // The host's lifecycle (the screener page): the push and Level-2
    // observers and the quote line are held only while the tab shows.
    void viewWillAppear();
    void viewWillDisappear();
    void viewDidDisappear();

    qz::QZWarrantFormState &formState() { return m_logic.state(); }
    QZWarrantStrategyTableVC *warrantTableVC() const { return m_table; }
    QZWarrantUpDownView *gouguView() const { return m_gougu; }
    QZWarrantUpDownView *bullBearView() const { return m_bullBear; }
    QAbstractButton *typeToggle(int index) const { return m_toggles.at(size_t(index)); }
    QZConditionRangeField *rangeField(int field) const { return m_fields.at(size_t(field)); }
    QZWarrantCaptionLabel *rowCaption(int row) const { return m_rowCaptions.at(size_t(row)); }
    QZWarrantCaptionLabel *rowSeparator(int row) const { return m_rowSeparators.at(size_t(row)); }
    QZWarrantDropBox *dropBox(int box) const { return m_boxes.at(size_t(box)); }
    QMenu *boxMenu(int box) const;
    QZScrollView *scrollView() const { return m_scrollView; }
    QWidget *clipBgView() const { return m_clipBgView; }
    // The underlying's search and quote line over the form, the reset and
    // save strip under its column, the issuer picker of the issuer box.
    QZWarrantUnderlyingView *underlyingView() const { return m_underlying; }
    QZWarrantPlanView *planView() const { return m_planView; }
    QZWarrantPublisherVC *publisherVC() const { return m_publisherVC; }
    QWidget *bottomBgView() const { return m_bottomBgView; }

    // What was asked, in order ("refresh", "setup:<name>", "reload:<key>,dc,dp,bu,be,<dir>").
    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // A box's click: its menu, or the issuer pop-up.
    void menuButtonAction(int tag);

    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet *field) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUI();
    void initDescLabels(QWidget *content);
    void initMenuBtn(QWidget *content);
    void initTextFields(QWidget *content);
    QMenu *menuFor(int box);
    void showPublisherWindow();
    void setUnderlying(const QZStockItem &stock);
    void syncFromLogic();
    void layoutUI();
    int fieldIndex(const QObject *field) const;

    Services m_services;
    QZWarrantFormLogic m_logic;
    qz::QZLatestTicket m_rateTicket;
    QWidget *m_leftView = nullptr;
    QZScrollView *m_scrollView = nullptr;
    QWidget *m_clipBgView = nullptr;
    QWidget *m_bottomBgView = nullptr;
    QZWarrantUnderlyingView *m_underlying = nullptr;
    QZWarrantPlanView *m_planView = nullptr;
    QPointer<QZWarrantPublisherVC> m_publisherVC;
    QZWarrantStrategyTableVC *m_table = nullptr;
    QZWarrantUpDownView *m_gougu = nullptr;
    QZWarrantUpDownView *m_bullBear = nullptr;
    std::array<QAbstractButton *, 4> m_toggles{};
    std::array<QZWarrantDropBox *, QZWarrantFormLogic::BoxCount> m_boxes{};
    std::array<QMenu *, QZWarrantFormLogic::BoxCount> m_menus{};
    std::array<QZConditionRangeField *, qz::QZWarrantFormRules::kFieldCount> m_fields{};
    std::array<QZWarrantCaptionLabel *, qz::QZWarrantFormState::RowCount> m_rowCaptions{};
    std::array<QZWarrantCaptionLabel *, qz::QZWarrantFormState::RowCount> m_rowSeparators{};
    JumpMyStrategyPlanBlock m_jumpBlock;
    QStringList m_calls;
    bool m_started = false;
    bool m_syncing = false;
    qz::ScreenLifetime m_lifetime{this};
};
