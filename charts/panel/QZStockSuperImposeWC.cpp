/*
 * Runs the floating window in which securities are searched, added, highlighted and deleted. A
 * pick by mouse or Return goes through _handleSearch to the model, and only an accepted one
 * rebuilds the rows and then runs the change callback. The model's setters do not refresh the
 * window, so reloadData has to follow them. The result list is made on first use and kept, while
 * its pop-up is thrown away after each search. Work that would delete an object during its own
 * event is posted with QZDispatch::mainAsync and guarded by a QPointer.
 */
#include "charts/panel/QZStockSuperImposeWC.h"

#include "charts/panel/QZStockSuperimposeCell.h"
#include "common/CommonTools.h"
#include "common/QZColorHexString.h"
#include "platform/QZDispatch.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

// Equals the search field's width at the starting window size: 250 - 18 = 232.
constexpr int kSuperImposePopWidth = 232;
constexpr int kSuperImposePopHeight = 160;

QColor superImposeHex(const char *hex)
{
    return QZColorHexString::colorWithHexString(QString::fromLatin1(hex));
}

} // namespace

QZStockSuperImposeWC::QZStockSuperImposeWC(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QZStockSuperImposeWC"));
    setWindowTitle(QStringLiteral("品种叠加"));
    QFont small;
    small.setPixelSize(12);

    m_searchView = new SearchView(this);
    m_searchView->setObjectName(QStringLiteral("searchView"));
    m_searchView->setOnlyStock(true);
    m_searchView->setDelegate(this);
    m_searchView->setSearchViewBacgroundColor(Qt::white);
    m_searchView->searchFiled()->setFont(small);
    QPalette field = m_searchView->searchFiled()->palette();
    field.setColor(QPalette::Text, superImposeHex("181818"));
    m_searchView->searchFiled()->setPalette(field);

    m_lblTips = new QZLabel(this);
    m_lblTips->setObjectName(QStringLiteral("lblTips"));
    m_lblTips->setText(QStringLiteral("已叠加品种"));
    m_lblTips->setFont(small);
    m_lblTips->setTextColor(superImposeHex("696969"));
    m_lblCount = new QZLabel(this);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    m_lblCount->setFont(small);
    m_lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblCount->setTextColor(superImposeHex("696969"));
    m_lblPlaceHolder = new QZLabel(this);
    m_lblPlaceHolder->setObjectName(QStringLiteral("lblPlaceHolder"));
    m_lblPlaceHolder->setText(QStringLiteral("输入代码或名称添加叠加品种"));
    m_lblPlaceHolder->setFont(small);
    m_lblPlaceHolder->setAlignment(Qt::AlignCenter);
    m_lblPlaceHolder->setTextColor(superImposeHex("ADADAD"));
    m_listView = new QWidget(this);
    m_listView->setObjectName(QStringLiteral("tableView"));

    // The default way to show a refusal; a caller may replace it. Nothing is shown when the object
    // returned is not a QMessageBox.
    showMessage = [this](const QString &message) {
        QObject *made = CommonTools::alertWithMessage(QStringLiteral("品种叠加"), message, this);
        auto *box = qobject_cast<QMessageBox *>(made);
        if (!box)
            return;
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Standard buttons are removed first so that the one added below is the only one.
        box->setStandardButtons(QMessageBox::NoButton);
        QPushButton *ok = box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box->setDefaultButton(ok);
        box->resize(330, 145);
        // After the current event, as the pick's own handling returns.
        QPointer<QMessageBox> held = box;
        QZDispatch::mainAsync([held] {
            if (held)
                held->open();
        });
    };
    resize(250, 250);
    // A hidden widget gets its resize event only when shown, so this call also does the first
    // layout.
    reloadData();
}

QZStockSuperImposeWC::~QZStockSuperImposeWC()
{
    // The pop-up is a child and is destroyed after this destructor body, when a delegate call
    // would reach an object already partly gone.
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
    // Repeated from closeEvent, because deletion need not pass through it.
    QZStackArea::shareStackManager()->popWindow(this);
}

void QZStockSuperImposeWC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(superImposeHex("DADADA"));
    // The outline falls just outside the field, where the child does not cover it. A field from x
    // 9 to 240 gets its vertical lines at 8 and 241.
    const QRect field = m_searchView->geometry().adjusted(-1, -1, 0, 0);
    p.drawRect(field);
}

void QZStockSuperImposeWC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QZStockSuperImposeWC::layoutViews()
{
    const int w = width();
    m_searchView->setGeometry(9, 12, w - 18, 21);
    m_lblTips->setGeometry(9, 44, 120, 18);
    m_lblCount->setGeometry(w - 9 - 60, 44, 60, 18);
    m_listView->setGeometry(0, 66, w, height() - 66);
    // Being 20 shorter than the list area puts the centred text 10 pixels above the middle.
    m_lblPlaceHolder->setGeometry(0, 66, w, height() - 66 - 20);
    // Rows are placed by index: with a height of 26 the third starts at 52.
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->setGeometry(0, i * kRowHeight, w, kRowHeight);
}

// Rebuilds all rows from the model, so each cell's row index matches its place in the list again
// after an addition or removal.
void QZStockSuperImposeWC::reloadData()
{
    const QList<QZStockItem> &stocks = m_model.arrStocks();
    m_listView->setVisible(!stocks.isEmpty());
    m_lblPlaceHolder->setVisible(stocks.isEmpty());
    m_lblCount->setText(m_model.countText());
    // Cells are deleted at once, not later, so this must not run inside a cell's own click
    // handling.
    qDeleteAll(m_cells);
    m_cells.clear();
    QPointer<QZStockSuperImposeWC> self = this;
    for (qsizetype i = 0; i < stocks.size(); ++i) {
        auto *cell = new QZStockSuperimposeCell(m_listView);
        cell->setRowIndex(i);
        cell->lblCode()->setText(stocks.at(i).codeShowed());
        cell->lblName()->setText(stocks.at(i).name());
        cell->setSelected(i == m_model.selectedRow());
        cell->DeleteBlock = [self](qint64 row) {
            if (!self)
                return;
            // The cell goes with the reload: finish its click first.
            QZDispatch::mainAsync(self, [self, row] {
                // The row is checked again when the posted call runs: if the list has become
                // shorter, removeRow returns false and no change is reported.
                if (self && self->m_model.removeRow(row)) {
                    self->reloadData();
                    self->changed();
                }
            });
        };
        // A child added to a parent that is already visible stays hidden until it is shown.
        cell->show();
        m_cells.append(cell);
    }
    layoutViews();
}

void QZStockSuperImposeWC::changed()
{
    if (m_stocksChangedBlock)
        m_stocksChangedBlock();
}

void QZStockSuperImposeWC::selectRow(qint64 row)
{
    activateWindow();
    // A row outside the list clears the highlight, so callers may pass a computed row unchecked.
    m_model.setSelectedRow(row >= 0 && row < m_cells.size() ? row : -1);
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->setSelected(i == m_model.selectedRow());
}

void QZStockSuperImposeWC::mousePressEvent(QMouseEvent *event)
{
    // Cells do not handle presses, so these come up to the window. The list starts at y 66, so a
    // press at 100 maps to 34 and row 1.
    const QPoint at = m_listView->mapFrom(this, event->position().toPoint());
    // The sign is tested first because integer division turns -5 / 26 into 0, which would
    // highlight the first row for a press above the list.
    selectRow(m_listView->isVisible() && at.y() >= 0 ? at.y() / kRowHeight : -1);
    QWidget::mousePressEvent(event);
}

void QZStockSuperImposeWC::closeEvent(QCloseEvent *event)
{
    m_model.setSelectedRow(-1);
    QZStackArea::shareStackManager()->popWindow(this);
    QWidget::closeEvent(event);
}

void QZStockSuperImposeWC::_handleSearch(qint64 searchType, const QZStockItem &item)
{
    // The model makes the same test, but leaving here also keeps the search field's text as it
    // was.
    if (item.securityCode() == m_model.currentStockCode())
        return;
    m_searchView->searchFiled()->setText(item.codeShowed());
    QString message;
    const auto pick = m_model.handleSearch(searchType, item, &message);
    using Pick = qz::QZStockSuperImposeWCModel::Pick;
    if (pick == Pick::TooMany || pick == Pick::MarketMismatch) {
        if (showMessage)
            showMessage(message);
        return;
    }
    // A duplicate or a result that is not a security is dropped without a message.
    if (pick != Pick::Added)
        return;
    // Rows and count are rebuilt before the callback, so it finds the window up to date.
    reloadData();
    changed();
}

// ---- Search -------------------------------------------------------------------------------

QZSearViewController *QZStockSuperImposeWC::SearchViewVc()
{
    // The QPointer becomes null if the list is deleted, and the next call then makes a new one.
    if (!m_SearchViewVc) {
        auto *list = new QZSearViewController(this);
        list->setObjectName(QStringLiteral("SearchViewVc"));
        list->setTxtColor(superImposeHex("181818"));
        list->setBgColor(Qt::white);
        list->setHoverBgColor(QZColorHexString::colorWithHexString(QStringLiteral("#B2D9E9FC")));
        list->setDelegate(this);
        list->hide();
        m_SearchViewVc = list;
    }
    return m_SearchViewVc;
}

void QZStockSuperImposeWC::PopWindow()
{
    QZSearViewController *list = SearchViewVc();
    if (!m_popWindow) {
        auto *pop = new QZPopWindow(QRectF(0, 0, kSuperImposePopWidth, kSuperImposePopHeight), this);
        pop->setObjectName(QStringLiteral("superImposePopWindow"));
        pop->setPopDelegate(this);
        pop->setNeedBorderLine(true);
        pop->setContentView(list);
        m_popWindow = pop;
    }
    // Placed anew on each call, in screen coordinates, since the window may have been moved since
    // the last search.
    m_popWindow->move(m_searchView->mapToGlobal(QPoint(0, m_searchView->height())));
    list->setGeometry(0, 0, kSuperImposePopWidth, kSuperImposePopHeight);
}

void QZStockSuperImposeWC::searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows)
{
    (void)view;
    PopWindow();
    QZSearViewController *list = SearchViewVc();
    list->setSelectRow(0);
    list->setData(rows);
    // The remembered result belongs to the previous rows; with it gone and row 0 selected, Return
    // takes the first new result.
    m_enterItem.reset();
    m_popWindow->popUpWindow();
}

void QZStockSuperImposeWC::searchViewPopDownWindow(SearchView *view)
{
    (void)view;
    const QPointer<QZStockSuperImposeWC> self(this);
    // Posted because a click in the list leads here, and the pop-up must not be taken apart while
    // that click is being handled.
    QZDispatch::mainAsync([self] {
        if (!self || !self->m_popWindow)
            return;
        QZPopWindow *pop = self->m_popWindow;
        pop->popDownWindow();
        // The list is moved out of the pop-up first; as its child it would be deleted with it.
        if (self->m_SearchViewVc && self->m_SearchViewVc->parent() == pop) {
            self->m_SearchViewVc->hide();
            self->m_SearchViewVc->setParent(self);
        }
        // Cleared so that the next search makes a new pop-up and a second posted call returns
        // early.
        self->m_popWindow = nullptr;
        pop->setPopDelegate(nullptr);
        pop->deleteLater();
    });
}

void QZStockSuperImposeWC::moveSelection(qint64 row)
{
    QZSearViewController *list = SearchViewVc();
    if (row < 0 || row >= list->data().size())
        return;
    if (QZTableView *table = list->searchViewTbaleView()) {
        table->selectRowIndexes({int(row)}, false);
        table->scrollRowToVisible(int(row));
    }
    // Table highlight, list row and remembered result are set together, as Return reads the last
    // two.
    list->_setSelectRow(int(row));
    m_enterItem = list->data().at(row);
}

void QZStockSuperImposeWC::searchViewMoveUpItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = SearchViewVc();
    const qint64 row = list->selectRow();
    // The selection stops at the first row and does not wrap round.
    if (row > 0 && row < list->data().size())
        moveSelection(row - 1);
}

void QZStockSuperImposeWC::searchViewMoveDownItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = SearchViewVc();
    const qint64 row = list->selectRow();
    // The size is signed, so an empty list gives -1 here and nothing moves.
    if (row >= 0 && row < list->data().size() - 1)
        moveSelection(row + 1);
}

void QZStockSuperImposeWC::searchViewEnterItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = SearchViewVc();
    const std::optional<QZSearchStockData> pick =
        qz::QZStockSuperImposeWCModel::pickForReturn(list->data(), m_enterItem, list->selectRow());
    if (!pick)
        return;
    m_enterItem = pick;
    // Unlike a click on a result, this does not itself take the pop-up down.
    _handleSearch(pick->searchType(), qz::QZStockSuperImposeWCModel::itemOfResult(*pick));
}

void QZStockSuperImposeWC::searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row)
{
    (void)list;
    m_enterItem = row;
    _handleSearch(row.searchType(), qz::QZStockSuperImposeWCModel::itemOfResult(row));
    // Runs whatever the outcome of the pick, so a refused one closes the results too.
    searchViewPopDownWindow(m_searchView);
}

void QZStockSuperImposeWC::searchVcEnterItem(QZSearViewController *list, const QZSearchStockData *row)
{
    (void)list;
    // A null row leaves the last remembered result in place.
    if (row)
        m_enterItem = *row;
}

void QZStockSuperImposeWC::qzPopWindowWillClosed(QZPopWindow *window)
{
    (void)window;
    // This also removes the code that _handleSearch put into the field.
    m_searchView->searchFiled()->clear();
    const QPointer<QZStockSuperImposeWC> self(this);
    // Posted so that the focus is set after the pop-up's closing code has returned.
    QZDispatch::mainAsync([self] {
        if (!self)
            return;
        self->activateWindow();
        self->m_searchView->searchFiled()->setFocus(Qt::OtherFocusReason);
    });
}

QZPopWindow *QZStockSuperImposeWC::popWindow() const
{
    return m_popWindow;
}
