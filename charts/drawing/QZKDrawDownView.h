#pragma once

#include "charts/drawing/QZKDrawUpView.h"

// The fall mark (kind 10): as the rise mark, with the fall icon.
class QZKDrawDownView : public QZKDrawUpView
{
protected:
    QString iconName() const override { return QStringLiteral("QZStock_die"); }
};
