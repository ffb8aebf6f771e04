#pragma once

#include "screener/conditions/QZStockPickerAllLogic.h"
#include "uikit/popups/QZPopWindowDelegate.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QMenu;
class QZBaseView;
class QZConditionRangeField;
class QZPopWindow;
class QZScrollView;
class QZStockPickerDropDownMenuVC;
class QZTipsButton;
class TextFiledCursorSet;

namespace qz {
class QZStockPickerAllColumn;
}

// The one-page condition editor: every Hong Kong and US condition in one
// scrolling column 270 points wide, the five choices over the 32 ranges. What
// the member picks and types goes into the current market's text holder;
// updateFilterConditionsByMarketType puts two holders back on the page. It
// makes no record and sends nothing; no screen opens it yet.
class QZStockPickerAllVC : public QWidget, public QZPopWindowDelegate
{
    Q_OBJECT

public:
    using CountBlock = std::function<void()>;
    using Holder = qz::QZStockPickerAllLogic::Holder;

    static constexpr int kDocumentWidth = 270;
    static constexpr int kMinimumDocumentHeight = 1220;
    // Taken from the main window's height for the bars around the column.
    static constexpr int kChromeHeight = 210;

    explicit QZStockPickerAllVC(QWidget *parent = nullptr);
    ~QZStockPickerAllVC() override;

    QWidget *view() { return this; }
    qz::QZStockPickerAllLogic &logic() { return *m_logic; }
    const qz::QZStockPickerAllLogic &logic() const { return *m_logic; }
    void setCountBlock(CountBlock block) { m_countBlock = std::move(block); }

    // The entry: the market (0 Hong Kong, 2 US), then the restore from the
    // fundamental and the technical holder.
    void updateFilterConditionsByMarketType(qint64 marketType, Holder fundModel, Holder techModel);
    qint64 marketType() const { return m_logic->marketType(); }
    const Holder &hkFundamentalModel() const { return m_logic->hkFundamentalModel(); }
    const Holder &usFundamentalModel() const { return m_logic->usFundamentalModel(); }

    QZScrollView *scrollView() const { return m_scrollView; }
    QWidget *clipBgView() const;
    QZBaseView *containerView(qint64 tag) const;
    TextFiledCursorSet *choiceLabel(qint64 tag) const;
    QZTipsButton *titleButton(const QString &element) const;
    // The 64 range fields, each row's from field before its to field.
    const QList<QZConditionRangeField *> &rangeFields() const;
    // The border colour text a choice box was last given.
    QString boxBorderColor(qint64 tag) const;

    // Made on first use, checked on the stored tag at each call.
    QMenu *choiceMenu(qint64 tag);
    QMenu *exchangeMenu() { return choiceMenu(qz::QZStockPickerAllLogic::kExchangeTag); }
    QMenu *indexMenu() { return choiceMenu(qz::QZStockPickerAllLogic::kIndexTag); }
    QMenu *listingDateMenu() { return choiceMenu(qz::QZStockPickerAllLogic::kListingDateTag); }
    QZStockPickerDropDownMenuVC *industryMenuVC();
    QZStockPickerDropDownMenuVC *conceptMenuVC();
    QZPopWindow *industryWindow() const;
    QZPopWindow *conceptWindow() const;
    bool isIndustryWindowOpen() const { return m_isIndustryWindowOpen; }
    bool isConceptWindowOpen() const { return m_isConceptWindowOpen; }

    // A click on a choice box, by its tag.
    void menuButtonAction(qint64 tag);
    void exchangeMenuClick(qint64 tag);
    void indexMenuClick(qint64 tag);
    void listingDateMenuClick(qint64 tag);
    void handleDropMenuString(const QList<QCheckBox *> &buttons, bool clickAll, const QString &goal);

    // The main window's height, 0 without one.
    double mainWindowHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void initUI();
    QZBaseView *initChoiceBox(qint64 tag, int row);
    void setViewBorderColor(QZBaseView *box, const QString &colorText);
    void toggleWindow(bool industry);
    void updateViewsFrameState(qint64 marketType);
    void showChoiceLabels();
    void showRangeTexts();
    void setTextColor(QWidget *widget, const QColor &color);
    void layoutDocument();

    qz::QZStockPickerAllLogic *m_logic = nullptr;
    QZScrollView *m_scrollView = nullptr;
    qz::QZStockPickerAllColumn *m_column = nullptr;
    std::array<QZBaseView *, 5> m_boxes{};
    std::array<TextFiledCursorSet *, 5> m_labels{};
    std::array<QMenu *, 3> m_menus{};
    QPointer<QZStockPickerDropDownMenuVC> m_industryMenuVC;
    QPointer<QZStockPickerDropDownMenuVC> m_conceptMenuVC;
    QPointer<QZPopWindow> m_industryWindow;
    QPointer<QZPopWindow> m_conceptWindow;
    bool m_isIndustryWindowOpen = false;
    bool m_isConceptWindowOpen = false;
    QColor m_titleColor;
    QSize m_currentSize;
    CountBlock m_countBlock;
};
