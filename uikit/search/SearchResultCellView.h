#pragma once

#include <QColor>
#include <QWidget>

class QPushButton;
class QZLabel;
class SearchResultCellViewDelegate;

// A row of the search result list: code, name and kind, and the watchlist
// button at the right end. Lit while the mouse is over it or it is the
// chosen row.
class SearchResultCellView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kButtonSize = 20;
    static constexpr const char *kAddImage = "QZStock_klineAdd";
    static constexpr const char *kMinusImage = "QZStock_klineMinus";

    explicit SearchResultCellView(QWidget *parent = nullptr);

    QZLabel *txtCode() const { return m_txtCode; }
    QZLabel *txtName() const { return m_txtName; }
    QZLabel *txtType() const { return m_txtType; }
    QPushButton *btnAdd() const { return m_btnAdd; }

    // Invalid colours stand for the theme's.
    QColor txtColor() const;
    void setTxtColor(const QColor &color) { m_txtColor = color; }
    QColor hoverColor() const;
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QColor hoverBgColor() const;
    void setHoverBgColor(const QColor &color) { m_hoverBgColor = color; }
    QColor defBgColor() const;
    void setDefBgColor(const QColor &color) { m_defBgColor = color; }

    bool isHover() const { return m_isHover; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool flag);
    bool isExisted() const { return m_isExisted; }
    void setIsExisted(bool flag);
    void setToHoverState(bool flag);
    void updateTxtColor(const QColor &color);

    // The image the button shows, and the colour behind the texts.
    QString btnImageName() const { return m_btnImageName; }
    QColor currentBgColor() const { return m_currentBgColor; }

    SearchResultCellViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(SearchResultCellViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setButtonImage(const char *name);

    QZLabel *m_txtCode = nullptr;
    QZLabel *m_txtName = nullptr;
    QZLabel *m_txtType = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QColor m_txtColor;
    QColor m_hoverColor;
    QColor m_hoverBgColor;
    QColor m_defBgColor;
    QColor m_currentBgColor;
    QString m_btnImageName;
    bool m_isHover = false;
    bool m_isSelected = false;
    bool m_isExisted = false;
    SearchResultCellViewDelegate *m_delegate = nullptr;
};
