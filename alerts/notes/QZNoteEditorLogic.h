#pragma once

#include "session/codetable/QZSearchStockData.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QZInvestmentNotesLogic;
class QZStockItem;

// The note editor without its widget: the stock search that "$", "￥" or
// "¥" starts (state, results, keys), inserting a link, where the links of a
// text lie and which stock a clicked link opens. The editor reports its
// edits and caret; the search pop-up shows results() with selectedRow().
// Main thread only.
class QZNoteEditorLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxMatches = 20;
    static const QString kDefaultSearch; // "00700.HK"

    enum class Command { InsertNewline, MoveUp, MoveDown, DeleteBackward };

    struct Link
    {
        qsizetype start = 0;
        qsizetype length = 0;
        QString code; // percent-encoded as the link's value
    };

    explicit QZNoteEditorLogic(QZInvestmentNotesLogic *pane, QObject *parent = nullptr);

    // The code table's securities, fetched off the main thread and handed
    // over here.
    void loadStockArray();
    void setStockArray(const QList<QZSearchStockData> &rows) { m_stockArray = rows; }
    const QList<QZSearchStockData> &stockArray() const { return m_stockArray; }
    // The search a trigger opens with; defaultSecurity() when unset.
    void setDefaultSearch(std::function<QList<QZSearchStockData>()> search) { m_defaultSearch = std::move(search); }
    // The code table's row of "00700.HK": the search over all markets,
    // indexes included, of its shown code, which the table is searched by.
    static QList<QZSearchStockData> defaultSecurity();

    // ---- from the editor ------------------------------------------------
    // Before an edit: [start, start+length) of oldText becomes replacement
    // (null after Backspace).
    void willChangeText(qsizetype start, qsizetype length, const QString &replacement, const QString &oldText);
    // After it: the whole text and the caret's position.
    void textDidChange(const QString &text, qsizetype caret);
    // The caret was drawn at rect.
    void caretMoved(const QRect &rect);
    // True when the key is consumed.
    bool doCommand(Command command);
    // The pop-up closed for any reason.
    void popupClosed();
    // A row of the result list was clicked, or Enter picked the selected one.
    void insertStock(const QZSearchStockData &row);
    // The stock a link's value opens, or none when the code table lacks it.
    std::optional<QZStockItem> stockForLink(const QString &code) const;
    // Opens module 1 on it (nothing for an unknown code). True when handled.
    bool clickedOnLink(const QString &code) const;

    // ---- what the editor shows ------------------------------------------
    bool popupShown() const { return m_popupShown; }
    bool searching() const { return m_notesStartSeach; }
    const QList<QZSearchStockData> &results() const { return m_results; }
    int selectedRow() const { return m_selectedRow; }
    const QRect &cursorRect() const { return m_cursorRect; }
    const QString &text() const { return m_text; }
    qsizetype caret() const { return m_caret; }

    // "$name(code)$", the Chinese name, else the English one, else the code.
    static QString linkText(const QZSearchStockData &row);
    // Every occurrence of every key in text; the first must match exactly,
    // later ones ignore case.
    static QList<Link> links(const QString &text, const QString &keys);

Q_SIGNALS:
    // The text was replaced (a link went in): redraw it with its links.
    void textReplaced(const QString &text, qsizetype caret);
    void popupChanged();

private:
    void showResults(const QList<QZSearchStockData> &rows);
    void closePopup();

    QZInvestmentNotesLogic *m_pane;
    QList<QZSearchStockData> m_stockArray;
    std::function<QList<QZSearchStockData>()> m_defaultSearch;
    QList<QZSearchStockData> m_results;
    int m_selectedRow = -1;
    qsizetype m_affectedStart = 0;
    qsizetype m_affectedLength = 0;
    std::optional<QString> m_replacementString;
    QString m_txtViewPreStr;
    QString m_text;
    qsizetype m_caret = 0;
    bool m_notesStartSeach = false;
    qsizetype m_startRange = -1;
    QRect m_cursorRect;
    bool m_isSelPopWc = false;
    bool m_popupShown = false;
};
