/*
 * Turns reported edits and caret moves into a stock search behind a trigger character, and writes
 * the picked stock into the text as a link. An edit passes through willChangeText, textDidChange
 * and then caretMoved, which opens, narrows or closes the pop-up from the state the first two
 * stored. Keys go through doCommand, which may end in insertStock. m_startRange marks the trigger
 * and is reset by popupClosed, so it must be read before closing.
 */
#include "alerts/notes/QZNoteEditorLogic.h"

#include "alerts/notes/QZInvestmentNotesLogic.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZDispatch.h"
#include "session/codetable/QZStockList.h"
#include "session/codetable/SearchDataHandle.h"
#include "session/records/QZStockItem.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>

const QString QZNoteEditorLogic::kDefaultSearch = QStringLiteral("00700.HK");

namespace {

bool noteEditorIsTrigger(const QString &text)
{
    return text == QLatin1String("$") || text == QStringLiteral("￥") || text == QStringLiteral("¥");
}

} // namespace

QZNoteEditorLogic::QZNoteEditorLogic(QZInvestmentNotesLogic *pane, QObject *parent)
    : QObject(parent), m_pane(pane)
{
}

QList<QZSearchStockData> QZNoteEditorLogic::defaultSecurity()
{
    // The table holds "00700" where the code reads "00700.HK": asked for the
    // whole code it found nothing, and Enter after a trigger linked nothing.
    QZSearchStockData wanted;
    wanted.setCode(kDefaultSearch);
    QList<QZSearchStockData> rows =
        SearchDataHandle::searchStockDataWithString(wanted.codeShowed(), -1, true)
            .value_or(QList<QZSearchStockData>());
    // Rows with another code are dropped. A failed search or a missing row gives an empty list,
    // which showResults accepts.
    rows.removeIf([](const QZSearchStockData &row) { return row.code() != kDefaultSearch; });
    return rows;
}

void QZNoteEditorLogic::loadStockArray()
{
    // Read off the main thread, handed over on it: the search reads the
    // list on the main thread only.
    QPointer<QZNoteEditorLogic> self(this);
    // self travels through the worker but is tested and used on the main thread, so a logic
    // destroyed during the read is skipped.
    QZDispatch::globalAsync([self] {
        QList<QZSearchStockData> rows = QZStockList::getStcokData();
        QZDispatch::mainAsync([self, rows = std::move(rows)] {
            if (self)
                self->setStockArray(rows);
        });
    });
}

void QZNoteEditorLogic::willChangeText(qsizetype start, qsizetype length, const QString &replacement,
                                       const QString &oldText)
{
    m_affectedStart = start;
    m_affectedLength = length;
    m_replacementString = replacement.isNull() ? std::nullopt : std::optional<QString>(replacement);
    m_txtViewPreStr = oldText;
    // Deleting a trigger at the very end stops the search: "ab$" with start 2 and length 1 drops
    // the flag before the caret is reported.
    if (length == 1 && replacement.isEmpty() && noteEditorIsTrigger(oldText.mid(start, length))
        && start + length == oldText.size())
        m_notesStartSeach = false;
}

void QZNoteEditorLogic::textDidChange(const QString &text, qsizetype caret)
{
    m_text = text;
    m_caret = caret;
    if (m_pane)
        m_pane->editorTextChanged(text);
}

void QZNoteEditorLogic::caretMoved(const QRect &rect)
{
    if (rect == m_cursorRect)
        return;
    m_cursorRect = rect;
    // The first changed rectangle after insertStock is recorded but not judged. After "$" and
    // Enter the stored replacement can still be "$" while the text has changed, so the inserted
    // link would otherwise reopen the search.
    if (m_isSelPopWc) {
        m_isSelPopWc = false;
        return;
    }
    if (!m_replacementString || m_replacementString->isEmpty()) {
        closePopup();
        return;
    }
    QString replacement = *m_replacementString;
    replacement.replace(QChar(0x00A5), QChar(0xFFE5));
    // Remembering m_text as the previous text keeps a caret move without an edit from restarting
    // at the same trigger. Typing "$" after "ab" sets m_startRange to 2.
    if ((replacement == QLatin1String("$") || replacement == QStringLiteral("￥")) && m_text != m_txtViewPreStr) {
        m_txtViewPreStr = m_text;
        m_notesStartSeach = true;
        m_startRange = m_affectedStart;
        showResults(m_defaultSearch ? m_defaultSearch() : defaultSecurity());
        return;
    }
    if (m_notesStartSeach && m_startRange >= 0) {
        // The query runs from behind the trigger to the end of the text, not to the caret:
        // "ab$007" with m_startRange 2 searches "007".
        const QString searched = m_text.mid(m_startRange + 1);
        QList<QZSearchStockData> rows =
            SearchDataHandle::searchUsePredicateWithStock(searched, m_stockArray, -1, kMaxMatches)
                .value_or(QList<QZSearchStockData>());
        std::reverse(rows.begin(), rows.end());
        if (rows.isEmpty())
            closePopup();
        else
            showResults(rows);
        return;
    }
    closePopup();
}

void QZNoteEditorLogic::showResults(const QList<QZSearchStockData> &rows)
{
    // An empty list still counts as shown, with row -1, so Enter is consumed without inserting
    // anything.
    m_results = rows;
    // The best match comes last and is selected.
    m_selectedRow = rows.isEmpty() ? -1 : int(rows.size()) - 1;
    m_popupShown = true;
    Q_EMIT popupChanged();
}

void QZNoteEditorLogic::closePopup()
{
    const bool wasShown = m_popupShown;
    m_popupShown = false;
    popupClosed();
    if (wasShown)
        Q_EMIT popupChanged();
}

// Ends the search without a signal. m_results and m_selectedRow keep their values, but doCommand
// tests m_popupShown before using them.
void QZNoteEditorLogic::popupClosed()
{
    m_popupShown = false;
    m_startRange = -1;
    m_notesStartSeach = false;
}

bool QZNoteEditorLogic::doCommand(Command command)
{
    switch (command) {
    case Command::InsertNewline:
        if (m_popupShown) {
            if (m_selectedRow >= 0 && m_selectedRow < m_results.size())
                insertStock(m_results.at(m_selectedRow));
            return true;
        }
        // An empty editor takes no line break.
        return m_text.isEmpty();
    case Command::MoveUp:
        if (!m_popupShown)
            return false;
        if (m_selectedRow > 0 && m_selectedRow < m_results.size()) {
            --m_selectedRow;
            Q_EMIT popupChanged();
        }
        return true;
    case Command::MoveDown:
        if (!m_popupShown)
            return false;
        if (m_selectedRow >= 0 && m_selectedRow + 1 < m_results.size()) {
            ++m_selectedRow;
            Q_EMIT popupChanged();
        }
        return true;
    case Command::DeleteBackward:
        // With the replacement gone, a changed caret rectangle closes the pop-up unless an edit
        // stores a new one first.
        m_affectedStart = 0;
        m_affectedLength = 0;
        m_replacementString.reset();
        return false;
    }
    return false;
}

QString QZNoteEditorLogic::linkText(const QZSearchStockData &row)
{
    QString name = row.cnName();
    if (name.isEmpty())
        name = row.enName();
    if (name.isEmpty())
        name = row.code();
    return QStringLiteral("$%1(%2)$").arg(name, row.code());
}

void QZNoteEditorLogic::insertStock(const QZSearchStockData &row)
{
    // Built first, because row may be an element of m_results, which handlers called further down
    // could replace.
    const QString link = linkText(row);
    // Clamping turns a missing trigger (-1) into 0. For "ab$007cd" with the trigger at 2 and the
    // caret at 6, "$007" gives way to the link and "cd" stays behind it.
    const qsizetype start = std::clamp<qsizetype>(m_startRange, 0, m_text.size());
    // From the trigger to the caret; the trigger alone when the caret is not after it.
    const qsizetype end = m_caret > start ? std::min(m_caret, m_text.size()) : std::min(start + 1, m_text.size());
    m_text = m_text.left(start) + link + m_text.mid(end);
    m_caret = start + link.size();
    if (m_pane) {
        // Keys are joined with "^", the separator links() splits by. One entry per link is enough,
        // since links() finds its repeats in the text.
        const QString keys = m_pane->currentKeys();
        if (!keys.contains(link))
            m_pane->setCurrentKeys(keys.isEmpty() ? link : QStringLiteral("%1^%2").arg(keys, link));
    }
    // Set before textReplaced, whose handler may report the new caret at once.
    m_isSelPopWc = true;
    if (m_pane) {
        m_pane->editorTextChanged(m_text);
        m_pane->synchronousPreData();
    }
    Q_EMIT textReplaced(m_text, m_caret);
    closePopup();
}

QList<QZNoteEditorLogic::Link> QZNoteEditorLogic::links(const QString &text, const QString &keys)
{
    QList<Link> out;
    for (const QString &key : keys.split(u'^', Qt::SkipEmptyParts)) {
        // The last "(" counts, so brackets in a name do not matter: "$A(B)(00700.HK)$" yields
        // "00700.HK". A key without a pair still gives links, with an empty code.
        const qsizetype open = key.lastIndexOf(u'(');
        const qsizetype close = open < 0 ? -1 : key.indexOf(u')', open);
        const QString code = open < 0 || close < 0 ? QString() : key.mid(open + 1, close - open - 1);
        const QString value = QString::fromLatin1(QUrl::toPercentEncoding(code, "!$&'()*+,;=:@/?"));
        qsizetype from = text.indexOf(key, 0, Qt::CaseSensitive);
        // Stepping by the key's length prevents overlaps within a key; SkipEmptyParts rules out an
        // empty key, which would never advance.
        while (from >= 0) {
            out.append({from, key.size(), value});
            from = text.indexOf(key, from + key.size(), Qt::CaseInsensitive);
        }
    }
    std::sort(out.begin(), out.end(), [](const Link &a, const Link &b) { return a.start < b.start; });
    return out;
}

std::optional<QZStockItem> QZNoteEditorLogic::stockForLink(const QString &code) const
{
    const QString plain = QUrl::fromPercentEncoding(code.toLatin1());
    // Searched from the back, so the last of several rows with the same code wins.
    for (auto it = m_stockArray.crbegin(); it != m_stockArray.crend(); ++it)
        if (it->code() == plain)
            return QZStockItem::itemWithCode(it->code(), it->cnName(), it->dataType());
    return std::nullopt;
}

bool QZNoteEditorLogic::clickedOnLink(const QString &code) const
{
    const std::optional<QZStockItem> stock = stockForLink(code);
    if (stock)
        QZMainWindowHook::swithToModuleWithStock(1, &*stock);
    return true;
}
