/*
 * Adapts the watchlist's group strip and group dialog to the interfaces the list window works
 * with. listWinGroupParts() returns two factories, one making a strip under a given parent, the
 * other a dialog from the caller's window and content makers. The adapters mostly forward calls
 * and settle who deletes the wrapped objects.
 */
#include "shell/mainwindow/QZListWinGroupAdapters.h"

#include "watchlist/QZOptionalGroupOperateVC.h"
#include "watchlist/QZOptionalGroupWindow.h"
#include "watchlist/QZOptionalTabViewVC.h"

#include <QPointer>

namespace qz {

namespace {

// Both this adapter and the parent widget may delete the strip. The QPointer turns null if the
// parent goes first, so the destructor then deletes nothing. The forwarding calls do not check for
// that and need a living strip; view() just returns null.
class ListWinStrip final : public QZListWinGroupStrip
{
public:
    explicit ListWinStrip(QWidget *parent) : m_strip(new QZOptionalTabViewVC(true, parent)) {}
    ~ListWinStrip() override { delete m_strip.data(); }

    QWidget *view() override { return m_strip; }
    void setClickItemBlock(std::function<void(const QString &)> block) override
    {
        m_strip->clickItemBlock = std::move(block);
    }
    void setUpdateGroupCountBlock(std::function<void()> block) override
    {
        m_strip->updateGroupCountBlock = std::move(block);
    }
    void configData(const QStringList &titles, const QStringList &tags, const QStringList &orders) override
    {
        m_strip->configData(titles, tags, orders);
    }
    void setSaveSelectedTag(const QString &tag) override
    {
        // A click has drawn its own tab already (and its tab must not be
        // rebuilt under its press); a chosen group elsewhere redraws.
        if (tag == m_strip->saveSelectedTag())
            return;
        // The tag is saved before the redraw, so a repeated call with the same tag stops at the
        // check above.
        m_strip->setSaveSelectedTag(tag);
        m_strip->selectItemWithTag(tag);
    }
    QString saveSelectedTag() const override { return m_strip->saveSelectedTag(); }
    QStringList tagsArrM() const override { return m_strip->tagsArrM(); }
    void scrollCollectionViewToSelectedItem(qint64 index) override
    {
        m_strip->scrollCollectionViewToSelectedItem(index);
    }

private:
    QPointer<QZOptionalTabViewVC> m_strip;
};

// Owns the window and its content as a pair: stock, rows and the OK block go to the content, focus
// and the widget come from the window. Neither pointer may be null, as the constructor uses both
// at once.
class ListWinDialog final : public QZListWinGroupDialog
{
public:
    ListWinDialog(std::unique_ptr<QZOptionalGroupWindow> window, std::unique_ptr<QZOptionalGroupOperateVC> content)
        : m_window(std::move(window)), m_content(std::move(content))
    {
        m_window->setContentView(m_content->view());
    }

    QWidget *window() override { return m_window->window(); }
    void setStockItem(const QZStockItem &stock) override { m_content->setStockItem(stock); }
    void setMenuArr(const QList<QZOptionalGroupOperateModel> &rows) override { m_content->setMenuArr(rows); }
    void setOkBtnClickBlock(std::function<void()> block) override
    {
        m_content->setOkBtnClickBlock(std::move(block));
    }
    void becomeFirstResponder() override { m_window->becomeFirstResponder(); }

private:
    // Declared before the content and so destroyed after it: the content goes while its window
    // still exists.
    std::unique_ptr<QZOptionalGroupWindow> m_window;
    std::unique_ptr<QZOptionalGroupOperateVC> m_content;
};

} // namespace

// Both makers are copied into the dialog factory, so it can outlive this call and builds a fresh
// pair each time. They must not be empty, which would show only when a dialog is made. The content
// is always requested with kDelete.
QZListWinGroupParts listWinGroupParts(std::function<std::unique_ptr<QZOptionalGroupWindow>()> makeWindow,
                                      std::function<std::unique_ptr<QZOptionalGroupOperateVC>(qint64)> makeContent)
{
    QZListWinGroupParts parts;
    parts.makeStrip = [](QWidget *parent) { return std::make_unique<ListWinStrip>(parent); };
    parts.makeDialog = [makeWindow, makeContent]() -> std::unique_ptr<QZListWinGroupDialog> {
        return std::make_unique<ListWinDialog>(makeWindow(), makeContent(QZOptionalGroupOperateVC::kDelete));
    };
    return parts;
}

} // namespace qz
