/*
 * Lets the user pick a stock, shows its quote and edits the alert rows for it. The form object
 * holds the state of the rows and the quote object holds the price snapshot. Row widgets report
 * edits to the form, and syncFromForm() then writes the form back over them, so the form has the
 * last word. Search results arrive through the delegate methods, go into a pop-up list and end in
 * request(), which moves both quote and form to the new stock. A save starts in done(). An invalid
 * row is reported from its return value, while success and server failure come back as signals
 * from the form.
 */
#include "alerts/QZStockWarningSettingVC.h"

#include "charts/data/KLineCommon.h"
#include "charts/panel/QZStockSuperImposeWCModel.h"
#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/TextFiledCursorSet.h"
#include "uikit/views/TipsWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Form = qz::StockWarningSettingLogic;
using SearchPick = qz::QZStockSuperImposeWCModel;

// The pop-up window and the list inside it both take these two sizes, so the list fills the window
// exactly.
constexpr int kWarningPopWidth = 340;
constexpr int kWarningPopHeight = 225;

QColor settingHex(const char *hex)
{
    return QZColorHexString::colorWithHexString(QString::fromLatin1(hex));
}

QColor settingThemeColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Indexed by row tag, so the order must match the form's row constants. The first two rows are
// price levels and the rest are percentages, a split that the tests for tag < 2 rely on. If
// kRowCount grows without a new caption the code still compiles, but the extra entry is a null
// pointer and its box gets an empty caption.
const char *const kSettingRowCaptions[Form::kRowCount] = {"股价上涨到", "股价下跌到", "日涨幅超", "日跌幅超",
                                                          "5分钟涨幅超", "5分钟跌幅超", "换手率超"};

} // namespace

// Members are built in declaration order, so m_lifetime already exists when m_quote receives it
// and is destroyed after it. The body creates the widgets first and connects the logic objects
// last, because drawHeader() and syncFromForm() use the widgets without null checks.
QZStockWarningSettingVC::QZStockWarningSettingVC(qz::StockWarningQuoteLogic::Services services, QWidget *parent)
    : QWidget(parent), m_form(this), m_quote(m_lifetime, std::move(services), this)
{
    setObjectName(QStringLiteral("QZStockWarningSettingVC"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 6);
    layout->setSpacing(6);

    // Must come before the frame below is filled, because it creates the m_searchView that is
    // moved into that frame.
    loadSearchView();
    // The box fills a bordered host, edges pinned.
    auto *searchViewBgView = new QFrame(this);
    searchViewBgView->setObjectName(QStringLiteral("searchViewBgView"));
    // The selector names the frame's object name, which keeps the border off the widgets inside
    // it. Renaming the object without changing the sheet would lose the border.
    searchViewBgView->setStyleSheet(QStringLiteral("#searchViewBgView { border: 1px solid #CFCFCF; background: white; }"));
    auto *bg = new QHBoxLayout(searchViewBgView);
    bg->setContentsMargins(1, 1, 1, 1);
    m_searchView->setParent(searchViewBgView);
    bg->addWidget(m_searchView);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchViewBgView);
    searchRow->addStretch(1);
    layout->addLayout(searchRow);

    auto *header = new QHBoxLayout;
    m_name = new QLabel(QStringLiteral("--"), this);
    m_name->setObjectName(QStringLiteral("stockNameLabel"));
    QFont bold = m_name->font();
    bold.setPointSize(bold.pointSize() + 2);
    bold.setBold(true);
    m_name->setFont(bold);
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("priceLabel"));
    m_price->setFont(bold);
    m_change = new QLabel(this);
    m_change->setObjectName(QStringLiteral("highAndLowLimitedLabel"));
    m_refresh = new QPushButton(QStringLiteral("刷新"), this);
    m_refresh->setObjectName(QStringLiteral("bmpRefreshBtn"));
    m_refresh->setFlat(true);
    header->addWidget(m_name);
    header->addSpacing(12);
    header->addWidget(m_price);
    header->addSpacing(8);
    header->addWidget(m_change);
    header->addStretch(1);
    header->addWidget(m_refresh);
    layout->addLayout(header);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("lineView"));
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    // Creates the widgets without placing them. The grid below uses the tag as its row number, so
    // tag 2 lands in the third row.
    buildRows();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int tag = 0; tag < Form::kRowCount; ++tag) {
        const RowWidgets &r = m_rows[std::size_t(tag)];
        grid->addWidget(r.box, tag, 0);
        grid->addWidget(r.field, tag, 1);
        grid->addWidget(r.unit, tag, 2);
        grid->addWidget(r.description, tag, 3);
    }
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    m_newsBox = new QCheckBox(QStringLiteral("公告提醒"), this);
    m_newsBox->setObjectName(QStringLiteral("newsBtn"));
    layout->addWidget(m_newsBox);
    connect(m_newsBox, &QCheckBox::toggled, this, [this](bool on) { m_form.setNewsChecked(on); });

    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("warningTip"));
    m_tip->setWordWrap(true);
    m_tip->hide();
    layout->addWidget(m_tip);
    layout->addStretch(1);
    auto *typeLink = new QPushButton(QStringLiteral("预警方式设置"), this);
    typeLink->setObjectName(QStringLiteral("warningTypeSettingBtn"));
    typeLink->setFlat(true);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(typeLink);
    layout->addLayout(bottom);
    // The block is tested at the click, not here, so it can be set after construction or left
    // unset.
    connect(typeLink, &QPushButton::clicked, this, [this] {
        if (m_typeSetting)
            m_typeSetting();
    });

    // A refresh takes the same route as a new pick, so the form receives the stock and price again
    // along with the quote.
    connect(m_refresh, &QPushButton::clicked, this, [this] { request(m_quote.stock()); });
    connect(&m_quote, &qz::StockWarningQuoteLogic::headerChanged, this, &QZStockWarningSettingVC::drawHeader);
    // The rows are brought in line first and the close block runs last, since it may take the page
    // off the screen.
    connect(&m_form, &Form::saved, this, [this] {
        syncFromForm();
        if (m_close)
            m_close();
    });
    connect(&m_form, &Form::saveFailed, this, &QZStockWarningSettingVC::showFailure);
    m_lifetime.setAppearHandler([this] { m_quote.appear(); });
    m_lifetime.setDisappearHandler([this] { m_quote.disappeared(); });
    // Fills the header before any headerChanged() has come, from whatever the quote object holds
    // at the start.
    drawHeader();
}

// The failure tip is created without a parent, so Qt's parent ownership does not cover it. Before
// the first failure the pointer is null and the delete does nothing.
QZStockWarningSettingVC::~QZStockWarningSettingVC()
{
    // A top-level of its own: it goes with the page.
    delete m_failureTip;
}

// Each handler captures its tag by value, passes the user's action to the form and then redraws
// from the form. No handler changes the look of a row by itself.
void QZStockWarningSettingVC::buildRows()
{
    for (int tag = 0; tag < Form::kRowCount; ++tag) {
        RowWidgets &r = m_rows[std::size_t(tag)];
        r.box = new QCheckBox(QString::fromUtf8(kSettingRowCaptions[tag]), this);
        r.field = new QLineEdit(this);
        r.field->setFixedWidth(90);
        // A field can be edited only while its box is ticked. syncFromForm() keeps that rule from
        // here on.
        r.field->setEnabled(false);
        // The two price rows start without a unit, and syncFromForm() fills in the form's price
        // unit.
        r.unit = new QLabel(tag < 2 ? QString() : QStringLiteral("%"), this);
        r.unit->setMinimumWidth(30);
        r.description = new QLabel(this);
        connect(r.box, &QCheckBox::toggled, this, [this, tag](bool on) {
            m_form.toggle(tag, on);
            hideTips();
            // Has to run before the focus call below: it enables the field, and a disabled field
            // cannot take the focus.
            syncFromForm();
            if (on)
                m_rows[std::size_t(tag)].field->setFocus();
        });
        // textEdited fires for typing only, not for setText(), so the redraw at the end of this
        // handler does not call it again.
        connect(r.field, &QLineEdit::textEdited, this, [this, tag](const QString &text) {
            m_form.textChanged(tag, text);
            hideTips();
            syncFromForm();
        });
        // Return in a field does the same as the dialog's Done.
        connect(r.field, &QLineEdit::returnPressed, this, &QZStockWarningSettingVC::done);
    }
}

// The quote object takes the stock first, because the lines after it read the stock and the
// snapshot back from it. If that snapshot has no price yet, drawHeader() hands the form a new one
// on the next headerChanged().
void QZStockWarningSettingVC::request(const QZStockItem &stock)
{
    m_quote.request(stock);
    m_searchView->searchFiled()->setText(m_quote.stock().codeShowed());
    m_searchView->clearBtn()->setVisible(!m_quote.stock().codeShowed().isEmpty());
    // The stock goes in before the price, so that setQuote() meets a form that already holds the
    // new stock.
    m_form.selectStock(stock.securityCode(), stock.dataType());
    const QZStockInfoEntity &e = m_quote.snapshot();
    m_form.setQuote(e.price.toDouble(), e.yClose().toDouble());
    hideTips();
    syncFromForm();
}

// Gives the form the latest price, clears old messages and saves. Only an invalid row is reported
// here. A failed request arrives later through saveFailed and showFailure(), and a full success
// through saved.
void QZStockWarningSettingVC::done()
{
    const QZStockInfoEntity &e = m_quote.snapshot();
    m_form.setQuote(e.price.toDouble(), e.yClose().toDouble());
    hideTips();
    const Form::SaveOutcome outcome = m_form.save();
    // Redraws the rows as save() left them, before the message about an invalid row appears below
    // them.
    syncFromForm();
    if (outcome == Form::SaveOutcome::InvalidRow)
        showTip(QStringLiteral("请为勾选的预警填写有效的数值"));
}

// Copies in one direction, from form to widgets. It can be called at any time after construction,
// because no write in it reports back to the form.
void QZStockWarningSettingVC::syncFromForm()
{
    const QColor error = settingThemeColor("kTheme_t_err");
    for (int tag = 0; tag < Form::kRowCount; ++tag) {
        const Form::Row &row = m_form.row(tag);
        RowWidgets &r = m_rows[std::size_t(tag)];
        // Without the blocker setChecked() would emit toggled, whose handler calls the form and
        // then this method again.
        const QSignalBlocker blockBox(r.box);
        r.box->setChecked(row.checked);
        r.field->setEnabled(row.checked);
        // setText() moves the cursor to the end, so equal text is left alone. With 12 in the field
        // and a 5 typed between the digits, the form's 152 matches and the cursor stays behind the
        // 5.
        if (r.field->text() != row.text)
            r.field->setText(row.text);
        r.description->setText(row.description);
        // The empty sheet matters as much as the coloured one: it takes the error colour off once
        // the row is valid again.
        r.description->setStyleSheet(row.descriptionIsError ? QStringLiteral("color: %1;").arg(error.name())
                                                            : QString());
        if (tag < 2)
            r.unit->setText(m_form.priceUnit());
    }
    // One flag decides for the whole turnover row and the news box, so they appear and vanish
    // together. Only visibility changes, and the form keeps its ticks.
    const bool turnOver = m_form.turnOverVisible();
    const RowWidgets &t = m_rows[Form::kTurnOver];
    for (QWidget *w : {static_cast<QWidget *>(t.box), static_cast<QWidget *>(t.field), static_cast<QWidget *>(t.unit),
                       static_cast<QWidget *>(t.description), static_cast<QWidget *>(m_newsBox)})
        w->setVisible(turnOver);
    const QSignalBlocker blockNews(m_newsBox);
    m_newsBox->setChecked(m_form.newsChecked());
}

// Runs once at construction and on each headerChanged(). Besides drawing, it passes the price on
// to the form, which keeps the form's figures level with the header.
void QZStockWarningSettingVC::drawHeader()
{
    const qz::StockWarningQuoteLogic::HeaderTexts t = m_quote.header();
    m_name->setText(t.name);
    m_price->setText(t.price);
    m_change->setText(t.change);
    const QZStockInfoEntity &e = m_quote.snapshot();
    // Only status 0 and 3 get a colour from comparing the price with yClose(). With any other
    // status the price and the change are both light grey.
    const bool live = e.status() == 0 || e.status() == 3;
    const QColor colour = live ? KLineCommon::colorWithPrice(e.price.toDouble(), e.yClose().toDouble())
                               : QColor(Qt::lightGray);
    const QString style = QStringLiteral("color: %1;").arg(colour.name());
    m_price->setStyleSheet(style);
    m_change->setStyleSheet(style);
    m_refresh->setVisible(m_quote.refreshButtonShown());
    m_form.setQuote(e.price.toDouble(), e.yClose().toDouble());
}

// Shows the text in a floating window that is created at the first failure and reused afterwards.
// The inline tip is hidden first, so the two messages do not stand side by side.
void QZStockWarningSettingVC::showFailure(const QString &text)
{
    m_tip->hide();
    if (!m_failureTip)
        m_failureTip = new TipsWindow(QSizeF(20, 20), QString(), true);
    m_failureTip->setTipText(text);
    // Below the rows, where the eye is after Done.
    const QWidget *anchor = m_newsBox->isVisible() ? static_cast<QWidget *>(m_newsBox)
                                                   : static_cast<QWidget *>(m_rows[Form::kFiveMinFall].box);
    // The anchor is the lowest visible control. When the news box is hidden the turnover row is
    // too, which leaves the five-minute fall row as the last one. The tip is a window of its own
    // and needs screen coordinates: an anchor 20 high puts it 24 below the anchor's top.
    m_failureTip->move(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
    m_failureTip->showWindow();
}

// The floating tip has no parent and would stay on the screen after the page has gone.
void QZStockWarningSettingVC::hideEvent(QHideEvent *event)
{
    hideTips();
    QWidget::hideEvent(event);
}

void QZStockWarningSettingVC::hideTips()
{
    m_tip->hide();
    if (m_failureTip)
        m_failureTip->hide();
}

// Reads the error colour at each call, so a theme changed since the last message is picked up.
void QZStockWarningSettingVC::showTip(const QString &text)
{
    m_tip->setText(text);
    m_tip->setStyleSheet(QStringLiteral("color: %1;").arg(settingThemeColor("kTheme_t_err").name()));
    m_tip->show();
}

// ---- Search -------------------------------------------------------------------------------

void QZStockWarningSettingVC::loadSearchView()
{
    m_searchView = new SearchView(this);
    m_searchView->setObjectName(QStringLiteral("searchView"));
    m_searchView->setFixedSize(200, 24);
    TextFiledCursorSet *field = m_searchView->searchFiled();
    QFont small = field->font();
    small.setPointSize(12);
    field->setFont(small);
    m_searchView->setFieldTexts(QStringLiteral("输入股票"), settingThemeColor("kTheme_t_edit_def"),
                                settingHex("#252525"));
    m_searchView->setOnlyStock(true);
    m_searchView->setExceptSectionStocks(true);
    // Makes the page receive the box's reports: new rows, arrow keys, Return and closing.
    m_searchView->setDelegate(this);
    m_searchView->setSearchViewBacgroundColor(Qt::white);
}

// Creates the list on first use and returns the same one afterwards, so callers need no null
// check. It starts hidden as a child of the page.
QZSearViewController *QZStockWarningSettingVC::searchList()
{
    if (!m_searchVC) {
        m_searchVC = new QZSearViewController(this);
        m_searchVC->setObjectName(QStringLiteral("searchVC"));
        m_searchVC->setShowAddBtn(true);
        m_searchVC->setDelegate(this);
        m_searchVC->setTxtColor(settingHex("#181818"));
        m_searchVC->setBgColor(Qt::white);
        m_searchVC->setHoverBgColor(settingHex("#B2D9E9FC"));
        m_searchVC->hide();
    }
    return m_searchVC;
}

// The window is new after each closing while the list is reused. The position is worked out each
// time, because the page may have moved since.
void QZStockWarningSettingVC::placePopWindow()
{
    QZSearViewController *list = searchList();
    if (!m_popWindow) {
        m_popWindow = new QZPopWindow(QRectF(0, 0, kWarningPopWidth, kWarningPopHeight), this);
        m_popWindow->setObjectName(QStringLiteral("warningSearchPopWindow"));
        m_popWindow->setNeedBorderLine(true);
        // The list may now be a child of the window, so searchViewPopDownWindow() has to take it
        // back before the window is deleted.
        m_popWindow->setContentView(list);
    }
    // It hangs below the box.
    m_popWindow->move(m_searchView->mapToGlobal(QPoint(0, m_searchView->height())));
    list->setGeometry(0, 0, kWarningPopWidth, kWarningPopHeight);
}

// Non-empty rows fill the list and open the window with row 0 selected. Empty rows clear the list
// and close the window.
void QZStockWarningSettingVC::searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows)
{
    if (rows.isEmpty()) {
        // Return must not pick a stock of an earlier text.
        if (m_searchVC)
            m_searchVC->setData({});
        m_enertItem.reset();
        searchViewPopDownWindow(view);
        return;
    }
    placePopWindow();
    QZSearViewController *list = searchList();
    list->setSelectRow(0);
    list->setData(rows);
    // A row highlighted among the earlier results must not be picked by Return for the new ones.
    m_enertItem.reset();
    m_popWindow->popUpWindow();
}

// Also serves as the close step after a pick, and gives the keyboard focus back to the box even
// when no window is open.
void QZStockWarningSettingVC::searchViewPopDownWindow(SearchView *)
{
    m_searchView->searchFiled()->setFocus(Qt::OtherFocusReason);
    if (!m_popWindow)
        return;
    // Made anew next time; the list stays the page's.
    QZPopWindow *pop = m_popWindow;
    // Cleared before popDownWindow(), so a nested call to this method finds no window and stops
    // there.
    m_popWindow = nullptr;
    pop->popDownWindow();
    // A window deletes its children along with itself, so the list returns to the page before
    // deleteLater() takes effect.
    if (m_searchVC && m_searchVC->parent() != this) {
        m_searchVC->hide();
        m_searchVC->setParent(this);
    }
    // Deletion waits for the event loop, because the click that led here may still be running
    // inside the window's list.
    pop->deleteLater();
}

// The requested row can lie outside the list: Up on row 0 asks for -1. The item is read only if
// highlightRow() accepts the row, since at() must not be given an index out of range.
void QZStockWarningSettingVC::moveSearchSelection(int row)
{
    QZSearViewController *list = searchList();
    if (list->highlightRow(row))
        m_enertItem = list->data().at(row);
}

void QZStockWarningSettingVC::searchViewMoveUpItem(SearchView *)
{
    moveSearchSelection(int(searchList()->selectRow()) - 1);
}

void QZStockWarningSettingVC::searchViewMoveDownItem(SearchView *)
{
    moveSearchSelection(int(searchList()->selectRow()) + 1);
}

// Return picks from the current rows, the arrow-key item and the selected row. Without a pick
// nothing changes and the window stays open.
void QZStockWarningSettingVC::searchViewEnterItem(SearchView *view)
{
    QZSearViewController *list = searchList();
    const std::optional<QZSearchStockData> pick = SearchPick::pickForReturn(list->data(), m_enertItem, list->selectRow());
    if (!pick)
        return;
    pickSearchedStock(*pick);
    searchViewPopDownWindow(view);
}

void QZStockWarningSettingVC::searchVcDidSelectedItem(QZSearViewController *, const QZSearchStockData &row)
{
    pickSearchedStock(row);
    searchViewPopDownWindow(m_searchView);
}

// request() fills the box with the code held by the quote object. The lines after it then write
// the picked row's own code and name, so both are visible without waiting for a quote.
void QZStockWarningSettingVC::pickSearchedStock(const QZSearchStockData &row)
{
    const QZStockItem stock = SearchPick::itemOfResult(row);
    request(stock);
    m_searchView->searchFiled()->setText(stock.codeShowed());
    m_searchView->clearBtn()->show();
    m_name->setText(stock.name());
}
