#pragma once

#include "trade/cards/QZRenameCardDelegate.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class DrawViewBgColor;
class QMenu;
class QZButton;
class QZTradeCardRenameWC;
class QZTradeTabCardDelegate;

// One tab of the card strip: a painted face in its background colour with
// the card's name centred on it and 1-pt lines along its right and bottom
// edges. Its position is the decimal identifier the strip gives it. A custom
// card (position at least the fixed count) also has a close button at its
// left edge, shown while selected or hovered, and a context menu with
// "重命名" that opens the rename window. The strip selects, colours,
// renumbers and removes it; the tab only draws and reports. Main thread
// only.
class QZTradeTabCards : public QWidget, public QZRenameCardDelegate
{
    Q_OBJECT

public:
    static inline const QString kRenameTitle = QStringLiteral("重命名");

    QZTradeTabCards(const QRect &frame, bool isNeedHover, const QColor &defBgColor, const QColor &hovBgColor,
                    const QString &titName, const QColor &txtColor, const QColor &hovTxtColor,
                    const QFont &txtFont, const QColor &selectTxtColor, qint64 currentIndex,
                    qint64 defaultCardsNum, QWidget *parent = nullptr);
    ~QZTradeTabCards() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool isSelectCard() const { return m_isSelectCard; }
    void setIsSelectCard(bool selected);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);
    QColor txtColor() const { return m_isSelectCard ? m_selectTxtColor : m_txtColor; }

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    qint64 position() const { return m_identifier.toLongLong(); }
    bool isCustomCard() const { return position() >= m_defCards; }

    QZTradeTabCardDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZTradeTabCardDelegate *delegate) { m_delegate = delegate; }

    QZButton *delBtn() const { return m_delBtn; }
    // Where the name is drawn, in the tab's own measure (top left).
    QRectF labelRect() const { return m_labelRect; }
    // Made on the first rename and kept with the tab.
    QZTradeCardRenameWC *cardRenameWc() const;
    // A new menu of the one entry, for a custom card.
    QMenu *cardMenu();
    // The menu's entry: opens the rename window for a custom card.
    void reNameAction(const QString &itemTitle);

    // QZRenameCardDelegate
    void renameCardCallBack(const QString &name) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void UpDataUI(qint64 currentIndex);
    void setTxtFiledFrame();
    void perInfoAction();

    bool m_needHover;
    QColor m_defColor;
    QColor m_hovColor;
    QColor m_bgColor;
    QColor m_txtColor;
    QColor m_hovTxtColor;
    QColor m_selectTxtColor;
    QFont m_font;
    QString m_title;
    qint64 m_defCards;
    bool m_isSelectCard = false;
    QString m_identifier;
    QRectF m_labelRect;
    DrawViewBgColor *m_trailingLine = nullptr;
    DrawViewBgColor *m_bottomLine = nullptr;
    QZButton *m_delBtn = nullptr;
    QPointer<QZTradeCardRenameWC> m_cardRenameWc;
    QZTradeTabCardDelegate *m_delegate = nullptr;
};
