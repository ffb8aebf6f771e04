#pragma once

#include "uikit/QZStackEntry.h"

#include <QList>
#include <QVariantMap>

#include <optional>

// The process-wide navigation memory of the main window: the Esc-back stack
// (at most the last two places left) and the one dictionary describing the
// module view that is current now, stored at quit and restored at sign-in.
// Main thread only; lives for the whole run and survives sign-out.
class QZStackArea
{
public:
    // The single instance; its first creation is safe from any thread.
    static QZStackArea *shareStackManager();

    QZStackArea(const QZStackArea &) = delete;
    QZStackArea &operator=(const QZStackArea &) = delete;

    // Appends the entry, keeping only the last two.
    void push(const qz::QZStackEntry &entry);
    std::optional<qz::QZStackEntry> pop();
    std::optional<qz::QZStackEntry> getTop() const;
    bool isNilStack() const;

    // A screen opening a secondary window: pushed unless it is on top already.
    void pushWindow(QObject *window);
    // That window's close: pops only when it is the top; otherwise the stack
    // is left alone.
    void popWindow(QObject *window);

    // Replaces the view-state slot with this dictionary (always the latest).
    void pushPreView(const QVariantMap &viewState);
    // How many times the slot was written (tests).
    qint64 preViewWrites() const { return m_preViewWrites; }
    // The slot's dictionary, or nothing.
    std::optional<QVariantMap> getPreViewInstance() const;
    bool isPreViewArrNil() const;

    QList<qz::QZStackEntry> stackArray() const { return m_stackArray; }
    void setStackArray(const QList<qz::QZStackEntry> &stack);
    QList<QVariantMap> preViewArrM() const { return m_preViewArrM; }
    void setPreViewArrM(const QList<QVariantMap> &slot);

private:
    QZStackArea() = default;
    void trimStack();

    QList<qz::QZStackEntry> m_stackArray;
    QList<QVariantMap> m_preViewArrM;
    qint64 m_preViewWrites = 0;
};
