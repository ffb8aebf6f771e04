#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
class QWidget;

// The message centre window. For now a small window listing the unread
// count of each of the five categories.
class QZMessageWC : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCategoryCount = 5;

    explicit QZMessageWC(QObject *parent = nullptr);
    ~QZMessageWC() override;

    // The category names, in the order of the counts.
    static const QStringList &categoryNames();

    virtual QWidget *window();
    virtual void showWindow();
    virtual void close();
    virtual bool isWindowVisible() const;

    // Run after a refresh asked with true.
    std::function<void()> msgBlock() const { return m_msgBlock; }
    void setMsgBlock(std::function<void()> block) { m_msgBlock = std::move(block); }

    // The five unread counts, in the order of categoryNames().
    virtual void setLeftRedDotArray(const QList<qint64> &counts);
    QList<qint64> leftRedDotArray() const { return m_counts; }
    // Reloads the selected category; with true, runs msgBlock afterwards.
    virtual void refreshCurrentTabMessageInfo(bool callBlock);

private:
    void buildWindow();
    void showCounts();

    std::function<void()> m_msgBlock;
    QList<qint64> m_counts;
    QPointer<QWidget> m_window;
    QList<QLabel *> m_countLabels;
};
