#pragma once

#include "screener/conditions/QZStockPickerPaneLayout.h"
#include "uikit/views/QZTabViewDelegate.h"

#include "MemberDataMessages.pb.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QZBaseView;
class QZConditionRangeField;
class QZMyStrategyPlanModel;
class QZScrollView;
class QZStockPickerAllAspectsVC;
class QZStockPickerFundamentalVC;
class QZStockPickerTechnicalVC;
class QZTabView;

namespace qz {
class QZConditionPageView;
}

// The Hong Kong condition pane of the stock picker: tabs 基本面, 技术面 and
// 全部 over a scrolling area that shows the page of the tab. It counts the
// pages' conditions in the tab titles, runs the owner's request callback
// after every change, gathers the records of both pages, refills and resets
// them, and keeps one range field highlighted across its pages.
class QZHKStockPickerVC : public QWidget, public QZTabViewDelegate
{
    Q_OBJECT

public:
    using RequestBlock = std::function<void()>;

    explicit QZHKStockPickerVC(QWidget *parent = nullptr);
    ~QZHKStockPickerVC() override;

    QWidget *view() { return this; }
    void setRequestBlock(RequestBlock block) { m_requestBlock = std::move(block); }

    // Fundamental records first, then the technical ones.
    QList<PickerConditionParam> packageRequestParams();
    // Shows 全部 and refills both pages; the request callback runs once.
    void fillStrategyDataWithModel(const QZMyStrategyPlanModel &plan);
    void resetConditions();

    qint64 currentIndex() const { return m_currentIndex; }
    QZTabView *tabMenu() const { return m_tabMenu; }
    QZScrollView *scrollView() const { return m_scrollView; }
    QZBaseView *clipBgView() const { return m_clipBgView; }
    // Made on first use.
    QZStockPickerFundamentalVC *fundamentalVC();
    QZStockPickerTechnicalVC *technicalVC();
    QZStockPickerAllAspectsVC *allVC();
    QZConditionRangeField *editedTextField() const;

    void updateTabMenuTitles();
    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;
    void changeEditTFBorder(QZConditionRangeField *field);
    // The main window's height, 0 without one.
    double mainWindowHeight() const;

protected:
    // What sets one market's pane apart.
    struct PaneParts
    {
        qz::QZStockPickerPaneLayout layout;
        QString objectName;
        qint64 technicalMarketType;
        std::function<QZStockPickerFundamentalVC *(QWidget *parent)> makeFundamental;
        std::function<QZStockPickerAllAspectsVC *(QZStockPickerFundamentalVC *, QZStockPickerTechnicalVC *,
                                                  QWidget *parent)>
            makeAllAspects;
    };
    QZHKStockPickerVC(PaneParts parts, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setupUI();
    void initTabMenu();
    void _layoutUI();
    QWidget *_preContentView();
    void placeInClipView(QWidget *view);
    void scrollToPageTop();
    void countChanged();
    // The page's closures hold the pane weakly.
    void connectPage(qz::QZConditionPageView *page);

    static PaneParts hongKongParts();

    PaneParts m_parts;
    qint64 m_currentIndex = 0;
    QSize m_currentSize;
    QZBaseView *m_topView = nullptr;
    QZBaseView *m_horLineView = nullptr;
    QZScrollView *m_scrollView = nullptr;
    QZBaseView *m_clipBgView = nullptr;
    QZTabView *m_tabMenu = nullptr;
    QZStockPickerFundamentalVC *m_fundamentalVC = nullptr;
    QZStockPickerTechnicalVC *m_technicalVC = nullptr;
    QZStockPickerAllAspectsVC *m_allVC = nullptr;
    QPointer<QZConditionRangeField> m_editedTextField;
    RequestBlock m_requestBlock;
};
