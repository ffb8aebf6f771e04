/*
 * Callback interfaces for row selection and presses in the broker monitor; each default body does
 * nothing but silence unused parameters, so a receiver overrides just the calls it needs.
 */
#pragma once

// The broker monitor's cells report to the window through these.
class MonitorDelegate
{
public:
    virtual ~MonitorDelegate() = default;
    virtual void selectedRowCell(int row) { (void)row; }
};

class BroMonitorCellDelegate
{
public:
    virtual ~BroMonitorCellDelegate() = default;
    virtual void clickBroMonitorCellRow(int row, bool isBuyMonitor)
    {
        (void)row;
        (void)isBuyMonitor;
    }
};

class BroMonSetDelegate
{
public:
    virtual ~BroMonSetDelegate() = default;
    virtual void removeSetBtnAction(int row) { (void)row; }
    virtual void modificationSetBtnAction(int row) { (void)row; }
};
