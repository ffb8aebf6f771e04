/*
 * Builds the warrant screener's form around a logic object that holds the form's state. Widget
 * events go into m_logic, and its changed callback runs syncFromLogic(), which writes captions,
 * texts and colours back to the widgets. A query starts in requestWarrantData(), which turns that
 * state and the issuer list into filter parameters for the grid's logic, while
 * requestWarrantTypeRate() separately fills the two ratio bars for the current underlying. Both
 * read the state when called, so it must be changed before they run. The plan view, the saved
 * plans and the jump with ready-made types work on the same state.
 */
#include "screener/warrants/QZWarrantStrategy.h"

#include "common/QZSkinThemeManager.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/warrants/QZWarrantCaptionLabel.h"
#include "screener/warrants/QZWarrantDropBox.h"
#include "screener/warrants/QZWarrantPlanText.h"
#include "screener/warrants/QZWarrantPlanView.h"
#include "screener/warrants/QZWarrantPublisherVC.h"
#include "screener/warrants/QZWarrantStrategyTableVC.h"
#include "screener/warrants/QZWarrantTypeToggle.h"
#include "screener/warrants/QZWarrantUnderlyingView.h"
#include "screener/warrants/QZWarrantUpDownView.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZStackArea.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScroller.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QValidator>

using Rules = qz::QZWarrantFormRules;

namespace {

QColor warrantFormColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The whole text of a range field after each edit; a refused edit leaves
// the text as it was.
class QZWarrantRangeValidator : public QValidator
{
public:
    // signedRow is fixed per field when the field is built, so one rule class serves both kinds of
    // row.
    QZWarrantRangeValidator(bool signedRow, QObject *parent) : QValidator(parent), m_signed(signedRow) {}
    State validate(QString &input, int &) const override
    {
        // There is no Intermediate answer, so a half-typed text must already pass acceptsText() or
        // the line edit refuses the keystroke.
        return Rules::acceptsText(input, m_signed) ? Acceptable : Invalid;
    }

private:
    bool m_signed;
};

// All positions are in the scrolled content's coordinates. The sums give toggles at 66, boxes at
// 98 and the first range row at 218, so row r starts at 218 + 30 * r. A second field starts at 88
// + 76 + 20 = 184 and ends at 260.
constexpr int kRowStep = 30;
constexpr int kRowHeight = 22;
constexpr int kCaptionX = 10;
constexpr int kControlX = 88;
constexpr int kFieldWidth = 76;
constexpr int kSeparatorWidth = 20;
constexpr int kBarsTop = 12;
constexpr int kTogglesTop = kBarsTop + 54;
constexpr int kBoxesTop = kTogglesTop + 32;
// The 4 is the number of drop boxes above the rows; another box needs another step here, or it
// would lie under the first range row.
constexpr int kRowsTop = kBoxesTop + 4 * kRowStep;

// "全部" and the issuers' short names; empty before the issuer list came.
QStringList warrantIssuerNames()
{
    // The empty result tells showPublisherWindow() that the issuers have not come yet, so it asks
    // again at the next opening.
    const QVariantList &issuers = QZClientConfig::shareClientConfig()->warrantPublisherArr();
    return issuers.isEmpty() ? QStringList() : QZWarrantPublisherVC::publisherNames(issuers);
}

} // namespace

// The callbacks are installed before setupUI(), but syncFromLogic() touches the toggles, boxes and
// fields, so changed must not fire until setupUI() has made them.
QZWarrantStrategy::QZWarrantStrategy(QWidget *parent, Services services)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("warrantStrategyView"));
    m_logic.publisherDataArrM = warrantIssuerNames();
    m_logic.requestWarrantData = [this] { requestWarrantData(); };
    m_logic.requestWarrantTypeRate = [this] { requestWarrantTypeRate(); };
    m_logic.changed = [this] { syncFromLogic(); };
    setupUI();

    // What the form holds while its tab shows: the quote line's
    // subscription and ready observer, the grid's observers, the typing pause.
    m_lifetime.setAppearHandler([this] {
        // The logic, the underlying's view and the grid are started and stopped together; a new
        // part that subscribes or observes belongs in both handlers.
        m_logic.lifetime().appear();
        m_underlying->appear();
        m_table->viewDidAppear();
    });
    // The issuer picker is a pop-up of its own, so it is taken down explicitly when the tab goes.
    // It does not exist before its first opening, hence the test.
    m_lifetime.setDisappearHandler([this] {
        if (m_publisherVC)
            m_publisherVC->popDown();
        m_logic.lifetime().disappear();
        m_underlying->disappear();
        m_table->viewDidDisappear();
    });
    // The widgets were made without state; this first pass gives them their captions, texts and
    // colours.
    syncFromLogic();
}

QZWarrantStrategy::~QZWarrantStrategy() = default;

// The order matters: the content view must exist before the captions, bars, toggles, boxes and
// fields that are its children, and layoutUI() can run only when all the parts are there.
void QZWarrantStrategy::setupUI()
{
    m_leftView = new QWidget(this);
    m_leftView->setObjectName(QStringLiteral("leftView"));
    m_scrollView = new QZScrollView(m_leftView);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The skin's thin scroller over the rows, not the platform's bar beside them.
    m_scrollView->setScrollerStyle(QZScrollerStyle::Overlay);
    // The viewport, the content and the bottom panel are plain widgets without a paint routine of
    // their own here; eventFilter() paints their ground.
    m_scrollView->viewport()->installEventFilter(this);
    m_clipBgView = new QWidget;
    m_clipBgView->setObjectName(QStringLiteral("clipBgView"));
    m_clipBgView->installEventFilter(this);
    m_scrollView->setDocumentView(m_clipBgView);
    m_bottomBgView = new QWidget(m_leftView);
    m_bottomBgView->setObjectName(QStringLiteral("resetBgView"));
    m_bottomBgView->installEventFilter(this);

    // What the underlying's services leave unset is taken from the grid's, so a host that supplies
    // sockets or the Level-2 right once serves both views.
    qz::QZWarrantUnderlyingServices underlying = m_services.underlying;
    if (!underlying.sockets)
        underlying.sockets = m_services.grid.quoteSockets;
    if (!underlying.canReadLv2)
        underlying.canReadLv2 = m_services.grid.canReadLv2;
    m_underlying = new QZWarrantUnderlyingView(underlying, this);
    // The view already shows the chosen stock, so only its code goes into the state. Both requests
    // follow because the result list and the ratio bars depend on the underlying.
    m_underlying->setDidChooseBlock([this](const QZStockItem &stock) {
        m_logic.state().underlying = stock.securityCode();
        requestWarrantData();
        requestWarrantTypeRate();
    });

    m_planView = new QZWarrantPlanView(m_bottomBgView, m_services.grid.platformSockets);
    // The plan text is written when the plan view asks for it, from the form as it stands then, so
    // edits need not be reported to the plan view.
    m_planView->setConditionsProvider([this] {
        return qz::QZWarrantPlanText::write(m_logic.state(), m_underlying->underlying(),
                                            QZClientConfig::shareClientConfig()->warrantPublisherArr());
    });
    m_planView->setResetBlock([this] { resetBtnClick(); });
    m_planView->setJumpMyStrategyPlanBlock([this](bool edited) {
        if (m_jumpBlock)
            m_jumpBlock(edited);
    });
    // The plan view's height decides how much is left for the scrolled form, so each change lays
    // out the whole screen again.
    m_planView->setHeightChangedBlock([this](int) { layoutUI(); });

    initDescLabels(m_clipBgView);
    m_gougu = new QZWarrantUpDownView(m_clipBgView);
    m_gougu->setObjectName(QStringLiteral("gouguView"));
    m_gougu->setGeometry(kControlX, kBarsTop + 4, kContentWidth - kControlX - 10, 16);
    m_bullBear = new QZWarrantUpDownView(m_clipBgView);
    m_bullBear->setObjectName(QStringLiteral("bullBearView"));
    m_bullBear->setGeometry(kControlX, kBarsTop + 28, kContentWidth - kControlX - 10, 16);

    const char *titles[] = {"认购", "认沽", "牛证", "熊证"};
    const char *names[] = {"subscriptionBtn", "buyPutBtn", "bullBtn", "bearBtn"};
    // The index i is the type number shared with warrantTypeBtnClick() and typeOn(): 0 call, 1
    // put, 2 bull, 3 bear. Reordering the titles alone would switch the wrong type.
    for (int i = 0; i < 4; ++i) {
        auto *toggle = new QZWarrantTypeToggle(QString::fromUtf8(titles[i]), m_clipBgView);
        toggle->setObjectName(QString::fromLatin1(names[i]));
        toggle->setGeometry(kCaptionX + i * 64, kTogglesTop, 60, 20);
        connect(toggle, &QAbstractButton::toggled, this, [this, i](bool on) {
            // setChecked() in syncFromLogic() also emits toggled. Without this test, writing the
            // state to the buttons would come back as clicks and change the state again.
            if (!m_syncing)
                m_logic.warrantTypeBtnClick(i, on);
        });
        m_toggles[size_t(i)] = toggle;
    }
    initMenuBtn(m_clipBgView);
    initTextFields(m_clipBgView);

    // A filter function given to the form itself wins over the one inside the grid's services.
    QZWarrantResultServices grid = m_services.grid;
    if (m_services.postFilter)
        grid.postFilter = m_services.postFilter;
    m_table = new QZWarrantStrategyTableVC(true, this, grid);
    // The grid keeps these blocks, so they hold a guarded pointer and do nothing once the form is
    // gone.
    QPointer<QZWarrantStrategy> self(this);
    m_table->setRequestDataBlock([self] {
        if (self)
            self->requestWarrantData();
    });
    // The basic-quote refresh asks for the rates again and gives the view its present underlying
    // once more. It calls the view directly because the code in the state does not change.
    m_table->setRefreshBmpBlock([self] {
        if (!self)
            return;
        self->requestWarrantTypeRate();
        self->m_underlying->setUnderlying(self->m_underlying->underlying());
    });
    // This comes last because layoutUI() uses the plan view, the underlying's view and the grid
    // without testing them.
    layoutUI();
}

void QZWarrantStrategy::initDescLabels(QWidget *content)
{
    // The labels belong to the content widget and no pointer is kept, as these two captions never
    // change colour with the form; the row captions do and are stored.
    const auto caption = [content](const QString &text, const char *name, int y) {
        auto *label = new QZWarrantCaptionLabel(text, content);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(kCaptionX, y, kControlX - kCaptionX, 20);
        return label;
    };
    caption(QStringLiteral("认购/认沽"), "gouguDescLabel", kBarsTop);
    caption(QStringLiteral("牛证/熊证"), "bullBearDescLabel", kBarsTop + 24);
}

void QZWarrantStrategy::initMenuBtn(QWidget *content)
{
    const QStringList captions = Rules::boxCaptions();
    const char *names[] = {"publisherBgView", "expiringDateBgView", "listingDateBgView", "statusBgView"};
    // The tag ties together the caption, the object name, the slot in m_boxes and the branch in
    // menuButtonAction(), so the lists must stay in the same order.
    for (int tag = 0; tag < QZWarrantFormLogic::BoxCount; ++tag) {
        const int y = kBoxesTop + tag * kRowStep;
        auto *label = new QZWarrantCaptionLabel(captions.at(tag), content);
        label->setGeometry(kCaptionX, y, kControlX - kCaptionX, kRowHeight);
        auto *box = new QZWarrantDropBox(tag, content);
        box->setObjectName(QString::fromLatin1(names[tag]));
        box->setGeometry(kControlX, y, kContentWidth - kControlX - 10, kRowHeight);
        box->clicked = [this](QZWarrantDropBox *clicked) { menuButtonAction(clicked->tag()); };
        m_boxes[size_t(tag)] = box;
    }
}

void QZWarrantStrategy::initTextFields(QWidget *content)
{
    // One stem for each range row, in the order of the form state's rows; a row added there needs
    // an entry here, since the loop indexes this list up to RowCount.
    const char *stems[] = {"lastPrice", "jiehuo",      "turnover",  "volume",  "jiawai",  "leverRate", "realLever",
                           "strikePrice", "recoverPrice", "jushouhui", "implied", "huangu", "premium"};
    for (int row = 0; row < qz::QZWarrantFormState::RowCount; ++row) {
        const int y = kRowsTop + row * kRowStep;
        auto *caption = new QZWarrantCaptionLabel(Rules::rowCaption(row), content);
        caption->setObjectName(QStringLiteral("%1DescLabel").arg(QLatin1String(stems[row])));
        caption->setGeometry(kCaptionX, y, kControlX - kCaptionX, kRowHeight);
        m_rowCaptions[size_t(row)] = caption;
        auto *separator = new QZWarrantCaptionLabel(QStringLiteral("至"), content);
        separator->setObjectName(QStringLiteral("to%1").arg(row + 1));
        separator->setAlignment(Qt::AlignCenter);
        separator->setGeometry(kControlX + kFieldWidth, y, kSeparatorWidth, kRowHeight);
        m_rowSeparators[size_t(row)] = separator;
        for (int side = 0; side < 2; ++side) {
            // Each row owns two neighbouring indexes, lower bound first. Row 3 has fields 6 and 7,
            // named volumeFromTF and volumeToTF.
            const int index = row * 2 + side;
            auto *field = new QZConditionRangeField(content);
            field->setObjectName(QStringLiteral("%1%2TF").arg(QLatin1String(stems[row]),
                                                             side ? QStringLiteral("To") : QStringLiteral("From")));
            field->setGeometry(kControlX + side * (kFieldWidth + kSeparatorWidth), y, kFieldWidth, kRowHeight);
            field->setValidator(new QZWarrantRangeValidator(Rules::signedRow(row), field));
            // Focus changes come back through txtFieldDidBecomeFirstResponder() and
            // txtFieldDidResignFirstResponder().
            field->setResponDelegate(this);
            // textEdited comes only from the user's editing, not from setText(), so
            // syncFromLogic() can write the fields without this handler storing the text again.
            connect(field, &QLineEdit::textEdited, this, [this, index](const QString &text) {
                if (!m_logic.textEdited(index, text)) {
                    // Text set around the rule (none should be): the form's value stands.
                    m_syncing = true;
                    m_fields[size_t(index)]->setText(m_logic.fieldText(index));
                    m_syncing = false;
                }
            });
            m_fields[size_t(index)] = field;
        }
    }
}

// Compares pointers over all the fields. An object that is not one of them gives -1, which callers
// must not use as an index.
int QZWarrantStrategy::fieldIndex(const QObject *field) const
{
    for (int i = 0; i < Rules::kFieldCount; ++i)
        if (m_fields[size_t(i)] == field)
            return i;
    return -1;
}

// Copies in one direction, from the state to the widgets, and can be called at any time. Code that
// writes m_logic.state() directly has to call it, or go through a logic method that reports the
// change.
void QZWarrantStrategy::syncFromLogic()
{
    m_syncing = true;
    for (int i = 0; i < 4; ++i)
        m_toggles[size_t(i)]->setChecked(m_logic.typeOn(i));
    for (int box = 0; box < QZWarrantFormLogic::BoxCount; ++box) {
        m_boxes[size_t(box)]->setCaption(m_logic.boxCaption(box));
        m_boxes[size_t(box)]->setLook(m_logic.boxLook(box));
    }
    for (int row = 0; row < qz::QZWarrantFormState::RowCount; ++row) {
        const bool enabled = m_logic.rowEnabled(row);
        // The caption and the separator share one colour, so a row that the chosen types switch
        // off looks off as a whole.
        const QString color = QString::fromLatin1(Rules::rowLabelColor(enabled));
        m_rowCaptions[size_t(row)]->setColorKey(color);
        m_rowSeparators[size_t(row)]->setColorKey(color);
    }
    for (int i = 0; i < Rules::kFieldCount; ++i) {
        QZConditionRangeField *field = m_fields[size_t(i)];
        const bool enabled = m_logic.rowEnabled(QZWarrantFormLogic::rowOfField(i));
        // setText() moves the cursor to the end and clears the undo history, so a field whose text
        // already matches is left alone. Otherwise typing in the middle of a number would throw
        // the cursor to its end.
        if (field->text() != m_logic.fieldText(i))
            field->setText(m_logic.fieldText(i));
        // This comes before the look is read: disabling a field takes the keyboard focus from it,
        // and fieldLook() depends on hasFocus().
        field->setEnabled(enabled);
        const Rules::FieldLook look = m_logic.fieldLook(i, field->hasFocus());
        field->setBorderColorKey(QString::fromLatin1(look.border));
        field->setBackgroundColorKey(QString::fromLatin1(look.background));
        field->setTextColorKey(QString::fromLatin1(look.text));
    }
    m_syncing = false;
}

void QZWarrantStrategy::updateTextFieldsFrameColor()
{
    syncFromLogic();
}

void QZWarrantStrategy::layoutUI()
{
    const int w = width();
    const int h = height();
    // A plan view without a height yet gets the closed height, so the bottom panel has its place
    // from the first layout.
    const int bottom = m_planView->height() > 0 ? m_planView->height() : kBottomClosedHeight;
    m_underlying->setGeometry(10, (kTopHeight - 24) / 2, std::max(0, w - 20), 24);
    // The extra 1 leaves room for the line that paintEvent() draws under the top strip. The clamp
    // to 0 keeps the sizes valid while the widget is lower than that strip.
    const int body = std::max(0, h - kTopHeight - 1);
    m_leftView->setGeometry(0, kTopHeight + 1, kLeftWidth, body);
    // The plan panel is fixed to the bottom and the form scrolls in what remains. If the panel is
    // higher than the body, the scrolled part shrinks to 0 and the panel starts at the top.
    m_scrollView->setGeometry(0, 0, kLeftWidth, std::max(0, body - bottom));
    m_bottomBgView->setGeometry(0, std::max(0, body - bottom), kLeftWidth, bottom);
    m_planView->setGeometry(0, 0, kLeftWidth, bottom);
    // The form's content follows the main window, never below its rows.
    int windowHeight = window() ? window()->height() : h;
    // A window under 500 high is not taken as a measure; the screen's available height stands in.
    // A 900 window gives 900 - 157 = 743, while a 400 one on a screen with 1040 available gives
    // 883, each raised to kMinContentHeight if lower.
    if (windowHeight < 500 && screen())
        windowHeight = screen()->availableGeometry().height();
    m_clipBgView->resize(kContentWidth, std::max(windowHeight - 157, kMinContentHeight));
    m_table->setGeometry(kLeftWidth + 1, kTopHeight + 1, std::max(0, w - kLeftWidth - 1), body);
}

void QZWarrantStrategy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

// The ground goes first, then the two separators in the one-pixel gaps that layoutUI() leaves
// below the top strip and right of the left column.
void QZWarrantStrategy::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), warrantFormColor("kTheme_kmain_bg"));
    painter.fillRect(QRect(0, kTopHeight, width(), 1), warrantFormColor("kTheme_l_main"));
    painter.fillRect(QRect(kLeftWidth, kTopHeight, 1, height() - kTopHeight), warrantFormColor("kTheme_l_main"));
}

// Paints the plain child widgets and passes clicks on the form's ground to mousePressEvent().
// Returning true ends the event there, so the child's own handler does not run.
bool QZWarrantStrategy::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Paint, m_clipBgView) ||
        qz::isEventFor(watched, event, QEvent::Paint, m_bottomBgView) ||
        qz::isEventFor(watched, event, QEvent::Paint,
                       [this] { return m_scrollView->viewport(); })) {
        auto *widget = static_cast<QWidget *>(watched);
        QPainter painter(widget);
        // The colour is looked up at each paint, so a repaint is enough to take up another skin.
        painter.fillRect(widget->rect(), warrantFormColor("kTheme_kmain_bg"));
        if (watched == m_bottomBgView)
            painter.fillRect(QRect(0, 0, widget->width(), 1), warrantFormColor("kTheme_FundFlow_Line"));
        return true;
    }
    if (qz::isEventFor(watched, event, QEvent::MouseButtonPress, m_clipBgView)) {
        auto *press = static_cast<QMouseEvent *>(event);
        // The position is recalculated for this widget, because the press arrived in the content's
        // coordinates, which shift with scrolling. The global position stays the same, and the hit
        // tests use that.
        QMouseEvent mapped(press->type(), mapFromGlobal(press->globalPosition()), press->globalPosition(),
                           press->button(), press->buttons(), press->modifiers());
        mousePressEvent(&mapped);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QZWarrantStrategy::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_underlying->restoreSearchFieldIfEmpty();
    const QPoint global = event->globalPosition().toPoint();
    QZWarrantDropBox *issuer = m_boxes[QZWarrantFormLogic::IssuerBox];
    // A press on the issuer box is left out: menuButtonAction() needs the flag still set to read
    // that click as closing the picker. A press elsewhere clears it, so the next click on the box
    // opens the picker.
    if (m_logic.isPublisherWindowOpen && !issuer->rect().contains(issuer->mapFromGlobal(global)))
        m_logic.isPublisherWindowOpen = false;
    // A click on the form's ground leaves the range field being edited: its
    // text shows in the filled look.
    if (m_clipBgView->rect().contains(m_clipBgView->mapFromGlobal(global)) && m_logic.tmpTxtField() >= 0) {
        QZConditionRangeField *field = m_fields[size_t(m_logic.tmpTxtField())];
        if (field->hasFocus())
            field->clearFocus();
        // Also needed when the field had lost the focus before, where clearFocus() is not called
        // and no focus change would bring the colours up to date.
        syncFromLogic();
    }
}

void QZWarrantStrategy::txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field)
{
    m_logic.fieldDidBecomeFirstResponder(fieldIndex(field));
}

void QZWarrantStrategy::txtFieldDidResignFirstResponder(TextFiledCursorSet *)
{
    // Losing the focus changes no value, but the field's colours depend on it.
    syncFromLogic();
}

// Only looks up a menu: null for the issuer box, which has a picker window instead, for an index
// out of range, and for a box not opened yet.
QMenu *QZWarrantStrategy::boxMenu(int box) const
{
    return box > 0 && box < QZWarrantFormLogic::BoxCount ? m_menus[size_t(box)] : nullptr;
}

// Makes the menu at its first use and keeps it. The form owns it, so callers must not delete it.
QMenu *QZWarrantStrategy::menuFor(int box)
{
    if (box <= 0 || box >= QZWarrantFormLogic::BoxCount)
        return nullptr;
    if (QMenu *menu = m_menus[size_t(box)])
        return menu;
    const char *names[] = {"", "expireMenu", "listingDateMenu", "statusMenu"};
    auto *menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(names[box]));
    // The group is exclusive, so one entry at most carries the tick.
    auto *group = new QActionGroup(menu);
    const QStringList titles = box == QZWarrantFormLogic::ExpireBox        ? Rules::expireTitles()
                               : box == QZWarrantFormLogic::ListingDateBox ? Rules::listingDateTitles()
                                                                           : Rules::statusTitles();
    for (int tag = 0; tag < titles.size(); ++tag) {
        QAction *action = menu->addAction(titles.at(tag));
        action->setCheckable(true);
        // The entry's position in the title list is its value: it goes to the logic on a click and
        // is compared with the stored index when the menu shows.
        action->setData(tag);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, box, tag] {
            if (box == QZWarrantFormLogic::ExpireBox)
                m_logic.expireMenuClick(tag);
            else if (box == QZWarrantFormLogic::ListingDateBox)
                m_logic.listingDateMenuClick(tag);
            else
                m_logic.statusMenuClick(tag);
        });
    }
    // Each showing ticks the entry chosen last.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, box] {
        const qint64 index = box == QZWarrantFormLogic::ExpireBox        ? m_logic.expireIndex()
                             : box == QZWarrantFormLogic::ListingDateBox ? m_logic.listingDateIndex()
                                                                         : m_logic.statusIndex();
        // The tick is set from the logic each time, because a reset or a loaded plan can change
        // the choice without a click in this menu.
        for (QAction *action : menu->actions())
            action->setChecked(action->data().toLongLong() == index);
    });
    // Hiding follows a choice as well as a dismissal, so the box's open look ends either way.
    connect(menu, &QMenu::aboutToHide, this, [this, box] { m_logic.setBoxOpen(box, false); });
    m_menus[size_t(box)] = menu;
    return menu;
}

void QZWarrantStrategy::menuButtonAction(int tag)
{
    if (tag < 0 || tag >= QZWarrantFormLogic::BoxCount)
        return;
    if (tag == QZWarrantFormLogic::IssuerBox) {
        // Closing the picker leaves this flag set, so the click on the box that dismissed it
        // arrives here as the second click and only clears the flag. Without that, the same click
        // would open the picker again.
        if (m_logic.isPublisherWindowOpen) {
            m_logic.isPublisherWindowOpen = false;
            return;
        }
        m_logic.isPublisherWindowOpen = true;
        m_logic.setBoxOpen(tag, true);
        showPublisherWindow();
        return;
    }
    QMenu *menu = menuFor(tag);
    QZWarrantDropBox *box = m_boxes[size_t(tag)];
    // popup() returns at once, so the box is marked open before it and marked closed by the menu's
    // aboutToHide.
    m_logic.setBoxOpen(tag, true);
    menu->setMinimumWidth(box->width());
    menu->popup(box->mapToGlobal(QPoint(0, box->height())));
}

void QZWarrantStrategy::showPublisherWindow()
{
    // A form made before the issuer list came (the screener restored at
    // sign-in) takes it at this opening; one it had stays as it is.
    if (m_logic.publisherDataArrM.isEmpty()) {
        m_logic.publisherDataArrM = warrantIssuerNames();
        // A picker built with an empty list has no issuers to show. Deleting it also clears the
        // guarded pointer, so the next test builds a new one with the names.
        if (!m_logic.publisherDataArrM.isEmpty() && m_publisherVC)
            delete m_publisherVC.data();
    }
    if (!m_publisherVC) {
        // The pop-up takes the picker in when it first shows.
        m_publisherVC = new QZWarrantPublisherVC(m_logic.publisherDataArrM, this);
        m_publisherVC->hide();
        // The caption depends on how many issuers are ticked out of the whole, so the full number
        // of names goes along with the buttons.
        m_publisherVC->setClickBtnBlock([self = QPointer<QZWarrantStrategy>(this)](bool clickAll,
                                                                                   const QList<QCheckBox *> &buttons) {
            if (self)
                self->m_logic.handlePublisherCaption(QZWarrantPublisherVC::captionForClick(
                    clickAll, buttons, int(self->m_logic.publisherDataArrM.size())));
        });
        m_publisherVC->setWindowWillCloseBlock([self = QPointer<QZWarrantStrategy>(this)] {
            // Only the border: the form's own flag stays until its next click.
            if (self)
                self->m_logic.setBoxOpen(QZWarrantFormLogic::IssuerBox, false);
        });
        // A plan loaded before the first opening named its issuers.
        if (m_logic.state().issuerText != QString::fromUtf8(Rules::kAll))
            m_publisherVC->updateSeletedBtnState(m_logic.state().issuerText);
    }
    // Checked at each opening, not only after the picker is made, so that "all" in the form shows
    // as ticked buttons even after the text was changed elsewhere.
    if (m_logic.state().issuerText == QString::fromUtf8(Rules::kAll))
        m_publisherVC->updateOtherBtns(Qt::Checked);
    QZWarrantDropBox *box = m_boxes[QZWarrantFormLogic::IssuerBox];
    m_publisherVC->popUpAt(box->mapToGlobal(QPoint(0, box->height() + 3)));
}

// The code is read back from the view, so the state and the quote line name the same security. No
// request is sent here; callers send theirs afterwards, when the state is complete.
void QZWarrantStrategy::setUnderlying(const QZStockItem &stock)
{
    m_underlying->setUnderlying(stock);
    m_logic.state().underlying = m_underlying->underlying().securityCode();
}

void QZWarrantStrategy::showEvent(QShowEvent *event)
{
    // m_started stays set for the life of the form, so coming back to the tab keeps what the user
    // entered.
    QWidget::showEvent(event);
    // The first showing starts the screen on its default underlying.
    if (m_started)
        return;
    m_started = true;
    setUnderlying(qz::QZWarrantUnderlyingLogic::defaultItem());
    requestWarrantData();
    requestWarrantTypeRate();
}

void QZWarrantStrategy::viewWillAppear()
{
    m_lifetime.appear();
}

void QZWarrantStrategy::viewWillDisappear()
{
    m_lifetime.disappear();
}

void QZWarrantStrategy::viewDidDisappear()
{
    m_planView->cancelSaveAction();
    // Esc brings the screener back.
    QZStackArea::shareStackManager()->push(
        qz::QZStackEntry{this, QStringLiteral("2"), QStringLiteral("-1"), QStringLiteral("-1")});
}

// The parameters are built anew from the state on each call, so a caller only has to change the
// state first. Calls may overlap: the grid's logic keeps the answer of the latest.
void QZWarrantStrategy::requestWarrantData()
{
    const QVariantMap parameters =
        qz::QZWarrantFilter::parameters(m_logic.state(), QZClientConfig::shareClientConfig()->warrantPublisherArr());
    m_table->logic()->sendFilter(parameters);
}

void QZWarrantStrategy::requestWarrantTypeRate()
{
    // Each request takes a new ticket. If underlying A is asked with ticket 1 and B with ticket 2,
    // A's late answer is no longer the latest and is dropped, so the bars cannot show A's rates
    // under B.
    const quint64 ticket = m_rateTicket.take();
    QPointer<QZWarrantStrategy> self(this);
    auto answer = [self, ticket](const QVariant &reply) {
        if (self && self->m_rateTicket.isLatest(ticket))
            self->updateUpDownViewFrame(reply);
    };
    if (m_services.getTypeRate) {
        m_services.getTypeRate(m_logic.state().underlying, std::move(answer));
        return;
    }
    // The error handler is empty on purpose of effect: after a failed request the bars keep the
    // rates they had.
    QZNetworking::sharedRequest()->reqDataInGet(
        QZRequestManager::quantAPIHost(), QLatin1String(qz::QZWarrantFilter::kTypeRatePath),
        QVariantMap{{QStringLiteral("securityCode"), m_logic.state().underlying}}, false, std::move(answer),
        [](const QZNetworkingError &) {});
}

void QZWarrantStrategy::updateUpDownViewFrame(const QVariant &answer)
{
    qz::QZWarrantFilter::TypeRates rates;
    // An answer that cannot be read leaves both bars unchanged rather than emptying them.
    if (!qz::QZWarrantFilter::typeRates(answer, &rates))
        return;
    m_gougu->setModel(rates.callPut);
    m_bullBear->setModel(rates.bullBear);
}

void QZWarrantStrategy::refreshWarrantStrategy()
{
    // m_calls gathers a short text for each refresh, plan set-up and jump, in the order they came
    // in.
    m_calls.append(QStringLiteral("refresh"));
    requestWarrantTypeRate();
    m_table->refreshWarrantStrategyTableData();
}

void QZWarrantStrategy::resetBtnClick()
{
    // The underlying stays, unless it has no name: then the default.
    const QZStockItem current = m_underlying->underlying();
    // This runs before the rate request, which reads the code from the state.
    setUnderlying(!current.name().isEmpty() ? current : qz::QZWarrantUnderlyingLogic::defaultItem());
    requestWarrantTypeRate();
    m_logic.reset();
    // A picker not made yet needs no reset, as showPublisherWindow() sets up a new one from the
    // state. The query goes last, so it carries the emptied form.
    if (m_publisherVC)
        m_publisherVC->resetAllBtns();
    requestWarrantData();
}

// load() writes the plan's conditions straight into the form's state and reports what else has to
// follow: the quote line, the picker and then the widgets. The query is sent only after all of
// these.
void QZWarrantStrategy::setupWarrantStrategyPlanWithModel(const QZMyStrategyPlanModel &plan)
{
    m_calls.append(QStringLiteral("setup:") + plan.name());
    const qz::QZWarrantPlanText::Loaded loaded = qz::QZWarrantPlanText::load(
        plan.pickIndexInfo(), &m_logic.state(), QZClientConfig::shareClientConfig()->warrantPublisherArr());
    if (loaded.underlying)
        setUnderlying(*loaded.underlying);
    // A plan that names neither all issuers nor some leaves the ticks alone. Without a picker
    // nothing is lost, because the issuer text is in the state and is applied when the picker is
    // made.
    if (m_publisherVC) {
        if (loaded.issuersAll)
            m_publisherVC->resetAllBtns();
        else if (loaded.issuerCodes)
            m_publisherVC->updateSeletedBtnState(m_logic.state().issuerText);
    }
    // Every type on: the four optional rows show off, the fields their text.
    m_logic.stateReplaced();
    m_planView->editPlan(plan);
    requestWarrantData();
}

// Enters the form from elsewhere with a sort and the four types given as texts. The other
// conditions in the form are not touched.
void QZWarrantStrategy::reloadDataSortedBy(const QString &sortKey, const QString &dc, const QString &dp,
                                           const QString &bu, const QString &be, qint64 orderDirection)
{
    m_calls.append(QStringLiteral("reload:%1,%2,%3,%4,%5,%6")
                       .arg(sortKey, dc, dp, bu, be, QString::number(orderDirection)));
    // The sort is stored before the query goes out, so it is in place when the answer arrives.
    // Only -1 means ascending; 1, 0 and other values give descending.
    m_table->setSortKey(sortKey);
    m_table->setSortAsc(orderDirection == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    m_underlying->searchView()->searchFiled()->clear();
    qz::QZWarrantFormState &state = m_logic.state();
    // Only the text "1" switches a type on; an empty text or "0" switches it off. With dc "1" and
    // the rest "0", just the calls remain. Writing the state directly fires no callback, so the
    // widgets are synced by hand below.
    state.call = dc == QLatin1String("1");
    state.put = dp == QLatin1String("1");
    state.bull = bu == QLatin1String("1");
    state.bear = be == QLatin1String("1");
    // The rows the jump's types switch off show so, as the query reads them.
    syncFromLogic();
    requestWarrantData();
}
