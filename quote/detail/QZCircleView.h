#pragma once

#include "quote/detail/QZCircleLayout.h"

#include <QStringList>
#include <QWidget>

// Where the donut takes its shares and names.
class QZCircleViewDataSource
{
public:
    virtual ~QZCircleViewDataSource() = default;
    // Share texts in percent, in drawing order.
    virtual QStringList percentOfTheCircle() = 0;
    // One name per share; none at all is allowed.
    virtual QStringList textStringOfCircle() { return {}; }
    virtual bool answersTextStringOfCircle() const { return false; }
};

class QZCircleViewDelegate
{
public:
    virtual ~QZCircleViewDelegate() = default;
    virtual void didSelectCircleViewAtIndex(qint64 index) { (void)index; }
};

// The fund flow donut: retail and main-force inflow and outflow as slices
// of a ring, each led out by a line to its percentage and name, with the
// net inflow in the hole.
class QZCircleView : public QWidget
{
    Q_OBJECT

public:
    explicit QZCircleView(QWidget *parent = nullptr);

    void setDataSource(QZCircleViewDataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(QZCircleViewDelegate *delegate) { m_delegate = delegate; }
    // Neither setter redraws.
    const QString &fundFlowTxt() const { return m_fundFlowTxt; }
    void setFundFlowTxt(const QString &text) { m_fundFlowTxt = text; }
    bool dataNil() const { return m_dataNil; }
    void setDataNil(bool dataNil) { m_dataNil = dataNil; }

    // Reads and validates the data source; with dataNil the four-quarter
    // placeholder. Redraws unless the shares fail validation.
    void reloadData();

    bool canDraw() const { return m_canDraw; }
    const QStringList &shares() const { return m_shares; }
    const QStringList &names() const { return m_names; }
    // The latest draw, in the view's own measure (y up).
    const qz::QZCircleLayout &drawn() const { return m_drawn; }
    // How often reloadData redrew.
    int drawCount() const { return m_draws; }
    static QColor sliceColour(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void readDataSource();

    QZCircleViewDataSource *m_dataSource = nullptr;
    QZCircleViewDelegate *m_delegate = nullptr;
    QString m_fundFlowTxt;
    bool m_dataNil = false;
    bool m_canDraw = false;
    QStringList m_shares;
    QStringList m_names;
    qz::QZCircleLayout m_drawn;
    int m_draws = 0;
};
