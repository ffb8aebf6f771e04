#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QZQuteStyleDelegate;

namespace qz {

// One layout picture of the picker, marked with the switch colours.
class QZQuteStyleButton : public QAbstractButton
{
    Q_OBJECT

public:
    QZQuteStyleButton(const QString &imageName, const QString &title, QWidget *parent = nullptr);

    bool isMarked() const { return m_marked; }
    void setMarked(bool marked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
    bool m_marked = false;
};

} // namespace qz

// The quote card's layout picker (340 × 230 in its pop-up): the five layouts
// as picture buttons tagged 0 to 4, the card's current one marked. A click
// marks its button and reports it; the pop-up stays open.
class QZQuteStyleVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 230;

    explicit QZQuteStyleVC(QWidget *parent = nullptr);

    qint64 selectIndex() const { return m_selectIndex; }
    // Stores the layout and marks its button; outside 0-4 none is marked.
    void setSelectIndex(qint64 index);
    QZQuteStyleDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZQuteStyleDelegate *delegate) { m_delegate = delegate; }
    const QList<qz::QZQuteStyleButton *> &styleBtnArray() const { return m_styleBtnArray; }

    void selectChangeStyleAction(qz::QZQuteStyleButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_selectIndex = 0;
    QZQuteStyleDelegate *m_delegate = nullptr;
    QList<qz::QZQuteStyleButton *> m_styleBtnArray;
};
