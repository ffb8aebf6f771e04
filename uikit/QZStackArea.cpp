/*
 * Keeps two separate memories: a short stack of places for going back, and a slot for the latest
 * view state. Windows enter and leave the stack through pushWindow and popWindow, which compare
 * against the top entry before they touch it. Readers get copies, or nothing when empty, so
 * changing a result doesn't change what is stored.
 */
#include "uikit/QZStackArea.h"

namespace {
// Esc reaches back at most this many places.
constexpr qsizetype kStackAreaDepth = 2;
} // namespace

QZStackArea *QZStackArea::shareStackManager()
{
    // Never destroyed: screens may still push while the program shuts down.
    static QZStackArea *const instance = new QZStackArea;
    return instance;
}

void QZStackArea::push(const qz::QZStackEntry &entry)
{
    m_stackArray.append(entry);
    trimStack();
}

std::optional<qz::QZStackEntry> QZStackArea::pop()
{
    if (m_stackArray.isEmpty())
        return std::nullopt;
    return m_stackArray.takeLast();
}

std::optional<qz::QZStackEntry> QZStackArea::getTop() const
{
    if (m_stackArray.isEmpty())
        return std::nullopt;
    return m_stackArray.last();
}

bool QZStackArea::isNilStack() const
{
    return m_stackArray.isEmpty();
}

void QZStackArea::pushWindow(QObject *window)
{
    if (!window)
        return;
    const std::optional<qz::QZStackEntry> top = getTop();
    if (top && top->object == window)
        return;
    push(qz::QZStackEntry::forWindow(window));
}

void QZStackArea::popWindow(QObject *window)
{
    // The null check on the window matters: an entry whose object has been destroyed holds a null
    // pointer too, and would otherwise match a null argument and be popped.
    const std::optional<qz::QZStackEntry> top = getTop();
    if (window && top && top->object == window)
        pop();
}

void QZStackArea::pushPreView(const QVariantMap &viewState)
{
    m_preViewArrM.clear();
    m_preViewArrM.append(viewState);
    ++m_preViewWrites;
}

std::optional<QVariantMap> QZStackArea::getPreViewInstance() const
{
    if (m_preViewArrM.isEmpty())
        return std::nullopt;
    return m_preViewArrM.last();
}

bool QZStackArea::isPreViewArrNil() const
{
    return m_preViewArrM.isEmpty();
}

// Takes the list as given, without trimming; the depth limit is applied at the next push.
void QZStackArea::setStackArray(const QList<qz::QZStackEntry> &stack)
{
    m_stackArray = stack;
}

// Replaces the slot without raising the write count, which only pushPreView does.
void QZStackArea::setPreViewArrM(const QList<QVariantMap> &slot)
{
    m_preViewArrM = slot;
}

// Drops from the front, where the oldest entries are: A, B, C becomes B, C.
void QZStackArea::trimStack()
{
    if (m_stackArray.size() > kStackAreaDepth)
        m_stackArray.remove(0, m_stackArray.size() - kStackAreaDepth);
}
