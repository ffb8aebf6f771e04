#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// One user notification: what the notice shows, what a click on it carries
// back, and after a click how it was activated.
struct QZUserNotification
{
    enum class ActivationType {
        None = 0,
        ContentsClicked = 1,
        ActionButtonClicked = 2,
        AdditionalActionClicked = 4,
    };

    // Given by the centre when the notice is delivered.
    QString identifier;

    QString title;
    QString subtitle;
    QString informativeText;
    bool defaultSound = false;

    bool hasActionButton = false;
    QString actionButtonTitle;
    // Empty: the presenter's own "关闭".
    QString otherButtonTitle;
    // The buttons are shown even when the desktop would fold them away.
    bool showsButtons = false;
    // The action button's menu (the alert's "买入" and "卖出").
    QStringList alternateActionButtonTitles;
    bool alwaysShowAlternateActionMenu = false;

    QVariantMap userInfo;

    ActivationType activationType = ActivationType::None;
    // The menu entry chosen; -1 when none was.
    int alternateActionIndex = -1;
};
