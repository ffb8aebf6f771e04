#pragma once

#include "session/records/QZMraketSocketModel.h"

#include <QWidget>

#include <array>
#include <optional>

class QZStcokCountView;

// The rise/flat/fall bar of a block card: three segments side by side, each
// as wide as its share of the block's stocks.
class QZUpAndDownView : public QWidget
{
    Q_OBJECT

public:
    struct Segment
    {
        double x, width;
    };
    // Rise, flat and fall from the left; all empty when the counts add up to
    // nothing.
    static std::array<Segment, 3> segments(double up, double avg, double down, double width);

    explicit QZUpAndDownView(QWidget *parent = nullptr);

    QZStcokCountView *upCountView() const { return m_views[0]; }
    QZStcokCountView *avgCountView() const { return m_views[1]; }
    QZStcokCountView *downCountView() const { return m_views[2]; }
    void setModel(const QZMraketSocketModel &model);
    void layoutSubUI();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::array<QZStcokCountView *, 3> m_views{};
    std::optional<QZMraketSocketModel> m_model;
};
