#pragma once

#include "session/codetable/QZSearchStockData.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QZSearchFiledDelegate;
class TextFiledCursorSet;

// The stock search field: every edit of the user searches the local code
// table, off the main thread, and hands the rows of the latest edit to the
// delegate; the navigation keys typed into it go to the delegate too. Text
// set in code searches nothing.
class SearchView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kClearButtonSize = 20;

    explicit SearchView(QWidget *parent = nullptr);
    ~SearchView() override;

    TextFiledCursorSet *searchFiled() const { return m_searchFiled; }
    QPushButton *clearBtn() const { return m_clearBtn; }

    // Held without owning.
    QZSearchFiledDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZSearchFiledDelegate *delegate) { m_delegate = delegate; }

    bool onlyStock() const { return m_onlyStock; }
    void setOnlyStock(bool flag) { m_onlyStock = flag; }
    bool onlyHKStock() const { return m_onlyHKStock; }
    void setOnlyHKStock(bool flag) { m_onlyHKStock = flag; }
    bool exceptSectionStocks() const { return m_exceptSectionStocks; }
    void setExceptSectionStocks(bool flag) { m_exceptSectionStocks = flag; }

    // The rows of the last delivered search.
    const QList<QZSearchStockData> &resultArr() const { return m_resultArr; }
    bool isSearch() const { return m_isSearch; }

    QColor searchViewBacgroundColor() const { return m_backgroundColor; }
    void setSearchViewBacgroundColor(const QColor &color);

    void clearBtnClick();

    // The placeholder, its colour and the typed text's colour.
    void setFieldTexts(const QString &placeholder, const QColor &placeholderColor, const QColor &textColor);
    // The panels' small box: 12-px type, the skin's close icon on the clear button, stocks only.
    void setUpPanelBox(const QString &placeholder, const QColor &placeholderColor, const QColor &textColor,
                       const QColor &background, QZSearchFiledDelegate *delegate);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void controlTextDidChange(const QString &text);
    void searchFinished(quint64 generation, const QList<QZSearchStockData> &rows);
    void layOutClearButton();

    TextFiledCursorSet *m_searchFiled = nullptr;
    QPushButton *m_clearBtn = nullptr;
    QZSearchFiledDelegate *m_delegate = nullptr;
    bool m_onlyStock = true;
    bool m_onlyHKStock = false;
    bool m_exceptSectionStocks = false;
    QList<QZSearchStockData> m_resultArr;
    bool m_isSearch = false;
    QColor m_backgroundColor;
    // Answers of earlier edits are dropped.
    quint64 m_generation = 0;
};
