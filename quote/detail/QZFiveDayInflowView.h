#pragma once

#include "quote/detail/QZFiveDayInflowLayout.h"

#include <QStringList>
#include <QWidget>

// The net inflow of a security's last few trading days as bars around a
// common baseline: inflows above in the inflow colour, outflows below, each
// with its amount and date. Draws only; the fund flow panel hands the data.
class QZFiveDayInflowView : public QWidget
{
    Q_OBJECT

public:
    // initWithFrame:references:andValues:
    explicit QZFiveDayInflowView(const QRect &frame, const QStringList &refs = {}, const QStringList &vals = {},
                                 QWidget *parent = nullptr);

    const QStringList &refs() const { return m_refs; }
    const QStringList &vals() const { return m_vals; }
    void setRefs(const QStringList &refs) { m_refs = refs; }
    void setVals(const QStringList &vals) { m_vals = vals; }
    // Works the bars out again and redraws at once.
    void reloadData();

    // What the last layout worked out, in the view's measure.
    const qz::QZFiveDayInflowLayout &barLayout() const { return m_layout; }
    int reloadCount() const { return m_reloads; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void calculate();

    QStringList m_refs;
    QStringList m_vals;
    qz::QZFiveDayInflowLayout m_layout;
    int m_reloads = 0;
};
