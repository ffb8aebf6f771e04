#pragma once

#include "screener/conditions/QZConditionPageView.h"
#include "screener/conditions/QZStockPickerDropDownMenuVC.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/popups/QZPopWindowDelegate.h"

#include <QPointer>

#include <array>

class QMenu;
class QPushButton;
class QZBaseView;
class QZButton;
class TextFiledCursorSet;

// The Hong Kong fundamental conditions: industry, concept and listing-date
// choices over the fifteen valuation, growth and market-value ranges.
class QZStockPickerFundamentalVC : public qz::QZConditionPageView, public QZPopWindowDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageHeight = 586;
    // The choice boxes' tags; 0 and 1 are the one-code choices of pages
    // that have them (the US exchange and index).
    static constexpr qint64 kExchangeTag = 0;
    static constexpr qint64 kIndexTag = 1;
    static constexpr qint64 kListingDateTag = 2;
    static constexpr qint64 kIndustryTag = 3;
    static constexpr qint64 kConceptTag = 4;

    // The block lists come from the configuration, else the saved copy.
    explicit QZStockPickerFundamentalVC(QWidget *parent = nullptr);
    // With the block lists given (entries {"industryName", "securityCode"}).
    QZStockPickerFundamentalVC(const QVariantList &industries, const QVariantList &concepts,
                               QWidget *parent = nullptr);
    ~QZStockPickerFundamentalVC() override;

    qint64 fundamentalModelConditionsCount() const { return logic().conditionsCount(); }
    void configFundamentalViewWithModel(const QZMyStrategyPlanModel &plan);
    void resetConditions();

    TextFiledCursorSet *industryLabel() const { return m_industryLabel; }
    TextFiledCursorSet *conceptLabel() const { return m_conceptLabel; }
    TextFiledCursorSet *listingDateLabel() const { return m_listingDateLabel; }
    QZBaseView *industryContainerView() const { return m_industryContainerView; }
    QZBaseView *conceptContainerView() const { return m_conceptContainerView; }
    QZBaseView *listingDateContainerView() const { return m_listingDateContainerView; }
    // The box of a tag, null for a tag the page has not.
    QZBaseView *containerView(qint64 tag) const;
    TextFiledCursorSet *choiceLabel(qint64 tag) const;
    // Every choice box: the one-code ones, industry, concept, listing date.
    QList<QZBaseView *> dropMenusArrM() const;
    QPushButton *triangleButton(qint64 tag) const;

    // Made on first use.
    QZStockPickerDropDownMenuVC *industryMenuVC();
    QZStockPickerDropDownMenuVC *conceptMenuVC();
    // Made on first use; the current period's item is checked.
    QMenu *listingDateMenu() { return choiceMenu(kListingDateTag); }
    // The single-choice menu of tag 0, 1 or 2, made on first use and checked
    // on the stored tag at each call; null for a choice the page has not.
    QMenu *choiceMenu(qint64 tag);
    QZPopWindow *industryWindow() const { return m_industryWindow; }
    QZPopWindow *conceptWindow() const { return m_conceptWindow; }
    bool isIndustryWindowOpen() const { return m_isIndustryWindowOpen; }
    bool isConceptWindowOpen() const { return m_isConceptWindowOpen; }

    // Opens or closes the choice of the box with that tag.
    void menuButtonAction(qint64 tag);
    void handleDropMenuString(const QList<class QCheckBox *> &buttons, bool clickAll, const QString &goal);
    void listingDateMenuClick(qint64 tag);
    // An item of a one-code choice's menu (choice 0 exchange, 1 index).
    void codeChoiceMenuClick(int choice, qint64 tag);
    void updateIndustryLabelBgColor();
    void updateConceptLabelBgColor();
    void updateListingDateLabelBgColor();

protected:
    // What sets one market's page apart.
    struct PageParts
    {
        std::vector<qz::QZConditionRange> ranges;
        std::vector<qz::QZConditionCodeChoice> codeChoices;
        std::vector<QString> listingDateTitles;
        int pageHeight;
        QVariantList industries;
        QVariantList concepts;
        // The number in each triangle button's name, by box tag (0 for none).
        std::array<int, 5> triangleNumbers;
        QString disabledRangeKey; // a range shown disabled, or empty
        QString objectName;
    };
    QZStockPickerFundamentalVC(const PageParts &parts, QWidget *parent);

    void mousePressEvent(QMouseEvent *event) override;

private:
    static PageParts hongKongParts(const QVariantList &industries, const QVariantList &concepts);
    void initUI(const PageParts &parts);
    QZBaseView *initChoiceBox(qint64 tag, int row, TextFiledCursorSet **label, int triangleNumber);
    bool isChoiceSet(qint64 tag) const;
    void showRanges(bool resetEveryBorder);
    QPushButton *setupBtnWithTag(qint64 tag, QWidget *box);
    void updateChoiceLook(QZBaseView *box, TextFiledCursorSet *label, qint64 tag);
    void openDropDown(qint64 tag);
    void showChoiceLabels();
    void showChoicesInMenus();

    std::vector<QZBaseView *> m_codeContainerViews;
    std::vector<TextFiledCursorSet *> m_codeLabels;
    QZBaseView *m_industryContainerView = nullptr;
    QZBaseView *m_conceptContainerView = nullptr;
    QZBaseView *m_listingDateContainerView = nullptr;
    TextFiledCursorSet *m_industryLabel = nullptr;
    TextFiledCursorSet *m_conceptLabel = nullptr;
    TextFiledCursorSet *m_listingDateLabel = nullptr;
    QList<QZTipsButton *> m_choiceTitles;
    QPointer<QZStockPickerDropDownMenuVC> m_industryMenuVC;
    QPointer<QZStockPickerDropDownMenuVC> m_conceptMenuVC;
    QPointer<QZPopWindow> m_industryWindow;
    QPointer<QZPopWindow> m_conceptWindow;
    std::array<QMenu *, 3> m_choiceMenus{};
    int m_disabledRow = -1;
    bool m_isIndustryWindowOpen = false;
    bool m_isConceptWindowOpen = false;
};
