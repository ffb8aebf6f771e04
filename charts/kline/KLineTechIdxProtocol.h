#pragma once

#include <QList>
#include <QtGlobal>

class QZKlineTechIdxView;

// What an indicator sub-pane asks of and tells its chart. Only the kind list
// must be answered; the other messages do nothing unless the host overrides
// them. The pane holds its host weakly.
class KLineTechIdxProtocol
{
public:
    virtual ~KLineTechIdxProtocol() = default;

    // The kinds the pane's menu offers, in menu order.
    virtual QList<qint64> volChartTypesForSelected(QZKlineTechIdxView *view) = 0;
    // Sent before the pane switches, so the pane still shows its old kind.
    virtual void klineTechIdxViewDidSelectVolType(QZKlineTechIdxView *view, qint64 type)
    {
        Q_UNUSED(view);
        Q_UNUSED(type);
    }
    virtual void klineTechIdxViewWillClose(QZKlineTechIdxView *view) { Q_UNUSED(view); }
    virtual void klineTechIdxViewDidClickConfig(QZKlineTechIdxView *view) { Q_UNUSED(view); }
};
