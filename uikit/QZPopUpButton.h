#pragma once

#include <QComboBox>
#include <QString>

// The kit's pop-up button: it shows the chosen item's title and opens the list
// of its items when clicked. Items carry integer tags, by which screens tell
// them apart. activated() reports every choice the user makes, the item that
// is already shown included. A choice is only made in the open list: the
// wheel and the keys never change the item in passing (a setting such as the
// skin acts at once), the keys open the list instead. It draws itself and its
// list in the skin's colours, asked each time it paints or opens.
class QZPopUpButton : public QComboBox
{
    Q_OBJECT

public:
    explicit QZPopUpButton(QWidget *parent = nullptr);

    void addItemWithTitle(const QString &title, qint64 tag);
    // -1 when no item has the tag.
    int indexOfItemWithTag(qint64 tag) const;
    // -1 for an index out of range.
    qint64 tagOfItemAtIndex(int index) const;
    // False, leaving the selection alone, when no item has the tag.
    bool selectItemWithTag(qint64 tag);
    // -1 when nothing is selected.
    qint64 selectedTag() const;
    // Null when nothing is selected.
    QString titleOfSelectedItem() const;

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
};
