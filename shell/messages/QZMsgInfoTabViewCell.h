#pragma once

#include "shell/messages/QZMsgInfoCellLayout.h"

#include "MessageNewsMessages.pb.h"

#include <QWidget>

#include <functional>

class DrawViewBgColor;
class QZButton;
class QZLabel;

// A message row of the message centre. Laid out by category; a price alert
// about a tradable security shows buy and sell while the mouse is over it.
class QZMsgInfoTabViewCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kIdentifier = "QZMsgInfoTabViewCellID";
    static constexpr int kContentFontPixels = 14;
    static constexpr double kParagraphSpacing = 4;
    static constexpr double kButtonWidth = 30;
    static constexpr double kButtonHeight = 22;

    // Row and side: 0 buy, 1 sell.
    using MsgInfoBlock = std::function<void(qint64 row, qint64 side)>;

    explicit QZMsgInfoTabViewCell(QWidget *parent = nullptr);

    // The height of a content text laid out at the width.
    static double contentHeight(const QString &text, double width);

    const InternalMsg &infoModel() const { return m_infoModel; }
    void setInfoModel(const InternalMsg &message) { m_infoModel = message; }
    qint64 row() const { return m_row; }
    void setRow(qint64 row) { m_row = row; }
    qint64 currentIndex() const { return m_currentIndex; }
    // Lays the cell out for the category, from a clean state.
    void setCurrentIndex(qint64 category);
    // Sets the model and the category, then the texts: what the window does
    // for each row.
    void fill(const InternalMsg &message, qint64 category, qint64 row);

    const qz::QZMsgInfoCellLayout &layoutRule() const { return m_layout; }
    bool supportHover() const { return m_layout.supportHover; }
    bool isIndex() const { return m_layout.isIndex; }
    qint64 marketType() const { return m_layout.marketType; }
    qint64 stockType() const { return m_layout.stockType; }

    MsgInfoBlock msgInfoBlock() const { return m_msgInfoBlock; }
    void setMsgInfoBlock(MsgInfoBlock block) { m_msgInfoBlock = std::move(block); }

    QZLabel *titName() const { return m_titName; }
    QZLabel *dateTxt() const { return m_dateTxt; }
    QZLabel *bottomDateTxt() const { return m_bottomDateTxt; }
    QZLabel *infoMsgTxt() const { return m_infoMsgTxt; }
    QZButton *buyBtn() const { return m_buyBtn; }
    QZButton *sellBtn() const { return m_sellBtn; }
    DrawViewBgColor *bottomLine() const { return m_bottomLine; }
    bool isMouseInside() const { return m_mouseInside; }

    void buyAction();
    void sellAction();
    // The list scrolls: buy and sell go until the mouse enters again.
    void hideTradeButtons();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QZButton *makeTradeButton(const QString &name, const QString &title, const QColor &color);
    void layOut();
    void showHover(bool inside);

    InternalMsg m_infoModel;
    qint64 m_row = 0;
    qint64 m_currentIndex = 0;
    qz::QZMsgInfoCellLayout m_layout;
    MsgInfoBlock m_msgInfoBlock;
    bool m_mouseInside = false;
    QZLabel *m_titName = nullptr;
    QZLabel *m_dateTxt = nullptr;
    QZLabel *m_bottomDateTxt = nullptr;
    QZLabel *m_infoMsgTxt = nullptr;
    QZButton *m_buyBtn = nullptr;
    QZButton *m_sellBtn = nullptr;
    DrawViewBgColor *m_bottomLine = nullptr;
};
