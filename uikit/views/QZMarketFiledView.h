#pragma once

#include <QWidget>

class QZLabel;
class QZTableView;

// The plain text cell of the market tables: one label over the whole cell,
// its text vertically centred. The screens set its text, font, colour and
// alignment for each row; the cell itself has no behaviour.
class QZMarketFiledView : public QWidget
{
    Q_OBJECT
public:
    // The identifier the tables register the cell under.
    static constexpr const char *kIdentifier = "QZMarketFiledView";
    // Space between the cell's sides and its text.
    static constexpr int kTextInset = 2;

    explicit QZMarketFiledView(QWidget *parent = nullptr);

    // Lets the table make the cell for makeViewWithIdentifier(kIdentifier).
    static void registerWith(QZTableView *table);

    QZLabel *marketText() const { return m_marketText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QZLabel *m_marketText;
};
