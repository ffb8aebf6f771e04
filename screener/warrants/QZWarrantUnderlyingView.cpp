/*
 * Turns the stock chosen in the search box into the current underlying and shows its quote on
 * three labels. Reports from the search box arrive through the delegate methods; result rows go
 * into a list inside a pop-up, and both are built on first need. Return and a click meet in
 * apply(), which passes the stock to the logic through setUnderlying(), closes the pop-up and then
 * calls the form's block. The logic holds the stock and its quote, and its redraw block leads back
 * to updateStockInfo(), which reads everything again from there.
 */
#include "screener/warrants/QZWarrantUnderlyingView.h"

#include "common/QZSkinThemeManager.h"
#include "quote/card/QZQuoteCardLogic.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

QColor underlyingColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QLatin1String(key));
}

void underlyingTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The field's frame: a 1-px border in its own colour around the box.
class QZWarrantSearchFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), underlyingColor("kTheme_trade_txt_bg"));
        painter.setPen(underlyingColor("kTheme_trade_borderColor"));
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, so the right and bottom lines would fall outside the widget without the -1: a
        // 150 by 24 box needs a 149 by 23 rectangle.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

QZWarrantUnderlyingView::QZWarrantUnderlyingView(qz::QZWarrantUnderlyingServices services, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("warrantUnderlyingView"));
    m_logic = new qz::QZWarrantUnderlyingLogic(std::move(services), this);
    // The block writes to the three labels, which are still null here, so nothing between this
    // line and their creation may cause a redraw.
    m_logic->setRedrawBlock([this] { updateStockInfo(); });

    m_searchBgView = new QZWarrantSearchFrame(this);
    m_searchBgView->setObjectName(QStringLiteral("searchBgView"));
    m_searchBgView->setFixedSize(150, 24);
    m_searchView = new SearchView(m_searchBgView);
    m_searchView->setObjectName(QStringLiteral("searchView"));
    m_searchView->setUpPanelBox(QStringLiteral("输入股票"), underlyingColor("kTheme_t_edit_def"),
                                underlyingColor("kTheme_t_main"), underlyingColor("kTheme_trade_txt_bg"), this);
    m_searchView->setOnlyStock(true);
    m_searchView->setOnlyHKStock(true);
    // The form may dress itself with a style sheet, which would repaint the
    // field in the default colours: the field says its own.
    m_searchView->searchFiled()->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: none; }")
            .arg(underlyingColor("kTheme_trade_txt_bg").name(QColor::HexArgb),
                 underlyingColor("kTheme_t_main").name(QColor::HexArgb)));
    // One pixel in from each side of the 150 by 24 frame, so the field does not cover the border
    // the frame paints.
    m_searchView->setGeometry(1, 1, 148, 22);

    QFont font;
    font.setPixelSize(12);
    m_stockNameLabel = new QLabel(this);
    m_stockNameLabel->setObjectName(QStringLiteral("stockNameLabel"));
    m_priceLabel = new QLabel(this);
    m_priceLabel->setObjectName(QStringLiteral("priceAndHighLowLimitedLabel"));
    m_waveMinLabel = new QLabel(this);
    m_waveMinLabel->setObjectName(QStringLiteral("waveMinLabel"));
    // updateStockInfo() fills this label with HTML spans, because the low and the high each have a
    // colour of their own.
    m_waveMinLabel->setTextFormat(Qt::RichText);
    for (QLabel *label : {m_stockNameLabel, m_priceLabel, m_waveMinLabel})
        label->setFont(font);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_searchBgView);
    row->addWidget(m_stockNameLabel);
    row->addWidget(m_priceLabel);
    row->addWidget(m_waveMinLabel);
    row->addStretch(1);
    // Gives the labels their colours and text before any underlying has been set.
    updateStockInfo();
}

QZWarrantUnderlyingView::~QZWarrantUnderlyingView()
{
    // Child widgets are deleted by the QWidget destructor, when the members and overrides of this
    // class are already gone. Clearing the delegates first keeps a late report from reaching them.
    // The pop-up exists only after a first search, hence the test.
    m_searchView->setDelegate(nullptr);
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
}

void QZWarrantUnderlyingView::setUnderlying(const QZStockItem &stock)
{
    // Shows the name at once. updateStockInfo() leaves this text alone while the quote has no name
    // yet, so the label does not go blank in between.
    m_stockNameLabel->setText(stock.name());
    m_logic->queryCurrentStockData(stock);
    // Read back from the logic after the query, so the field shows the stock the logic holds and
    // not merely the one passed in.
    showCodeInField(m_logic->stockItem());
}

void QZWarrantUnderlyingView::appear()
{
    m_logic->appear();
}

void QZWarrantUnderlyingView::disappear()
{
    m_logic->disappear();
}

void QZWarrantUnderlyingView::showCodeInField(const QZStockItem &stock)
{
    TextFiledCursorSet *field = m_searchView->searchFiled();
    field->setText(stock.codeShowed());
    // Setting the text leaves the cursor at its end; moving it to the start keeps the beginning of
    // a long code in sight.
    field->setCursorPosition(0);
    m_searchView->clearBtn()->show();
}

void QZWarrantUnderlyingView::restoreSearchFieldIfEmpty()
{
    // Text the user has typed is left as it is, and without a valid underlying the field stays
    // empty.
    const QZStockItem &stock = m_logic->stockItem();
    if (!QZStockItem::isValid(stock) || !m_searchView->searchFiled()->text().isEmpty())
        return;
    QString code = stock.securityCode();
    // The suffix is matched in either case: "00700.HK" and "00700.hk" both become "00700", while a
    // code without it is shown whole.
    const qsizetype suffix = code.indexOf(QLatin1String(".HK"), 0, Qt::CaseInsensitive);
    if (suffix >= 0)
        code.truncate(suffix);
    m_searchView->searchFiled()->setText(code);
    m_searchView->clearBtn()->show();
}

QZSearViewController *QZWarrantUnderlyingView::ensureSearchVC()
{
    // m_searchVC is a QPointer and turns null when the list is destroyed, so this test covers both
    // the first use and a list that has gone. Callers should come through here rather than use the
    // member, which may be null.
    if (!m_searchVC) {
        m_searchVC = QZSearViewController::makeHidden(this, this);
        m_searchVC->setShowAddBtn(false);
        // As the field: its own background under a host's style sheet.
        m_searchVC->scrollView()->viewport()->setStyleSheet(
            QStringLiteral("background: %1;").arg(m_searchVC->bgColor().name(QColor::HexArgb)));
    }
    return m_searchVC;
}

void QZWarrantUnderlyingView::searchViewPopUpWindow(SearchView *, const QList<QZSearchStockData> &rows)
{
    QZSearViewController *list = ensureSearchVC();
    const QRectF content(0, 0, kPopWidth, kPopHeight);
    // Built once and reused by later searches; the delegate and the content view are therefore set
    // only here, while position and rows are renewed on each call.
    if (!m_popWindow) {
        auto *pop = new QZPopWindow(content, this);
        pop->setObjectName(QStringLiteral("underlyingSearchPopWindow"));
        pop->setPopDelegate(this);
        pop->setContentView(list);
        m_popWindow = pop;
    }
    // Hangs from the box's bottom-left corner.
    m_popWindow->move(m_searchBgView->mapToGlobal(QPoint(0, m_searchBgView->height())));
    list->setGeometry(content.toRect());
    if (rows.isEmpty()) {
        m_popWindow->popDownWindow();
        return;
    }
    list->setSelectRow(0);
    list->setData(rows);
    m_popWindow->popUpWindow();
}

void QZWarrantUnderlyingView::searchViewPopDownWindow(SearchView *)
{
    m_searchView->searchFiled()->setFocus();
    QZSearViewController::dropPopWindow(m_popWindow, m_searchVC, this);
}

void QZWarrantUnderlyingView::selectResultRow(int row)
{
    QZSearViewController *list = ensureSearchVC();
    // Only a row the list accepts is remembered for Return. The order matters, since at() needs an
    // index inside the data.
    if (list->highlightRow(row))
        m_enertItem = list->data().at(row);
}

void QZWarrantUnderlyingView::searchViewMoveUpItem(SearchView *)
{
    QZSearViewController *list = ensureSearchVC();
    // An empty result means there is no row to move to; highlight and remembered row then stay as
    // they are.
    if (const auto row = qz::QZQuoteCardLogic::moveUp(list->selectRow(), int(list->data().size())))
        selectResultRow(*row);
}

void QZWarrantUnderlyingView::searchViewMoveDownItem(SearchView *)
{
    QZSearViewController *list = ensureSearchVC();
    if (const auto row = qz::QZQuoteCardLogic::moveDown(list->selectRow(), int(list->data().size())))
        selectResultRow(*row);
}

void QZWarrantUnderlyingView::searchViewEnterItem(SearchView *)
{
    QZSearViewController *list = ensureSearchVC();
    // Return is decided from the rows, the row last reached with the arrow keys and the selected
    // index. When that gives no stock, nothing is applied and the pop-up is left alone.
    if (const auto stock = qz::QZQuoteCardLogic::enterPick(list->data(), m_enertItem, list->selectRow()))
        apply(*stock);
}

void QZWarrantUnderlyingView::searchVcDidSelectedItem(QZSearViewController *, const QZSearchStockData &row)
{
    // A click brings its own row, so the row remembered from the arrow keys plays no part.
    apply(qz::QZQuoteCardLogic::clickPick(row));
}

void QZWarrantUnderlyingView::apply(const QZStockItem &stock)
{
    // The logic must have the new stock before the block runs, as the block is handed the logic's
    // copy. setUnderlying() itself never calls the block, so the form can call it from there
    // without starting another round.
    setUnderlying(stock);
    if (m_popWindow)
        m_popWindow->popDownWindow();
    if (m_didChoose)
        m_didChoose(m_logic->stockItem());
}

void QZWarrantUnderlyingView::updateStockInfo()
{
    const QZStockInfoEntity &entity = m_logic->stockEntity();
    if (!entity.stockname.isEmpty())
        m_stockNameLabel->setText(entity.stockname);
    underlyingTextColour(m_stockNameLabel, underlyingColor("kTheme_t_main"));
    const qz::QZWarrantUnderlyingLogic::Line line = qz::QZWarrantUnderlyingLogic::quoteLine(entity);
    m_priceLabel->setText(line.priceText);
    // An empty key means the quote line has no theme colour for the price; light grey is used
    // instead.
    underlyingTextColour(m_priceLabel, line.priceColorKey.isEmpty()
                                           ? QColor(Qt::lightGray)
                                           : QZSkinThemeManager::shareSkinManager()->colorForName(line.priceColorKey));
    const auto part = [](const QString &text, const QString &key) {
        // The text is escaped because the label reads HTML. Both values go in with one arg() call,
        // so a percent sign in the text is not taken for a placeholder. A low of 318.2 and a high
        // of 325.6 read "318.2 ~ 325.6".
        return QStringLiteral("<span style=\"color:%1\">%2</span>")
            .arg(QZSkinThemeManager::shareSkinManager()->colorForName(key).name(), text.toHtmlEscaped());
    };
    m_waveMinLabel->setText(part(entity.low, line.lowColorKey) + QStringLiteral(" ~ ")
                            + part(entity.high, line.highColorKey));
}

QZPopWindow *QZWarrantUnderlyingView::popWindow() const
{
    return m_popWindow;
}

QZSearViewController *QZWarrantUnderlyingView::searchVC() const
{
    return m_searchVC;
}
