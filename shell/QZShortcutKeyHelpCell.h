#pragma once

#include <QFont>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QZLabel;

// One row of the shortcut help: the key on the left, what it does on the
// right.
class QZShortcutKeyHelpCell : public QWidget
{
    Q_OBJECT

public:
    // keyWidth: the width of the key column, from the cell's left edge.
    explicit QZShortcutKeyHelpCell(double keyWidth, QWidget *parent = nullptr);

    // The labels' font, and the width a key column needs for the widest key.
    static QFont textFont();
    static double keyWidthFor(const QStringList &keys);
    // The width a whole row needs to show the key column and the widest text.
    static double rowWidthFor(double keyWidth, const QStringList &infos);

    QZLabel *leftLabel() const { return m_leftLabel; }
    QZLabel *rightLabel() const { return m_rightLabel; }

    const QVariantMap &objDict() const { return m_objDict; }
    // "shortkey" goes to the left label and "info" to the right one, each only
    // when it is a non-empty text.
    void setObjDict(const QVariantMap &dict);

    // Both labels in one colour (black normally, white on a selected row).
    void setTextColor(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    double m_keyWidth;
    QZLabel *m_leftLabel;
    QZLabel *m_rightLabel;
    QVariantMap m_objDict;
};
