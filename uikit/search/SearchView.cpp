/*
 * Turns typing in the field into stock searches and hands rows and keys to a
 * QZSearchFiledDelegate. An edit starts a search on a background queue; its rows return to the
 * main thread, are stored in m_resultArr and reach the delegate one turn later. m_generation
 * numbers the edits and clears, so that rows of an outdated text are dropped at both steps. Keys
 * are caught by an event filter on the field before the field handles them. Since delegate calls
 * may end the view's life, QPointer guards stand where it is used afterwards.
 */
#include "uikit/search/SearchView.h"

#include "common/QZCommonLog.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZDispatch.h"
#include "session/codetable/SearchDataHandle.h"
#include "uikit/search/QZSearchFiledDelegate.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

QColor searchViewThemeColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

SearchView::SearchView(QWidget *parent) : QWidget(parent)
{
    m_searchFiled = new TextFiledCursorSet(this);
    m_searchFiled->setObjectName(QStringLiteral("searchFiled"));
    m_searchFiled->setFrame(false);
    m_searchFiled->setPlaceholderText(QStringLiteral("输入股票代码/名称/拼音"));
    QFont font = m_searchFiled->font();
    font.setPixelSize(14);
    m_searchFiled->setFont(font);
    QPalette p = m_searchFiled->palette();
    p.setColor(QPalette::PlaceholderText, searchViewThemeColor(qz::kTheme_t_edit_def));
    p.setColor(QPalette::Text, searchViewThemeColor(qz::kTheme_t_main));
    p.setColor(QPalette::Base, Qt::transparent);
    m_searchFiled->setPalette(p);
    // The clear button sits over the field's right end.
    m_searchFiled->setTextMargins(6, 0, kClearButtonSize, 0);
    m_searchFiled->installEventFilter(this);
    // textEdited comes from user edits and not from setText, so code that changes the text must
    // tell the delegate itself, as clearBtnClick does.
    connect(m_searchFiled, &QLineEdit::textEdited, this, &SearchView::controlTextDidChange);

    m_clearBtn = new QPushButton(this);
    m_clearBtn->setObjectName(QStringLiteral("clearBtn"));
    m_clearBtn->setFlat(true);
    // Keeps the focus in the field, so the user can type on after clearing.
    m_clearBtn->setFocusPolicy(Qt::NoFocus);
    m_clearBtn->setFixedSize(kClearButtonSize, kClearButtonSize);
    m_clearBtn->setIconSize(QSize(kClearButtonSize, kClearButtonSize));
    m_clearBtn->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(
        QStringLiteral("QZLogin_closed"))));
    m_clearBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_clearBtn->hide();
    connect(m_clearBtn, &QPushButton::clicked, this, &SearchView::clearBtnClick);
}

SearchView::~SearchView() = default;

void SearchView::setSearchViewBacgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    QPalette p = m_searchFiled->palette();
    // An invalid colour makes the field transparent, and paintEvent then fills nothing, so
    // whatever lies behind shows through.
    p.setColor(QPalette::Base, color.isValid() ? color : QColor(Qt::transparent));
    m_searchFiled->setPalette(p);
    update();
}

void SearchView::controlTextDidChange(const QString &text)
{
    // Counted up even for an empty text, so a search still running cannot bring its rows back.
    // Typing "6" then "60" on a new view gives 1 and 2; rows arriving for 1 are dropped.
    const quint64 generation = ++m_generation;
    if (text.isEmpty()) {
        m_isSearch = false;
        m_clearBtn->hide();
        if (m_delegate)
            m_delegate->searchViewPopDownWindow(this);
        return;
    }
    // The search waits its turn at the code table's database queue, which a
    // rebuild may hold for a while: never on the main thread.
    const QPointer<SearchView> self(this);
    // The options are copied here, so the background task does not read the view's members and a
    // later change does not affect a search under way.
    const bool onlyStock = m_onlyStock;
    const bool onlyHK = m_onlyHKStock;
    const bool exceptSections = m_exceptSectionStocks;
    QZDispatch::globalAsync([self, generation, text, onlyStock, onlyHK, exceptSections] {
        // No value means the read failed, which is logged; an empty list means no match. Both
        // reach the delegate as an empty list.
        std::optional<QList<QZSearchStockData>> rows =
            SearchDataHandle::searchStockDataWithString(text, onlyStock, onlyHK, exceptSections);
        if (!rows)
            qCWarning(lcCommon) << "stock search failed to read the code table; no match shown";
        QZDispatch::mainAsync([self, generation, found = rows.value_or(QList<QZSearchStockData>())] {
            if (self)
                self->searchFinished(generation, found);
        });
    });
}

void SearchView::searchFinished(quint64 generation, const QList<QZSearchStockData> &rows)
{
    if (generation != m_generation)
        return;
    m_resultArr = rows;
    // The delegate hears of the rows on a later turn, when it may act on them.
    const QPointer<SearchView> self(this);
    QZDispatch::mainAsync([self, generation] {
        // Checked again because the text may have changed, or the view gone, between the two
        // turns.
        if (!self || generation != self->m_generation)
            return;
        if (self->m_delegate)
            self->m_delegate->searchViewPopUpWindow(self, self->m_resultArr);
        // The delegate may have deleted the view in the call above, so the guard is tested before
        // the members are touched.
        if (!self)
            return;
        self->m_isSearch = true;
        // Shown even when no row matched, so the text can still be cleared.
        self->m_clearBtn->show();
    });
}

void SearchView::setFieldTexts(const QString &placeholder, const QColor &placeholderColor,
                               const QColor &textColor)
{
    m_searchFiled->setPlaceholderText(placeholder);
    QPalette palette = m_searchFiled->palette();
    palette.setColor(QPalette::PlaceholderText, placeholderColor);
    palette.setColor(QPalette::Text, textColor);
    m_searchFiled->setPalette(palette);
}

// Sets the field up for a panel: smaller font, another clear image, and searches limited by
// setOnlyStock from the next edit on. The text colours and the background change different palette
// roles, so neither call undoes the other.
void SearchView::setUpPanelBox(const QString &placeholder, const QColor &placeholderColor,
                               const QColor &textColor, const QColor &background,
                               QZSearchFiledDelegate *delegate)
{
    QFont font = m_searchFiled->font();
    font.setPixelSize(12);
    m_searchFiled->setFont(font);
    setFieldTexts(placeholder, placeholderColor, textColor);
    m_clearBtn->setIcon(
        QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZPanel_closed"))));
    setOnlyStock(true);
    setDelegate(delegate);
    setSearchViewBacgroundColor(background);
}

void SearchView::clearBtnClick()
{
    // Outdates a search still under way, whose rows would otherwise reopen the list over an empty
    // field.
    ++m_generation;
    m_searchFiled->setText(QString());
    m_clearBtn->hide();
    if (m_delegate)
        m_delegate->searchViewPopDownWindow(this);
}

bool SearchView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_searchFiled && event->type() == QEvent::ShortcutOverride) {
        // Esc and Return with text in the field are the field's (they close
        // the matches or pick one), not the window's walk back or its 确定.
        auto *key = static_cast<QKeyEvent *>(event);
        const bool fieldKey = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
                              key->key() == Qt::Key_Enter;
        if (fieldKey && !m_searchFiled->text().isEmpty()) {
            // Accepting the override makes Qt send the key to the field as an ordinary key press,
            // which the code below then handles, instead of firing a shortcut.
            key->accept();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_searchFiled || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape && !m_searchFiled->text().isEmpty()) {
        const QPointer<SearchView> self(this);
        clearBtnClick();
        // clearBtnClick calls the delegate, which may delete this view; the guard must come before
        // m_delegate is read.
        if (self && m_delegate)
            m_delegate->searchViewCancel(this);
        return true;
    }
    // Combinations with Ctrl, Alt or Meta go on to the field untouched. The keypad flag is let
    // through because the keypad's Enter carries it.
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The item is entered while the rows are still open, and closing them comes second.
        // Entering may delete the view, hence the guard. Returning true keeps the key from the
        // field.
        const QPointer<SearchView> self(this);
        if (m_delegate)
            m_delegate->searchViewEnterItem(this);
        if (self && m_delegate)
            m_delegate->searchViewPopDownWindow(this);
        return true;
    }
    // The arrow and page keys return false, so the field still receives them after the delegate
    // has moved the list.
    case Qt::Key_Up:
        if (m_delegate)
            m_delegate->searchViewMoveUpItem(this);
        return false;
    case Qt::Key_Down:
        if (m_delegate)
            m_delegate->searchViewMoveDownItem(this);
        return false;
    case Qt::Key_PageDown:
        if (m_delegate)
            m_delegate->searchViewScrollPageDownItem(this);
        return false;
    case Qt::Key_PageUp:
        if (m_delegate)
            m_delegate->searchViewScrollPageUpItem(this);
        return false;
    default:
        return false;
    }
}

void SearchView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_searchFiled->setGeometry(rect());
    layOutClearButton();
}

// Must run after the field has its new geometry, as the button is placed from it. A field at y 0
// with height 30 puts the button's centre at 14.
void SearchView::layOutClearButton()
{
    const QRect field = m_searchFiled->geometry();
    // Its centre stands 1 point above the field's.
    const double centreY = field.y() + field.height() / 2.0 - 1;
    m_clearBtn->move(field.x() + field.width() - kClearButtonSize,
                     qRound(centreY - kClearButtonSize / 2.0));
    // Raised above the field, which covers the whole view and would otherwise be able to hide it.
    m_clearBtn->raise();
}

void SearchView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
