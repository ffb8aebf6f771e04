#pragma once

#include <QString>

// The rename window's answer: the text the member confirmed, unchecked.
class QZRenameCardDelegate
{
public:
    virtual ~QZRenameCardDelegate() = default;

    virtual void renameCardCallBack(const QString &name) { (void)name; }
};
